/*
 * Points the shared module state at the client's database, database kind and user, then either
 * looks up a group or permission through UserStore or opens one of three dialogs. The lookups
 * report a VbError themselves and leave 0. The permission grid and the user list open only for a
 * caller whose group manages users; the password change opens only after the given password
 * matches. Each show method sets the message title and CurDBMode before anything else, and the
 * dialogs read the module fields these methods set.
 */
#include "Peoplix/UserManager.h"

#include <QApplication>
#include <QPointer>

#include "Peoplix/UserStore.h"
#include "Peoplix/frmChgPaswd.h"
#include "Peoplix/frmSecurity.h"
#include "Peoplix/frmUserInfo.h"
#include "Peoplix/modPeoplixMain.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Vb/VbString.h"

using Peoplix::PeoplixMain;

namespace {

// The message title of the three show methods; DataBaseset sets its own.
const QString ShowTitle = QStringLiteral("ユーザーマネージャ");

// The permission grid outlives the call that shows it: one per process, as the component's forms are.
QPointer<Peoplix::frmSecurity>& securityForm() {
  // Made on the first call and shared by every UserManager; the QPointer turns null when the grid
  // deletes itself on close.
  static QPointer<Peoplix::frmSecurity> form;
  return form;
}

}  // namespace

// Any instance's destruction deletes the open grid; when none is open the pointer is null and the
// delete does nothing.
UserManager::~UserManager() { delete securityForm().data(); }

void UserManager::DataBaseset() {
  PeoplixMain().setMsgTitle(QStringLiteral("ユーザマネージャ "));
  PeoplixMain().CurDataBase = m_dataBase;
}

qint16 UserManager::GroupGet() {
  try {
    // An unknown name also gives 0, the same value as the Guest group.
    return Peoplix::UserStore::groupOf(PeoplixMain(), m_dbMode, m_userName).value_or(0);
  } catch (const Vb::VbError& e) {
    PeoplixMain().reportError(m_dbMode, e, QStringLiteral("UserManager GroupGet"), false);
    return 0;
  }
}

void UserManager::SecurityGet() {
  // Reset first, so an error leaves 0 and not the previous instance's code.
  m_permissionCode = 0;
  try {
    m_permissionCode = Peoplix::UserStore::securityPermission(PeoplixMain(), m_dbMode, m_userName, m_securityId);
  } catch (const Vb::VbError& e) {
    PeoplixMain().reportError(m_dbMode, e, QStringLiteral("UserManager SecurityGet"), false);
  }
}

void UserManager::PermissionGet() {
  m_permissionCode = 0;
  try {
    m_permissionCode = Peoplix::UserStore::patternPermission(PeoplixMain(), m_dbMode, m_userName, m_securityPattern);
  } catch (const Vb::VbError& e) {
    PeoplixMain().reportError(m_dbMode, e, QStringLiteral("UserManager PermissionGet"), false);
  }
}

void UserManager::ChgPaswdShow() {
  Peoplix::modPeoplixMain& module = PeoplixMain();
  try {
    module.setMsgTitle(ShowTitle);
    module.CurDBMode = m_dbMode;
    // Both are kept trimmed for frmChgPaswd, which checks SelPassword again before it writes.
    module.SelUserName = Vb::trim(m_userName);
    module.SelPassword = Vb::trim(m_password);
    // Only the user who knows the password changes it: Password is checked as the logon checks it.
    if (!Peoplix::UserStore::passwordMatches(module, m_dbMode, module.SelUserName, module.SelPassword)) {
      module.exclamation(Peoplix::WrongPassword);
      return;
    }
    // Makes the dialog check the user's password rather than a caller's group; it is cleared after
    // exec and in the handler, so a later dialog opened for a manager is not treated as
    // self-service.
    module.SelfService = true;
    Peoplix::frmChgPaswd form(module);
    form.exec();
    module.SelfService = false;
  } catch (const Vb::VbError& e) {
    module.SelfService = false;
    module.reportError(0, e, QStringLiteral("UserManager ChgPaswdShow"), false);
  }
}

bool UserManager::callerManagesUsers() {
  Peoplix::modPeoplixMain& module = PeoplixMain();
  // CallerName is also what frmChgPaswd checks when it is not self-service; an error thrown by
  // groupOf reaches the calling show method's handler.
  module.CallerName = Vb::trim(m_userName);
  // A name with no row gives nothing, which managesUsers refuses.
  if (Peoplix::UserStore::managesUsers(Peoplix::UserStore::groupOf(module, m_dbMode, module.CallerName))) return true;
  module.exclamation(Peoplix::NoPermission);
  return false;
}

void UserManager::SecurityShow() {
  Peoplix::modPeoplixMain& module = PeoplixMain();
  try {
    module.setMsgTitle(ShowTitle);
    module.CurDBMode = m_dbMode;
    if (!callerManagesUsers()) return;
    QPointer<Peoplix::frmSecurity>& form = securityForm();
    // A grid already open is reused and brought to the front instead of a second one being made.
    if (!form) {
      form = new Peoplix::frmSecurity(module);
      form->setAttribute(Qt::WA_DeleteOnClose);
    }
    form->show();
    form->raise();
    form->activateWindow();
  } catch (const Vb::VbError& e) {
    module.reportError(0, e, QStringLiteral("UserManager SecurityShow"), false);
  }
}

void UserManager::UserInfoShow() {
  Peoplix::modPeoplixMain& module = PeoplixMain();
  try {
    module.setMsgTitle(ShowTitle);
    module.CurDBMode = m_dbMode;
    if (!callerManagesUsers()) return;
    // It belongs to the window it was opened from, which the window manager then keeps behind it.
    Peoplix::frmUserInfo form(module, QApplication::activeWindow());
    form.exec();
  } catch (const Vb::VbError& e) {
    module.reportError(0, e, QStringLiteral("UserManager UserInfoShow"), false);
  }
}
