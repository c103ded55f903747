// The report format dialog: the print settings shown and stored back, the cancel that stores nothing, the
// exclusive header item and page break, the checks, the number boxes and the header and footer dialog it opens.
#include "romo2/forms/frmHeaderSet.h"
#include "romo2/forms/frmPOutType.h"
#include "PageSetup/MarginPicture.h"
#include "Platform/Controls/NumberInput.h"
#include "Platform/Controls/SpreadGrid.h"
#include "Platform/Controls/TextInput.h"
#include "Platform/Controls/UpDown.h"
#include "Platform/Print/Printers.h"
#include "TestSupport/ScreenPicture.h"
#include "TestSupport/ScriptedMessageService.h"
#include "TitleStore/ModGetPtnData.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include <functional>
#include <vector>

namespace {

using ReportFormat::FieldRow;

// Two grouped leading fields (10, 20), then an ungrouped one sorted descending (30), a grouped one that is not
// leading (40), and an ascending sort key (50).
std::vector<FieldRow> fiveFields() {
  // Each row gives the name, sort direction, grouped flag and seq, in the order
  // FieldRowsAreReadFromTheSearchScreensFieldGrid compares them. Combo2 gets only the leading run
  // of grouped rows (seq 10 and 20), and Combo1 gets every row with a non-zero direction (seq 10,
  // 30 and 50).
  return {{QStringLiteral("得意先コード"), 1, true, 10},
          {QStringLiteral("得意先名"), 0, true, 20},
          {QStringLiteral("売上日"), 2, false, 30},
          {QStringLiteral("商品名"), 0, true, 40},
          {QStringLiteral("数量"), 1, false, 50}};
}

// Builds the record a new title starts from: intLineWide and intCndCnt are set around the shared
// defaults. The printer is the system default, so the printer combo can match it.
PrnRec defaults() {
  PrnRec prn;
  prn.intLineWide = 2;
  ModGetPtnData::setDefaultPrnSet(prn);
  prn.strPrnNm = Print::defaultPrinterName();
  prn.intCndCnt = 3;
  return prn;
}

// What an unchanged confirmation stores: the print range and the copies start afresh at every opening.
PrnRec confirmed(PrnRec prn) {
  prn.intPrnRang = 0;
  prn.intStPage = 0;
  prn.intEnPage = 0;
  prn.intPrnCopies = 1;
  return prn;
}

// name is printed with each failed expectation, so a failure inside a loop says which record was
// open.
struct RoundTrip {
  const char* name;
  PrnRec prn;
};

// Index 1 (headed) fills every tab and is reused by other tests as the fully filled record.
std::vector<RoundTrip> roundTrips() {
  std::vector<RoundTrip> cases;
  cases.push_back({"defaults", defaults()});

  // lngOutFmt 20 is the seq of the second leading grouped field, so Combo2 can open on 得意先名.
  // intHeadTy 1 selects OptITMT[1].
  PrnRec headed = defaults();
  headed.intHeadTy = 1;
  headed.lngOutFmt = 20;
  headed.intOutKb = 1;
  headed.intOrientation = 2;
  headed.intPaperSize = 8;
  headed.strFontNm = QStringLiteral("ＭＳ 明朝");
  headed.intFontSize = 11;
  headed.intZoom = 70;
  headed.lngMarginT = 15;
  headed.lngMarginL = 20;
  headed.lngMarginB = 25;
  headed.lngMarginR = 50;
  headed.intLineTerm = 1;
  headed.intOutsideFlg = 1;
  headed.intOutsideLine = 1;
  headed.intHorizonFlg = 1;
  headed.intHorizonLine = 3;
  headed.intVerticalFlg = 2;
  headed.intVerticalLine = 4;
  headed.intTitleFlg = 1;
  headed.strTitleNm = QStringLiteral("月次売上一覧");
  headed.intTitlePos = 1;
  headed.intTitleFont = 16;
  headed.intQryFlg = 2;
  headed.intPrnFlg = 1;
  headed.strHeadL = QStringLiteral("&[OUT_DATE]");
  headed.strFootC = QStringLiteral("&[PAGE_NO]/&[TOTAL_PAGE]");
  headed.intDtFormat = 2;
  headed.intTmFormat = 3;
  cases.push_back({"header item, landscape A3, all ruled lines", headed});

  // lngNPage 30 is the seq of the descending sort key 売上日, so Combo1 offers it. The header type
  // stays as defaults() leaves it, since the two options exclude each other.
  PrnRec paged = defaults();
  paged.lngNPage = 30;
  paged.intOutKb = 2;
  paged.intPaperSize = 13;
  paged.intFontSize = 6;
  paged.intZoom = 120;
  paged.intLineTerm = 1;
  paged.intVerticalFlg = 1;
  paged.intVerticalLine = 2;
  paged.intQryFlg = 1;
  paged.intTitlePos = 2;
  paged.intTitleFont = 20;
  cases.push_back({"page break, B5 Gothic 6, row lines only", paged});
  return cases;
}

// messages records every message box the dialog raises, so tests can check the text and icon, or
// that none appeared.
class frmPOutTypeTest : public ::testing::Test {
 protected:
  ScriptedMessageService messages;
};

// The print range, pages and copies are given values other than the opening ones. This proves the
// dialog does not carry them over: an unchanged confirmation must store exactly
// confirmed(trip.prn).
TEST_F(frmPOutTypeTest, ConfirmingUnchangedStoresTheSameSettings) {
  for (const RoundTrip& trip : roundTrips()) {
    PrnRec prn = trip.prn;
    prn.intPrnRang = 1;
    prn.intStPage = 3;
    prn.intEnPage = 9;
    prn.intPrnCopies = 4;
    // The dialog holds prn by reference and writes into it only when the settings are confirmed;
    // the test reads prn afterwards.
    frmPOutType dialog(prn, fiveFields());
    dialog.show();
    dialog.CmdBtn_Click(frmPOutType::SetButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << trip.name;
    EXPECT_TRUE(prn == confirmed(trip.prn)) << trip.name;
  }
  // No message appears across all three records, so each stored setting passes the dialog's own
  // checks.
  EXPECT_TRUE(messages.messages().isEmpty());
}

TEST_F(frmPOutTypeTest, ControlsShowTheSettings) {
  PrnRec prn = roundTrips()[1].prn;
  frmPOutType dialog(prn, fiveFields());
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("帳票形式設定画面"));
  EXPECT_TRUE(dialog.OptITMT[1]->isChecked());
  // Row seq 40 is grouped but comes after the ungrouped 30, so the list stops before it.
  EXPECT_EQ(dialog.Combo2->count(), 2) << "the grouped fields up to the first that is not";
  EXPECT_EQ(dialog.Combo2->currentText(), QStringLiteral("得意先名"));
  EXPECT_EQ(dialog.Combo2->toolTip(), QStringLiteral("得意先名"));
  EXPECT_EQ(dialog.Combo1->count(), 3) << "every sort key";
  EXPECT_TRUE(dialog.OptMsi[1]->isChecked());
  // The check box is shown inverted: intTitleFlg 1 leaves chkTitle unchecked and the title box
  // enabled. CheckBoxesEnableTheirControls confirms this by storing 1 after unchecking it.
  EXPECT_FALSE(dialog.chkTitle->isChecked());
  EXPECT_TRUE(dialog.ImTitle->isEnabled());
  EXPECT_EQ(dialog.cboTitlePos->currentText(), QStringLiteral("左"));
  EXPECT_EQ(dialog.cboCndPrint->currentText(), QStringLiteral("１ページ目のみ"));
  EXPECT_EQ(dialog.ImHeaderItem[0]->Text(), QStringLiteral("&[OUT_DATE]"));
  EXPECT_EQ(dialog.ImFooterItem[1]->Text(), QStringLiteral("&[PAGE_NO]/&[TOTAL_PAGE]"));
  EXPECT_TRUE(dialog.Opt[1]->isChecked());
  EXPECT_EQ(dialog.cmbSIZE->currentText(), QStringLiteral("A3 297 x 420 mm"));
  EXPECT_EQ(dialog.cmbFSIZE->currentText(), QStringLiteral("ＭＳ 明朝　　 11"));
  EXPECT_TRUE(dialog.chkDefPrinter->isChecked());
  EXPECT_FALSE(dialog.cmbPRINT->isEnabled());
  EXPECT_EQ(dialog.ImtxtMargin[3]->Text(), QStringLiteral("50"));
  // intVerticalFlg 2 is what ChkVer plus ChkRec store in CheckBoxesEnableTheirControls, so opening
  // with 2 checks ChkRec.
  EXPECT_TRUE(dialog.ChkRec->isChecked());
  EXPECT_EQ(dialog.CboVerLineType->currentText(), QStringLiteral("二点鎖線"));
  EXPECT_TRUE(dialog.OptPrt[0]->isChecked());
  EXPECT_EQ(dialog.txtBusu->Text(), QStringLiteral("1"));
  // Orientation 2 checks Opt[1] and shows only ImFrmA4Y; the two margin pictures are never shown
  // together here.
  EXPECT_FALSE(dialog.ImFrmA4Y->isHidden());
  EXPECT_TRUE(dialog.ImFrmA4T->isHidden());
}

// Both ways out share one path. The loop changes a control on most tabs, then leaves by the close
// box or by 中止, and prn must still equal the record as it was before opening.
TEST_F(frmPOutTypeTest, CancelAndTheCloseBoxStoreNothing) {
  for (bool closeBox : {false, true}) {
    const PrnRec before = roundTrips()[1].prn;
    PrnRec prn = before;
    frmPOutType dialog(prn, fiveFields());
    dialog.show();
    dialog.OptITMT[0]->setChecked(true);
    dialog.OptMsi[2]->setChecked(true);
    dialog.chkTitle->setChecked(true);
    dialog.Opt[0]->setChecked(true);
    dialog.cmbSIZE->setCurrentIndex(3);
    dialog.chkDefPrinter->setChecked(false);
    dialog.ImtxtMargin[0]->setValue(40);
    dialog.ChkRecLine->setChecked(false);
    dialog.OptPrt[2]->setChecked(true);
    dialog.txtBusu->setValue(9);
    if (closeBox) {
      dialog.close();
    } else {
      dialog.CmdBtn_Click(frmPOutType::CancelButton);
    }
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(prn == before) << (closeBox ? "close box" : "中止");
  }
}

// lngNPage 50 is the seq of the sort key 数量, so the page-break option opens chosen with Combo1 on
// it. With no header item stored, OptITMT[0] opens chosen.
TEST_F(frmPOutTypeTest, HeaderItemAndPageBreakExcludeEachOther) {
  PrnRec prn = defaults();
  prn.lngNPage = 50;
  frmPOutType dialog(prn, fiveFields());
  EXPECT_TRUE(dialog.OptITMT[0]->isChecked());
  EXPECT_FALSE(dialog.Combo2->isEnabled());
  EXPECT_TRUE(dialog.OptNPAGE[1]->isChecked());
  EXPECT_TRUE(dialog.Combo1->isEnabled());
  EXPECT_EQ(dialog.Combo1->currentText(), QStringLiteral("数量"));

  // Choosing the header item forces the page break back to 無し and disables both its option and
  // Combo1, so the two settings can never be stored together.
  dialog.OptITMT[1]->setChecked(true);
  EXPECT_TRUE(dialog.Combo2->isEnabled());
  EXPECT_TRUE(dialog.OptNPAGE[0]->isChecked());
  EXPECT_FALSE(dialog.OptNPAGE[1]->isEnabled());
  EXPECT_FALSE(dialog.Combo1->isEnabled());

  // Going back to no header item re-enables the page-break option but does not reselect it, so the
  // test chooses it again by hand.
  dialog.OptITMT[0]->setChecked(true);
  EXPECT_FALSE(dialog.Combo2->isEnabled());
  EXPECT_TRUE(dialog.OptNPAGE[1]->isEnabled());
  dialog.OptNPAGE[1]->setChecked(true);
  EXPECT_TRUE(dialog.Combo1->isEnabled());

  // With no header item, intHeadTy and lngOutFmt are stored as 0, and the page-break seq 50 is
  // kept.
  dialog.CmdBtn_Click(frmPOutType::SetButton);
  EXPECT_EQ(prn.intHeadTy, 0);
  EXPECT_EQ(prn.lngOutFmt, 0);
  EXPECT_EQ(prn.lngNPage, 50);
}

// The first row is ungrouped, so Combo2 stays empty even though the second row is grouped. No row
// has a sort direction, so Combo1 is empty too, and each option is fixed on its none choice.
TEST_F(frmPOutTypeTest, WithoutGroupedFirstRowOrSortKeysTheOptionsAreDisabled) {
  PrnRec prn = defaults();
  frmPOutType dialog(prn, {{QStringLiteral("数量"), 0, false, 7}, {QStringLiteral("単価"), 0, true, 8}});
  EXPECT_EQ(dialog.Combo2->count(), 0);
  EXPECT_TRUE(dialog.OptITMT[0]->isChecked());
  EXPECT_FALSE(dialog.OptITMT[1]->isEnabled());
  EXPECT_EQ(dialog.Combo1->count(), 0);
  EXPECT_TRUE(dialog.OptNPAGE[0]->isChecked());
  EXPECT_FALSE(dialog.OptNPAGE[1]->isEnabled());
}

// With an empty field list, neither stored seq (10 for the header item, 30 for the page break) can
// be shown, and neither OptITMT button opens checked. Confirming stores 0 for all three fields,
// while intOutKb 2 passes through through OptMsi[2].
TEST_F(frmPOutTypeTest, AnEmptyGridUnderStoredFieldsStoresNone) {
  PrnRec prn = defaults();
  prn.intHeadTy = 1;
  prn.lngOutFmt = 10;
  prn.lngNPage = 30;
  prn.intOutKb = 2;
  frmPOutType dialog(prn, {});
  EXPECT_FALSE(dialog.OptITMT[0]->isChecked());
  EXPECT_FALSE(dialog.OptITMT[1]->isChecked());
  EXPECT_TRUE(dialog.OptMsi[2]->isChecked());
  dialog.CmdBtn_Click(frmPOutType::SetButton);
  EXPECT_EQ(prn.intHeadTy, 0);
  EXPECT_EQ(prn.lngOutFmt, 0);
  EXPECT_EQ(prn.lngNPage, 0);
  EXPECT_EQ(prn.intOutKb, 2);
}

// Each case stores a seq that fiveFields offers in no list: 40 is grouped but comes after the
// ungrouped 30, and 20 has no sort direction. Confirming must refuse with an exclamation, leave
// prn untouched and keep the dialog open.
TEST_F(frmPOutTypeTest, ChosenOptionWithoutItemIsRefusedAndTheDialogStays) {
  struct Case {
    const char* name;
    qint32 outFmt;
    qint32 nPage;
    qint16 headTy;
    QString message;
  };
  const std::vector<Case> cases{
      {"header field no longer grouped", 40, 0, 1,
       QStringLiteral("帳票形式で、「無し」を選択するか、ヘッダ項目指定を選択して下さい。")},
      {"page-break field no longer sorted", 0, 20, 0,
       QStringLiteral("改頁指定で、「無し」を選択すか、改頁項目を選択して下さい。")},
  };
  for (const Case& c : cases) {
    // Cleared for each case so that texts() holds only the message of the current case.
    messages.clear();
    PrnRec prn = defaults();
    prn.lngOutFmt = c.outFmt;
    prn.lngNPage = c.nPage;
    prn.intHeadTy = c.headTy;
    const PrnRec before = prn;
    frmPOutType dialog(prn, fiveFields());
    dialog.show();
    // Starting from tab 5 proves the refusal switches SSTab1 back to tab 0.
    dialog.SSTab1->setCurrentIndex(5);
    dialog.CmdBtn_Click(frmPOutType::SetButton);
    EXPECT_TRUE(dialog.isVisible()) << c.name;
    EXPECT_TRUE(prn == before) << c.name;
    EXPECT_EQ(messages.texts(), QStringList{c.message}) << c.name;
    EXPECT_EQ(messages.lastMessage().icon, Ui::Icon::Exclamation) << c.name;
    EXPECT_EQ(dialog.SSTab1->currentIndex(), 0) << c.name;
  }
}

// Each case types a value and then calls the handler that leaving the box would run. Copies 100
// drop to the limit 99, an empty start page becomes 100000, an empty end page becomes 1, and
// margin 5 rises to the minimum 10.
TEST_F(frmPOutTypeTest, NumberBoxesAreCorrectedWhenLeft) {
  PrnRec prn = defaults();
  frmPOutType dialog(prn, fiveFields());
  struct Case {
    const char* name;
    Controls::NumberInput* box;
    std::function<void()> validate;
    QVariant typed;
    QString shown;
  };
  const std::vector<Case> cases{
      {"copies 100", dialog.txtBusu, [&] { dialog.txtBusu_Validate(); }, 100, QStringLiteral("99")},
      {"start empty", dialog.txtStP, [&] { dialog.txtStP_Validate(); }, QVariant(), QStringLiteral("100000")},
      {"end empty", dialog.txtEnP, [&] { dialog.txtEnP_Validate(); }, QVariant(), QStringLiteral("1")},
      {"margin 5", dialog.ImtxtMargin[1], [&] { dialog.ImtxtMargin_Validate(1); }, 5, QStringLiteral("10")},
  };
  for (const Case& c : cases) {
    c.box->setValue(c.typed);
    c.validate();
    EXPECT_EQ(c.box->Text(), c.shown) << c.name;
  }

  // The spin buttons hold the same limits as the corrections above; only margins 0 and 3 are
  // sampled.
  struct Range {
    Controls::UpDown* spin;
    int min;
    int max;
    int step;
  };
  for (const Range& r : std::vector<Range>{{dialog.UpDownBusu, 1, 99, 1},
                                           {dialog.UpDownStP, 0, 100000, 1},
                                           {dialog.UpDownEnP, 0, 100000, 1},
                                           {dialog.UpDownMargin[0], 10, 50, 5},
                                           {dialog.UpDownMargin[3], 10, 50, 5}}) {
    EXPECT_EQ(r.spin->Min(), r.min);
    EXPECT_EQ(r.spin->Max(), r.max);
    EXPECT_EQ(r.spin->Increment(), r.step);
  }
}

// Typing a start page moves OptPrt from 0 to 2, which is stored as intPrnRang 1. Pages above the
// qint16 range are stored whole. The left margin 3 is raised to 10 on storing, although its
// validate handler never ran.
TEST_F(frmPOutTypeTest, PageRangeCopiesAndLowMarginsAreStored) {
  PrnRec prn = defaults();
  frmPOutType dialog(prn, fiveFields());
  EXPECT_TRUE(dialog.OptPrt[0]->isChecked());
  dialog.txtStP->setValue(40000);
  EXPECT_TRUE(dialog.OptPrt[2]->isChecked()) << "typing a page chooses the page range";
  dialog.txtEnP->setValue(100000);
  dialog.txtBusu->setValue(7);
  dialog.ImtxtMargin[1]->setValue(3);
  dialog.CmdBtn_Click(frmPOutType::SetButton);
  EXPECT_EQ(prn.intPrnRang, 1);
  EXPECT_EQ(prn.intStPage, 40000) << "a page above 32767 is kept whole";
  EXPECT_EQ(prn.intEnPage, 100000);
  EXPECT_EQ(prn.intPrnCopies, 7);
  EXPECT_EQ(prn.lngMarginL, 10);
}

// Every stored value here is outside the list of its control. Each control opens on a fallback
// item, except cmbSIZE, which selects nothing. Confirming stores those fallbacks, while the paper
// code 70 survives because no paper was chosen. intHeadTy 3 still opens the header item, because
// seq 10 is offered, and it is stored as 1.
TEST_F(frmPOutTypeTest, ValuesOutsideTheListsOpenWithTheDefaultItems) {
  PrnRec prn = defaults();
  prn.intHeadTy = 3;
  prn.lngOutFmt = 10;
  prn.intOutKb = 7;
  prn.intTitlePos = 5;
  prn.intTitleFont = 9;
  prn.intQryFlg = -1;
  prn.intPaperSize = 70;
  prn.strFontNm = QStringLiteral("ＭＳ ゴシック");
  prn.intFontSize = 9;
  prn.intZoom = 75;
  prn.intLineTerm = 1;
  prn.intOutsideFlg = 1;
  prn.intOutsideLine = 9;
  prn.intPrnFlg = 0;
  prn.strPrnNm = QStringLiteral("撤去されたプリンタ");
  frmPOutType dialog(prn, fiveFields());
  EXPECT_TRUE(dialog.OptITMT[1]->isChecked());
  EXPECT_TRUE(dialog.OptMsi[0]->isChecked());
  EXPECT_EQ(dialog.cboTitlePos->currentText(), QStringLiteral("中央"));
  EXPECT_EQ(dialog.cboTitleFontSize->currentText(), QStringLiteral("10"));
  EXPECT_EQ(dialog.cboCndPrint->currentText(), QStringLiteral("行わない"));
  EXPECT_EQ(dialog.cmbSIZE->currentIndex(), -1);
  EXPECT_EQ(dialog.cmbFSIZE->currentText(), QStringLiteral("ＭＳ ゴシック 10"));
  EXPECT_EQ(dialog.Combo_Zoom->currentText(), QStringLiteral("100"));
  EXPECT_EQ(dialog.CboOutLineType->currentText(), QStringLiteral("実線"));
  // A printer name not in the installed list falls back to the default printer, and intPrnFlg 0
  // leaves the default-printer check off with the combo enabled.
  EXPECT_EQ(dialog.cmbPRINT->currentText(), Print::defaultPrinterName()) << "a printer no longer installed";
  EXPECT_FALSE(dialog.chkDefPrinter->isChecked());
  EXPECT_TRUE(dialog.cmbPRINT->isEnabled());

  dialog.CmdBtn_Click(frmPOutType::SetButton);
  EXPECT_EQ(prn.intHeadTy, 1);
  EXPECT_EQ(prn.intOutKb, 0);
  EXPECT_EQ(prn.intPaperSize, 70) << "no paper chosen keeps the stored code";
  EXPECT_EQ(prn.intFontSize, 10);
  EXPECT_EQ(prn.intZoom, 100);
  EXPECT_EQ(prn.intOutsideLine, 0);
  EXPECT_EQ(prn.strPrnNm, Print::defaultPrinterName());
}

// The defaults open with the title check set and the whole ruled-line group off. Each check
// enables the controls that depend on it, and ChkRec waits for ChkVer.
TEST_F(frmPOutTypeTest, CheckBoxesEnableTheirControls) {
  PrnRec prn = defaults();
  frmPOutType dialog(prn, fiveFields());
  EXPECT_TRUE(dialog.chkTitle->isChecked());
  EXPECT_FALSE(dialog.ImTitle->isEnabled());
  dialog.chkTitle->setChecked(false);
  EXPECT_TRUE(dialog.ImTitle->isEnabled());

  EXPECT_FALSE(dialog.FrmOutSide->isEnabled());
  EXPECT_FALSE(dialog.FrmInSide->isEnabled());
  dialog.ChkRecLine->setChecked(true);
  EXPECT_TRUE(dialog.FrmOutSide->isEnabled());
  EXPECT_TRUE(dialog.FrmInSide->isEnabled());
  EXPECT_FALSE(dialog.CboOutLineType->isEnabled());
  dialog.ChkOutLine->setChecked(true);
  EXPECT_TRUE(dialog.CboOutLineType->isEnabled());
  dialog.ChkHor->setChecked(true);
  EXPECT_TRUE(dialog.CboHorLineType->isEnabled());
  EXPECT_FALSE(dialog.ChkRec->isEnabled());
  dialog.ChkVer->setChecked(true);
  EXPECT_TRUE(dialog.ChkRec->isEnabled());
  EXPECT_TRUE(dialog.CboVerLineType->isEnabled());
  dialog.ChkRec->setChecked(true);
  // Line-type index 2 comes back as intHorizonLine 2.
  dialog.CboHorLineType->setCurrentIndex(2);

  dialog.chkDefPrinter->setChecked(false);
  EXPECT_TRUE(dialog.cmbPRINT->isEnabled());
  dialog.chkDefPrinter->setChecked(true);
  EXPECT_FALSE(dialog.cmbPRINT->isEnabled());
  // Turning the default-printer check back on returns the combo to mstrDefPrinter, whatever was
  // picked while it was off.
  EXPECT_EQ(dialog.cmbPRINT->currentText(), dialog.mstrDefPrinter);

  // The three flags below come from checks whose captions cross the field names, as the messages
  // note. intPrnFlg 1 follows the default-printer check.
  dialog.CmdBtn_Click(frmPOutType::SetButton);
  EXPECT_EQ(prn.intTitleFlg, 1);
  EXPECT_EQ(prn.intLineTerm, 1);
  EXPECT_EQ(prn.intOutsideFlg, 1);
  EXPECT_EQ(prn.intHorizonFlg, 1) << "the box captioned 縦線";
  EXPECT_EQ(prn.intHorizonLine, 2);
  EXPECT_EQ(prn.intVerticalFlg, 2) << "the box captioned 横線, with record separators";
  EXPECT_EQ(prn.intPrnFlg, 1);
}

// Focus on a margin box turns its side red in the visible picture and leaves the other sides grey;
// losing focus greys it again. A spin-button change also turns its side red.
TEST_F(frmPOutTypeTest, MarginLinesFollowTheBoxAndTheOrientation) {
  PrnRec prn = defaults();
  frmPOutType dialog(prn, fiveFields());
  using PageSetup::MarginPicture;
  dialog.ImtxtMargin_GotFocus(2);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(dialog.ImFrmA4T->lineColor(i), i == 2 ? MarginPicture::LineRed : MarginPicture::LineGrey);
  }
  dialog.ImtxtMargin_LostFocus(2);
  EXPECT_EQ(dialog.ImFrmA4T->lineColor(2), MarginPicture::LineGrey);
  dialog.UpDownMargin_Change(1);
  EXPECT_EQ(dialog.ImFrmA4T->lineColor(1), MarginPicture::LineRed);
  // Switching orientation swaps the pictures and greys the line the hidden picture had red. Later
  // focus then draws on ImFrmA4Y.
  dialog.Opt[1]->setChecked(true);
  EXPECT_TRUE(dialog.ImFrmA4T->isHidden());
  EXPECT_FALSE(dialog.ImFrmA4Y->isHidden());
  EXPECT_EQ(dialog.ImFrmA4T->lineColor(1), MarginPicture::LineGrey);
  dialog.UpDownMargin_GotFocus(3);
  EXPECT_EQ(dialog.ImFrmA4Y->lineColor(3), MarginPicture::LineRed);
}

// The header and footer dialog is modal, so each step is queued on a zero timer that runs inside
// its event loop. The step finds the dialog as the active modal widget, checks its mode (1 header,
// 2 footer), edits the centre box and confirms.
TEST_F(frmPOutTypeTest, HeaderAndFooterDialogWritesAtOnceAndTheBoxesShowIt) {
  PrnRec prn = defaults();
  prn.strHeadL = QStringLiteral("左");
  frmPOutType dialog(prn, fiveFields());
  dialog.show();
  for (qint16 mode : {qint16{1}, qint16{2}}) {
    // ASSERT_NE inside this lambda returns only from the lambda, not from the test, so a missing
    // dialog shows as a failure but the loop goes on.
    QTimer::singleShot(0, [mode] {
      auto* headerSet = qobject_cast<frmHeaderSet*>(QApplication::activeModalWidget());
      ASSERT_NE(headerSet, nullptr);
      EXPECT_EQ(headerSet->intHeaderMode, mode);
      headerSet->ImHeaderItem[1]->setText(mode == 1 ? QStringLiteral("見出し") : QStringLiteral("&[PAGE_NO]"));
      headerSet->CmdBtn_Click(frmHeaderSet::SetButton);
    });
    if (mode == 1) {
      dialog.cmdHeaderSet->click();
    } else {
      dialog.cmdFooterSet->click();
    }
  }
  // The left header box keeps 左 from prn, and only the centre boxes were edited, so each dialog
  // changes just what it was given.
  EXPECT_EQ(dialog.ImHeaderItem[0]->Text(), QStringLiteral("左"));
  EXPECT_EQ(dialog.ImHeaderItem[1]->Text(), QStringLiteral("見出し"));
  EXPECT_EQ(dialog.ImFooterItem[1]->Text(), QStringLiteral("&[PAGE_NO]"));
  // frmHeaderSet writes into prn as soon as it is confirmed, so its values outlive the cancel of
  // this dialog.
  dialog.CmdBtn_Click(frmPOutType::CancelButton);
  EXPECT_EQ(prn.strHeadC, QStringLiteral("見出し")) << "kept although the report format dialog was cancelled";
  EXPECT_EQ(prn.strFootC, QStringLiteral("&[PAGE_NO]"));
}

// fieldRows reads the name from column 1, the sort direction as the combo index in column 4, the
// grouped check from column 5 and the seq from column 27. The combo list begins with an empty
// item, so index 0 means unsorted, 1 昇順 and 2 降順.
TEST_F(frmPOutTypeTest, FieldRowsAreReadFromTheSearchScreensFieldGrid) {
  Controls::SpreadGrid grid;
  grid.setMaxCols(27);
  grid.setMaxRows(3);
  grid.setCellType(4, -1, Controls::SpreadCellType::comboBox(QStringLiteral("\t昇順\t降順")));
  grid.setCellType(5, -1, Controls::SpreadCellType::checkBox());
  const std::vector<FieldRow> expected{{QStringLiteral("得意先コード"), 2, true, 11},
                                       {QStringLiteral("売上日"), 0, false, 12},
                                       {QStringLiteral("数量"), 1, true, 15}};
  for (int row = 1; row <= 3; ++row) {
    const FieldRow& field = expected[static_cast<std::size_t>(row - 1)];
    grid.SetText(1, row, field.name);
    grid.SetValue(4, row, QString::number(field.sortDirection));
    grid.SetValue(5, row, field.grouped ? QStringLiteral("1") : QStringLiteral("0"));
    grid.SetText(27, row, QString::number(field.seq));
  }
  const std::vector<FieldRow> rows = frmPOutType::fieldRows(grid);
  ASSERT_EQ(rows.size(), expected.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].name, expected[i].name);
    EXPECT_EQ(rows[i].sortDirection, expected[i].sortDirection);
    EXPECT_EQ(rows[i].grouped, expected[i].grouped);
    EXPECT_EQ(rows[i].seq, expected[i].seq);
  }
}

// processEvents after each tab change lets the layout settle before positions are compared in
// dialog coordinates. Each margin box must lie outside the matching side of whichever picture is
// visible.
TEST_F(frmPOutTypeTest, MarginBoxesStandAroundThePictureAndHeaderAndFooterBoxesLineUp) {
  PrnRec prn = defaults();
  frmPOutType dialog(prn, fiveFields());
  dialog.show();
  const auto place = [&dialog](const QWidget* widget) {
    return QRect(widget->mapTo(&dialog, QPoint()), widget->size());
  };
  dialog.SSTab1->setCurrentIndex(3);
  QApplication::processEvents();
  const QRect picture = place(dialog.ImFrmA4T->isHidden() ? dialog.ImFrmA4Y : dialog.ImFrmA4T);
  EXPECT_LT(place(dialog.ImtxtMargin[0]).bottom(), picture.top()) << "top";
  EXPECT_LT(place(dialog.ImtxtMargin[1]).right(), picture.left()) << "left";
  EXPECT_GT(place(dialog.ImtxtMargin[2]).top(), picture.bottom()) << "bottom";
  EXPECT_GT(place(dialog.ImtxtMargin[3]).left(), picture.right()) << "right";
  dialog.SSTab1->setCurrentIndex(1);
  QApplication::processEvents();
  for (std::size_t i = 0; i < dialog.ImHeaderItem.size(); ++i)
    EXPECT_EQ(place(dialog.ImHeaderItem[i]).left(), place(dialog.ImFooterItem[i]).left()) << i;
}

// Every tab and both modes of the header and footer dialog show whole, in a dialog that keeps its size.
TEST_F(frmPOutTypeTest, EveryTabAndTheHeaderAndFooterDialogShowWhole) {
  // Uses the fully filled record, so every control shows a value while the pictures are taken.
  PrnRec prn = roundTrips()[1].prn;
  frmPOutType dialog(prn, fiveFields());
  dialog.show();
  const QSize size = dialog.size();
  for (int tab = 0; tab < dialog.SSTab1->count(); ++tab) {
    SCOPED_TRACE(tab);
    dialog.SSTab1->setCurrentIndex(tab);
    // On the margin tab, focus on box 1 makes the saved picture show a red line.
    if (tab == 3) dialog.ImtxtMargin_GotFocus(1);
    QApplication::processEvents();
    // The dialog must keep the size it first showed with, whichever tab is open.
    EXPECT_EQ(dialog.size(), size);
    expectNothingCutOff(&dialog);
    keepPicture(&dialog, QStringLiteral("frmPOutType-%1.png").arg(tab + 1));
  }
  for (qint16 mode : {qint16{1}, qint16{2}}) {
    SCOPED_TRACE(mode);
    // frmHeaderSet is built directly with its mode and this dialog as parent, so no click or timer
    // is needed.
    frmHeaderSet headerSet(prn, mode, &dialog);
    headerSet.show();
    headerSet.ImHeaderItem_GotFocus(1);
    QApplication::processEvents();
    EXPECT_EQ(headerSet.lblKbn->text(), mode == 1 ? QStringLiteral("ヘッダ設定") : QStringLiteral("フッタ設定"));
    expectNothingCutOff(&headerSet);
    keepPicture(&headerSet, mode == 1 ? QStringLiteral("frmHeaderSet-header.png")
                                      : QStringLiteral("frmHeaderSet-footer.png"));
  }
}

}  // namespace
