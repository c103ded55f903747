#include "Dumpwell/ModMain.h"

#include "Common/cmfDispMessage.h"
#include "DbCon/DBConFile.h"
#include "DbCon/PasswordHandOver.h"
#include "Dumpwell/DumpwellValues.h"
#include "Logon/LogonSql.h"
#include "Platform/Db/AdoConnection.h"
#include "Platform/Os/InstanceLock.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"
#include "TitleStore/StoreDb.h"

#include <memory>
#include <optional>

namespace ModMain {

namespace {

constexpr int ArgumentCount = 5;
constexpr int ConnectionTimeoutSeconds = 3;
// The menu offers the program to groups 2 (Power User) and 3 (Administrator).
constexpr qint16 LowestGroup = 2;

// The running-copy mark lives as long as the process.
std::unique_ptr<Os::InstanceLock>& instanceMark() {
  static std::unique_ptr<Os::InstanceLock> mark;
  return mark;
}

StartResult refuse(DumpwellValues& values, const char16_t* text) {
  values.message().setMessageString(QString::fromUtf16(text));
  values.message().DispMsgCritical();
  return StartResult::Refused;
}

void openDatabase(DumpwellValues& values) {
  if (values.DBMode == DbModeOracle) {
    values.session = std::make_shared<Db::OraSession>();
    values.DataBase = values.session->OpenDatabase(values.DBN, values.UID + u'/' + values.PWD, 0);
    return;
  }
  const qsizetype backslash = values.DBN.indexOf(u'\\');
  if (backslash < 0) throw Vb::VbError(Vb::ErrInvalidCall);
  values.serverName = values.DBN.left(backslash);
  values.DBN = values.DBN.mid(backslash + 1);
  auto connection = std::make_shared<Db::AdoConnection>();
  connection->setConnectionTimeout(ConnectionTimeoutSeconds);
  connection->Open(DBConFile::connectionString(values.serverName, values.DBN), values.UID, values.PWD);
  values.DataBase = connection;
}

// The user's group as the user table gives it; none for a user it does not know.
std::optional<qint16> userGroup(DumpwellValues& values) {
  const std::unique_ptr<Db::Recordset> rows =
      StoreDb::openOnDatabase(values.storeContext(), LogonSql::userGroupSql(values.UserName));
  if (rows->Eof()) return std::nullopt;
  return Vb::cInt(Vb::val(Vb::cStr(rows->Fields(QStringLiteral("UI_SECURITYGROUP")).Value())));
}

}  // namespace

StartResult Main(DumpwellValues& values, const QStringList& arguments, const std::function<void()>& showScreen) {
  try {
    if (!instanceMark()) instanceMark() = std::make_unique<Os::InstanceLock>(QString::fromLatin1(ProgramName));
    if (instanceMark()->otherCopyRunning()) return refuse(values, AlreadyRunning);
    // Each value is one argument as the starting program passed it, so a blank inside one (a database path)
    // splits nothing.
    if (arguments.size() != ArgumentCount) return refuse(values, BadArguments);
    values.UID = arguments[0];
    values.PWD = arguments[1];
    values.DBN = arguments[2];
    values.UserName = arguments[3];
    values.DBMode = Vb::cInt(QVariant(arguments[4]));
    if (values.PWD == PasswordHandOver::Placeholder) {
      if (!qEnvironmentVariableIsSet(PasswordHandOver::Variable)) return refuse(values, NoPassword);
      values.PWD = qEnvironmentVariable(PasswordHandOver::Variable);
    }
    openDatabase(values);
    const std::optional<qint16> group = userGroup(values);
    if (!group || *group < LowestGroup) return refuse(values, NoPermission);
    showScreen();
    return StartResult::ScreenShown;
  } catch (const Vb::VbError& error) {
    values.reportError(error.number(), QStringLiteral("ModMain Main"));
    return StartResult::Refused;
  }
}

}  // namespace ModMain
