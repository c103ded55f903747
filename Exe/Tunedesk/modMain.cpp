#include "Tunedesk/modMain.h"

#include "DbCon/DbLogin.h"
#include "DbCon/modAngou.h"
#include "ModFunc/modFunc.h"
#include "Platform/Ini/IniFile.h"
#include "Platform/Os/FileLookup.h"
#include "Platform/Os/InstanceLock.h"
#include "Platform/Text/Cp932.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"
#include "Tunedesk/ParamStore.h"

#include <QDir>

#include <utility>

namespace modMain {

namespace {

constexpr int ArgumentCount = 6;

qint16 numberOf(const QString& text) { return Vb::cInt(Vb::val(text)); }

QString settingsFile(const QString& programFolder) {
  return Os::findFileNoCase(QDir(programFolder).filePath(QStringLiteral("romo2.ini")));
}

// A settings file that cannot be read is named with why, so that a file that is there is not taken for missing.
QString settingsMissing(const QString& programFolder) {
  QString reason;
  if (Ini::readFile(settingsFile(programFolder), &reason)) return QString::fromUtf16(SettingsMissing);
  return QString::fromUtf16(SettingsMissing) + QStringLiteral("\r\n") + reason;
}

void openFromArguments(TunedeskValues& values, const std::vector<QByteArray>& arguments) {
  values.UID = Cp932::decode(modAngou::pfDecode(arguments[0]));
  values.PWD = Cp932::decode(modAngou::pfDecode(arguments[1]));
  values.DBN = QString::fromLocal8Bit(arguments[2]);
  values.UserName = QString::fromLocal8Bit(arguments[3]);
  values.DBMode = numberOf(QString::fromLocal8Bit(arguments[5]));
  DbLogin::Opened opened =
      DbLogin::open({values.dialect(), values.DBN, values.UID, values.PWD}, DbLogin::ServerBlanks::Kept);
  values.session = std::move(opened.session);
  values.DataBase = std::move(opened.database);
  values.serverName = opened.server;
  values.DBN = opened.databaseName;
  // Anyone holding the database login could name any group on the command line: the group is the user
  // table's, and a user it does not know has none.
  const std::optional<qint16> group = ParamStore::readUserGroup(values, values.UserName);
  values.Level = group ? QString::number(*group) : QString();
}

}  // namespace

QString windowTitle(int major, int minor) {
  return QStringLiteral("チューンデスク処理 Ver. ") + QString::number(major) + u'.' +
         QStringLiteral("%1").arg(minor, 2, 10, QLatin1Char('0')) + u' ';
}

StartResult Main(TunedeskValues& values, const StartEnvironment& environment) {
  values.setWindowTitle(windowTitle());
  try {
    if (!Os::InstanceLock::holdAloneForProcess(QString::fromLatin1(ProgramName))) {
      values.showCritical(QString::fromUtf16(AlreadyRunning));
      return StartResult::Refused;
    }
    if (!ParameterFileGet(values, environment.programFolder)) {
      values.showCritical(settingsMissing(environment.programFolder));
      return StartResult::Refused;
    }
    if (environment.arguments.size() == ArgumentCount) {
      openFromArguments(values, environment.arguments);
    } else if (!environment.logon->DBGatepickShow(values)) {
      return StartResult::Ended;
    }
    if (values.Level.isEmpty() || numberOf(values.Level) < 2) {
      values.showCritical(QString::fromUtf16(NoPermission));
      return StartResult::Refused;
    }
    environment.showScreen();
    return StartResult::ScreenShown;
  } catch (const Vb::VbError& e) {
    values.reportError(e, QStringLiteral("modMain Main"));
    return StartResult::Refused;
  }
}

bool ParameterFileGet(TunedeskValues& values, const QString& programFolder) {
  try {
    const QString file = settingsFile(programFolder);
    const QString section = QStringLiteral("Base Information");
    return modFunc::pfGetIniString(file, section, QStringLiteral("Log"), values.Log) &&
           modFunc::pfGetIniString(file, section, QStringLiteral("LogFile"), values.LogFile) &&
           modFunc::pfGetIniString(file, section, QStringLiteral("DbFile"), values.DbFile);
  } catch (const Vb::VbError& e) {
    values.reportError(e, QStringLiteral("modMain ParameterFileGet"));
    return false;
  }
}

}  // namespace modMain
