#include "romo2/forms/frmFileSave.h"

#include "romo2/base/ModSub.h"
#include "Common/cmfDispMessage.h"
#include "Platform/Controls/SpreadGrid.h"
#include "Platform/Controls/TextInput.h"
#include "Platform/Text/TooLong.h"
#include "Platform/Ui/MessageService.h"
#include "Platform/Vb/VbError.h"
#include "TitleStore/ModSavePtnData.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// The pointer while it lives: the hourglass of a command from its start to its end, the normal pointer over a
// box shown in the middle of a command.
class Pointer {
 public:
  explicit Pointer(Qt::CursorShape shape) { QGuiApplication::setOverrideCursor(shape); }
  ~Pointer() { QGuiApplication::restoreOverrideCursor(); }
  Pointer(const Pointer&) = delete;
  Pointer& operator=(const Pointer&) = delete;
};

Common::cmfDispMessage message(QWidget* parent, const QString& text) {
  Common::cmfDispMessage box;
  box.setMsgTitle(kProgramTitle.toString());
  box.setMessageString(text);
  box.setParentWidget(parent);
  return box;
}

// The bytes of code page 932 that PTN_NM holds.
constexpr int TitleNameBytes = 100;

}  // namespace

frmFileSave::frmFileSave(ProgramValues& values, QWidget* owner) : Controls::FormDialog(owner), m_values(values) {
  setObjectName(QStringLiteral("frmFileSave"));
  setWindowTitle(QStringLiteral("タイトル保存画面"));
  setModal(true);

  auto* layout = new QVBoxLayout(this);
  auto* fields = new QGridLayout;
  ImENTRY = new Controls::TextInput(this);
  ImENTRY->setObjectName(QStringLiteral("ImENTRY"));
  cmbUserID = new QComboBox(this);
  cmbUserID->setObjectName(QStringLiteral("cmbUserID"));
  cmbUserID->setMinimumContentsLength(15);
  fields->addWidget(new QLabel(QStringLiteral("タイトル保存名称"), this), 0, 0);
  fields->addWidget(ImENTRY, 1, 0);
  fields->addWidget(new QLabel(QStringLiteral("ユーザー名"), this), 0, 1);
  fields->addWidget(cmbUserID, 1, 1);
  fields->setColumnStretch(0, 1);
  layout->addLayout(fields);

  varTITLE = new Controls::SpreadGrid(this);
  varTITLE->setObjectName(QStringLiteral("varTITLE"));
  varTITLE->setMaxCols(ColPtnNo);
  varTITLE->setMaxRows(EmptyRows);
  varTITLE->setOperationMode(Controls::SpreadGrid::OperationMode::SingleSelect);
  varTITLE->SetText(ColName, 0, QStringLiteral("タイトル名称"));
  varTITLE->SetText(ColUpDate, 0, QStringLiteral("更新日"));
  varTITLE->SetText(ColUser, 0, QStringLiteral("ユーザー名"));
  varTITLE->SetText(ColPtnNo, 0, QStringLiteral("No"));
  varTITLE->setColWidth(ColName, 40);
  varTITLE->setColWidth(ColUpDate, 11);
  varTITLE->setColWidth(ColUser, 15);
  varTITLE->setColWidth(ColPtnNo, 5);
  varTITLE->setMinimumSize(640, 300);
  layout->addWidget(varTITLE, 1);

  auto* buttons = new QDialogButtonBox(this);
  // One role for both keeps them in this order on every style; each runs its own handler.
  m_execute = buttons->addButton(QStringLiteral("実　行"), QDialogButtonBox::ActionRole);
  m_cancel = buttons->addButton(QStringLiteral("中　止"), QDialogButtonBox::ActionRole);
  m_execute->setDefault(true);
  layout->addWidget(buttons);

  connect(m_execute, &QPushButton::clicked, this, [this] { CmdBtn_Click(ExecuteButton); });
  connect(m_cancel, &QPushButton::clicked, this, [this] { CmdBtn_Click(CancelButton); });
  connect(cmbUserID, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index >= 0) cmbUserID_Click();
  });
  connect(varTITLE, &Controls::SpreadGrid::Click, this, &frmFileSave::varTITLE_Click);
  connect(varTITLE, &Controls::SpreadGrid::DblClick, this, &frmFileSave::varTITLE_DblClick);
  connect(varTITLE, &Controls::SpreadGrid::LeaveCell, this, &frmFileSave::varTITLE_LeaveCell);
  Form_Load();
}

void frmFileSave::Form_Load() {
  const PtnHdrRec& hdr = m_values.Ptn.PtnHdr;
  ImENTRY->setText(hdr.lngPtnNo != 0 ? hdr.strPtnNm : QString());
  dspUid();
}

bool frmFileSave::mayChooseOthers() const { return m_values.UserLevel >= QStringLiteral("2"); }

bool frmFileSave::dspUid() {
  try {
    int chosen = -1;
    {
      const QSignalBlocker blocker(cmbUserID);
      cmbUserID->clear();
      if (!mayChooseOthers()) {
        cmbUserID->addItem(m_values.LogonUser);
        cmbUserID->setEnabled(false);
        chosen = 0;
      } else {
        cmbUserID->addItems(ModSavePtnData::userNames(m_values));
        const QString& owner = m_values.Ptn.PtnHdr.strUserID;
        chosen = cmbUserID->findText(owner.isEmpty() ? m_values.LogonUser : owner, Qt::MatchExactly);
      }
      cmbUserID->setCurrentIndex(-1);
    }
    // Choosing the entry lists the user's titles, as a choice by the user does.
    cmbUserID->setCurrentIndex(chosen);
    return true;
  } catch (const Vb::VbError& error) {
    ProgramErrorReporter(m_values).reportError(QStringLiteral("frmFileSave dspUid"), error);
    return false;
  }
}

void frmFileSave::cmbUserID_Click() { dspPtn(); }

bool frmFileSave::dspPtn() {
  try {
    const QList<ModSavePtnData::PtnListRow> rows = ModSavePtnData::listPtn(m_values, cmbUserID->currentText());
    m_listed = 0;
    varTITLE->setMaxRows(0);
    varTITLE->setMaxRows(EmptyRows);
    for (const ModSavePtnData::PtnListRow& row : rows) {
      ++m_listed;
      if (varTITLE->MaxRows() < m_listed) varTITLE->setMaxRows(m_listed);
      varTITLE->SetText(ColName, m_listed, row.strPtnNm);
      varTITLE->SetText(ColUpDate, m_listed, row.strUpDate);
      varTITLE->SetText(ColUser, m_listed, row.strUserID);
      varTITLE->SetText(ColPtnNo, m_listed, row.strPtnNo);
    }
    return true;
  } catch (const Vb::VbError& error) {
    ProgramErrorReporter(m_values).reportError(QStringLiteral("frmFileSave dspPtn"), error);
    return false;
  }
}

void frmFileSave::varTITLE_Click(int /*col*/, int row) {
  if (row >= 1 && row <= m_listed) ImENTRY->setText(varTITLE->GetText(ColName, row));
}

void frmFileSave::varTITLE_DblClick(int /*col*/, int row) {
  if (row > 0 && m_listed > 0) CmdBtn_Click(ExecuteButton);
}

void frmFileSave::varTITLE_LeaveCell(int /*col*/, int /*row*/, int /*newCol*/, int newRow, bool& cancel) {
  if (newRow > m_listed) cancel = true;
}

void frmFileSave::CmdBtn_Click(int index) {
  if (index == ExecuteButton) {
    execute();
    return;
  }
  reject();
}

void frmFileSave::execute() {
  const Pointer hourglass(Qt::WaitCursor);
  const QString user = cmbUserID->currentText();
  // Without a chosen user the rows would carry no owner and no list could ever show them.
  if (user.isEmpty()) {
    showExclamation(QStringLiteral("ユーザー名を選択してください。"));
    cmbUserID->setFocus();
    return;
  }
  // The list of groups "0" and "1" holds only the logged-on user; a different choice is refused here too.
  if (!mayChooseOthers() && user != m_values.LogonUser) {
    showExclamation(QStringLiteral("他のユーザーのタイトルとして保存することはできません。"));
    return;
  }
  bool permitted = false;
  try {
    permitted = chkTargetUser(user);
  } catch (const Vb::VbError& error) {
    const Pointer pointer(Qt::ArrowCursor);
    ProgramErrorReporter(m_values).reportError(QStringLiteral("frmFileSave chkTargetUser"), error);
    return;
  }
  if (!permitted) {
    showExclamation(
        QStringLiteral("指定されたユーザには、設定されたテーブルまたはフィールドを参照する権限がないため、保存できません。"));
    return;
  }
  savePtn();
}

bool frmFileSave::chkTargetUser(const QString& userName) {
  return ModSavePtnData::chkTargetUser(m_values, m_values.Ptn, userName);
}

bool frmFileSave::chkSelFields(const QString& userName) {
  return ModSavePtnData::chkSelFields(m_values, m_values.Ptn, userName);
}

bool frmFileSave::chkCndFields(const QString& userName) {
  return ModSavePtnData::chkCndFields(m_values, m_values.Ptn, userName);
}

bool frmFileSave::chkJoinFields(const QString& userName) {
  return ModSavePtnData::chkJoinFields(m_values, m_values.Ptn, userName);
}

void frmFileSave::savePtn() {
  const QString name = ModSavePtnData::titleName(ImENTRY->Text());
  ImENTRY->setText(name);
  if (name.isEmpty()) {
    const Pointer pointer(Qt::ArrowCursor);
    message(this, QStringLiteral("タイトル保存名称を設定してください。")).DispMsgCritical();
    ImENTRY->editor()->setFocus();
    return;
  }
  // No title is saved under a name that no batch run could name (one picked from the list may have been stored by
  // another program).
  if (const auto refusal = ModSavePtnData::nameRefusal(name, QStringLiteral("タイトル保存名称"))) {
    showExclamation(*refusal);
    ImENTRY->editor()->setFocus();
    return;
  }
  // PTN_NM holds 100 code page bytes: a full-width character takes two.
  if (const auto tooLong = Cp932::tooLong(name, TitleNameBytes)) {
    showExclamation(tooLong->message(QStringLiteral("タイトル保存名称")));
    ImENTRY->editor()->setFocus();
    return;
  }
  const QString user = cmbUserID->currentText();
  try {
    if (!ModSavePtnData::savePtn(m_values, m_values.Ptn, user, name,
                                 [this](const QString& text) { return askYesNo(text); })) {
      return;
    }
  } catch (const ModSavePtnData::PtnNoTaken& error) {
    ModSub::LogWrite(m_values, m_values.LogPrefix + QStringLiteral("frmFileSave savePtn"), QStringLiteral("ERR"),
                     ErrInfo::fromVbError(error));
    showExclamation(QStringLiteral("同じユーザーのタイトルが同時に保存されたため、保存できませんでした。") +
                    QStringLiteral("\r\n") + QStringLiteral("もう一度実行してください。"));
    return;
  } catch (const Vb::VbError& error) {
    const Pointer pointer(Qt::ArrowCursor);
    ProgramErrorReporter(m_values).reportError(QStringLiteral("frmFileSave savePtn"), error);
    return;
  }
  m_savedName = name;
  accept();
}

bool frmFileSave::askYesNo(const QString& text) {
  const Pointer pointer(Qt::ArrowCursor);
  return message(this, text).DispMsgQuestionYes() == Ui::Yes;
}

void frmFileSave::showExclamation(const QString& text) {
  const Pointer pointer(Qt::ArrowCursor);
  message(this, text).DispMsgExclamation();
}
