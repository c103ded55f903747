#include "PreviewFormsFixture.h"

#include "Platform/Controls/NumberInput.h"
#include "Preview/Forms/MDIFrm_Main.h"
#include "Platform/Controls/UpDown.h"
#include "Preview/Forms/frmPrintOption.h"
#include "Preview/Forms/frmViewZoom.h"
#include "Platform/Print/Printers.h"
#include "ReportEngine/Printing.h"
#include "ReportEngine/mod_Pindle_Sub.h"
#include "TestSupport/EnvGuard.h"
#include "TestSupport/InputBoxes.h"
#include "TestSupport/TempDir.h"

#include <QApplication>
#include <QDir>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QPointer>
#include <QTest>

#include <optional>

namespace {

struct PrintCall {
  qint32 first;
  qint32 last;
  qint16 copies;
  friend bool operator==(const PrintCall&, const PrintCall&) = default;
};

// The box is entered first: only a field that had the focus is left.
void type(Controls::NumberInput* box, const QString& text) {
  QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
  QApplication::sendEvent(box->editor(), &in);
  static_cast<QLineEdit*>(box->editor())->setText(text);
}

void leave(Controls::NumberInput* box) {
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(box->editor(), &out);
}

// A report of 20 pages shown on page 7, its print dialog open, and the pages it was asked to print.
class PrintDialogTest : public PreviewFormsFixture {
 protected:
  void SetUp() override {
    makeReport(3);
    MDIFrm_Main& frame = openPreview();
    view = frame.viewZoom();
    pv.glngPageCnt = 20;
    pv.glngCurPage = 7;
    view->m_Print_Click();
    dialog = frame.findChild<frmPrintOption*>();
    ASSERT_NE(dialog, nullptr);
    dialog->printRoutine = [this](PreviewValues& values, qint32& first, qint32& last, qint16 copies) {
      calls.push_back({first, last, copies});
      values.glngStatus = StatusIdle;
    };
  }

  frmViewZoom* view = nullptr;
  frmPrintOption* dialog = nullptr;
  std::vector<PrintCall> calls;
};

TEST_F(PrintDialogTest, OpensOverADisabledPageViewWithAllPagesAndOneCopy) {
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("印刷設定"));
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_FALSE(view->isEnabled());
  EXPECT_FALSE(view->m_Print->isEnabled());
  EXPECT_TRUE(dialog->OptPrt[0]->isChecked());
  EXPECT_EQ(dialog->txtStP->Text(), QStringLiteral("0"));
  EXPECT_EQ(dialog->txtBusu->Text(), QStringLiteral("1"));
  EXPECT_EQ(dialog->UpDownStP->Max(), 20);
  EXPECT_EQ(dialog->UpDownEnP->Max(), 20);
  keepPicture(dialog, QStringLiteral("print-dialog.png"));
}

TEST_F(PrintDialogTest, EscapeKeepsTheDialogOverTheDisabledPageView) {
  QWidget* copies = dialog->txtBusu->editor();
  QApplication::setActiveWindow(dialog);
  copies->setFocus();
  type(dialog->txtBusu, QStringLiteral("3"));
  QTest::keyClick(copies, Qt::Key_Escape);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_FALSE(view->isEnabled()) << "only the dialog's buttons give the page view back";
  EXPECT_EQ(dialog->txtBusu->Text(), QStringLiteral("3"));
  EXPECT_TRUE(calls.empty());
}

// Enter typed in any control of the dialog that is no button, the page range 1 to 1 typed, prints nothing on the
// PDF printer and keeps the dialog open; Enter on the focused "印　刷" prints.
TEST_F(PrintDialogTest, EnterInABoxPrintsNothing) {
  TempDir pdfFolder;
  const EnvGuard pdfDir("ROMO_PDF_DIR", pdfFolder.path().toLocal8Bit());
  const auto jobs = [&] { return QDir(pdfFolder.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files).size(); };
  dialog->printRoutine = mod_PageSetFncSub::Print_Proc;
  pv.gintPrnFlg = 0;
  pv.gstrPrinterName = Print::pdfPrinterName();
  const QPointer<frmPrintOption> open(dialog);
  dialog->txtStP->setValue(1);
  dialog->txtEnP->setValue(1);
  ASSERT_TRUE(dialog->OptPrt[2]->isChecked());
  const QList<QWidget*> boxes = InputBoxes::of(*dialog);
  ASSERT_GE(boxes.size(), 4) << "the options and the number boxes";
  for (QWidget* box : boxes) {
    SCOPED_TRACE(InputBoxes::describe(*box).toStdString());
    InputBoxes::pressEnterIn(*box);
    ASSERT_TRUE(open != nullptr && open->isVisible());
    EXPECT_EQ(jobs(), 0);
  }
  dialog->OptPrt[2]->setChecked(true);
  dialog->Command1[0]->setFocus();
  QTest::keyClick(dialog->Command1[0], Qt::Key_Return);
  EXPECT_TRUE(open == nullptr || !open->isVisible());
  EXPECT_EQ(jobs(), 1);
}

TEST_F(PrintDialogTest, AllPagesPrintsTheReportAndLeavesTheServerIdleWithThePreviewOpen) {
  dialog->Command1_Click(0);
  EXPECT_EQ(calls, (std::vector<PrintCall>{{1, 20, 1}}));
  EXPECT_EQ(pv.glngStatus, StatusIdle);
  EXPECT_TRUE(MDIFrm_Main::current() != nullptr && MDIFrm_Main::current()->isVisible());
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_TRUE(view->isEnabled());
  EXPECT_TRUE(view->m_Print->isEnabled());
}

TEST_F(PrintDialogTest, CurrentPageOnlyPrintsThePageShownTheCopiesTyped) {
  dialog->OptPrt[1]->setChecked(true);
  type(dialog->txtBusu, QStringLiteral("3"));
  dialog->Command1_Click(0);
  EXPECT_EQ(calls, (std::vector<PrintCall>{{7, 7, 3}}));
}

TEST_F(PrintDialogTest, PageRangesOfATwentyPageReport) {
  struct Case {
    QString first;
    QString last;
    std::optional<PrintCall> printed;
  };
  const Case cases[] = {
      {QStringLiteral("0"), QStringLiteral("5"), PrintCall{1, 5, 1}},
      {QStringLiteral("3"), QStringLiteral("0"), PrintCall{3, 20, 1}},
      {QStringLiteral("5"), QStringLiteral("3"), PrintCall{3, 3, 1}},
      {QStringLiteral("4"), QStringLiteral("4"), PrintCall{4, 4, 1}},
      {QStringLiteral("0"), QStringLiteral("0"), std::nullopt},
  };
  for (const Case& c : cases) {
    calls.clear();
    dialog->OptPrt[0]->setChecked(true);
    dialog->txtStP->setValue(c.first);
    dialog->txtEnP->setValue(c.last);
    EXPECT_TRUE(dialog->OptPrt[2]->isChecked());
    dialog->Command1_Click(0);
    const std::vector<PrintCall> expected = c.printed ? std::vector<PrintCall>{*c.printed} : std::vector<PrintCall>{};
    EXPECT_EQ(calls, expected) << c.first.toStdString() << " " << c.last.toStdString();
  }
}

TEST_F(PrintDialogTest, CopiesAreHeldToOneTo99) {
  type(dialog->txtBusu, QStringLiteral("0"));
  dialog->Command1_Click(0);
  EXPECT_EQ(dialog->txtBusu->Text(), QStringLiteral("1"));
  type(dialog->txtBusu, QStringLiteral("99"));
  dialog->UpDownBusu->stepUp();
  EXPECT_EQ(dialog->txtBusu->Text(), QStringLiteral("99"));
  dialog->Command1_Click(0);
  type(dialog->txtBusu, QStringLiteral("0"));
  leave(dialog->txtBusu);
  EXPECT_EQ(dialog->txtBusu->Text(), QStringLiteral("1"));
  EXPECT_EQ(calls, (std::vector<PrintCall>{{1, 20, 1}, {1, 20, 99}}));
}

TEST_F(PrintDialogTest, PageBoxesAreHeldToThePagesOfTheReport) {
  type(dialog->txtStP, QStringLiteral("25"));
  leave(dialog->txtStP);
  EXPECT_EQ(dialog->txtStP->Text(), QStringLiteral("20"));
  dialog->UpDownEnP->stepDown();
  EXPECT_EQ(dialog->txtEnP->Text(), QStringLiteral("0"));
  dialog->UpDownEnP->stepUp();
  EXPECT_EQ(dialog->txtEnP->Text(), QStringLiteral("1"));
}

TEST_F(PrintDialogTest, DefaultPrinterIsTakenAnewWhenPrinting) {
  pv.gintPrnFlg = 1;
  pv.gstrPrinterName = QStringLiteral("経理部のプリンタ");
  dialog->Command1_Click(0);
  EXPECT_EQ(pv.gstrPrinterName, mod_Pindle_Sub::currentPrinterName());
}

TEST_F(PrintDialogTest, NamedPrinterStaysWithoutTheDefaultPrinterFlag) {
  pv.gintPrnFlg = 0;
  pv.gstrPrinterName = QStringLiteral("経理部のプリンタ");
  dialog->Command1_Click(0);
  EXPECT_EQ(pv.gstrPrinterName, QStringLiteral("経理部のプリンタ"));
}

TEST_F(PrintDialogTest, CancelPrintsNothingAndEnablesThePageView) {
  dialog->Command1_Click(9);
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_TRUE(view->isEnabled());
  EXPECT_EQ(pv.glngStatus, StatusBusy);
}

}  // namespace
