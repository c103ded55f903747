/*
 * Shows the report format settings in a fixed-size six-tab dialog and fills its controls from the
 * given print settings record on opening. The field rows read from the search screen's grid feed
 * the header and page-break lists; with no rows, the options needing a field are disabled unless
 * the record already names a nonzero field. Control handlers keep dependent controls enabled or
 * disabled and colour the lines of the visible margin picture. Only the set button writes back:
 * saveSettings refuses a field option with no item chosen, otherwise copies every control into the
 * record. Cancel leaves the record as the header and footer dialog may have left it.
 */
#include "romo2/forms/frmPOutType.h"

#include "romo2/forms/ModFncScreen.h"
#include "romo2/forms/ModWinAPIScreen.h"
#include "romo2/base/ProgramValues.h"
#include "romo2/forms/frmHeaderSet.h"
#include "Common/cmfDispMessage.h"
#include "Platform/Controls/Fonts.h"
#include "PageSetup/MarginPicture.h"
#include "Platform/Controls/NumberInput.h"
#include "Platform/Controls/SpreadGrid.h"
#include "Platform/Controls/TextInput.h"
#include "Platform/Controls/WindowPlace.h"
#include "Platform/Controls/UpDown.h"
#include "Platform/Print/Printers.h"
#include "Platform/Vb/VbString.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using PageSetup::MarginPicture;

namespace {

// Cells of the search screen's field grid that the dialog reads.
enum FieldGridColumn : int { NameColumn = 1, SortColumn = 4, GroupColumn = 5, SeqColumn = 27 };

// Each item shows its text and carries its seq as data, which itemOf and chosenValue look up.
void fillFieldList(QComboBox& list, const std::vector<ReportFormat::FieldItem>& items) {
  for (const ReportFormat::FieldItem& item : items) list.addItem(item.text, item.seq);
}

// The item of a field list or a fixed list holding the value; -1 when none does.
int itemOf(const QComboBox& list, qint32 value) { return list.findData(value); }

// With no current item the data is invalid, and the value read is 0.
qint16 chosenValue(const QComboBox& list) { return static_cast<qint16>(list.currentData().toInt()); }

// Selects the line style of a stored code; a code that is not in the list shows the first style.
void selectLineType(QComboBox& list, qint16 code) {
  // Example: a code not in the list gives findData -1, and max(0, -1) selects the first style.
  list.setCurrentIndex(std::max(0, itemOf(list, code)));
}

}  // namespace

// m_prn refers to the caller's record, so saving writes straight into it.
frmPOutType::frmPOutType(PrnRec& prnSet, std::vector<ReportFormat::FieldRow> rows, QWidget* owner)
    : Controls::FormDialog(owner), m_prn(prnSet), m_rows(std::move(rows)) {
  setWindowTitle(QStringLiteral("帳票形式設定画面"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setFont(Fonts::gothic(9.75));
  SSTab1 = new QTabWidget(this);
  // Every tab caption stays in view.
  SSTab1->setUsesScrollButtons(false);
  SSTab1->addTab(makeReportTab(), QStringLiteral("帳票出力形式"));
  SSTab1->addTab(makeHeaderFooterTab(), QStringLiteral("ヘッダ／フッタ"));
  SSTab1->addTab(makePageTab(), QStringLiteral("ページ"));
  SSTab1->addTab(makeMarginTab(), QStringLiteral("余　白"));
  SSTab1->addTab(makeLineTab(), QStringLiteral("罫　線"));
  SSTab1->addTab(makePrintTab(), QStringLiteral("印　刷"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(SSTab1);
  // The fixed-size layout sizes the dialog to its tabs and keeps it from being resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  makeButtons();
  connectHandlers();
  // Loading runs only after every tab and button exists, since it fills controls on all six tabs.
  Form_Load();
  adjustSize();
  Controls::centreOnScreen(*this);
}

std::vector<ReportFormat::FieldRow> frmPOutType::fieldRows(const Controls::SpreadGrid& spdKOMOKU) {
  std::vector<ReportFormat::FieldRow> rows;
  for (int row = 1; row <= spdKOMOKU.MaxRows(); ++row) {
    // Columns are read by the numbers of FieldGridColumn; grouping is true only for the text "1",
    // and seq text that is not a number becomes 0.
    rows.push_back({spdKOMOKU.GetText(NameColumn, row), spdKOMOKU.GetValue(SortColumn, row).toInt(),
                    spdKOMOKU.GetValue(GroupColumn, row) == QLatin1String("1"),
                    Vb::trim(spdKOMOKU.GetText(SeqColumn, row)).toInt()});
  }
  return rows;
}

void frmPOutType::Form_Load() { loadSettings(); }

void frmPOutType::loadSettings() {
  loadReportForm();
  loadHeaderFooter();
  fillPaperCombos();
  loadMargins();
  loadRuledLines();
}

void frmPOutType::loadReportForm() {
  // A stored option outside its array shows the first option (none, details and totals).
  const int outKb = m_prn.intOutKb >= 0 && m_prn.intOutKb < static_cast<int>(OptMsi.size()) ? m_prn.intOutKb : 0;
  if (!m_rows.empty()) {
    fillFieldList(*Combo2, ReportFormat::headerItems(m_rows));
    // A stored field not in the list leaves no item selected; saveSettings later refuses the
    // header option in that state.
    Combo2->setCurrentIndex(itemOf(*Combo2, m_prn.lngOutFmt));
    // Example: a stored 0 with items [a, b] selects a, while a stored 42 absent from the list
    // stays unselected.
    if (Combo2->currentIndex() < 0 && Combo2->count() > 0 && m_prn.lngOutFmt == 0) Combo2->setCurrentIndex(0);

    fillFieldList(*Combo1, ReportFormat::pageBreakItems(m_rows));
    Combo1->setCurrentIndex(itemOf(*Combo1, m_prn.lngNPage));
    if (Combo1->currentIndex() < 0 && Combo1->count() > 0 && m_prn.lngNPage == 0) Combo1->setCurrentIndex(0);

    // Any nonzero header type checks the second option, the one that takes a header field.
    OptITMT[m_prn.intHeadTy != 0 ? 1 : 0]->setChecked(true);
    Combo2->setEnabled(m_prn.intHeadTy != 0);
    OptMsi[static_cast<std::size_t>(outKb)]->setChecked(true);

    // A nonzero page-break field checks the second option and enables its list.
    if (m_prn.lngNPage != 0) {
      OptNPAGE[1]->setChecked(true);
      Combo1->setEnabled(true);
    } else {
      OptNPAGE[0]->setChecked(true);
    }
  } else {
    OptMsi[static_cast<std::size_t>(outKb)]->setChecked(true);
  }
  // An empty list with no stored field forces the header option off and disables it. With a stored
  // nonzero field, neither option may be checked at all.
  if (m_prn.lngOutFmt == 0 && Combo2->count() == 0) {
    OptITMT[0]->setChecked(true);
    OptITMT[1]->setEnabled(false);
  }
  if (m_prn.lngNPage == 0 && Combo1->count() == 0) {
    OptNPAGE[0]->setChecked(true);
    OptNPAGE[1]->setEnabled(false);
  }
}

void frmPOutType::loadHeaderFooter() {
  // The title flag is inverted: 0 checks the box and disables the title text, matching
  // chkTitle_Click.
  chkTitle->setChecked(m_prn.intTitleFlg == 0);
  ImTitle->setText(m_prn.strTitleNm);
  ImTitle->setEnabled(m_prn.intTitleFlg != 0);
  ModFnc::addListItems(*cboTitlePos, ReportFormat::TitlePosItems);
  // A stored position not in its list falls back to the first item; the font size falls back to
  // TitleFontDefault.
  cboTitlePos->setCurrentIndex(ReportFormat::positionOf(ReportFormat::TitlePosItems, m_prn.intTitlePos, 0));
  ModFnc::addListItems(*cboTitleFontSize, ReportFormat::TitleFontItems);
  cboTitleFontSize->setCurrentIndex(ReportFormat::positionOf(ReportFormat::TitleFontItems, m_prn.intTitleFont,
                                                             ReportFormat::TitleFontDefault));
  ModFnc::addListItems(*cboCndPrint, ReportFormat::CndPrintItems);
  cboCndPrint->setCurrentIndex(ReportFormat::positionOf(ReportFormat::CndPrintItems, m_prn.intQryFlg, 0));
  const std::array<QString, 3> head{m_prn.strHeadL, m_prn.strHeadC, m_prn.strHeadR};
  const std::array<QString, 3> foot{m_prn.strFootL, m_prn.strFootC, m_prn.strFootR};
  for (std::size_t i = 0; i < head.size(); ++i) {
    ImHeaderItem[i]->setText(head[i]);
    ImFooterItem[i]->setText(foot[i]);
  }
}

void frmPOutType::fillPaperCombos() {
  // Orientation 1 checks the first option and anything else the second; saving writes back 1 or 2.
  Opt[m_prn.intOrientation == 1 ? 0 : 1]->setChecked(true);
  ModFnc::addListItems(*cmbSIZE, PageLists::PaperItems);
  // A stored paper size not in the list leaves no selection, and saving then keeps the stored
  // size.
  cmbSIZE->setCurrentIndex(itemOf(*cmbSIZE, m_prn.intPaperSize));
  ModFnc::addListItems(*cmbFSIZE, PageLists::FontItems);
  cmbFSIZE->setCurrentIndex(ReportFormat::fontPosition(m_prn.strFontNm, m_prn.intFontSize));
  ModFnc::addListItems(*Combo_Zoom, PageLists::ZoomItems);
  Combo_Zoom->setCurrentIndex(ReportFormat::positionOf(PageLists::ZoomItems, m_prn.intZoom, ReportFormat::ZoomDefault));

  // Read once here; chkDefPrinter_Click reuses it.
  mstrDefPrinter = ModWinAPI::cmGetPrinterName();
  cmbPRINT->addItems(Print::printerNames());
  bool found = false;
  // Flag 0 means a named printer: the first item whose trimmed name equals the stored name is
  // chosen.
  if (m_prn.intPrnFlg == 0) {
    for (int i = 0; i < cmbPRINT->count() && !found; ++i) {
      if (Vb::trim(cmbPRINT->itemText(i)) == m_prn.strPrnNm) {
        cmbPRINT->setCurrentIndex(i);
        found = true;
      }
    }
    chkDefPrinter->setChecked(false);
    cmbPRINT->setEnabled(true);
  }
  // Used for the default flag or a named printer that is missing. A default name not in the list
  // gives findText -1, which clears the selection. When only the name was missing, the box stays
  // unchecked and the list enabled.
  if (m_prn.intPrnFlg != 0 || !found) {
    cmbPRINT->setCurrentIndex(cmbPRINT->findText(mstrDefPrinter, Qt::MatchExactly | Qt::MatchCaseSensitive));
    if (m_prn.intPrnFlg != 0) {
      chkDefPrinter->setChecked(true);
      cmbPRINT->setEnabled(false);
    }
  }
}

void frmPOutType::loadMargins() {
  for (int i = 0; i < 4; ++i) {
    ImFrmA4T->setLineColor(i, MarginPicture::LineGrey);
    ImFrmA4Y->setLineColor(i, MarginPicture::LineGrey);
  }
  // Order top, left, bottom, right, matching ImtxtMargin 0 to 3 in saveSettings.
  const std::array<qint32, 4> margins{m_prn.lngMarginT, m_prn.lngMarginL, m_prn.lngMarginB, m_prn.lngMarginR};
  for (std::size_t i = 0; i < margins.size(); ++i) ImtxtMargin[i]->setValue(margins[i]);
}

void frmPOutType::loadRuledLines() {
  // All three lists are filled and set to their first item before the stored styles are chosen.
  for (QComboBox* list : {CboOutLineType, CboHorLineType, CboVerLineType}) {
    ModFnc::addListItems(*list, PageLists::LineTypeItems);
    list->setCurrentIndex(0);
  }
  const bool ruled = m_prn.intLineTerm != 0;
  ChkRecLine->setChecked(ruled);
  // Called directly so the outside and inside frames are enabled to match the checkbox.
  ChkRecLine_Click();
  // Without ruling, the other line controls keep their first style and their checkboxes as built.
  if (!ruled) return;

  ChkOutLine->setChecked(m_prn.intOutsideFlg != 0);
  // An unset flag looks up style code 0 instead of the stored style.
  selectLineType(*CboOutLineType, m_prn.intOutsideFlg != 0 ? m_prn.intOutsideLine : qint16{0});
  ChkOutLine_Click();
  ChkHor->setChecked(m_prn.intHorizonFlg != 0);
  selectLineType(*CboHorLineType, m_prn.intHorizonFlg != 0 ? m_prn.intHorizonLine : qint16{0});
  ChkHor_Click();
  ChkVer->setChecked(m_prn.intVerticalFlg != 0);
  // Any vertical flag other than 0 and 1 checks ChkRec; storeRuledLines writes 2 for it.
  ChkRec->setChecked(m_prn.intVerticalFlg != 0 && m_prn.intVerticalFlg != 1);
  selectLineType(*CboVerLineType, m_prn.intVerticalFlg != 0 ? m_prn.intVerticalLine : qint16{0});
  ChkVer_Click();
}

bool frmPOutType::saveSettings() {
  // Both checks run before any write, so a refusal leaves the record unchanged.
  if (OptITMT[1]->isChecked() && Combo2->currentIndex() < 0) {
    refuse(QStringLiteral("帳票形式で、「無し」を選択するか、ヘッダ項目指定を選択して下さい。"), Combo2);
    return false;
  }
  if (OptNPAGE[1]->isChecked() && Combo1->currentIndex() < 0) {
    refuse(QStringLiteral("改頁指定で、「無し」を選択すか、改頁項目を選択して下さい。"), Combo1);
    return false;
  }

  // Neither option chosen (a grid without rows under a stored field) stores none.
  const bool headed = OptITMT[1]->isChecked();
  m_prn.intHeadTy = headed ? 1 : 0;
  m_prn.lngOutFmt = headed ? Combo2->currentData().toInt() : 0;
  // The last checked option wins; with none checked, intOutKb keeps its stored value.
  for (std::size_t i = 0; i < OptMsi.size(); ++i) {
    if (OptMsi[i]->isChecked()) m_prn.intOutKb = static_cast<qint16>(i);
  }
  m_prn.lngNPage = OptNPAGE[1]->isChecked() ? Combo1->currentData().toInt() : 0;

  // Inverted as on loading: a checked box stores 0.
  m_prn.intTitleFlg = chkTitle->isChecked() ? 0 : 1;
  m_prn.strTitleNm = ImTitle->Text();
  m_prn.intTitlePos = chosenValue(*cboTitlePos);
  m_prn.intTitleFont = chosenValue(*cboTitleFontSize);
  m_prn.intQryFlg = chosenValue(*cboCndPrint);

  m_prn.intOrientation = Opt[0]->isChecked() ? 1 : 2;
  // With no paper or font selected, the stored values stay.
  if (cmbSIZE->currentIndex() >= 0) m_prn.intPaperSize = chosenValue(*cmbSIZE);
  if (cmbFSIZE->currentIndex() >= 0) {
    // The font name comes from the list position, the size from the item's data.
    m_prn.strFontNm = PageLists::fontNameOf(cmbFSIZE->currentIndex()).toString();
    m_prn.intFontSize = chosenValue(*cmbFSIZE);
  }
  m_prn.intPrnFlg = chkDefPrinter->isChecked() ? 1 : 0;
  m_prn.strPrnNm = Vb::trim(cmbPRINT->currentText());
  m_prn.intZoom = chosenValue(*Combo_Zoom);

  m_prn.lngMarginT = ReportFormat::storedMargin(ImtxtMargin[0]->Text());
  m_prn.lngMarginL = ReportFormat::storedMargin(ImtxtMargin[1]->Text());
  m_prn.lngMarginB = ReportFormat::storedMargin(ImtxtMargin[2]->Text());
  m_prn.lngMarginR = ReportFormat::storedMargin(ImtxtMargin[3]->Text());

  storeRuledLines();

  // The boxes are corrected as leaving them would, in case one was typed in and never left.
  const bool range = !OptPrt[0]->isChecked();
  m_prn.intPrnRang = range ? 1 : 0;
  // With the all-pages option chosen, start and end page are stored as 0.
  m_prn.intStPage = range ? ReportFormat::corrected(ReportFormat::StartPageRule, txtStP->Text()) : 0;
  m_prn.intEnPage = range ? ReportFormat::corrected(ReportFormat::EndPageRule, txtEnP->Text()) : 0;
  m_prn.intPrnCopies = static_cast<qint16>(ReportFormat::corrected(ReportFormat::CopiesRule, txtBusu->Text()));
  return true;
}

void frmPOutType::storeRuledLines() {
  const bool ruled = ChkRecLine->isChecked();
  // Every flag also needs ruling, so an unchecked master box stores all three flags and styles as
  // 0.
  m_prn.intLineTerm = ruled ? 1 : 0;
  const bool outside = ruled && ChkOutLine->isChecked();
  m_prn.intOutsideFlg = outside ? 1 : 0;
  m_prn.intOutsideLine = outside ? chosenValue(*CboOutLineType) : qint16{0};
  const bool horizon = ruled && ChkHor->isChecked();
  m_prn.intHorizonFlg = horizon ? 1 : 0;
  m_prn.intHorizonLine = horizon ? chosenValue(*CboHorLineType) : qint16{0};
  const bool vertical = ruled && ChkVer->isChecked();
  // Vertical lines store 2 with ChkRec checked and 1 without it.
  m_prn.intVerticalFlg = vertical ? (ChkRec->isChecked() ? 2 : 1) : 0;
  m_prn.intVerticalLine = vertical ? chosenValue(*CboVerLineType) : qint16{0};
}

void frmPOutType::refuse(const QString& message, QComboBox* list) {
  Common::cmfDispMessage box;
  box.setMsgTitle(kProgramTitle.toString());
  box.setParentWidget(this);
  box.setMessageString(message);
  box.DispMsgExclamation();
  // Both lists checked by saveSettings are on the first tab, which is shown before the focus
  // moves.
  SSTab1->setCurrentIndex(0);
  list->setFocus();
}

void frmPOutType::CmdBtn_Click(int index) {
  // Any other index, CancelButton included, rejects without writing.
  if (index == SetButton) {
    if (saveSettings()) accept();
    return;
  }
  reject();
}

void frmPOutType::showHeaderSet(qint16 mode) {
  // Mode 1 edits the header and 2 the footer. The dialog writes into m_prn directly, so the three
  // boxes are refilled from the record after it closes, whichever way it closed.
  frmHeaderSet dialog(m_prn, mode, this);
  dialog.exec();
  const bool header = mode == 1;
  const std::array<QString, 3> texts = header ? std::array<QString, 3>{m_prn.strHeadL, m_prn.strHeadC, m_prn.strHeadR}
                                              : std::array<QString, 3>{m_prn.strFootL, m_prn.strFootC, m_prn.strFootR};
  std::array<Controls::TextInput*, 3>& boxes = header ? ImHeaderItem : ImFooterItem;
  for (std::size_t i = 0; i < texts.size(); ++i) boxes[i]->setText(texts[i]);
}

void frmPOutType::cmdHeaderSet_Click() { showHeaderSet(1); }

void frmPOutType::cmdFooterSet_Click() { showHeaderSet(2); }

// Choosing a header field forces "no page break" and disables it. Choosing none re-enables the
// page-break option only when its list has items.
void frmPOutType::OptITMT_Click(int index) {
  if (index == 1) {
    Combo2->setEnabled(true);
    OptNPAGE[0]->setChecked(true);
    OptNPAGE[1]->setEnabled(false);
    Combo1->setEnabled(false);
  } else {
    Combo2->setEnabled(false);
    if (Combo1->count() > 0) OptNPAGE[1]->setEnabled(true);
  }
}

void frmPOutType::OptNPAGE_Click(int index) { Combo1->setEnabled(index == 1); }

void frmPOutType::Combo1_Click() { ModFnc::SetListToolTip(*Combo1); }

void frmPOutType::Combo2_Click() { ModFnc::SetListToolTip(*Combo2); }

void frmPOutType::chkTitle_Click() { ImTitle->setEnabled(!chkTitle->isChecked()); }

// Changing orientation shows one picture, hides the other and turns all lines grey.
void frmPOutType::Opt_Click(int index) {
  for (int i = 0; i < 4; ++i) {
    ImFrmA4T->setLineColor(i, MarginPicture::LineGrey);
    ImFrmA4Y->setLineColor(i, MarginPicture::LineGrey);
  }
  ImFrmA4T->setHidden(index != 0);
  ImFrmA4Y->setHidden(index == 0);
  showMarginLine(QStringLiteral("LINE_LOST"));
}

void frmPOutType::chkDefPrinter_Click() {
  if (chkDefPrinter->isChecked()) {
    // A default printer not in the list leaves the current selection as it was.
    const int position = cmbPRINT->findText(mstrDefPrinter, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (position >= 0) cmbPRINT->setCurrentIndex(position);
    cmbPRINT->setEnabled(false);
  } else {
    cmbPRINT->setEnabled(true);
  }
}

void frmPOutType::ChkRecLine_Click() {
  FrmOutSide->setEnabled(ChkRecLine->isChecked());
  FrmInSide->setEnabled(ChkRecLine->isChecked());
}

void frmPOutType::ChkOutLine_Click() { CboOutLineType->setEnabled(ChkOutLine->isChecked()); }

void frmPOutType::ChkHor_Click() { CboHorLineType->setEnabled(ChkHor->isChecked()); }

void frmPOutType::ChkVer_Click() {
  ChkRec->setEnabled(ChkVer->isChecked());
  CboVerLineType->setEnabled(ChkVer->isChecked());
}

// Typing a start or end page selects the page-range option OptPrt[2].
void frmPOutType::txtStP_Change() { OptPrt[2]->setChecked(true); }

void frmPOutType::txtEnP_Change() { OptPrt[2]->setChecked(true); }

void frmPOutType::correct(Controls::NumberInput* box, const ReportFormat::BoxRule& rule) {
  // The box is rewritten with the value its rule allows, the same correction saveSettings applies.
  box->setValue(ReportFormat::corrected(rule, box->Text()));
}

void frmPOutType::txtBusu_Validate() { correct(txtBusu, ReportFormat::CopiesRule); }

void frmPOutType::txtStP_Validate() { correct(txtStP, ReportFormat::StartPageRule); }

void frmPOutType::txtEnP_Validate() { correct(txtEnP, ReportFormat::EndPageRule); }

void frmPOutType::ImtxtMargin_Validate(int index) {
  correct(ImtxtMargin[static_cast<std::size_t>(index)], ReportFormat::MarginRule);
}

void frmPOutType::ImtxtMargin_GotFocus(int index) { showMarginLine(QStringLiteral("LINE"), index); }

void frmPOutType::ImtxtMargin_LostFocus(int) { showMarginLine(QStringLiteral("LINE_LOST")); }

void frmPOutType::UpDownMargin_GotFocus(int index) { showMarginLine(QStringLiteral("LINE"), index); }

void frmPOutType::UpDownMargin_Change(int index) { showMarginLine(QStringLiteral("LINE"), index); }

void frmPOutType::showMarginLine(const QString& mode, int index) {
  // ImFrmA4T when it is shown, otherwise ImFrmA4Y, as Opt_Click toggles them.
  MarginPicture* picture = !ImFrmA4T->isHidden() ? ImFrmA4T : ImFrmA4Y;
  for (int i = 0; i < 4; ++i) picture->setLineColor(i, MarginPicture::LineGrey);
  // Only mode "LINE" reddens a line, the one at the margin's index; any other mode leaves all four
  // grey.
  if (mode == QLatin1String("LINE")) picture->setLineColor(index, MarginPicture::LineRed);
}
