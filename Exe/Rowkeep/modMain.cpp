#include "Rowkeep/modMain.h"

#include "DbCon/DBConFile.h"
#include "DbCon/DbLogin.h"
#include "DbCon/PasswordHandOver.h"
#include "Logon/ModLogon.h"
#include "ModFunc/modFunc.h"
#include "Platform/Os/FileLookup.h"
#include "Platform/Os/InstanceLock.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Vb/VbString.h"
#include "Rowkeep/ListSql.h"
#include "Rowkeep/RowkeepDb.h"
#include "Rowkeep/RowkeepMessages.h"

#include <QDir>

#include <utility>

namespace modMain {

namespace {

constexpr int LongestMaxLine = 9;
constexpr int LongestColour = 8;

void showSettingsMissing(RowkeepValues& values) { values.showCritical(QString::fromUtf16(RowkeepMessages::SettingsMissing)); }

void openDatabase(RowkeepValues& values) {
  DbLogin::Opened opened = DbLogin::open(
      {Db::dialectOf(values.DBMode), values.DbServiceName, values.DbUserID, values.DbPassword},
      DbLogin::ServerBlanks::Kept);
  values.OraSession = std::move(opened.session);
  values.DbObject = std::move(opened.database);
  values.SqlServerName = opened.server;
  values.DbServiceName = opened.databaseName;
}

bool userChecked(const RowkeepValues& values) {
  Logon::ModLogon logon;
  return Logon::checkLogon(logon, values.DbObject, QString::number(values.DBMode), values.UserName,
                           values.UserPassword)
      .has_value();
}

std::optional<qint32> colourOf(const QString& text) {
  const QString trimmed = Vb::trim(text);
  if (trimmed.isEmpty() || trimmed.size() > LongestColour) return std::nullopt;
  bool ok = false;
  const quint32 value = trimmed.toUInt(&ok, 16);
  if (!ok || trimmed.startsWith(u'+') || trimmed.startsWith(u'-')) return std::nullopt;
  return qint32(value);
}

}  // namespace

int readSwitches(RowkeepValues& values, const QStringList& processArguments) {
  values.ConnectName.clear();
  values.UserName.clear();
  values.UserPassword.clear();
  values.TargetTable.clear();
  values.OperatorValue.clear();
  const QStringList arguments = modFunc::pfGetCmdLineArgs(processArguments);
  for (const QString& argument : arguments) {
    const QString name = argument.left(2);
    const QString value = argument.mid(2);
    if (name == u"/c") values.ConnectName = value;
    else if (name == u"/u") values.UserName = value;
    else if (name == u"/p") values.UserPassword = value;
    else if (name == u"/t") values.TargetTable = value;
    else if (name == u"/i") values.OperatorValue = value;
  }
  values.UserPassword = PasswordHandOver::passwordOf(values.UserPassword, PasswordVariable).value_or(QString());
  return int(arguments.size());
}

StartResult Main(RowkeepValues& values, const StartEnvironment& environment) {
  try {
    values.ProgramFolder = environment.programFolder;
    if (!Os::InstanceLock::holdAloneForProcess(QString::fromLatin1(ProgramName))) {
      values.showCritical(QString::fromUtf16(RowkeepMessages::AlreadyRunning));
      return StartResult::Ended;
    }
    if (!lfParameterFileGet_romo2(values, environment.programFolder)) {
      showSettingsMissing(values);
      return StartResult::Ended;
    }
    if (readSwitches(values, environment.processArguments) > 0) {
      if (values.UserName.isEmpty() || values.ConnectName.isEmpty() || values.UserPassword.isEmpty()) {
        values.showCritical(QString::fromUtf16(RowkeepMessages::BadArguments));
        return StartResult::Ended;
      }
    } else if (!environment.logon->DBGatepickShow(values)) {
      return StartResult::Ended;
    }
    values.setAppTitle(values.AppTitle);
    if (!lfParameterFileGet_dbcon(values, values.ConnectName) || !lfChkColorValue(values)) {
      showSettingsMissing(values);
      return StartResult::Ended;
    }
    openDatabase(values);
    if (!userChecked(values)) {
      values.showCritical(QString::fromUtf16(RowkeepMessages::LogonFailed));
      return StartResult::Ended;
    }
    if (values.TargetTable.isEmpty()) {
      values.StartMode = 0;
      environment.showTableList();
      return StartResult::ScreenShown;
    }
    if (!lfGetTblInfo(values)) return StartResult::Ended;
    values.StartMode = 1;
    environment.showDataList();
    return StartResult::ScreenShown;
  } catch (const Vb::VbError& e) {
    values.reportError(e, QStringLiteral("modMain Main"));
    return StartResult::Ended;
  }
}

bool lfParameterFileGet_romo2(RowkeepValues& values, const QString& programFolder) {
  try {
    const QString file = Os::findFileNoCase(QDir(programFolder).filePath(QStringLiteral("romo2.ini")));
    const QString base = QStringLiteral("Base Information");
    const QString own = QStringLiteral("MstMnt Information");
    if (!modFunc::pfGetIniString(file, base, QStringLiteral("Log"), values.IniLog) ||
        !modFunc::pfGetIniString(file, base, QStringLiteral("LogFile"), values.IniLogFile) ||
        !modFunc::pfGetIniString(file, base, QStringLiteral("DbFile"), values.IniDbFile) ||
        !modFunc::pfGetIniString(file, own, QStringLiteral("SystemName"), values.AppTitle)) {
      return false;
    }
    QString maxLine;
    if (!modFunc::pfGetIniString(file, own, QStringLiteral("MaxLine"), maxLine)) {
      values.MaxLine = 500;
    } else {
      if (Vb::trim(maxLine).size() > LongestMaxLine) return false;
      values.MaxLine = modFunc::pfNvlLng(QVariant(maxLine), 0);
    }
    return modFunc::pfGetIniString(file, own, QStringLiteral("FormBGColor"), values.FormBGColorText) &&
           modFunc::pfGetIniString(file, own, QStringLiteral("TextBGColor"), values.TextBGColorText) &&
           modFunc::pfGetIniString(file, own, QStringLiteral("NoEditBGColor"), values.NoEditBGColorText) &&
           modFunc::pfGetIniString(file, own, QStringLiteral("SelLineBGColor"), values.SelLineBGColorText) &&
           modFunc::pfGetIniString(file, own, QStringLiteral("LabelBGColor"), values.LabelBGColorText);
  } catch (const Vb::VbError& e) {
    values.reportError(e, QStringLiteral("modMain lfParameterFileGet_romo2"));
    return false;
  }
}

bool lfChkColorValue(RowkeepValues& values) {
  const std::pair<const QString*, qint32*> colours[] = {
      {&values.FormBGColorText, &values.FormBGColor},       {&values.TextBGColorText, &values.TextBGColor},
      {&values.NoEditBGColorText, &values.NoEditBGColor},   {&values.SelLineBGColorText, &values.SelLineBGColor},
      {&values.LabelBGColorText, &values.LabelBGColor}};
  for (const auto& [text, value] : colours) {
    const std::optional<qint32> colour = colourOf(*text);
    if (!colour) return false;
    *value = *colour;
  }
  return true;
}

bool lfParameterFileGet_dbcon(RowkeepValues& values, const QString& name) {
  // A file the readers refuse holds no entry for this start, as a missing one.
  if (!DBConFile::refusal(values.IniDbFile).isEmpty()) return false;
  const DBConFile::DBConEntry entry = DBConFile::readEntry(values.IniDbFile, name);
  if (entry.UserID.isEmpty() || entry.Password.isEmpty() || entry.ServiceName.isEmpty() || entry.DBMode.isEmpty()) {
    return false;
  }
  values.DbUserID = entry.UserID;
  values.DbPassword = entry.Password;
  values.DbServiceName = entry.ServiceName;
  values.DBMode = Vb::cInt(Vb::val(entry.DBMode));
  return true;
}

bool lfGetTblInfo(RowkeepValues& values) {
  try {
    TblInfo info;
    {
      const auto set = RowkeepDb::openReadOnly(values, ListSql::tableInfoSql(values.TargetTable, values.dialect()));
      if (set->Eof()) {
        values.showCritical(QString::fromUtf16(RowkeepMessages::NoSuchTable));
        return false;
      }
      info.F_NO = modFunc::pfNvlStr(set->Fields(QStringLiteral("F_NO")).Value());
      info.F_NMME = modFunc::pfNvlStr(set->Fields(QStringLiteral("F_NMME")).Value());
      info.F_FTGT = modFunc::pfNvlStr(set->Fields(QStringLiteral("F_FTGT")).Value());
    }
    const auto set = RowkeepDb::openReadOnly(values, ListSql::maintenanceSql(info.F_NO, values.dialect()));
    if (set->Eof()) {
      values.showCritical(QString::fromUtf16(RowkeepMessages::NotMaintained));
      return false;
    }
    const auto number = [&set](const char* name) {
      return modFunc::pfNvlInt(set->Fields(QString::fromLatin1(name)).Value(), 0);
    };
    info.F_CSV_OK = number("F_CSV_OK");
    info.F_PRT_OK = number("F_PRT_OK");
    info.F_INS_OK = number("F_INS_OK");
    info.F_UPD_OK = number("F_UPD_OK");
    info.F_DEL_OK = number("F_DEL_OK");
    info.F_PRT_PTN_NM = modFunc::pfNvlStr(set->Fields(QStringLiteral("F_PRT_PTN_NM")).Value());
    info.F_CSV_PTN_NM = modFunc::pfNvlStr(set->Fields(QStringLiteral("F_CSV_PTN_NM")).Value());
    values.CurTblInfo = info;
    return true;
  } catch (const Vb::VbError& e) {
    values.reportError(e, QStringLiteral("modMain lfGetTblInfo"));
    return false;
  }
}

}  // namespace modMain
