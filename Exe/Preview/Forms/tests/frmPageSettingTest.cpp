/*
 * Tests the job's page settings dialog, which has preview, print and cancel and four tabs. A test
 * changes pv, opens the dialog with Form_Load, works its controls, then checks what was written
 * back into pv and what RecordedActions saw. Preview asks whether the page fits and shows the
 * preview while the server stays busy. Print hands the corrected range and copies on, then turns
 * the server idle and releases the work database. Cancel and the close box write nothing and end
 * the job. The last tests use a real PreviewInit and the dialog's own fit check on a record too
 * tall for A4.
 */
#include <gtest/gtest.h>

#include "PageSettingTestSupport.h"
#include "Platform/Controls/NumberInput.h"
#include "PageSetup/MarginPicture.h"
#include "Platform/Controls/UpDown.h"
#include "Platform/Db/DesktopDb.h"
#include "Platform/Print/Printers.h"
#include "Preview/Forms/frmPageSetting.h"
#include "Preview/Forms/mod_PageSetting.h"
#include "ReportEngine/PreviewInit.h"
#include "ReportEngine/mod_Pindle_Sub.h"
#include "PreviewWork/ReportParameters.h"
#include "TestSupport/InputBoxes.h"
#include "TestSupport/ScreenPicture.h"
#include "TestSupport/ScriptedMessageService.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <memory>
#include <tuple>
#include <vector>

namespace {

QStringList itemTexts(const QComboBox* list) {
  QStringList texts;
  // Item texts in list order, for comparison with the fixed lists.
  for (int i = 0; i < list->count(); ++i) texts << list->itemText(i);
  return texts;
}

QList<int> itemValues(const QComboBox* list) {
  QList<int> values;
  // Item data read as int: the paper code, the font size or the line style number stored with each
  // item.
  for (int i = 0; i < list->count(); ++i) values << list->itemData(i).toInt();
  return values;
}

class PageSettingDialog : public ::testing::Test {
 protected:
  // Opens the dialog on the job as it stands.
  frmPageSetting& open() {
    // Each call destroys the previous dialog and builds a new one from pv, so a test can change
    // the job and reopen.
    dialog = std::make_unique<frmPageSetting>(job.pv);
    recorded.attach(*dialog);
    dialog->Form_Load();
    return *dialog;
  }

  ScriptedMessageService messages;
  PreparedJob job;
  RecordedActions recorded;
  std::unique_ptr<frmPageSetting> dialog;
};

TEST_F(PageSettingDialog, HoldsTheFixedListsWithTheirItemValues) {
  frmPageSetting& form = open();
  EXPECT_EQ(form.windowTitle(), QStringLiteral("ページ設定"));
  EXPECT_EQ(itemTexts(form.cmbSIZE),
            QStringList({"A3 297 x 420 mm", "A4 210 x 297 mm", "B4 257 x 354 mm", "B5 182 x 257 mm"}));
  // The paper codes follow the item order: A3 8, A4 9, B4 12, B5 13. The tests below select paper
  // by these positions.
  EXPECT_EQ(itemValues(form.cmbSIZE), QList<int>({8, 9, 12, 13}));
  EXPECT_EQ(itemTexts(form.cmbFSIZE),
            QStringList({u"ＭＳ 明朝\u3000\u3000  6"_qs, u"ＭＳ 明朝\u3000\u3000  8"_qs, u"ＭＳ 明朝\u3000\u3000 10"_qs,
                         u"ＭＳ 明朝\u3000\u3000 11"_qs, u"ＭＳ 明朝\u3000\u3000 12"_qs, u"ＭＳ ゴシック  6"_qs,
                         u"ＭＳ ゴシック  8"_qs, u"ＭＳ ゴシック 10"_qs, u"ＭＳ ゴシック 11"_qs,
                         u"ＭＳ ゴシック 12"_qs}));
  EXPECT_EQ(itemValues(form.cmbFSIZE), QList<int>({6, 8, 10, 11, 12, 6, 8, 10, 11, 12}));
  EXPECT_EQ(itemTexts(form.Combo_Zoom), QStringList({"120", "110", "100", "90", "80", "70", "60"}));
  for (const QComboBox* styles : {form.CboOutLineType, form.CboHorLineType, form.CboVerLineType}) {
    EXPECT_EQ(itemTexts(styles), QStringList({"実線", "鎖線", "点線", "一点鎖線", "二点鎖線"}));
    EXPECT_EQ(itemValues(styles), QList<int>({0, 1, 2, 3, 4}));
    EXPECT_EQ(styles->currentIndex(), 0);
  }
  EXPECT_EQ(itemTexts(form.cmbPRINT), Print::printerNames());
  QStringList tabs;
  for (int i = 0; i < form.TabPage->count(); ++i) tabs << form.TabPage->tabText(i);
  EXPECT_EQ(tabs, QStringList({"ページ", "余白(mm)", "罫　線", "印　刷"}));
  EXPECT_EQ(form.Command1[0]->text(), QStringLiteral("ﾌﾟﾚﾋﾞｭｰ"));
  EXPECT_EQ(form.Command1[2]->text(), QStringLiteral("印　刷"));
  EXPECT_EQ(form.Command1[1]->text(), QStringLiteral("ｷｬﾝｾﾙ"));
  EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  // mintCmdIndex is 9 when the dialog opens and 2 after a print, as the print tests check.
  EXPECT_EQ(form.mintCmdIndex, 9);
}

TEST_F(PageSettingDialog, SelectsTheItemsOfTheJob) {
  struct Case {
    QString fontName;
    float fontSize;
    qint16 paper;
    qint16 zoom;
    int fontPosition;
    int paperPosition;
  };
  // A serif 11 is font item 3 and a sans-serif 12 is item 9. A size or font name missing from the
  // list, or paper code 11, selects nothing (-1) and reports no error.
  for (const Case& c : std::vector<Case>{{u"ＭＳ 明朝"_qs, 11, 8, 60, 3, 0},
                                         {u"ＭＳ ゴシック"_qs, 12, 13, 120, 9, 3},
                                         {u"ＭＳ ゴシック"_qs, 9, 12, 80, -1, 2},
                                         {u"IPAGothic"_qs, 10, 11, 100, -1, -1}}) {
    job.pv.gstrFontName = c.fontName;
    job.pv.gsngFontSize = c.fontSize;
    job.pv.gintPaparSize = c.paper;
    job.pv.gintZoom = c.zoom;
    frmPageSetting& form = open();
    EXPECT_EQ(form.cmbFSIZE->currentIndex(), c.fontPosition) << c.fontName.toStdString() << c.fontSize;
    EXPECT_EQ(form.cmbSIZE->currentIndex(), c.paperPosition) << c.paper;
    EXPECT_EQ(form.Combo_Zoom->currentText(), QString::number(c.zoom));
  }
  EXPECT_TRUE(messages.messages().isEmpty());
}

TEST_F(PageSettingDialog, APrinterThatIsNotInstalledGivesTheCurrentPrinter) {
  job.pv.gstrPrinterName = QStringLiteral("no such printer");
  frmPageSetting& form = open();
  EXPECT_EQ(form.cmbPRINT->currentText(), mod_Pindle_Sub::currentPrinterName());

  // Blanks around the name are ignored when the installed printer is looked up. Ticking the
  // default printer flag disables the list until it is unticked.
  job.pv.gstrPrinterName = QStringLiteral("  PDF  ");
  job.pv.gintPrnFlg = 1;
  frmPageSetting& named = open();
  EXPECT_EQ(named.cmbPRINT->currentText(), QStringLiteral("PDF"));
  EXPECT_TRUE(named.chkDefPrinter->isChecked());
  EXPECT_FALSE(named.cmbPRINT->isEnabled());
  named.chkDefPrinter->setChecked(false);
  EXPECT_TRUE(named.cmbPRINT->isEnabled());
}

TEST_F(PageSettingDialog, NumberBoxesAreHeldToTheirSpinnersRangeOnLeaving) {
  frmPageSetting& form = open();
  struct Case {
    Controls::NumberInput* box;
    QString typed;
    QString left;
  };
  // In order: 11 stays, 60 is held to 50, and an empty or non-numeric margin becomes 10, as does
  // 9. Copies 0 become 1 and 99 stays. An empty start page becomes 0, and 999999 stays as the end
  // page.
  for (const Case& c : std::vector<Case>{{form.ImtxtMargin[0], "11", "11"},
                                         {form.ImtxtMargin[1], "60", "50"},
                                         {form.ImtxtMargin[2], "", "10"},
                                         {form.ImtxtMargin[3], "abc", "10"},
                                         {form.ImtxtMargin[0], "9", "10"},
                                         {form.txtBusu, "0", "1"},
                                         {form.txtBusu, "99", "99"},
                                         {form.txtStP, "", "0"},
                                         {form.txtEnP, "999999", "999999"}}) {
    typeAndLeave(c.box, c.typed);
    EXPECT_EQ(c.box->Text(), c.left) << c.typed.toStdString();
  }
  EXPECT_TRUE(messages.messages().isEmpty());
}

TEST_F(PageSettingDialog, MarginsOfElevenOrLessAreStoredAsTen) {
  frmPageSetting& form = open();
  typeAndLeave(form.ImtxtMargin[0], "11");
  typeAndLeave(form.ImtxtMargin[1], "12");
  typeAndLeave(form.ImtxtMargin[2], "60");
  // Typed without leaving the box: the module value stands in for a box that holds no number.
  job.pv.gintRightMargin = 25;
  // The text is cleared without leaving the box, so no range check runs. OK then keeps pv's 25 for
  // a box that holds no number.
  qobject_cast<QLineEdit*>(form.ImtxtMargin[3]->editor())->setText(QString());
  form.Command1_Click(0);
  // A typed 11 is stored as 10, 12 stays 12, and 60 was already held to 50 on leaving.
  EXPECT_EQ(job.pv.gintTopMargin, 10);
  EXPECT_EQ(job.pv.gintLeftMargin, 12);
  EXPECT_EQ(job.pv.gintBottomMargin, 50);
  EXPECT_EQ(job.pv.gintRightMargin, 25);
}

TEST_F(PageSettingDialog, SpinnersStepTheirBoxWithinTheirRange) {
  frmPageSetting& form = open();
  typeAndLeave(form.ImtxtMargin[1], "12");
  // One step adds 5 here (12 to 17), and ten steps, which would reach 67, stop at 50. The stepped
  // margin's line turns red.
  form.UpDownMargin[1]->stepBy(1);
  EXPECT_EQ(form.ImtxtMargin[1]->Text(), "17");
  form.UpDownMargin[1]->stepBy(10);
  EXPECT_EQ(form.ImtxtMargin[1]->Text(), "50");
  EXPECT_EQ(form.ImFrmA4T->lineColor(1), PageSetup::MarginPicture::LineRed);
  form.UpDownBusu->stepBy(-1);
  // Stepping copies down from 1 stays at 1 and leaves "all pages" chosen. Stepping the start page
  // chooses the page range.
  EXPECT_EQ(form.txtBusu->Text(), "1");
  EXPECT_TRUE(form.OptPrt[0]->isChecked());
  form.UpDownStP->stepBy(1);
  EXPECT_EQ(form.txtStP->Text(), "1");
  EXPECT_TRUE(form.OptPrt[2]->isChecked());
}

TEST_F(PageSettingDialog, HandsThePageRangeAndCopiesToPrinting) {
  struct Case {
    bool allPages;
    QString first, last, copies;
    qint32 printedFirst, printedLast;
    qint16 printedCopies;
  };
  // "All pages" prints 1 to 999999 whatever is typed. A range of 5 to 3 is passed as typed. A
  // start of 0 and an empty end both become 1, and empty copies become 1.
  for (const Case& c : std::vector<Case>{{true, "5", "3", "2", 1, 999999, 2},
                                         {false, "5", "3", "1", 5, 3, 1},
                                         {false, "0", "", "99", 1, 1, 99},
                                         {false, "7", "12", "", 7, 12, 1}}) {
    // Each case reopens the work database and sets the server busy again, because the print before
    // released it and turned it idle.
    job.pv.gdbWork = std::make_unique<Db::DesktopDb>(job.work.path(), Db::DesktopDb::Mode::ReadOnly);
    job.pv.glngStatus = StatusBusy;
    recorded.prints.clear();
    frmPageSetting& form = open();
    form.TabPage->setCurrentIndex(3);
    form.txtStP->setValue(c.first);
    form.txtEnP->setValue(c.last);
    form.txtBusu->setValue(c.copies);
    form.OptPrt[c.allPages ? 0 : 2]->setChecked(true);
    form.Command1_Click(2);
    ASSERT_EQ(recorded.prints.size(), 1u);
    EXPECT_EQ(recorded.prints[0], std::make_tuple(c.printedFirst, c.printedLast, c.printedCopies));
    EXPECT_EQ(job.pv.glngStatus, StatusIdle);
    EXPECT_EQ(job.pv.gdbWork, nullptr);
    EXPECT_EQ(form.mintCmdIndex, 2);
  }
  EXPECT_EQ(recorded.previews, 0);
}

TEST_F(PageSettingDialog, OpensWithThePageRangeOfTheJob) {
  frmPageSetting& all = open();
  // A job with no range opens with both page boxes at 0 and "all pages" chosen. Copies of 0 are
  // shown as 1.
  EXPECT_EQ(all.txtStP->Text(), "0");
  EXPECT_EQ(all.txtEnP->Text(), "0");
  EXPECT_TRUE(all.OptPrt[0]->isChecked());
  EXPECT_EQ(all.txtBusu->Text(), "1");

  job.pv.gintPrnRang = 1;
  job.pv.glngStPage = 2;
  job.pv.glngEnPage = 4;
  job.pv.gintPrnCopies = 0;
  frmPageSetting& range = open();
  EXPECT_EQ(range.txtStP->Text(), "2");
  EXPECT_EQ(range.txtEnP->Text(), "4");
  EXPECT_TRUE(range.OptPrt[2]->isChecked());
  EXPECT_EQ(range.txtBusu->Text(), "1");
  EXPECT_EQ(range.UpDownStP->Max(), 999999);
  EXPECT_EQ(range.UpDownBusu->Max(), 99);
}

TEST_F(PageSettingDialog, RuledLinesOffClearTheBoxesAndAllSixValues) {
  job.pv.gblnTermLine = false;
  job.pv.gintOutSideFlg = 1;
  job.pv.gintOutSideLine = 2;
  job.pv.gintHorizonFlg = 1;
  job.pv.gintHorizonLine = 3;
  job.pv.gintVerticalFlg = 2;
  job.pv.gintVerticalLine = 4;
  frmPageSetting& form = open();
  EXPECT_FALSE(form.ChkRecLine->isChecked());
  EXPECT_FALSE(form.FrmOutSide->isEnabled());
  EXPECT_FALSE(form.FrmInSide->isEnabled());
  // With ruled lines off, every line checkbox is unticked whatever the job holds, and OK writes
  // all six flag and style values as 0.
  for (const QCheckBox* box : {form.ChkOutLine, form.ChkHor, form.ChkVer, form.ChkRec}) EXPECT_FALSE(box->isChecked());
  form.Command1_Click(0);
  EXPECT_FALSE(job.pv.gblnTermLine);
  EXPECT_EQ(std::vector<qint16>({job.pv.gintOutSideFlg, job.pv.gintOutSideLine, job.pv.gintHorizonFlg,
                                 job.pv.gintHorizonLine, job.pv.gintVerticalFlg, job.pv.gintVerticalLine}),
            std::vector<qint16>(6, 0));
}

TEST_F(PageSettingDialog, RuledLinesOnShowAndWriteTheLineSettings) {
  job.pv.gblnTermLine = true;
  job.pv.gintOutSideFlg = 1;
  job.pv.gintOutSideLine = 2;
  job.pv.gintHorizonFlg = 0;
  job.pv.gintVerticalFlg = 2;
  job.pv.gintVerticalLine = 4;
  frmPageSetting& form = open();
  EXPECT_TRUE(form.FrmOutSide->isEnabled());
  EXPECT_TRUE(form.ChkOutLine->isChecked());
  EXPECT_TRUE(form.CboOutLineType->isEnabled());
  // Line style 2 is list item 2. Vertical flag 2 ticks both ChkVer and ChkRec.
  EXPECT_EQ(form.CboOutLineType->currentIndex(), 2);
  EXPECT_FALSE(form.ChkHor->isChecked());
  EXPECT_FALSE(form.CboHorLineType->isEnabled());
  EXPECT_TRUE(form.ChkVer->isChecked());
  EXPECT_TRUE(form.ChkRec->isChecked());
  EXPECT_EQ(form.CboVerLineType->currentIndex(), 4);

  form.ChkHor->setChecked(true);
  form.CboHorLineType->setCurrentIndex(1);
  form.Command1_Click(0);
  EXPECT_TRUE(job.pv.gblnTermLine);
  EXPECT_EQ(std::vector<qint16>({job.pv.gintOutSideFlg, job.pv.gintOutSideLine, job.pv.gintHorizonFlg,
                                 job.pv.gintHorizonLine, job.pv.gintVerticalFlg, job.pv.gintVerticalLine}),
            std::vector<qint16>({1, 2, 1, 1, 2, 4}));
  // The metrics follow the ruled lines written just before.
  PreviewValues expected;
  expected.gsngFontSize = 10;
  expected.gblnTermLine = true;
  expected.gintVerticalFlg = 2;
  clsPreviewCore::setFontMetrics(expected, 10);
  clsPreviewCore::setRuleGap(expected);
  EXPECT_EQ(job.pv.gsngLinePerInch, expected.gsngLinePerInch);
  EXPECT_EQ(job.pv.gcurSepGap, expected.gcurSepGap);
}

TEST_F(PageSettingDialog, ClearingHorizontalRulesKeepsTheRecordTickButIgnoresIt) {
  job.pv.gblnTermLine = true;
  job.pv.gintVerticalFlg = 1;
  frmPageSetting& form = open();
  // Vertical flag 1 leaves ChkRec unticked. Unticking ChkVer disables ChkRec but keeps its tick,
  // and OK then writes 0 for both vertical values.
  EXPECT_FALSE(form.ChkRec->isChecked());
  form.ChkRec->setChecked(true);
  form.ChkVer->setChecked(false);
  EXPECT_FALSE(form.ChkRec->isEnabled());
  EXPECT_TRUE(form.ChkRec->isChecked());
  form.Command1_Click(0);
  EXPECT_EQ(job.pv.gintVerticalFlg, 0);
  EXPECT_EQ(job.pv.gintVerticalLine, 0);
}

TEST_F(PageSettingDialog, WritesThePageTabIntoTheState) {
  frmPageSetting& form = open();
  form.Opt[1]->setChecked(true);
  form.cmbSIZE->setCurrentIndex(2);
  // Font item 0 is the 6-point serif font. OK writes its name and size and recomputes the
  // character metrics for 6 points.
  form.cmbFSIZE->setCurrentIndex(0);
  form.Combo_Zoom->setCurrentIndex(6);
  form.chkDefPrinter->setChecked(true);
  form.Command1_Click(0);
  EXPECT_EQ(job.pv.gintOrientation, 2);
  EXPECT_EQ(job.pv.gintPaparSize, 12);
  EXPECT_EQ(job.pv.gstrFontName, QStringLiteral("ＭＳ 明朝"));
  EXPECT_EQ(job.pv.gsngFontSize, 6.0f);
  PreviewValues six;
  clsPreviewCore::setFontMetrics(six, 6);
  EXPECT_EQ(job.pv.gsngCharPerInch, six.gsngCharPerInch);
  EXPECT_EQ(job.pv.gintWidthUnit, six.gintWidthUnit);
  EXPECT_EQ(job.pv.gintZoom, 60);
  EXPECT_EQ(job.pv.gintPrnFlg, 1);
  // With the default printer ticked, the name written is the current printer, not the one selected
  // in the list.
  EXPECT_EQ(job.pv.gstrPrinterName, mod_Pindle_Sub::currentPrinterName());
}

TEST_F(PageSettingDialog, EachExitLeavesTheServerInItsState) {
  enum class Exit { Preview, Print, Cancel, CloseBox, Escape, RefusedPreview, RefusedPrintThenCloseBox };
  struct Case {
    Exit exit;
    qint32 status;
    bool workDbKept;
    int previews;
    size_t prints;
    bool open;
  };
  // Preview keeps the job busy with its work database. Print, cancel and the close box end it.
  // Escape and a refused preview leave the dialog open. A refused print followed by the close box
  // ends the job without printing.
  for (const Case& c : std::vector<Case>{{Exit::Preview, StatusBusy, true, 1, 0, false},
                                         {Exit::Print, StatusIdle, false, 0, 1, false},
                                         {Exit::Cancel, StatusIdle, false, 0, 0, false},
                                         {Exit::CloseBox, StatusIdle, false, 0, 0, false},
                                         {Exit::Escape, StatusBusy, true, 0, 0, true},
                                         {Exit::RefusedPreview, StatusBusy, true, 0, 0, true},
                                         {Exit::RefusedPrintThenCloseBox, StatusIdle, false, 0, 0, false}}) {
    SCOPED_TRACE(static_cast<int>(c.exit));
    PreparedJob fresh;
    RecordedActions actions;
    frmPageSetting form(fresh.pv);
    actions.attach(form);
    form.Form_Load();
    form.show();
    const qint16 zoom = fresh.pv.gintZoom;
    // The zoom is changed before every exit, so the cancel and close box cases can show that
    // nothing was written.
    form.Combo_Zoom->setCurrentIndex(0);
    actions.fits = c.exit != Exit::RefusedPreview && c.exit != Exit::RefusedPrintThenCloseBox;
    switch (c.exit) {
      case Exit::Preview: case Exit::RefusedPreview: form.Command1_Click(0); break;
      case Exit::Print: form.Command1_Click(2); break;
      case Exit::Cancel: form.Command1_Click(1); break;
      case Exit::CloseBox: form.close(); break;
      case Exit::Escape: QTest::keyClick(form.txtBusu->editor(), Qt::Key_Escape); break;
      case Exit::RefusedPrintThenCloseBox:
        form.Command1_Click(2);
        // A refused print leaves mintCmdIndex at its opening 9 and the dialog open, so the close
        // box that follows ends the job.
        EXPECT_EQ(form.mintCmdIndex, 9);
        EXPECT_TRUE(form.isVisible());
        form.close();
        break;
    }
    EXPECT_EQ(fresh.pv.glngStatus, c.status);
    EXPECT_EQ(fresh.pv.gdbWork != nullptr, c.workDbKept);
    EXPECT_EQ(actions.previews, c.previews);
    EXPECT_EQ(actions.prints.size(), c.prints);
    EXPECT_EQ(form.isVisible(), c.open);
    // Cancel and the close box write nothing.
    if (c.exit == Exit::Cancel || c.exit == Exit::CloseBox) {
      EXPECT_EQ(fresh.pv.gintZoom, zoom);
    }
  }
}

// Enter typed in any control of the dialog that is no button, the page range 1 to 1 typed, presses none of its
// buttons: the dialog stays open and nothing is previewed or printed. On a focused button Enter presses it.
TEST_F(PageSettingDialog, EnterInABoxPressesNoButton) {
  frmPageSetting& form = open();
  form.show();
  // A range of 1 to 1 is valid, so if Enter did press print, a print would be recorded.
  form.txtStP->setValue(1);
  form.txtEnP->setValue(1);
  const QList<QWidget*> boxes = InputBoxes::of(form);
  ASSERT_GE(boxes.size(), 7) << "four margins, the page range and the copies at least";
  for (QWidget* box : boxes) {
    SCOPED_TRACE(InputBoxes::describe(*box).toStdString());
    InputBoxes::pressEnterIn(*box);
    ASSERT_TRUE(form.isVisible());
    EXPECT_EQ(recorded.previews, 0);
    EXPECT_TRUE(recorded.prints.empty());
  }
  InputBoxes::pressEnterIn(*form.ImtxtMargin[0]->editor());
  form.Command1[2]->setFocus();
  // Return on the focused print button prints once and closes the dialog.
  QTest::keyClick(form.Command1[2], Qt::Key_Return);
  EXPECT_EQ(recorded.prints.size(), 1u);
  EXPECT_FALSE(form.isVisible());
}

TEST_F(PageSettingDialog, AWorkDatabaseThatIsNotUsableLeavesOnlyCancel) {
  job.pv.gblnMdbOK = false;
  frmPageSetting& form = open();
  // Without a usable work database, preview and print are disabled and only cancel is left.
  EXPECT_FALSE(form.Command1[0]->isEnabled());
  EXPECT_FALSE(form.Command1[2]->isEnabled());
  EXPECT_TRUE(form.Command1[1]->isEnabled());
}

TEST_F(PageSettingDialog, ALineStyleOutsideTheListIsReportedAndTheServerTurnsIdle) {
  job.pv.gblnTermLine = true;
  job.pv.gintOutSideFlg = 1;
  // Style 7 is outside the five items, so selecting it fails with error 380. The opening stops,
  // one message is shown and the server turns idle.
  job.pv.gintOutSideLine = 7;
  frmPageSetting& form = open();
  EXPECT_EQ(job.pv.glngStatus, StatusIdle);
  ASSERT_EQ(messages.messages().size(), 1);
  EXPECT_TRUE(messages.lastMessage().text.startsWith(QStringLiteral("実行時エラー：380")));
  // The opening stopped at the failing step: the margins were never filled.
  EXPECT_FALSE(form.Opt[0]->isChecked());
}

TEST_F(PageSettingDialog, AZoomOutsideTheListIsReported) {
  // 75 is not a zoom item, so the opening reports error 383 and turns the server idle.
  job.pv.gintZoom = 75;
  open();
  EXPECT_EQ(job.pv.glngStatus, StatusIdle);
  ASSERT_EQ(messages.messages().size(), 1);
  EXPECT_TRUE(messages.lastMessage().text.startsWith(QStringLiteral("実行時エラー：383")));
}

TEST_F(PageSettingDialog, TheMarginBeingEditedIsRedOnTheVisiblePage) {
  frmPageSetting& form = open();
  // Portrait shows the portrait margin picture; ticking Opt[1] swaps to the landscape one and
  // greys the portrait's red line.
  EXPECT_FALSE(form.ImFrmA4T->isHidden());
  EXPECT_TRUE(form.ImFrmA4Y->isHidden());
  form.ImtxtMargin_GotFocus(2);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(form.ImFrmA4T->lineColor(i), i == 2 ? PageSetup::MarginPicture::LineRed : PageSetup::MarginPicture::LineGrey);
  }
  form.Opt[1]->setChecked(true);
  EXPECT_TRUE(form.ImFrmA4T->isHidden());
  EXPECT_FALSE(form.ImFrmA4Y->isHidden());
  EXPECT_EQ(form.ImFrmA4T->lineColor(2), PageSetup::MarginPicture::LineGrey);
  // "LINE" with a margin index marks that line red, and "LINE_LOST" greys it again.
  form.subLine_Set(QStringLiteral("LINE"), 3);
  EXPECT_EQ(form.ImFrmA4Y->lineColor(3), PageSetup::MarginPicture::LineRed);
  form.subLine_Set(QStringLiteral("LINE_LOST"));
  EXPECT_EQ(form.ImFrmA4Y->lineColor(3), PageSetup::MarginPicture::LineGrey);
}

// A record of 50 lines, one column each: with its caption lines more than an A4 page in 10 points holds,
// less than A3 in 6 points.
void writeTallRecord(WorkDbFixture& work) {
  std::vector<PreviewWork::ColumnAttributes> columns;
  QStringList values;
  for (int i = 0; i < 50; ++i) {
    // Fifty columns with the same attributes and one value each, written as a single record.
    columns.push_back({QStringLiteral("項目"), 0, 4, 0, 1, 0, 0, 1});
    values << QStringLiteral("値");
  }
  work.setParameters({}, columns);
  work.addLine(values);
}

TEST(PageSettingWithTheReport, ARecordTooLongForThePageKeepsTheDialogOpen) {
  ScriptedMessageService messages;
  WorkDbFixture work;
  writeTallRecord(work);
  PreviewValues pv;
  // A real PreviewInit with no RecordedActions attached, so the dialog's own fit check runs on the
  // tall record.
  clsPreviewCore::PreviewInit(pv, work.properties());
  ASSERT_TRUE(pv.gblnMdbOK);
  frmPageSetting form(pv);
  int previews = 0;
  form.actions.showPreview = [&previews](PreviewValues&) { ++previews; };
  form.Form_Load();
  form.show();
  // A4 in 10 point cannot hold the record. The message is shown and the dialog stays open with the
  // job still busy.
  form.Command1_Click(0);
  EXPECT_TRUE(messages.lastMessage().text.startsWith(QStringLiteral("１ページに項目が収まりません。")));
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(pv.glngStatus, StatusBusy);
  EXPECT_NE(pv.gdbWork, nullptr);
  // A3 portrait in the smallest font takes the record.
  form.cmbSIZE->setCurrentIndex(0);
  form.cmbFSIZE->setCurrentIndex(5);
  form.Command1_Click(0);
  EXPECT_EQ(messages.messages().size(), 1);
  EXPECT_EQ(previews, 1);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(pv.glngStatus, StatusBusy);
  EXPECT_NE(pv.gdbWork, nullptr);
}

TEST(PageSettingWithTheReport, TheCloseBoxAfterARefusedPreviewTurnsTheServerIdle) {
  ScriptedMessageService messages;
  WorkDbFixture work;
  writeTallRecord(work);
  PreviewValues pv;
  clsPreviewCore::PreviewInit(pv, work.properties());
  frmPageSetting form(pv);
  form.Form_Load();
  form.show();
  // Print is refused for the same record: mintCmdIndex stays 9 and the server stays busy until the
  // close box ends the job.
  form.Command1_Click(2);
  EXPECT_EQ(form.mintCmdIndex, 9);
  EXPECT_EQ(pv.glngStatus, StatusBusy);
  form.close();
  EXPECT_EQ(pv.glngStatus, StatusIdle);
  EXPECT_EQ(pv.gdbWork, nullptr);
}

// Every tab shows whole, in a dialog that keeps its size.
TEST_F(PageSettingDialog, EveryTabShowsWhole) {
  // Ruled lines on with vertical flag 2, so the ruled line tab is pictured with its controls
  // enabled.
  job.pv.gblnTermLine = true;
  job.pv.gintVerticalFlg = 2;
  frmPageSetting& form = open();
  form.ImtxtMargin_GotFocus(0);
  const QSize size = form.size();
  for (int tab = 0; tab < form.TabPage->count(); ++tab) {
    SCOPED_TRACE(tab);
    form.TabPage->setCurrentIndex(tab);
    QApplication::processEvents();
    // Switching tabs must not resize the dialog.
    EXPECT_EQ(form.size(), size);
    expectNothingCutOff(&form);
    keepPicture(&form, QStringLiteral("frmPageSetting-%1.png").arg(tab + 1));
  }
}

}  // namespace
