#include "Peoplix/frmPropaty.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "Hotrow/uscHotrow.h"
#include "Peoplix/PeoplixForms.h"
#include "Peoplix/UserStore.h"
#include "Peoplix/modPeoplixMain.h"
#include "Platform/Controls/TextInput.h"
#include "Platform/Text/TooLong.h"
#include "Platform/Ui/MessageService.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Vb/VbFormat.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbString.h"

namespace Peoplix {

namespace {

constexpr int NameLength = 15;
constexpr int SetsumeiLength = 50;
constexpr int LabelLeft = 210;
constexpr int LabelWidth = 2595;
constexpr int BoxLeft = 2850;
constexpr int RowHeight = 360;

Controls::TextInput* textBox(QWidget* parent, const char* name, int length, Controls::CharKinds kinds,
                             const QRect& place) {
  auto* box = new Controls::TextInput(parent);
  box->setObjectName(QLatin1String(name));
  box->setMaxLength(length);
  box->setAllowedKinds(kinds);
  box->setGeometry(place);
  return box;
}

}  // namespace

frmPropaty::frmPropaty(modPeoplixMain& module, QWidget* parent) : Controls::FormDialog(parent), m_module(module) {
  setDialogFrame(*this, QStringLiteral("ﾌﾟﾛﾊﾟﾃｨ"), twips(0, 0, DialogWidthTwips, 4200).size());

  // Frame(0) holds the name, Frame(1) the two password boxes: both are open only for a new user.
  Frame[0] = new QFrame(this);
  Frame[0]->setGeometry(twips(0, 120, DialogWidthTwips, RowHeight + 60));
  Label[0] = framedLabel(Frame[0], QStringLiteral("ﾕｰｻﾞ名"), twips(LabelLeft, 30, LabelWidth, RowHeight));
  ImUserName = textBox(Frame[0], "ImUserName", NameLength, Controls::CharKinds::Alphanumeric,
                       twips(BoxLeft, 30, 2940, RowHeight));

  Label[1] = framedLabel(this, QStringLiteral("説    明"), twips(LabelLeft, 600, LabelWidth, RowHeight));
  ImSetsumei = textBox(this, "ImSetsumei", SetsumeiLength, Controls::CharKinds::Any, twips(BoxLeft, 600, 5340, RowHeight));
  ImSetsumei->setMaxBytes(SetsumeiLength);

  Frame[1] = new QFrame(this);
  Frame[1]->setGeometry(twips(0, 1020, DialogWidthTwips, 2 * RowHeight + 180));
  Label[2] = framedLabel(Frame[1], QStringLiteral("ﾊﾟｽﾜｰﾄﾞ"), twips(LabelLeft, 60, LabelWidth, RowHeight));
  ImPassword = passwordBox(Frame[1], "ImPassword", twips(BoxLeft, 60, 2940, RowHeight));
  Label[3] = framedLabel(Frame[1], QStringLiteral("ﾊﾟｽﾜｰﾄﾞの確認入力"), twips(LabelLeft, 540, LabelWidth, RowHeight));
  ImPassword2 = passwordBox(Frame[1], "ImPassword2", twips(BoxLeft, 540, 2940, RowHeight));

  Label[4] = framedLabel(this, QStringLiteral("所属ｸﾞﾙｰﾌﾟ"), twips(LabelLeft, 2100, LabelWidth, RowHeight));
  cboSecurityGroup = new QComboBox(this);
  cboSecurityGroup->setObjectName(QStringLiteral("cboSecurityGroup"));
  cboSecurityGroup->setGeometry(twips(BoxLeft, 2100, 2940, RowHeight + 30));
  Label[5] = framedLabel(this, QStringLiteral("ｾｷｭﾘﾃｨﾚﾍﾞﾙ"), twips(LabelLeft, 2580, LabelWidth, RowHeight));
  cboSecLevel = new QComboBox(this);
  cboSecLevel->setObjectName(QStringLiteral("cboSecLevel"));
  cboSecLevel->setGeometry(twips(BoxLeft, 2580, 2940, RowHeight + 30));
  cboSecurityGroup->installEventFilter(this);
  cboSecLevel->installEventFilter(this);

  Hotrow = new uscHotrow(this);
  Hotrow->setObjectName(QStringLiteral("uscHotrow"));
  placeKeys(*Hotrow, 3300);
  setTabOrder(ImUserName, ImSetsumei);
  setTabOrder(ImSetsumei, ImPassword);
  setTabOrder(ImPassword, ImPassword2);
  setTabOrder(ImPassword2, cboSecurityGroup);
  setTabOrder(cboSecurityGroup, cboSecLevel);

  connect(Hotrow, &uscHotrow::KeyClick, this, &frmPropaty::uscHotrow_KeyClick);
  connect(ImUserName, &Controls::TextInput::KeyPress, this, &frmPropaty::ImUserName_KeyPress);
  connect(ImSetsumei, &Controls::TextInput::KeyPress, this, &frmPropaty::ImSetsumei_KeyPress);
  connect(ImPassword, &Controls::TextInput::KeyPress, this, &frmPropaty::ImPassword_KeyPress);
  connect(ImPassword2, &Controls::TextInput::KeyPress, this, &frmPropaty::ImPassword2_KeyPress);
  Form_Load();
}

bool frmPropaty::newMode() const { return m_module.PropatyMode == ModeNew; }

bool frmPropaty::setsumeiKept() const { return !newMode() && ImSetsumei->Text() == Vb::rtrim(m_module.SelSetsumei); }

void frmPropaty::Form_Load() {
  setKeys(*Hotrow, {{1, ExecuteCaption}, {7, BackCaption}});
  const bool entry = newMode();
  for (QFrame* frame : Frame) frame->setEnabled(entry);
  for (Controls::TextInput* box : {ImUserName, ImPassword, ImPassword2}) {
    box->setBackColor(entry ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
  }
  ImUserName->setText(Vb::rtrim(m_module.SelUserName));
  ImSetsumei->setText(Vb::rtrim(m_module.SelSetsumei));
  ImPassword->Clear();
  ImPassword2->Clear();

  cboSecurityGroup->clear();
  cboSecurityGroup->addItems({QStringLiteral("Guest"), QStringLiteral("User"), QStringLiteral("Power User"),
                              QStringLiteral("Administrator")});
  cboSecurityGroup->setCurrentIndex(m_module.SelSecurityGroup);
  cboSecLevel->clear();
  cboSecLevel->addItems({QStringLiteral("レベル１"), QStringLiteral("レベル２"), QStringLiteral("レベル３"),
                         QStringLiteral("レベル４")});
  cboSecLevel->setCurrentIndex(m_module.SelSecPattern);

  // A protected user keeps his group; the disabled list shows greyed.
  cboSecurityGroup->setEnabled(m_module.SelDelFg != 1);
  (entry ? static_cast<QWidget*>(ImUserName) : ImSetsumei)->setFocus();
}

void frmPropaty::uscHotrow_KeyClick(int index) {
  if (index == 1) F1_proc();
  if (index == 7) CloseProc();
}

void frmPropaty::ImUserName_KeyPress(int& keyAscii) {
  if (keyAscii != KeyEnter) return;
  keyAscii = 0;
  if (filledOnEnter(m_module, *ImUserName)) ImSetsumei->setFocus();
}

void frmPropaty::ImSetsumei_KeyPress(int& keyAscii) {
  if (keyAscii != KeyEnter) return;
  keyAscii = 0;
  if (Frame[1]->isEnabled()) {
    ImPassword->setFocus();
  } else if (cboSecurityGroup->isEnabled()) {
    cboSecurityGroup->setFocus();
  } else {
    Hotrow->setFocus();
  }
}

void frmPropaty::ImPassword_KeyPress(int& keyAscii) {
  if (keyAscii != KeyEnter) return;
  keyAscii = 0;
  if (filledOnEnter(m_module, *ImPassword)) ImPassword2->setFocus();
}

void frmPropaty::ImPassword2_KeyPress(int& keyAscii) {
  if (keyAscii != KeyEnter) return;
  keyAscii = 0;
  if (sameOnEnter(m_module, *ImPassword, *ImPassword2)) cboSecurityGroup->setFocus();
}

void frmPropaty::cboSecurityGroup_KeyPress(int& keyAscii) {
  if (keyAscii != KeyEnter) return;
  keyAscii = 0;
  cboSecLevel->setFocus();
}

void frmPropaty::cboSecLevel_KeyPress(int& keyAscii) {
  if (keyAscii != KeyEnter) return;
  keyAscii = 0;
  Hotrow->setFocus();
}

bool frmPropaty::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && (watched == cboSecurityGroup || watched == cboSecLevel)) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      int keyAscii = KeyEnter;
      if (watched == cboSecurityGroup) {
        cboSecurityGroup_KeyPress(keyAscii);
      } else {
        cboSecLevel_KeyPress(keyAscii);
      }
      return keyAscii == 0;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void frmPropaty::F1_proc() {
  try {
    if (!confirmed()) return;
    if (newMode() ? added() : changed()) accept();
  } catch (const Vb::VbError& e) {
    m_module.reportError(m_module.CurDBMode, e, QStringLiteral("frmPropaty F1_proc"), true);
  }
}

bool frmPropaty::confirmed() {
  if (Vb::trim(ImUserName->Text()).isEmpty()) {
    ImUserName->setFocus();
    m_module.exclamation(InputError);
    return false;
  }
  if (newMode()) {
    if (Vb::trim(ImPassword->Text()).isEmpty()) {
      ImPassword->setFocus();
      m_module.exclamation(InputError);
      return false;
    }
    // Compared as the logon compares: without blanks at either end.
    if (Vb::trim(ImPassword->Text()) != Vb::trim(ImPassword2->Text())) {
      ImPassword->setFocus();
      m_module.critical(PasswordMismatch);
      return false;
    }
  }
  // The column holds 50 bytes of the code page: a full-width character takes two. An old description left as
  // it was is not written again, so it never stops a change of the rest.
  if (const auto tooLong = Cp932::tooLong(ImSetsumei->Text(), SetsumeiLength); tooLong && !setsumeiKept()) {
    ImSetsumei->setFocus();
    m_module.exclamation(tooLong->message(QStringLiteral("「説明」")));
    return false;
  }
  const QString question = newMode() ? QStringLiteral("登録を行います。") : QStringLiteral("変更を行います。");
  if (m_module.questionYes(confirmText(question)) == Ui::No) {
    ImSetsumei->setFocus();
    return false;
  }
  // Only a manager of users writes them, whoever opened the dialog.
  if (!UserStore::managesUsers(UserStore::groupOf(m_module, m_module.CurDBMode, Vb::trim(m_module.CallerName)))) {
    m_module.exclamation(NoPermission);
    return false;
  }
  return true;
}

bool frmPropaty::added() {
  const UserStore::NewUser user{ImUserName->Text(), UserStore::storedPassword(m_module, ImPassword->Text()),
                                cboSecurityGroup->currentIndex(), ImSetsumei->Text(), cboSecLevel->currentIndex()};
  switch (UserStore::addUser(m_module, m_module.CurDBMode, UserStore::nextUserId(m_module.SelUserID), user)) {
    case UserStore::AddOutcome::Added:
      return true;
    case UserStore::AddOutcome::NameTaken:
      m_module.exclamation(QStringLiteral("既に同一のユーザ名が存在します。"));
      return false;
    case UserStore::AddOutcome::NoFreeId:
      m_module.exclamation(QStringLiteral("登録できるﾕｰｻﾞｰIDがありません。"));
      return false;
    case UserStore::AddOutcome::Failed:
      break;
  }
  m_module.unexpectedDbError();
  return false;
}

bool frmPropaty::changed() {
  const QString id = Vb::format(Vb::val(m_module.SelUserID), QStringLiteral("0000"));
  const QString setsumei = ImSetsumei->Text();
  const bool keepStored = setsumeiKept() && Cp932::tooLong(setsumei, SetsumeiLength);
  switch (UserStore::changeUser(m_module, m_module.CurDBMode, id, cboSecLevel->currentIndex(),
                                cboSecurityGroup->currentIndex(),
                                keepStored ? std::nullopt : std::optional<QString>(setsumei), m_module.SelDelFg)) {
    case UserStore::ChangeOutcome::Changed:
      return true;
    case UserStore::ChangeOutcome::Missing:
      m_module.exclamation(QStringLiteral("該当のユーザは既に削除されています。"));
      return false;
    // As the last administrator cannot be deleted, he cannot leave the group either: someone must keep managing.
    case UserStore::ChangeOutcome::LastAdministrator:
      m_module.exclamation(QStringLiteral("最後のAdministratorのユーザはグループを変更できません。"));
      return false;
    case UserStore::ChangeOutcome::Failed:
      break;
  }
  m_module.unexpectedDbError();
  return false;
}

void frmPropaty::CloseProc() { reject(); }

}  // namespace Peoplix
