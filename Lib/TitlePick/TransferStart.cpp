#include "TitlePick/TransferStart.h"

#include "Common/cmfDispMessage.h"
#include "DbCon/DBConFile.h"
#include "DbCon/PasswordHandOver.h"
#include "ModFunc/modFunc.h"
#include "Platform/Os/InstanceLock.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"
#include "TitlePick/TitleSource.h"
#include "TitlePick/TransferValues.h"

#include <memory>

namespace ModMain {

namespace {

enum Argument { ArgUid = 0, ArgPwd, ArgDbn, ArgUserName, ArgDbMode, ArgumentCount };
constexpr int ConnectionTimeoutSeconds = 3;

// The running-copy mark lives as long as the process.
std::unique_ptr<Os::InstanceLock>& instanceMark() {
  static std::unique_ptr<Os::InstanceLock> mark;
  return mark;
}

void openDatabase(TransferValues& values) {
  if (values.DBMode == 0) {
    values.session = std::make_shared<Db::OraSession>();
    values.DataBase = values.session->OpenDatabase(values.DBN, values.UID + u'/' + values.PWD, 0);
    return;
  }
  // Only the first backslash splits: the database part is everything after it.
  const qsizetype backslash = values.DBN.indexOf(u'\\');
  if (backslash < 0) throw Vb::VbError(Vb::ErrInvalidCall);
  values.serverName = values.DBN.left(backslash);
  values.DBN = values.DBN.mid(backslash + 1);
  auto connection = std::make_shared<Db::AdoConnection>();
  connection->setConnectionTimeout(ConnectionTimeoutSeconds);
  connection->Open(DBConFile::connectionString(values.serverName, values.DBN), values.UID, values.PWD);
  values.DataBase = connection;
}

}  // namespace

StartResult Main(TransferValues& values, const StartEnvironment& environment) {
  values.message().setMsgTitle(environment.messageTitle);
  try {
    if (!instanceMark()) instanceMark() = std::make_unique<Os::InstanceLock>(environment.programName);
    if (instanceMark()->otherCopyRunning()) {
      values.showCritical(QString::fromUtf16(AlreadyRunning));
      return StartResult::Refused;
    }
    const QStringList arguments = modFunc::pfGetCmdLineArgs(environment.processArguments);
    if (arguments.size() != ArgumentCount) {
      values.showCritical(QString::fromUtf16(BadArguments));
      return StartResult::Refused;
    }
    values.UID = arguments[ArgUid];
    values.PWD = arguments[ArgPwd];
    if (values.PWD == PasswordHandOver::Placeholder) {
      if (!qEnvironmentVariableIsSet(PasswordHandOver::Variable)) {
        values.showCritical(PasswordHandOver::missingText());
        return StartResult::Refused;
      }
      values.PWD = qEnvironmentVariable(PasswordHandOver::Variable);
    }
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
    values.reportError(error.number(), QStringLiteral("ModMain Main"));
    return StartResult::Refused;
  }
}

}  // namespace ModMain
