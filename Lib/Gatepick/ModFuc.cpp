#include "Gatepick/ModFuc.h"

#include <QComboBox>
#include <QFileInfo>

#include "Platform/Text/Cp932.h"
#include "DbCon/DBConFile.h"
#include "DbCon/DbLogin.h"
#include "Gatepick/GatepickMessages.h"
#include "Platform/Os/EventLog.h"
#include "Platform/Ui/MessageService.h"
#include "ProgramLog/ProgramLogFile.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"

namespace Gatepick::ModFuc {

namespace {

void logAndShow(ConnectState& state, const QString& text, const Vb::VbError& error, const QString& message) {
  ErrLogWrite(state, text, QStringLiteral("ERR"), ErrInfo::fromVbError(error));
  state.message.setMessageString(message);
  state.message.DispMsgCritical();
}

}  // namespace

void showPlainCritical(const QString& text) {
  Ui::showMessage({AppTitle, text, Ui::Icon::Critical, Ui::Buttons::Ok, Ui::DefaultButton::First});
}

QString fileReadFailure(const QString& file) {
  if (const QString refused = DBConFile::refusal(file); !refused.isEmpty()) {
    return ReadFailure + QStringLiteral("\r\n") + refused;
  }
  return QFileInfo(file).isFile() ? QString() : ReadFailure;
}

void GetDBiniInfo(const ConnectState& state, QComboBox& list) {
  list.clear();
  try {
    list.addItems(DBConFile::readConnectList(state.filePath).names);
  } catch (const Vb::VbError& e) {
    ErrLogWrite(state, QStringLiteral("Public Sub GetDBiniInfo"), QStringLiteral("ERR"), ErrInfo::fromVbError(e));
    showPlainCritical(SettingsFailure + QStringLiteral("\r\n") + e.description());
  }
}

bool Rconnect(ConnectState& state) {
  std::optional<DbLogin::Login> login;
  try {
    login = DbLogin::Login{Db::dialectOf(Vb::cInt(QVariant(state.dbKind))), state.serviceName, state.dbUser,
                           state.dbPassword};
    DbLogin::Opened opened = DbLogin::open(*login, DbLogin::ServerBlanks::Trimmed);
    // An unknown kind opens nothing and keeps what an earlier opening left; SQL Server keeps the session.
    if (login->dialect == Db::Dialect::Oracle) state.session = std::move(opened.session);
    if (login->dialect) state.database = std::move(opened.database);
    return true;
  } catch (const Vb::VbError& e) {
    // The box says why beneath the system's sentence, as the log does: a database file that is missing is named
    // as every other opening of a login names it, any other failure (a damaged file, a refused login) by its own
    // text.
    const std::optional<Db::FileRefusal> file =
        login ? DbLogin::fileRefusal(*login, DbLogin::ServerBlanks::Trimmed) : std::nullopt;
    const QString why = file ? file->path + QStringLiteral(": ") + file->reason : e.description();
    logAndShow(state, QStringLiteral("modOO4O Rconnect"), e,
               why.isEmpty() ? OpenFailure : OpenFailure + QStringLiteral("\r\n") + why);
    return false;
  }
}

QString errRecord(const QString& text, const QDateTime& when, const ErrInfo& error) {
  // The time of day in the default Japanese form: hours without a leading zero.
  const QString stamp = when.toString(QStringLiteral("yyyy/MM/dd")) + u' ' + when.toString(QStringLiteral("H:mm:ss"));
  return QStringLiteral("ﾌｫｰﾑ名またはﾌﾟﾛｼｰｼﾞｬ名 = ") + text + QStringLiteral("　でｴﾗｰが発生しています。\r\n") +
         QStringLiteral("ｴﾗｰ 発生日時 =  ") + stamp + QStringLiteral("\r\n") +
         QStringLiteral("ｴﾗｰ 概要(Description) =  ") + error.Description + QStringLiteral("\r\n") +
         QStringLiteral("ｴﾗｰ 番号(Number) = ") + Vb::str(error.Number) + QStringLiteral("\r\n") +
         QStringLiteral("ｴﾗｰ (Source) = ") + error.Source + QStringLiteral("\r\n") +
         QStringLiteral("ｴﾗｰ 発生行(Erl) = 0\r\n");
}

bool ErrLogWrite(const ConnectState& state, const QString& text, const QString& kind, const ErrInfo& error) {
  if (state.logWriter == u"OFF" || kind != u"ERR") return true;
  const QString record = errRecord(text, QDateTime::currentDateTime(), error);
  if (state.logFilePath.isEmpty()) return EventLog::report(record, EventLog::Error);
  return ProgramLog::appendRecord(state.logFilePath, Cp932::encode(record));
}

}  // namespace Gatepick::ModFuc
