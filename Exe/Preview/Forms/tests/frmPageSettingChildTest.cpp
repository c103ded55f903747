/*
 * Tests the viewer's page settings dialog, which has two tabs with OK and cancel. Each test opens
 * it on a job that differs from PreparedJob's defaults (a 12-point serif font, A3 landscape, zoom
 * 110, margins 15/20/25/30) so that a change or a restore can be seen. OK writes the settings,
 * then asks pageFits. When that is refused, the dialog stays open and counts mintOkRefused. Cancel
 * after a refused OK puts back the settings and the metrics from the opening, then shows the page
 * view. Cancel with nothing written leaves pv alone.
 */
#include <gtest/gtest.h>

#include "PageSettingTestSupport.h"
#include "Platform/Controls/NumberInput.h"
#include "Preview/Forms/frmPageSettingChild.h"
#include "ReportEngine/PreviewInit.h"
#include "TestSupport/InputBoxes.h"
#include "TestSupport/ScreenPicture.h"
#include "TestSupport/ScriptedMessageService.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <vector>

namespace {

class ViewerPageSetting : public ::testing::Test {
 protected:
  ViewerPageSetting() {
    job.pv.gstrFontName = QStringLiteral("ＭＳ 明朝");
    job.pv.gsngFontSize = 12;
    job.pv.gintPaparSize = 8;
    job.pv.gintOrientation = 2;
    job.pv.gintZoom = 110;
    job.pv.gintTopMargin = 15;
    job.pv.gintLeftMargin = 20;
    job.pv.gintBottomMargin = 25;
    job.pv.gintRightMargin = 30;
    job.pv.gstrPrinterName = QStringLiteral("PDF");
    job.pv.gintPrnFlg = 0;
    // The metrics are set to match the 12-point font before the dialog opens, so the cancel test
    // can compare them with the values from before.
    clsPreviewCore::setFontMetrics(job.pv, 12);
    dialog.show();
    // Attached before Form_Load, so the load's call that turns page navigation off is recorded.
    recorded.attach(dialog);
    dialog.Form_Load();
  }

  // Another font, paper, orientation, zoom, margin and the printer choice, then OK.
  void changeEverythingAndPressOk() {
    // Item 5 is the 6-point sans-serif font and size item 1 is A4 (code 9). Opt[0] is orientation
    // 1 and zoom item 6 is 60. The left margin becomes 40 and the default printer is ticked.
    dialog.cmbFSIZE->setCurrentIndex(5);
    dialog.cmbSIZE->setCurrentIndex(1);
    dialog.Opt[0]->setChecked(true);
    dialog.Combo_Zoom->setCurrentIndex(6);
    typeAndLeave(dialog.ImtxtMargin[1], "40");
    dialog.chkDefPrinter->setChecked(true);
    dialog.Command1_Click(0);
  }

  ScriptedMessageService messages;
  PreparedJob job;
  RecordedActions recorded;
  frmPageSettingChild dialog{job.pv};
};

TEST_F(ViewerPageSetting, HasTheFirstTwoTabsAndOkAndCancel) {
  ASSERT_EQ(dialog.TabPage->count(), 2);
  EXPECT_EQ(dialog.TabPage->tabText(0), QStringLiteral("ページ"));
  EXPECT_EQ(dialog.TabPage->tabText(1), QStringLiteral("余白(mm)"));
  EXPECT_EQ(dialog.Command1.size(), 2u);
  EXPECT_EQ(dialog.Command1[0]->text(), QStringLiteral("OK"));
  EXPECT_EQ(dialog.Command1[1]->text(), QStringLiteral("ｷｬﾝｾﾙ"));
  EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  // The job's orientation 2 ticks Opt[1]. Its 12-point serif font is font item 4.
  EXPECT_TRUE(dialog.Opt[1]->isChecked());
  EXPECT_EQ(dialog.cmbFSIZE->currentIndex(), 4);
  EXPECT_EQ(dialog.ImtxtMargin[3]->Text(), "30");
}

// Enter typed in any control of the dialog that is no button presses neither OK nor ｷｬﾝｾﾙ: the dialog stays open
// and the page view is not laid out again.
TEST_F(ViewerPageSetting, EnterInABoxPressesNoButton) {
  const QList<QWidget*> boxes = InputBoxes::of(dialog);
  ASSERT_GE(boxes.size(), 4) << "the four margins at least";
  for (QWidget* box : boxes) {
    SCOPED_TRACE(InputBoxes::describe(*box).toStdString());
    InputBoxes::pressEnterIn(*box);
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_EQ(recorded.pageViews, 0);
    EXPECT_EQ(recorded.fitChecks, 0);
  }
}

TEST_F(ViewerPageSetting, CancelAfterARefusedOkPutsTheSettingsAndMetricsBack) {
  PreviewValues before;
  before.gsngCharPerInch = job.pv.gsngCharPerInch;
  before.gsngLinePerInch = job.pv.gsngLinePerInch;
  before.gintWidthUnit = job.pv.gintWidthUnit;
  before.gcurSepGap = job.pv.gcurSepGap;
  recorded.fits = false;
  changeEverythingAndPressOk();
  // A refused OK has already written the new font, margin and printer flag into pv, yet the page
  // view is not shown.
  EXPECT_EQ(dialog.mintOkRefused, 1);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(recorded.pageViews, 0);
  EXPECT_EQ(job.pv.gsngFontSize, 6.0f);
  EXPECT_EQ(job.pv.gintLeftMargin, 40);
  EXPECT_EQ(job.pv.gintPrnFlg, 1);

  // Cancel must restore every field, including the metrics derived from the font, and then show
  // the page view once.
  dialog.Command1_Click(1);
  EXPECT_EQ(job.pv.gstrFontName, QStringLiteral("ＭＳ 明朝"));
  EXPECT_EQ(job.pv.gsngFontSize, 12.0f);
  EXPECT_EQ(job.pv.gintPaparSize, 8);
  EXPECT_EQ(job.pv.gintOrientation, 2);
  EXPECT_EQ(job.pv.gintZoom, 110);
  EXPECT_EQ(std::vector<qint16>({job.pv.gintTopMargin, job.pv.gintLeftMargin, job.pv.gintBottomMargin,
                                 job.pv.gintRightMargin}),
            std::vector<qint16>({15, 20, 25, 30}));
  EXPECT_EQ(job.pv.gstrPrinterName, QStringLiteral("PDF"));
  EXPECT_EQ(job.pv.gintPrnFlg, 0);
  EXPECT_EQ(job.pv.gsngCharPerInch, before.gsngCharPerInch);
  EXPECT_EQ(job.pv.gsngLinePerInch, before.gsngLinePerInch);
  EXPECT_EQ(job.pv.gintWidthUnit, before.gintWidthUnit);
  EXPECT_EQ(job.pv.gcurSepGap, before.gcurSepGap);
  EXPECT_EQ(recorded.pageViews, 1);
  EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ViewerPageSetting, CancelAtOnceRestoresNothing) {
  // Whatever changed the state meanwhile stays: the dialog changed nothing, so it puts nothing back.
  job.pv.gintZoom = 60;
  dialog.Command1_Click(1);
  EXPECT_EQ(job.pv.gintZoom, 60);
  EXPECT_EQ(recorded.pageViews, 1);
  EXPECT_EQ(recorded.fitChecks, 0);
  EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ViewerPageSetting, ASecondOkThatFitsKeepsTheNewSettings) {
  recorded.fits = false;
  changeEverythingAndPressOk();
  recorded.fits = true;
  // A typed 11 is stored as 10, as the main dialog's margin test shows. So the top margin still
  // reads 10 after the second OK.
  typeAndLeave(dialog.ImtxtMargin[0], "11");
  dialog.Command1_Click(0);
  EXPECT_EQ(dialog.mintOkRefused, 0);
  EXPECT_EQ(job.pv.gsngFontSize, 6.0f);
  EXPECT_EQ(job.pv.gstrFontName, QStringLiteral("ＭＳ ゴシック"));
  EXPECT_EQ(job.pv.gintPaparSize, 9);
  EXPECT_EQ(job.pv.gintOrientation, 1);
  EXPECT_EQ(job.pv.gintZoom, 60);
  EXPECT_EQ(job.pv.gintTopMargin, 10);
  EXPECT_EQ(job.pv.gintLeftMargin, 40);
  // Two OKs ask pageFits twice. The page view is shown only once, after the OK that fits.
  EXPECT_EQ(recorded.fitChecks, 2);
  EXPECT_EQ(recorded.pageViews, 1);
  EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ViewerPageSetting, PageNavigationIsOffWhileTheDialogIsOpen) {
  EXPECT_EQ(recorded.navigation, std::vector<bool>({false}));
  recorded.fits = false;
  dialog.Command1_Click(0);
  EXPECT_EQ(recorded.navigation, std::vector<bool>({false}));
  // Escape neither closes the dialog nor turns navigation back on; only cancel turns it on.
  QTest::keyClick(dialog.ImtxtMargin[0]->editor(), Qt::Key_Escape);
  EXPECT_TRUE(dialog.isVisible());
  dialog.Command1_Click(1);
  EXPECT_EQ(recorded.navigation, std::vector<bool>({false, true}));
  EXPECT_EQ(job.pv.glngStatus, StatusBusy);
  // Even after cancel, the server stays busy and keeps the work database; the viewer's dialog does
  // not end the job.
  EXPECT_NE(job.pv.gdbWork, nullptr);
}

// Every tab shows whole.
TEST_F(ViewerPageSetting, EveryTabShowsWhole) {
  for (int tab = 0; tab < dialog.TabPage->count(); ++tab) {
    SCOPED_TRACE(tab);
    dialog.TabPage->setCurrentIndex(tab);
    // Focusing a margin marks it on the margin picture, so the saved picture shows that state too.
    dialog.ImtxtMargin_GotFocus(1);
    QApplication::processEvents();
    expectNothingCutOff(&dialog);
    keepPicture(&dialog, QStringLiteral("frmPageSettingChild-%1.png").arg(tab + 1));
  }
}

}  // namespace
