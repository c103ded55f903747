#include "Gatepick/frmConnect.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "Platform/Controls/Fonts.h"
#include "Platform/Controls/Frame3D.h"
#include "Gatepick/GatepickMessages.h"
#include "Logon/LogonSql.h"
#include "Gatepick/ModFuc.h"
#include "Gatepick/ModWinAPI.h"
#include "Platform/Controls/TextInput.h"
#include "Platform/Controls/WindowPlace.h"
#include "Platform/Vb/VbError.h"
#include "Common/modMain.h"

namespace Gatepick {

namespace {

constexpr int KeyEnter = 13;

// Places and sizes are the design's twips at 15 twips a pixel.
QRect twips(int left, int top, int width, int height) { return QRect(left / 15, top / 15, width / 15, height / 15); }

QFont boldOf(QFont font) {
  font.setBold(true);
  return font;
}

QFont plainOf(QFont font) {
  font.setBold(false);
  return font;
}

Controls::TextInput* makeField(QWidget* parent, const QString& name, int top) {
  auto* field = new Controls::TextInput(parent);
  field->setObjectName(name);
  field->setMaxLength(LogonSql::TypedLength);
  field->setAllowedKinds(Controls::CharKinds::Ascii);
  field->setGeometry(twips(240, top, 4575, 375));
  return field;
}

QPushButton* makeButton(QWidget* parent, const QString& caption, int left) {
  auto* button = new QPushButton(caption, parent);
  button->setGeometry(twips(left, 0, 1305, 660));
  return button;
}

}  // namespace

frmConnect::frmConnect(ConnectState& state, QWidget* parent) : Controls::FormDialog(parent), m_state(state) {
  setWindowTitle(QStringLiteral("DB接続一覧画面"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(twips(0, 0, 5775, 3825).size());
  QFont font(Fonts::familyFor(QStringLiteral("ＭＳ ゴシック")));
  font.setPointSizeF(11.25);
  setFont(font);

  Label1 = new QLabel(QStringLiteral("ＤＢ接続一覧"), this);
  Label1->setFont(boldOf(font));
  Label1->setGeometry(twips(360, 360, 1785, 255));

  CmbDB = new QComboBox(this);
  CmbDB->setObjectName(QStringLiteral("CmbDB"));
  CmbDB->setGeometry(QRect(twips(360, 735, 5055, 0).topLeft(), QSize(5055 / 15, CmbDB->sizeHint().height())));
  CmbDB->installEventFilter(this);

  Frame1 = new QGroupBox(QStringLiteral("ログオン"), this);
  Frame1->setFont(boldOf(font));
  Frame1->setGeometry(twips(360, 1320, 5055, 1455));
  imtUSERNM = makeField(Frame1, QStringLiteral("imtUSERNM"), 360);
  imtPASSWRD = makeField(Frame1, QStringLiteral("imtPASSWRD"), 840);
  imtPASSWRD->setPasswordChar(u'*');
  imtUSERNM->setFont(plainOf(font));
  imtPASSWRD->setFont(plainOf(font));

  ImFrame3D1 = new Controls::Frame3D(this);
  ImFrame3D1->setGeometry(twips(2640, 3120, 2775, 660));
  m_execute = makeButton(ImFrame3D1, QStringLiteral("実　行"), 0);
  m_cancel = makeButton(ImFrame3D1, QStringLiteral("中　止"), 1440);

  setTabOrder(imtUSERNM, imtPASSWRD);
  setTabOrder(imtPASSWRD, m_execute);
  setTabOrder(m_execute, m_cancel);
  setTabOrder(m_cancel, CmbDB);

  connect(m_execute, &QPushButton::clicked, this, [this] { CmdBtn_Click(ExecuteButton); });
  connect(m_cancel, &QPushButton::clicked, this, [this] { CmdBtn_Click(CancelButton); });
  connect(imtUSERNM, &Controls::TextInput::KeyPress, this, &frmConnect::imtUSERNM_KeyPress);
  connect(imtPASSWRD, &Controls::TextInput::KeyPress, this, &frmConnect::imtPASSWRD_KeyPress);
  Form_Load();
  Controls::centreOnScreen(*this);
}

void frmConnect::Form_Load() {
  imtUSERNM->Clear();
  imtPASSWRD->Clear();
  ModFuc::GetDBiniInfo(m_state, *CmbDB);
  if (CmbDB->count() > 0) CmbDB->setCurrentIndex(0);
  m_state.message.setMsgTitle(AppTitle);
  imtUSERNM->setFocus();
}

QPushButton* frmConnect::CmdBtn(int index) const {
  if (index == ExecuteButton) return m_execute;
  if (index == CancelButton) return m_cancel;
  return nullptr;
}

void frmConnect::CmdBtn_Click(int index) {
  if (index == ExecuteButton) execute();
  if (index == CancelButton) cancel();
}

void frmConnect::execute() {
  const QString name = CmbDB->currentIndex() >= 0 ? CmbDB->currentText() : QString();
  if (!ModWinAPI::GetDBConnect(m_state, name)) return;
  if (!ModFuc::Rconnect(m_state)) return;

  if (!m_state.logon) m_state.logon = std::make_unique<lgoLogonShow>();
  lgoLogonShow& logon = *m_state.logon;
  logon.setDataBase(m_state.database);
  logon.setUserName(imtUSERNM->Text());
  logon.setPassword(imtPASSWRD->Text());
  logon.setDBMode(m_state.dbKind);
  bool checked = false;
  try {
    checked = logon.LogonCheck();
  } catch (const Vb::VbError& e) {
    // A refused cipher setting checks no one's password: the user reads it and its files, not a wrong password.
    ModFuc::ErrLogWrite(m_state, QStringLiteral("frmConnect execute"), QStringLiteral("ERR"), ErrInfo::fromVbError(e));
    m_state.message.setMessageString(Common::modMain::errorBoxText(QString::number(e.number()), e.description()));
    m_state.message.DispMsgCritical();
    return;
  }
  if (checked) {
    m_state.pattern = logon.SecPattern();
    m_state.group = logon.Security();
    m_state.typedUserName = LogonSql::fitTyped(imtUSERNM->Text());
    m_state.typedPassword = LogonSql::fitTyped(imtPASSWRD->Text());
    m_state.entryName = CmbDB->currentText();
    m_state.dbKind = logon.DBMode();
    accept();
    return;
  }
  imtUSERNM->setFocus();
  m_state.message.setMessageString(LogonFailure);
  m_state.message.DispMsgExclamation();
}

void frmConnect::cancel() {
  m_state.typedUserName.clear();
  m_state.typedPassword.clear();
  m_state.dbUser.clear();
  m_state.dbPassword.clear();
  m_state.serviceName.clear();
  m_state.dbKind.clear();
  reject();
}

void frmConnect::imtUSERNM_KeyPress(int& keyAscii) {
  if (keyAscii != KeyEnter) return;
  keyAscii = 0;
  imtPASSWRD->setFocus();
}

void frmConnect::imtPASSWRD_KeyPress(int& keyAscii) {
  if (keyAscii != KeyEnter) return;
  keyAscii = 0;
  m_execute->setFocus();
}

bool frmConnect::eventFilter(QObject* watched, QEvent* event) {
  if (watched == CmbDB && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      imtUSERNM->setFocus();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace Gatepick
