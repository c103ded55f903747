/*
 * The page setting dialog shown before a preview or print. It adds the ruled-line and print-range
 * tabs to the shared tabs, along with Preview, Print and Cancel buttons. Form_Load fills every tab
 * from PreviewValues. Preview and Print write the line, print and page settings back, check that
 * the page fits, and then either show the preview frame or print and close the work database.
 * mintCmdIndex holds 9 until a command completes, and while it does, closing the dialog resets the
 * status and closes the work database, as Cancel does itself.
 */
#include "Preview/Forms/frmPageSetting.h"

#include "PageSetup/PageSetupTabs.h"
#include "Platform/Controls/OwnedWindow.h"
#include "Platform/Controls/NumberInput.h"
#include "Platform/Controls/UpDown.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"
#include "Preview/Forms/mod_PageSetting.h"
#include "Preview/PreviewWindows.h"
#include "ReportEngine/ServerError.h"
#include "ReportEngine/mod_MDB_Fnc.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// These values are the Command1 keys.
enum Command : int { Preview = 0, Cancel = 1, Print = 2 };

}  // namespace

frmPageSetting::frmPageSetting(PreviewValues& pv, QWidget* parent) : PageSettingForm(pv, parent) {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  TabPage->addTab(makeLineTab(), QStringLiteral("罫　線"));
  TabPage->addTab(makePrintTab(), QStringLiteral("印　刷"));
  // The buttons appear as Preview, Print, Cancel, which is not their index order.
  addCommands({{Preview, QStringLiteral("ﾌﾟﾚﾋﾞｭｰ")}, {Print, QStringLiteral("印　刷")}, {Cancel, QStringLiteral("ｷｬﾝｾﾙ")}});
  for (const auto& [index, button] : Command1) {
    // The init-capture copies the index, so each lambda keeps its own command.
    connect(button, &QPushButton::clicked, this, [this, i = index] { Command1_Click(i); });
  }
}

QWidget* frmPageSetting::makeLineTab() {
  auto* tab = new QWidget;
  auto* layout = new QVBoxLayout(tab);
  ChkRecLine = new QCheckBox(QStringLiteral("罫線を印刷"), tab);
  layout->addWidget(ChkRecLine);

  FrmOutSide = new QGroupBox(QStringLiteral("外枠"), tab);
  auto* outside = new QGridLayout(FrmOutSide);
  ChkOutLine = new QCheckBox(QStringLiteral("あり"), FrmOutSide);
  CboOutLineType = new QComboBox(FrmOutSide);
  outside->addWidget(ChkOutLine, 0, 0);
  outside->addWidget(new QLabel(QStringLiteral("線種"), FrmOutSide), 0, 2);
  outside->addWidget(CboOutLineType, 0, 3);
  outside->setColumnStretch(1, 1);
  layout->addWidget(FrmOutSide);

  FrmInSide = new QGroupBox(QStringLiteral("内枠"), tab);
  auto* inside = new QGridLayout(FrmInSide);
  ChkHor = new QCheckBox(QStringLiteral("縦線"), FrmInSide);
  CboHorLineType = new QComboBox(FrmInSide);
  ChkVer = new QCheckBox(QStringLiteral("横線"), FrmInSide);
  ChkRec = new QCheckBox(QStringLiteral("レコード区切"), FrmInSide);
  CboVerLineType = new QComboBox(FrmInSide);
  inside->addWidget(ChkHor, 0, 0);
  inside->addWidget(new QLabel(QStringLiteral("線種"), FrmInSide), 0, 2);
  inside->addWidget(CboHorLineType, 0, 3);
  inside->addWidget(ChkVer, 1, 0);
  inside->addWidget(ChkRec, 1, 1);
  inside->addWidget(new QLabel(QStringLiteral("線種"), FrmInSide), 1, 2);
  inside->addWidget(CboVerLineType, 1, 3);
  inside->setColumnStretch(1, 1);
  layout->addWidget(FrmInSide);
  layout->addStretch();

  // These controls start disabled, and the checkbox handlers enable them.
  CboOutLineType->setEnabled(false);
  CboHorLineType->setEnabled(false);
  ChkRec->setEnabled(false);
  CboVerLineType->setEnabled(false);
  // setChecked in subForm_Init fires these handlers only when the state changes, so subForm_Init
  // calls ChkRecLine_Click itself as well.
  connect(ChkRecLine, &QCheckBox::toggled, this, [this] { ChkRecLine_Click(); });
  connect(ChkOutLine, &QCheckBox::toggled, this, [this] { ChkOutLine_Click(); });
  connect(ChkHor, &QCheckBox::toggled, this, [this] { ChkHor_Click(); });
  connect(ChkVer, &QCheckBox::toggled, this, [this] { ChkVer_Click(); });
  return tab;
}

QWidget* frmPageSetting::makePrintTab() {
  QWidget* tab = PageSetup::makePrintTab({OptPrt, txtStP, UpDownStP, txtEnP, UpDownEnP, txtBusu, UpDownBusu}, 6, 999999,
                                         2, 99, true);
  for (Controls::NumberInput* box : {txtStP, txtEnP}) {
    // Any edit of the start or end page selects the third range option.
    connect(box, &Controls::NumberInput::Change, this, [this] { OptPrt[2]->setChecked(true); });
  }
  return tab;
}

void frmPageSetting::Form_Load() {
  subForm_Init();
  // 9 marks that no command has completed yet; closeEvent tests for it.
  mintCmdIndex = 9;
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  // Without the database only Cancel can be used.
  if (!pv().gblnMdbOK) {
    Command1[Preview]->setEnabled(false);
    Command1[Print]->setEnabled(false);
  }
}

void frmPageSetting::subForm_Init() {
  PreviewValues& state = pv();
  try {
    fillPageTab();
    mod_PageSetting::LineType_Init(*CboOutLineType, *CboHorLineType, *CboVerLineType);
    ChkRecLine->setChecked(state.gblnTermLine);
    ChkRecLine_Click();
    // The line options are loaded only when ruled lines are on; otherwise the boxes keep their
    // defaults.
    if (state.gblnTermLine) {
      ChkOutLine->setChecked(state.gintOutSideFlg != 0);
      if (state.gintOutSideFlg != 0) mod_PageSetting::selectPosition(*CboOutLineType, state.gintOutSideLine);
      ChkHor->setChecked(state.gintHorizonFlg != 0);
      if (state.gintHorizonFlg != 0) mod_PageSetting::selectPosition(*CboHorLineType, state.gintHorizonLine);
      ChkVer->setChecked(state.gintVerticalFlg != 0);
      if (state.gintVerticalFlg != 0) {
        mod_PageSetting::selectPosition(*CboVerLineType, state.gintVerticalLine);
        // A vertical flag of 2 means record separators and 1 means none, matching
        // writeLineSettings.
        ChkRec->setChecked(state.gintVerticalFlg != 1);
      } else {
        ChkRec->setChecked(false);
      }
    }
    UpDownStP->setMax(999999);
    UpDownEnP->setMax(999999);
    UpDownBusu->setMax(99);
    // A range of 0 shows 0 in both boxes.
    if (state.gintPrnRang != 0) {
      txtStP->setValue(state.glngStPage);
      txtEnP->setValue(state.glngEnPage);
    } else {
      txtStP->setValue(0);
      txtEnP->setValue(0);
    }
    // A stored copy count of 0 shows as 1.
    txtBusu->setValue(state.gintPrnCopies != 0 ? state.gintPrnCopies : 1);
    fillMarginTab();
  } catch (const Vb::VbError& error) {
    serverError(state, error, QStringLiteral("frmPageSetting  subForm_Init"));
  }
}

void frmPageSetting::ChkRecLine_Click() {
  FrmOutSide->setEnabled(ChkRecLine->isChecked());
  FrmInSide->setEnabled(ChkRecLine->isChecked());
}

void frmPageSetting::ChkOutLine_Click() { CboOutLineType->setEnabled(ChkOutLine->isChecked()); }

void frmPageSetting::ChkHor_Click() { CboHorLineType->setEnabled(ChkHor->isChecked()); }

void frmPageSetting::ChkVer_Click() {
  ChkRec->setEnabled(ChkVer->isChecked());
  CboVerLineType->setEnabled(ChkVer->isChecked());
}

void frmPageSetting::writeLineSettings() {
  PreviewValues& state = pv();
  const bool ruled = ChkRecLine->isChecked();
  mod_PageSetting::LineTerm_Set(state, ruled);
  // The line style comes from the item's data, not its position in the list.
  const auto styleOf = [](const QComboBox* list) { return static_cast<qint16>(list->currentData().toInt()); };
  // Each part needs both the master box and its own box; otherwise its flag and style are both 0.
  const bool outside = ruled && ChkOutLine->isChecked();
  state.gintOutSideFlg = outside ? 1 : 0;
  state.gintOutSideLine = outside ? styleOf(CboOutLineType) : 0;
  const bool horizon = ruled && ChkHor->isChecked();
  state.gintHorizonFlg = horizon ? 1 : 0;
  state.gintHorizonLine = horizon ? styleOf(CboHorLineType) : 0;
  const bool vertical = ruled && ChkVer->isChecked();
  // With vertical lines on, the flag is 2 when record separators are checked and 1 when they are
  // not.
  state.gintVerticalFlg = vertical ? (ChkRec->isChecked() ? 2 : 1) : 0;
  state.gintVerticalLine = vertical ? styleOf(CboVerLineType) : 0;
}

void frmPageSetting::writePrintSettings() {
  PreviewValues& state = pv();
  const auto pageOf = [](const Controls::NumberInput* box) {
    const auto n = Vb::parseNumber(box->Text());
    // An unparsable value or one below 1 gives page 1.
    return n && *n >= 1 ? Vb::cLng(*n) : 1;
  };
  // Option 0 means all pages, 1 to 999999; under the other options gintPrnRang is not changed
  // here.
  if (OptPrt[0]->isChecked()) {
    state.gintPrnRang = 0;
    state.glngStPage = 1;
    state.glngEnPage = 999999;
  } else {
    state.glngStPage = pageOf(txtStP);
    state.glngEnPage = pageOf(txtEnP);
  }
  const auto copies = Vb::parseNumber(txtBusu->Text());
  // With a maximum of 99, 150 copies becomes 99; an unparsable count or one below 1 becomes 1.
  if (copies && *copies > UpDownBusu->Max()) {
    state.gintPrnCopies = static_cast<qint16>(UpDownBusu->Max());
  } else {
    state.gintPrnCopies = copies && *copies >= 1 ? Vb::cInt(*copies) : qint16{1};
  }
}

void frmPageSetting::Command1_Click(int index) {
  PreviewValues& state = pv();
  try {
    // Cancel leaves mintCmdIndex away from 9, so closeEvent does not close the database a second
    // time.
    if (index == Cancel) {
      state.glngStatus = StatusIdle;
      mintCmdIndex = Cancel;
      mod_MDB_Fnc::closeWorkDb(state);
      close();
      return;
    }
    // Every setting is written before pageFits checks them, so a failed check leaves the written
    // values and keeps the dialog open with mintCmdIndex still at 9.
    writeLineSettings();
    writePrintSettings();
    writePageSettings();
    if (!actions.pageFits(state)) return;
    // Set before close, so closeEvent leaves the work database open for the preview.
    mintCmdIndex = static_cast<qint16>(index);
    if (index == Preview) {
      actions.showPreview(state);
    } else {
      // Prints the chosen range and copies, then goes idle and closes the work database.
      actions.printPages(state, state.glngStPage, state.glngEnPage, state.gintPrnCopies);
      state.glngStatus = StatusIdle;
      mod_MDB_Fnc::closeWorkDb(state);
    }
    close();
  } catch (const Vb::VbError& error) {
    serverError(state, error, QStringLiteral("frmPageSetting  Command1_Click"));
  }
}

void frmPageSetting::closeEvent(QCloseEvent* event) {
  // Runs only when no command completed, as when the window is closed from its title bar.
  if (mintCmdIndex == 9) {
    PreviewValues& state = pv();
    state.glngStatus = StatusIdle;
    mod_MDB_Fnc::closeWorkDb(state);
  }
  event->accept();
}

void PreviewWindows::showPageSetting(PreviewValues& pv, Keyboard keyboard) {
  auto* dialog = new frmPageSetting(pv);
  // The dialog deletes itself on close, so no pointer to it is kept.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // Form_Load fills the controls before the dialog is shown.
  dialog->Form_Load();
  if (keyboard == Keyboard::Leave) {
    Controls::showUnasked(*dialog, [dialog] { dialog->showCentred(); });
  } else {
    dialog->showCentred();
  }
}
