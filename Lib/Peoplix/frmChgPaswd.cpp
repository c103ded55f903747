/*
 * A modal dialog that takes a new password twice for the module's selected user and writes its
 * stored form. The constructor lays out the name label and two password boxes and wires hotrow
 * keys 1 and 7 and the Enter handlers, then fills the form. Execute checks the boxes, asks for
 * confirmation and writes. Before writing, it proves authority again: in self-service, the
 * module's remembered password must still match; otherwise the caller named in the module must be
 * in a managing group. It relies on SelUserName, SelPassword, SelfService, CallerName and
 * CurDBMode being set before it is built.
 */
#include "Peoplix/frmChgPaswd.h"

#include <QLabel>
#include <QPushButton>

#include "Hotrow/uscHotrow.h"
#include "Peoplix/PeoplixForms.h"
#include "Peoplix/UserStore.h"
#include "Peoplix/modPeoplixMain.h"
#include "Platform/Controls/TextInput.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Vb/VbString.h"
#include "Platform/Ui/MessageService.h"

namespace Peoplix {

frmChgPaswd::frmChgPaswd(modPeoplixMain& module, QWidget* parent) : Controls::FormDialog(parent), m_module(module) {
  setDialogFrame(*this, QStringLiteral("ﾊﾟｽﾜｰﾄﾞの変更"), twips(0, 0, DialogWidthTwips, 2700).size());
  Label[0] = framedLabel(this, QStringLiteral("ﾕｰｻﾞ名"), twips(210, 210, 2595, 360));
  lblUserName = new QLabel(this);
  lblUserName->setObjectName(QStringLiteral("lblUserName"));
  lblUserName->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  lblUserName->setGeometry(twips(2850, 210, 2940, 360));
  Label[1] = framedLabel(this, QStringLiteral("新ﾊﾟｽﾜｰﾄﾞ"), twips(210, 690, 2595, 360));
  ImPassword = passwordBox(this, "ImPassword", twips(2850, 690, 2940, 360));
  Label[2] = framedLabel(this, QStringLiteral("新ﾊﾟｽﾜｰﾄﾞの確認入力"), twips(210, 1170, 2595, 360));
  ImPassword2 = passwordBox(this, "ImPassword2", twips(2850, 1170, 2940, 360));

  Hotrow = new uscHotrow(this);
  Hotrow->setObjectName(QStringLiteral("uscHotrow"));
  placeKeys(*Hotrow, 1800);
  // Tab goes from the new password to its confirmation.
  setTabOrder(ImPassword, ImPassword2);

  connect(Hotrow, &uscHotrow::KeyClick, this, &frmChgPaswd::uscHotrow_KeyClick);
  connect(ImPassword, &Controls::TextInput::KeyPress, this, &frmChgPaswd::ImPassword_KeyPress);
  connect(ImPassword2, &Controls::TextInput::KeyPress, this, &frmChgPaswd::ImPassword2_KeyPress);
  // Called last, so every control it fills already exists.
  Form_Load();
}

void frmChgPaswd::Form_Load() {
  // Key 1 executes and key 7 goes back, the two indexes uscHotrow_KeyClick handles.
  setKeys(*Hotrow, {{1, ExecuteCaption}, {7, BackCaption}});
  lblUserName->setText(m_module.SelUserName);
  ImPassword->Clear();
  ImPassword2->Clear();
}

void frmChgPaswd::uscHotrow_KeyClick(int index) {
  if (index == 1) F1_Proc();
  if (index == 7) CloseProc();
}

void frmChgPaswd::ImPassword_KeyPress(int& keyAscii) {
  if (keyAscii != KeyEnter) return;
  // The key is cleared through the reference before any check, so Enter is consumed whether or not
  // focus moves.
  keyAscii = 0;
  // Focus moves on only when filledOnEnter returns true.
  if (filledOnEnter(m_module, *ImPassword)) ImPassword2->setFocus();
}

void frmChgPaswd::ImPassword2_KeyPress(int& keyAscii) {
  if (keyAscii != KeyEnter) return;
  keyAscii = 0;
  // Focus goes to the execute key only when sameOnEnter returns true.
  if (sameOnEnter(m_module, *ImPassword, *ImPassword2)) Hotrow->cmdBtn(1)->setFocus();
}

void frmChgPaswd::F1_Proc() {
  try {
    // A password of blanks counts as empty, and the comparison below is on trimmed text, so "abc "
    // and "abc" match.
    if (Vb::trim(ImPassword->Text()).isEmpty()) {
      ImPassword->setFocus();
      m_module.exclamation(InputError);
      return;
    }
    if (Vb::trim(ImPassword->Text()) != Vb::trim(ImPassword2->Text())) {
      ImPassword2->setFocus();
      m_module.exclamation(PasswordMismatch);
      return;
    }
    // Declining writes nothing and puts focus back on the first box.
    if (m_module.questionYes(confirmText(QStringLiteral("登録を行います。"))) == Ui::No) {
      ImPassword->setFocus();
      return;
    }
    // writePassword shows its own message on refusal or failure and the dialog stays open.
    if (!writePassword()) return;
    m_module.information(QStringLiteral("ﾊﾟｽﾜｰﾄﾞが変更されました。"));
    accept();
  } catch (const Vb::VbError& e) {
    m_module.reportError(m_module.CurDBMode, e, QStringLiteral("frmChgPaswd F1_Proc"), true);
  }
}

bool frmChgPaswd::writePassword() {
  // The user name is trimmed again here.
  const QString userName = Vb::trim(m_module.SelUserName);
  // A user changing his own password proves it again here, not only when the dialog opened; another user's
  // password is set only by a manager of users.
  if (m_module.SelfService) {
    // SelPassword is the password proved when the dialog opened, or the one this dialog last
    // wrote.
    if (!UserStore::passwordMatches(m_module, m_module.CurDBMode, userName, m_module.SelPassword)) {
      m_module.exclamation(WrongPassword);
      return false;
    }
  } else if (!UserStore::managesUsers(UserStore::groupOf(m_module, m_module.CurDBMode, Vb::trim(m_module.CallerName)))) {
    m_module.exclamation(NoPermission);
    return false;
  }
  qint32 changed = 0;
  const QString sql = UserStore::passwordUpdateSql(m_module.CurDBMode,
                                                   UserStore::storedPassword(m_module, ImPassword->Text()), userName);
  // No row, or more than one row holding the name, counts as a failure and the dialog stays open.
  if (!m_module.execute(m_module.CurDBMode, sql, &changed) || changed != 1) {
    m_module.unexpectedDbError();
    return false;
  }
  // Keeps SelPassword equal to the stored password, so later checks against it use the new one.
  if (m_module.SelfService) m_module.SelPassword = Vb::trim(ImPassword->Text());
  return true;
}

// Going back writes nothing.
void frmChgPaswd::CloseProc() { reject(); }

}  // namespace Peoplix
