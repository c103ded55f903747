/*
 * Drives the preview frame window through its controls and handlers over a report that the fixture
 * builds, and checks the widgets together with the server state in pv: current and output page,
 * zoom, status and the work database. The helpers read the four page buttons in screen order, type
 * a page number and send Return to the box, and turn the checked zoom menu items into percents. A
 * test that closes windows calls settle before asking PreviewWindows what is open, because closed
 * windows are deleted only then. The paper size test calls set_papar directly on a bare
 * PreviewValues and opens no window.
 */
#include "PreviewFormsFixture.h"

#include "Platform/Controls/Frame3D.h"
#include "Platform/Controls/NumberInput.h"
#include "Preview/Forms/MDIFrm_Main.h"
#include "Preview/Forms/PreviewPaper.h"
#include "Preview/Forms/frmPrintOption.h"
#include "Preview/Forms/frmViewZoom.h"
#include "Preview/PreviewWindows.h"
#include "TestSupport/EnvGuard.h"
#include "TestSupport/TempDir.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

// Indexes into cmdPgCng by what each button does. They are not in screen order, so pageButtons
// reorders them.
enum { Next = 0, Last = 1, Previous = 2, First = 3 };

// Enabled states of "≪", "<", ">", "≫".
std::array<bool, 4> pageButtons(const MDIFrm_Main& frame) {
  // The result is in screen order First, Previous, Next, Last. For example, {false, false, true,
  // true} means only the forward buttons are enabled, as on page 1 of a report with several pages.
  return {frame.cmdPgCng[First]->isEnabled(), frame.cmdPgCng[Previous]->isEnabled(),
          frame.cmdPgCng[Next]->isEnabled(), frame.cmdPgCng[Last]->isEnabled()};
}

// The page number box is a NumberInput; its editor is read as a QLineEdit to set and read its
// text.
QLineEdit* pageBox(const MDIFrm_Main& frame) { return static_cast<QLineEdit*>(frame.ImPage->editor()); }

void typeAndEnter(const MDIFrm_Main& frame, const QString& text) {
  pageBox(frame)->setText(text);
  // Return is sent as a key event with the text "\r", so the box's own Enter handling moves the
  // page. Setting the text alone changes nothing in pv.
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QApplication::sendEvent(pageBox(frame), &enter);
}

std::vector<int> checkedZooms(const frmViewZoom& view) {
  std::vector<int> checked;
  // Reads only items 1 to 7. ZoomPercent maps each item to its percent; items 1 and 7 give 60 and
  // 120 in the zoom tests below.
  for (int i = 1; i <= 7; ++i) {
    if (view.sm_Zoom[i]->isChecked()) checked.push_back(frmViewZoom::ZoomPercent[i]);
  }
  return checked;
}

}  // namespace

using PreviewWindowTest = PreviewFormsFixture;

TEST_F(PreviewWindowTest, OnePageReportOpensOnPage1WithEveryPageButtonDisabled) {
  // Three detail lines fit on one page, so every page button is disabled. The server stays busy
  // while the preview is open.
  makeReport(3);
  MDIFrm_Main& frame = openPreview();
  EXPECT_EQ(frame.windowTitle(), QStringLiteral("印刷プレビュー"));
  EXPECT_TRUE(frame.windowFlags() & Qt::WindowStaysOnTopHint);
  ASSERT_EQ(pv.glngPageCnt, 1);
  EXPECT_EQ(pv.glngCurPage, 1);
  EXPECT_EQ(frame.lblPageDsp->text(), QStringLiteral("/ 1ページ"));
  EXPECT_EQ(pageBox(frame)->text(), QStringLiteral("1"));
  EXPECT_EQ(pageButtons(frame), (std::array<bool, 4>{false, false, false, false}));
  EXPECT_EQ(checkedZooms(*frame.viewZoom()), std::vector<int>{100});
  EXPECT_EQ(pv.glngStatus, StatusBusy);
  EXPECT_TRUE(PreviewWindows::anyOpen());
}

TEST_F(PreviewWindowTest, PageButtonsMoveThroughTheReportAndFollowThePage) {
  // Two hundred details give at least three pages, so the middle page reached by Previous from the
  // last page has all four buttons enabled.
  makeReport(200);
  MDIFrm_Main& frame = openPreview();
  const qint32 pages = pv.glngPageCnt;
  ASSERT_GE(pages, 3);
  EXPECT_EQ(pageButtons(frame), (std::array<bool, 4>{false, false, true, true}));

  // Last moves the output page as well as the current page, and the box follows it.
  frame.cmdPgCng_Click(Last);
  EXPECT_EQ(pv.glngCurPage, pages);
  EXPECT_EQ(pv.glngOutPage, pages);
  EXPECT_EQ(pageBox(frame)->text(), QString::number(pages));
  EXPECT_EQ(pageButtons(frame), (std::array<bool, 4>{true, true, false, false}));

  frame.cmdPgCng_Click(Previous);
  EXPECT_EQ(pv.glngCurPage, pages - 1);
  EXPECT_EQ(pageButtons(frame), (std::array<bool, 4>{true, true, true, true}));

  // First then Next must land on page 2, so both handlers work from the page that the previous one
  // left.
  frame.cmdPgCng_Click(First);
  frame.cmdPgCng_Click(Next);
  EXPECT_EQ(pv.glngCurPage, 2);
  EXPECT_EQ(pv.glngOutPage, 2);
}

TEST_F(PreviewWindowTest, EnterInThePageBoxShowsOnlyAPageOfTheReport) {
  makeReport(200);
  MDIFrm_Main& frame = openPreview();
  const qint32 pages = pv.glngPageCnt;
  ASSERT_GE(pages, 3);
  frame.cmdPgCng_Click(Next);

  struct Case {
    QString typed;
    qint32 page;
    QString box;
  };
  // The cases run in order on one window, each starting where the last one left off. Typing 0 or
  // one past the last page leaves page 2 and keeps the typed text in the box. Typing -1 also
  // leaves page 2, but the box is put back to "2". A valid number moves the page.
  const Case cases[] = {
      {QStringLiteral("0"), 2, QStringLiteral("0")},
      {QString::number(pages + 1), 2, QString::number(pages + 1)},
      {QStringLiteral("-1"), 2, QStringLiteral("2")},
      {QString::number(pages), pages, QString::number(pages)},
      {QStringLiteral("1"), 1, QStringLiteral("1")},
  };
  for (const Case& c : cases) {
    typeAndEnter(frame, c.typed);
    EXPECT_EQ(pv.glngCurPage, c.page) << c.typed.toStdString();
    EXPECT_EQ(pageBox(frame)->text(), c.box) << c.typed.toStdString();
  }
}

TEST_F(PreviewWindowTest, ZoomLaysTheReportOutAgainOnTheSamePage) {
  makeReport(200);
  // Landscape in 12 point gives at least five pages, so page 5 can be shown before zooming.
  PreviewProperties landscape = work.properties();
  landscape.ORIENTATION = 2;
  landscape.FontSize = 12;
  MDIFrm_Main& frame = openPreview(landscape);
  ASSERT_GE(pv.glngPageCnt, 5);
  typeAndEnter(frame, QStringLiteral("5"));
  // Cleared to 0, so the later check that it is above 0 proves the zoom laid the report out again.
  pv.gintPage1Rows = 0;

  // Item 7 is 120 percent. The page shown must stay 5, not return to 1.
  frame.viewZoom()->sm_Zoom_Click(7);

  EXPECT_EQ(pv.gintZoom, 120);
  EXPECT_GT(pv.gintPage1Rows, 0);
  EXPECT_EQ(pv.glngCurPage, 5);
  EXPECT_EQ(pv.glngOutPage, 5);
  EXPECT_EQ(pageBox(frame)->text(), QStringLiteral("5"));
  EXPECT_EQ(checkedZooms(*frame.viewZoom()), std::vector<int>{120});
  EXPECT_EQ(frame.viewZoom()->paperTwips(), QSize(19696, 13778));
  // The picture is the paper's twips divided by 15 in each direction, with integer division: 19696
  // / 15 = 1313 and 13778 / 15 = 918.
  EXPECT_EQ(frame.viewZoom()->PicturePapar->image().size(), QSize(19696 / 15, 13778 / 15));
}

TEST_F(PreviewWindowTest, PaperOfA4PortraitAt80Percent) {
  makeReport(3);
  PreviewProperties properties = work.properties();
  // A Zoom property of 0 must open at 80 percent.
  properties.Zoom = 0;
  MDIFrm_Main& frame = openPreview(properties);
  EXPECT_EQ(pv.gintZoom, 80);
  EXPECT_EQ(frame.viewZoom()->paperTwips(), QSize(9185, 13131));
  EXPECT_EQ(checkedZooms(*frame.viewZoom()), std::vector<int>{80});
}

TEST(PaperSizeTest, PaperCodesAndOrientations) {
  struct Case {
    qint16 paper;
    qint16 orientation;
    QSize twips;
  };
  // Each paper code from the dialog's list appears in orientations 1 and 2. Orientation 0 for code
  // 12 expects its portrait size. Code 5, which is not in the list, expects the size of code 12 in
  // portrait even in orientation 2.
  const Case cases[] = {
      {9, 1, {11482, 16414}},  {9, 2, {16414, 11482}},  {8, 1, {16414, 23389}},  {8, 2, {23389, 16414}},
      {13, 1, {9894, 14146}},  {13, 2, {14146, 9894}},  {12, 1, {14146, 20213}}, {12, 2, {19646, 14146}},
      {12, 0, {14146, 20213}}, {5, 2, {14146, 20213}},
  };
  // One PreviewValues is reused; each case sets only paper and orientation before set_papar.
  PreviewValues pv;
  for (const Case& c : cases) {
    pv.gintPaparSize = c.paper;
    pv.gintOrientation = c.orientation;
    mod_Func_Sub::set_papar(pv);
    EXPECT_EQ(QSize(pv.glngPicWidth, pv.glngPicHeight), c.twips) << c.paper << " " << c.orientation;
  }
}

TEST_F(PreviewWindowTest, FailedWorkDatabaseLeavesOnlyCloseAndClosingTurnsTheServerIdle) {
  PreviewProperties properties = work.properties();
  // Appending to the path makes the database missing, so PreviewInit leaves gblnMdbOK false but
  // the window still opens.
  properties.MdbFile += QStringLiteral(".missing");
  MDIFrm_Main& frame = openPreview(properties);
  ASSERT_FALSE(pv.gblnMdbOK);
  frmViewZoom& view = *frame.viewZoom();
  EXPECT_EQ(view.height(), 0);
  EXPECT_FALSE(view.m_Print->isEnabled());
  EXPECT_FALSE(view.m_PageSet->isEnabled());
  EXPECT_FALSE(view.m_Zoom->menuAction()->isEnabled());
  EXPECT_TRUE(view.m_Close->isEnabled());
  EXPECT_EQ(pageButtons(frame), (std::array<bool, 4>{false, false, false, false}));
  EXPECT_FALSE(frame.ImPage->isEnabled());
  EXPECT_TRUE(frame.lblPageDsp->isHidden());
  // With no usable page view, the frame's menu bar still shows exactly the view's menus, and only
  // Close among them is enabled.
  EXPECT_EQ(frame.menuBar()->actions(), view.menuActions());

  view.m_Close_Click();
  // Closing only schedules deletion; settle must run before current() and anyOpen() see the window
  // gone.
  settle();
  EXPECT_EQ(pv.glngStatus, StatusIdle);
  EXPECT_EQ(MDIFrm_Main::current(), nullptr);
  EXPECT_FALSE(PreviewWindows::anyOpen());
}

TEST_F(PreviewWindowTest, CloseBoxTurnsTheServerIdleAndReleasesTheWorkDatabase) {
  makeReport(3);
  MDIFrm_Main& frame = openPreview();
  ASSERT_TRUE(pv.gdbWork);
  frame.close();
  settle();
  EXPECT_EQ(pv.glngStatus, StatusIdle);
  // The close box, like Close, must release the work database as well as turn the server idle.
  EXPECT_FALSE(pv.gdbWork);
  EXPECT_FALSE(PreviewWindows::anyOpen());
}

TEST_F(PreviewWindowTest, PageSettingsCloseThePageViewUntilTheDialogShowsItAgainOnPage1) {
  makeReport(200);
  MDIFrm_Main& frame = openPreview();
  frame.cmdPgCng_Click(Last);
  // Opening page settings destroys the page view, so viewZoom() is null. The frame's page controls
  // and all four of its menus are disabled until showPageView.
  frame.viewZoom()->m_PageSet_Click();
  EXPECT_EQ(frame.viewZoom(), nullptr);
  EXPECT_FALSE(frame.ImFrameCtrl->isEnabled());
  const QList<QAction*> frameMenus = frame.menuBar()->actions();
  ASSERT_EQ(frameMenus.size(), 4);
  for (const QAction* menu : frameMenus) EXPECT_FALSE(menu->isEnabled()) << menu->text().toStdString();

  // The view comes back on page 1, not on the last page shown before the dialog.
  PreviewWindows::showPageView(pv);
  ASSERT_NE(frame.viewZoom(), nullptr);
  EXPECT_TRUE(frame.ImFrameCtrl->isEnabled());
  EXPECT_EQ(pv.glngCurPage, 1);
  EXPECT_EQ(frame.menuBar()->actions(), frame.viewZoom()->menuActions());
  EXPECT_EQ(pv.glngStatus, StatusBusy);
}

TEST_F(PreviewWindowTest, PicturesAt60And120PercentOnAPageWithSubtotals) {
  makeReport(30);
  MDIFrm_Main& frame = openPreview();
  frame.showNormal();
  // A fixed window size keeps the saved pictures comparable between runs.
  frame.resize(1000, 760);
  frame.viewZoom()->sm_Zoom_Click(1);
  EXPECT_EQ(checkedZooms(*frame.viewZoom()), std::vector<int>{60});
  keepPicture(&frame, QStringLiteral("preview-60.png"));
  frame.viewZoom()->sm_Zoom_Click(7);
  keepPicture(&frame, QStringLiteral("preview-120.png"));
  keepPicture(frame.viewZoom()->PicturePapar, QStringLiteral("preview-120-paper.png"));
}

// What a new job does first: every window closes as its user would close it, and the work database and the
// server state are free for the job.
TEST_F(PreviewWindowTest, ClosingAllWindowsLeavesNoneOpenAndTheServerIdle) {
  makeReport(3);
  MDIFrm_Main& frame = openPreview();
  // The page settings dialog is opened first, so closeAll must close more than the preview frame.
  frame.viewZoom()->m_PageSet_Click();
  settle();
  ASSERT_TRUE(PreviewWindows::anyOpen());
  PreviewWindows::closeAll();
  settle();
  EXPECT_FALSE(PreviewWindows::anyOpen());
  EXPECT_EQ(MDIFrm_Main::current(), nullptr);
  // closeAll must also release the work database and leave the server idle, as the close box does.
  EXPECT_FALSE(pv.gdbWork);
  EXPECT_EQ(pv.glngStatus, StatusIdle);
}

// A later job may replace the preview window that only shows its report, never a window the user works in: the
// page settings of a job, the print dialog, the preview's page settings, a box, or a print under way.
TEST_F(PreviewWindowTest, OnlyThePreviewWindowThatShowsItsReportIsNotInUse) {
  makeReport(200);
  MDIFrm_Main& frame = openPreview();
  EXPECT_FALSE(PreviewWindows::inUse());

  frame.viewZoom()->m_PageSet_Click();
  settle();
  EXPECT_TRUE(PreviewWindows::inUse()) << "the preview's page settings";
  PreviewWindows::showPageView(pv);
  // Closes the windows left by the page settings round, so inUse is checked with only the frame
  // open.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window != &frame) window->close();
  }
  settle();
  EXPECT_FALSE(PreviewWindows::inUse());

  bool inBox = false;
  QMessageBox box(QMessageBox::Information, QStringLiteral("プレビュー"), QStringLiteral("box"), QMessageBox::Ok);
  // The single-shot timer fires inside exec's event loop, so inUse is sampled while the box is
  // modal, and done(0) ends it.
  QTimer::singleShot(0, &box, [&] {
    inBox = PreviewWindows::inUse();
    box.done(0);
  });
  box.exec();
  EXPECT_TRUE(inBox) << "a box";
  EXPECT_FALSE(PreviewWindows::inUse());

  // The print dialog, and the print it starts, which lets the server answer between its pages.
  TempDir pdfFolder;
  // The print goes to a temporary folder through ROMO_PDF_DIR, and EnvGuard restores the variable
  // after the test.
  const EnvGuard pdfDir("ROMO_PDF_DIR", pdfFolder.path().toLocal8Bit());
  frame.viewZoom()->m_Print_Click();
  auto* dialog = frame.findChild<frmPrintOption*>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(PreviewWindows::inUse()) << "the print dialog";
  std::vector<bool> whilePrinting;
  // Called once per printed page. The expected vector holds one true per page, so inUse must hold
  // for the whole print. The hook is cleared before settle.
  pv.PagePrinted = [&](qint32, qint32) { whilePrinting.push_back(PreviewWindows::inUse()); };
  dialog->Command1[0]->click();
  pv.PagePrinted = nullptr;
  settle();
  EXPECT_EQ(whilePrinting, std::vector<bool>(static_cast<std::size_t>(pv.glngPageCnt), true)) << "a print";
  EXPECT_FALSE(PreviewWindows::inUse());

  // Page settings opened for a job count as in use. closeAll then leaves no windows for the next
  // test.
  PreviewWindows::showPageSetting(pv, PreviewWindows::Keyboard::Take);
  EXPECT_TRUE(PreviewWindows::inUse()) << "the page settings of a job";
  PreviewWindows::closeAll();
  settle();
}
