#include "TitlePick/TransferStart.h"

#include "DbCon/DbLogin.h"
#include "DbCon/PasswordHandOver.h"
#include "ModFunc/modFunc.h"
#include "Platform/Os/InstanceLock.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"
#include "TitlePick/TitleSource.h"
#include "TitlePick/TransferValues.h"

#include <utility>

namespace ModMain {

namespace {

enum Argument { ArgUid = 0, ArgPwd, ArgDbn, ArgUserName, ArgDbMode, ArgumentCount };

// The start opens every kind but 0 as SQL Server.
void openDatabase(TransferValues& values) {
  const Db::Dialect dialect = values.DBMode == 0 ? Db::Dialect::Oracle : Db::Dialect::SqlServer;
  DbLogin::Opened opened = DbLogin::open({dialect, values.DBN, values.UID, values.PWD}, DbLogin::ServerBlanks::Kept);
  values.session = std::move(opened.session);
  values.DataBase = std::move(opened.database);
  values.serverName = opened.server;
  values.DBN = opened.databaseName;
}

}  // namespace

StartResult Main(TransferValues& values, const StartEnvironment& environment) {
  values.setBoxTitle(environment.messageTitle);
  try {
    if (!Os::InstanceLock::holdAloneForProcess(environment.programName)) {
      values.showCritical(QString::fromUtf16(AlreadyRunning));
      return StartResult::Refused;
    }
    const QStringList arguments = modFunc::pfGetCmdLineArgs(environment.processArguments);
    if (arguments.size() != ArgumentCount) {
      values.showCritical(QString::fromUtf16(BadArguments));
      return StartResult::Refused;
    }
    values.UID = arguments[ArgUid];
    const std::optional<QString> password = PasswordHandOver::passwordOf(arguments[ArgPwd]);
    if (!password) {
      values.showCritical(PasswordHandOver::missingText());
      return StartResult::Refused;
    }
    values.PWD = *password;
    values.DBN = arguments[ArgDbn];
    values.UserName = arguments[ArgUserName];
    values.DBMode = Vb::cInt(QVariant(arguments[ArgDbMode]));
    openDatabase(values);
    const std::optional<qint16> group = TitleSource::readUserGroup(values, values.UserName);
    if (!group || *group < LowestGroup) {
      values.showCritical(QString::fromUtf16(NoPermission));
      return StartResult::Refused;
    }
    environment.showScreen();
    return StartResult::ScreenShown;
  } catch (const Vb::VbError& error) {
    values.reportError(error, QStringLiteral("ModMain Main"));
    return StartResult::Refused;
  }
}

}  // namespace ModMain
