#include "Logon/frmLogon.h"

#include <QLabel>
#include <QPushButton>

#include "Platform/Controls/Fonts.h"
#include "Logon/LogonSql.h"
#include "Logon/ModLogon.h"
#include "Platform/Controls/TextInput.h"
#include "Platform/Controls/WindowPlace.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Vb/VbString.h"
#include "Common/cmfDispMessage.h"
#include "Hotrow/uscHotrow.h"

namespace Logon {

namespace {

constexpr int KeyEnter = 13;

// Places and sizes are the design's twips at 15 twips a pixel.
QRect twips(int left, int top, int width, int height) { return QRect(left / 15, top / 15, width / 15, height / 15); }

QLabel* makeLabel(QWidget* parent, const QString& caption, int top) {
  auto* label = new QLabel(caption, parent);
  QFont font(Fonts::familyFor(QStringLiteral("ＭＳ Ｐゴシック")));
  font.setPointSizeF(9.75);
  font.setBold(true);
  label->setFont(font);
  label->setFrameStyle(QFrame::Box | QFrame::Plain);
  label->setGeometry(twips(210, top, 1275, 330));
  return label;
}

Controls::TextInput* makeField(QWidget* parent, Controls::CharKinds kinds, int top) {
  auto* field = new Controls::TextInput(parent);
  field->setMaxLength(LogonSql::TypedLength);
  field->setAllowedKinds(kinds);
  field->setGeometry(twips(1470, top, 2955, 345));
  return field;
}

}  // namespace

frmLogon::frmLogon(ModLogon& module, QWidget* parent) : Controls::FormDialog(parent), m_module(module) {
  setWindowTitle(QStringLiteral("ﾛｸﾞｵﾝ"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(twips(0, 0, 4680, 3195).size());
  QFont font(Fonts::familyFor(QStringLiteral("ＭＳ 明朝")));
  font.setPointSizeF(12);
  setFont(font);

  Label[0] = makeLabel(this, QStringLiteral("ユーザ名"), 945);
  ImUserName = makeField(this, Controls::CharKinds::Alphanumeric, 945);
  ImUserName->setObjectName(QStringLiteral("ImUserName"));
  Label[1] = makeLabel(this, QStringLiteral("パスワード"), 1575);
  ImPassword = makeField(this, Controls::CharKinds::Ascii, 1575);
  ImPassword->setObjectName(QStringLiteral("ImPassword"));
  ImPassword->setPasswordChar(u'*');

  Hotrow = new uscHotrow(this);
  Hotrow->setObjectName(QStringLiteral("uscHotrow"));
  Hotrow->setGeometry(twips(2205, 2520, 2430, 645));
  for (int n = 1; n <= uscHotrow::KeyCount; ++n) Hotrow->setKeyTabStop(n, false);
  setTabOrder(ImUserName, ImPassword);

  connect(Hotrow, &uscHotrow::KeyClick, this, &frmLogon::uscHotrow_KeyClick);
  connect(ImUserName, &Controls::TextInput::KeyPress, this, &frmLogon::ImUserName_KeyPress);
  connect(ImPassword, &Controls::TextInput::KeyPress, this, &frmLogon::ImPassword_KeyPress);
  Form_Load();
  Controls::centreOnScreen(*this);
}

void frmLogon::Form_Load() {
  Hotrow->setKeyCaption(1, QStringLiteral("実　　行"));
  Hotrow->setKeyCaption(2, QStringLiteral("中　　止"));
  ImUserName->Clear();
  ImPassword->Clear();
}

void frmLogon::uscHotrow_KeyClick(int index) {
  if (index == 1) F1_proc();
  if (index == 2) F2_proc();
}

void frmLogon::ImUserName_KeyPress(int& keyAscii) {
  if (keyAscii != KeyEnter) return;
  keyAscii = 0;
  ImPassword->setFocus();
}

void frmLogon::ImPassword_KeyPress(int& keyAscii) {
  if (keyAscii != KeyEnter) return;
  keyAscii = 0;
  Hotrow->cmdBtn(1)->setFocus();
}

void frmLogon::F1_proc() {
  try {
    const QString sql = LogonSql::acceptSql(kindNumber(m_module.dialogKind), Vb::rtrim(ImUserName->Text()),
                                            LogonSql::storedPassword(m_module.stringSet(), ImPassword->Text()));
    const auto rows = m_module.openResultSet(m_module.dialogDatabase, m_module.dialogKind, sql);
    if (!rows) throw Vb::VbError(Vb::ErrObjectNotSet);
    if (rows->Bof() && rows->Eof()) {
      ImUserName->setFocus();
      Common::cmfDispMessage& message = m_module.message();
      message.setMsgTitle(QStringLiteral("ﾛｸﾞｵﾝ"));
      message.setMessageString(QStringLiteral("ﾕｰｻﾞ名、またはﾊﾟｽﾜｰﾄﾞが違います。"));
      message.DispMsgExclamation();
      return;
    }
    rows->MoveFirst();
    m_module.typedUserName = LogonSql::fitTyped(ImUserName->Text());
    m_module.typedPassword = LogonSql::fitTyped(ImPassword->Text());
    m_module.group = textOf(rows->Fields(QStringLiteral("UI_SECURITYGROUP")).Value());
    accept();
  } catch (const Vb::VbError& e) {
    m_module.reportError(m_module.dialogKind, e, QStringLiteral("frmLogon F1_proc"));
  }
}

void frmLogon::F2_proc() {
  m_module.typedUserName.clear();
  m_module.typedPassword.clear();
  m_module.group.clear();
  reject();
}

}  // namespace Logon
