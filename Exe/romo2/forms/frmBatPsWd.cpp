#include "romo2/forms/frmBatPsWd.h"

#include "Platform/Controls/TextInput.h"
#include "Common/cmfDispMessage.h"
#include "Logon/lgoLogonShow.h"
#include "Platform/Vb/VbError.h"
#include "romo2/base/ModSub.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmBatPsWd::frmBatPsWd(ProgramValues& values, QWidget* parent) : Controls::FormDialog(parent), m_values(values) {
  setObjectName(QStringLiteral("frmBatPsWd"));
  setWindowTitle(QStringLiteral("ﾊﾟｽﾜｰﾄﾞ設定画面"));
  setModal(true);

  auto* layout = new QVBoxLayout(this);
  Frame1 = new QGroupBox(QStringLiteral("ユーザー認証"), this);
  auto* grid = new QGridLayout(Frame1);
  imUserID = new Controls::TextInput(Frame1);
  imUserID->setObjectName(QStringLiteral("imUserID"));
  imPasWrd = new Controls::TextInput(Frame1);
  imPasWrd->setObjectName(QStringLiteral("imPasWrd"));
  imPasWrd->setPasswordChar(u'*');
  imPasWrd->setMaxLength(15);
  chkPasSave = new QCheckBox(QStringLiteral("ﾊﾟｽﾜｰﾄﾞを一時的に保存する。"), Frame1);
  grid->addWidget(new QLabel(QStringLiteral("ユーザー名"), Frame1), 0, 0);
  grid->addWidget(imUserID, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("パスワード"), Frame1), 1, 0);
  grid->addWidget(imPasWrd, 1, 1);
  grid->addWidget(chkPasSave, 2, 0, 1, 2);
  layout->addWidget(Frame1);

  auto* buttons = new QHBoxLayout;
  m_execute = new QPushButton(QStringLiteral("実  行"), this);
  m_cancel = new QPushButton(QStringLiteral("中　止"), this);
  buttons->addStretch();
  buttons->addWidget(m_execute);
  buttons->addWidget(m_cancel);
  layout->addLayout(buttons);

  connect(m_execute, &QPushButton::clicked, this, [this] { CmdBtn_Click(ExecuteButton); });
  connect(m_cancel, &QPushButton::clicked, this, [this] { CmdBtn_Click(CancelButton); });
  connect(imPasWrd, &Controls::InputBase::KeyPress, this, &frmBatPsWd::imPasWrd_KeyPress);
  Form_Load();
}

void frmBatPsWd::Form_Load() {
  imUserID->setText(m_values.Bat.BatUser);
  imPasWrd->Clear();
  chkPasSave->setChecked(m_values.Bat.BatPsWdKeep == 1);
}

void frmBatPsWd::imPasWrd_KeyPress(int& keyAscii) {
  if (keyAscii != 13) return;
  keyAscii = 0;
  m_execute->setFocus();
}

void frmBatPsWd::CmdBtn_Click(int index) {
  if (index != ExecuteButton) {
    reject();
    return;
  }
  // A fresh check object each time: the program-wide one is released after a confirmed password.
  lgoLogonShow logon;
  logon.setDBMode(QString::number(m_values.DbMode));
  logon.setDataBase(m_values.DbObject);
  logon.setUserName(imUserID->Text());
  logon.setPassword(imPasWrd->Text());
  bool checked = false;
  try {
    checked = logon.LogonCheck();
  } catch (const Vb::VbError& error) {
    // A refused cipher setting is no password that does not match.
    ProgramErrorReporter(m_values).reportError(QStringLiteral("frmBatPsWd CmdBtn_Click"), error);
    return;
  }
  if (!checked) {
    imPasWrd->editor()->setFocus();
    Common::cmfDispMessage message;
    message.setMsgTitle(kProgramTitle.toString());
    message.setMessageString(QStringLiteral("パスワードが一致しません。"));
    message.DispMsgExclamation();
    return;
  }
  BatchValues& bat = m_values.Bat;
  bat.BatKeptUser = logon.UserName();
  bat.BatKeptPassword = logon.Password();
  bat.BatPsWdKeep = chkPasSave->isChecked() ? 1 : 0;
  bat.BatPsWdOk = 1;
  accept();
}
