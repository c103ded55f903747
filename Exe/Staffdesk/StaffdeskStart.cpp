#include "Staffdesk/StaffdeskStart.h"

#include <QEventLoop>

#include "Common/cmfDispMessage.h"
#include "DbCon/PasswordHandOver.h"
#include "Gatepick/ConnectState.h"
#include "Gatepick/ModFuc.h"
#include "Gatepick/ModWinAPI.h"
#include "Peoplix/UserManager.h"
#include "Peoplix/UserStore.h"
#include "Peoplix/modPeoplixMain.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Vb/VbString.h"
#include "Staffdesk/frmStaffdesk.h"

namespace Staffdesk {

namespace {

enum Argument { DbUserId = 0, DbPassword, DbService, LogonUser, UserLevel, DbMode, ArgumentCount };

const QString Title = QStringLiteral("ユーザーマネージャ");

int refuse(const QString& text) {
  Common::cmfDispMessage message;
  message.setMsgTitle(Title);
  message.setMessageString(text);
  message.DispMsgCritical();
  return Refused;
}

}  // namespace

int run(const QStringList& arguments) {
  if (arguments.size() != ArgumentCount) {
    return refuse(QStringLiteral("起動パラメータが正しくありません。") + QStringLiteral("\r\n") +
                  QStringLiteral("(DB ユーザ, DB パスワード, DB 名, ユーザ名, グループ, DBMode)"));
  }
  const QString kind = arguments[DbMode];
  if (kind != u"0" && kind != u"1") return refuse(QStringLiteral("起動パラメータの DBMode が正しくありません。"));

  // It keeps no log file: an opening that fails is recorded in the event log, as its other errors are.
  Gatepick::ConnectState state;
  state.message.setMsgTitle(Title);
  state.dbUser = arguments[DbUserId];
  const std::optional<QString> password = PasswordHandOver::passwordOf(arguments[DbPassword]);
  if (!password) return refuse(PasswordHandOver::missingText());
  state.dbPassword = *password;
  try {
    Gatepick::ModWinAPI::SetServiceName(state, arguments[DbService], kind);
  } catch (const Vb::VbError&) {
    return refuse(QStringLiteral("起動パラメータの DB 名が正しくありません。"));
  }
  if (!Gatepick::ModFuc::Rconnect(state)) return Refused;

  UserManager manager;
  manager.setDataBase(state.database);
  manager.setDBMode(qint16(kind.toShort()));
  manager.DataBaseset();
  manager.setUserName(Vb::trim(arguments[LogonUser]));
  // The group comes from the user table, whatever the command line says; a name it does not hold gets nothing.
  std::optional<qint16> group;
  try {
    group = Peoplix::UserStore::groupOf(Peoplix::PeoplixMain(), manager.DBMode(), manager.UserName());
  } catch (const Vb::VbError& e) {
    Peoplix::PeoplixMain().reportError(manager.DBMode(), e, QStringLiteral("Staffdesk run"), true);
    return Refused;
  }
  if (!group) return refuse(Peoplix::NoPermission);
  frmStaffdesk front(manager, *group);
  // The front end is not modal: the permission grid opens beside it as a window of its own, which a modal front
  // end would keep from every click and key. The dialogs that must be answered before going on are modal
  // themselves.
  QEventLoop untilClosed;
  QObject::connect(&front, &QDialog::finished, &untilClosed, &QEventLoop::quit);
  front.show();
  untilClosed.exec();
  return Done;
}

}  // namespace Staffdesk
