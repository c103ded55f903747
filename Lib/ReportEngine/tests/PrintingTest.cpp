/*
 * Tests for putting report pages on paper: range clamping, printPages on a recording printer with
 * copies and a progress callback, paper layout, and failure on an unknown paper code. They also
 * cover the PDF printer's output, checked with pdftotext and pdftocairo, a write that exceeds a
 * file size limit, and PreviewPrint's final status. PrintPagesTest builds a five-page report with
 * one value per page, "p1" to "p5", so each sheet can be identified by its value. Tests that use
 * the PDF printer point ROMO_PDF_DIR at a temporary folder and inspect the files left there.
 */
#include "PageFixture.h"

#include "ReportEngine/Printing.h"
#include "Platform/Print/Printers.h"
#include "Platform/Vb/VbError.h"
#include "TestSupport/EnvGuard.h"
#include "TestSupport/FileSizeLimit.h"
#include "TestSupport/InstalledTool.h"
#include "TestSupport/TempDir.h"

#include <QDir>
#include <QPageSize>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// A page count and a requested range, with the range clampPrintRange is expected to leave in
// place.
struct RangeCase {
  qint32 pageCount;
  qint32 first;
  qint32 last;
  qint32 clampedFirst;
  qint32 clampedLast;
};

class PrintRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(PrintRangeTest, RangeStaysWithinThePageCount) {
  const RangeCase& c = GetParam();
  qint32 first = c.first;
  qint32 last = c.last;
  // Clamps in place through the references.
  mod_PageSetFncSub::clampPrintRange(c.pageCount, first, last);
  EXPECT_EQ(first, c.clampedFirst);
  EXPECT_EQ(last, c.clampedLast);
}

// {3,5,9} caps both ends at 3, {10,2,99} caps only the last, {10,4,2} stays reversed (clamping
// does not reorder), and {5,2,3} is left alone.
INSTANTIATE_TEST_SUITE_P(Cases, PrintRangeTest,
                         ::testing::Values(RangeCase{3, 5, 9, 3, 3}, RangeCase{10, 2, 99, 2, 10},
                                           RangeCase{10, 4, 2, 4, 2}, RangeCase{5, 2, 3, 2, 3}));

// A one-column report of five lines, one per page; openWork comes after addLines so the break list
// is read from the filled database.
class PrintPagesTest : public PageFixture {
 protected:
  void SetUp() override {
    setColumns({column(QStringLiteral("品名"), -1)});
    addLines({{"p1"}, {"p2"}, {"p3"}, {"p4"}, {"p5"}});
    for (qint32 page = 1; page <= 5; ++page)
      pv.gtypPagePoint[page] = {Vb::Currency::fromDouble(page), Vb::Currency::fromDouble(page)};
    pv.glngPageCnt = 5;
    pv.gintPaparSize = 9;
    pv.gintOrientation = 1;
    openWork();
  }
  // The report line printed on each sheet ("" for a sheet without one).
  QStringList sheets(const RecordingPrinter& printer) const {
    QStringList out;
    for (int sheet = 1; sheet <= printer.engine().sheets(); ++sheet) {
      QString line;
      for (const DrawOp& op : printer.engine().ops())
        if (op.sheet == sheet && op.kind == DrawOp::Text && op.text.startsWith(u'p')) line += op.text;
      out << line;
    }
    return out;
  }
};

struct CopiesCase {
  qint32 first;
  qint32 last;
  qint16 copies;
  QStringList sheets;
  // What the print tells after each page: how many of the pages it puts on paper are done, of how many.
  QStringList progress;
};

class PrintCopiesTest : public PrintPagesTest, public ::testing::WithParamInterface<CopiesCase> {};

// Copies are collated: the whole range repeats once per copy, and the progress total is pages
// times copies.
TEST_P(PrintCopiesTest, EveryPageOfEveryCopyHasASheetOfItsOwn) {
  const CopiesCase& c = GetParam();
  RecordingPrinter printer;
  QStringList progress;
  pv.PagePrinted = [&progress](qint32 printed, qint32 toPrint) {
    progress << QStringLiteral("%1/%2").arg(printed).arg(toPrint);
  };
  ASSERT_TRUE(mod_PageSetFncSub::printPages(pv, printer, c.first, c.last, c.copies));
  EXPECT_EQ(sheets(printer), c.sheets);
  EXPECT_EQ(progress, c.progress);
  EXPECT_TRUE(printer.engine().ended());
}

// A reversed range such as 4-2 still yields one blank sheet and no progress call, whatever the
// number of copies.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintCopiesTest,
    ::testing::Values(CopiesCase{2, 3, 3, {"p2", "p3", "p2", "p3", "p2", "p3"}, {"1/6", "2/6", "3/6", "4/6", "5/6", "6/6"}},
                      CopiesCase{3, 3, 2, {"p3", "p3"}, {"1/2", "2/2"}}, CopiesCase{1, 2, 1, {"p1", "p2"}, {"1/2", "2/2"}},
                      CopiesCase{4, 5, 1, {"p4", "p5"}, {"1/2", "2/2"}}, CopiesCase{4, 2, 1, {""}, {}},
                      CopiesCase{4, 2, 3, {""}, {}}));

// Over every range and number of copies: the count runs from 1 to the pages put on paper, whatever page the range
// begins with and however long the report is.
TEST_F(PrintPagesTest, ProgressCountsThePagesOfTheRangeAndItsCopies) {
  for (qint32 first = 1; first <= 5; ++first) {
    // last starts at 0 so empty and reversed ranges are covered too.
    for (qint32 last = 0; last <= 5; ++last) {
      for (qint16 copies = 1; copies <= 3; ++copies) {
        SCOPED_TRACE(QStringLiteral("%1-%2 x%3").arg(first).arg(last).arg(copies).toStdString());
        RecordingPrinter printer;
        QStringList progress;
        pv.PagePrinted = [&progress](qint32 printed, qint32 toPrint) {
          progress << QStringLiteral("%1/%2").arg(printed).arg(toPrint);
        };
        ASSERT_TRUE(mod_PageSetFncSub::printPages(pv, printer, first, last, copies));
        // For example, pages 3-5 with 2 copies give 3 * 2 = 6, so the progress runs "1/6" to
        // "6/6"; a reversed range gives 0 and no calls.
        const qint32 pages = std::max(0, last - first + 1) * copies;
        QStringList expected;
        for (qint32 printed = 1; printed <= pages; ++printed) expected << QStringLiteral("%1/%2").arg(printed).arg(pages);
        EXPECT_EQ(progress, expected);
      }
    }
  }
}

TEST_F(PrintPagesTest, DocumentOpensWithABlankAndDrawsAtFullSizeOnThePaper) {
  pv.gintPaparSize = 12;
  pv.gintOrientation = 2;
  pv.gintZoom = 80;
  RecordingPrinter printer;
  ASSERT_TRUE(mod_PageSetFncSub::printPages(pv, printer, 1, 1, 1));
  // Paper code 12 with orientation 2 is expected to give JIS B4 landscape.
  EXPECT_EQ(printer.engine().pageLayout().pageSize().id(), QPageSize::JisB4);
  EXPECT_EQ(printer.engine().pageLayout().orientation(), QPageLayout::Landscape);
  const std::vector<DrawOp>& ops = printer.engine().ops();
  ASSERT_GE(ops.size(), 2u);
  // The first thing drawn is a single space in IPAPGothic, the blank the document opens with.
  EXPECT_EQ(ops[0].text, QStringLiteral(" "));
  EXPECT_EQ(ops[0].family, QStringLiteral("IPAPGothic"));
  EXPECT_EQ(ops[0].pointSize, 10);
  const auto value = std::find_if(ops.begin(), ops.end(), [](const DrawOp& op) { return op.text == "p1"; });
  ASSERT_NE(value, ops.end());
  EXPECT_EQ(value->family, QStringLiteral("IPAGothic"));
  EXPECT_EQ(value->pointSize, 10);
  // Left margin 3 cells plus anchor -1 is 2 cells; at 10 cells an inch and 100 dpi that is 20
  // units, which holds only at zoom 100.
  EXPECT_NEAR(value->p1.x(), (3.0 - 1) / 10 * 100, 0.01);  // zoom 100 while printing
  EXPECT_EQ(pv.gintZoom, 80);                              // and the preview's zoom afterwards
  // The printer pointer is cleared once printing ends.
  EXPECT_EQ(pv.Printer, nullptr);
}

TEST_F(PrintPagesTest, UnknownPaperCodeFailsBeforeAnythingIsPrinted) {
  pv.gintPaparSize = 7;
  RecordingPrinter printer;
  // Paper code 7 is rejected with a VbError before any sheet is drawn.
  EXPECT_THROW(mod_PageSetFncSub::printPages(pv, printer, 1, 1, 1), Vb::VbError);
  EXPECT_TRUE(printer.engine().ops().empty());
}

// The same drawing on the real PDF printer: one page of the file per report page, the values readable as text.
TEST_F(PrintPagesTest, PdfPrinterWritesOnePagePerReportPage) {
  TempDir folder;
  const EnvGuard pdfDir("ROMO_PDF_DIR", folder.path().toLocal8Bit());
  pv.gstrTitle = QStringLiteral("売上一覧");
  auto printer = Print::makePrinter(Print::pdfPrinterName(), pv.gstrTitle);
  ASSERT_NE(printer, nullptr);
  ASSERT_TRUE(mod_PageSetFncSub::printPages(pv, *printer, 1, 3, 1));
  // Destroying the printer finishes the PDF file before the folder is listed.
  printer.reset();
  // Hidden files are listed too, so a leftover temporary file would also be counted.
  const QStringList files = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
  ASSERT_EQ(files.size(), 1) << files.join(u' ').toStdString();
  EXPECT_TRUE(files.front().startsWith(QStringLiteral("売上一覧-"))) << files.front().toStdString();
  const QString file = QDir(folder.path()).filePath(files.front());

  const QString pdftotext = QStringLiteral("pdftotext");
  ASSERT_TRUE(installed(pdftotext));
  for (int page = 1; page <= 3; ++page) {
    QProcess run;
    // pdftotext extracts one page at a time (-f and -l both set to that page) to standard output
    // ("-").
    run.start(pdftotext, {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                          file, QStringLiteral("-")});
    ASSERT_TRUE(run.waitForFinished());
    const QString text = QString::fromUtf8(run.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("p%1").arg(page))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("売上一覧"))) << text.toStdString();
  }
}

// The strokes of page 1 of a PDF file as pdftocairo draws them in SVG: each its width and dash pattern in points.
struct Stroke {
  double width = 0;
  std::vector<double> dashes;
};

// Runs pdftocairo on page 1 to SVG on standard output, giving up with an empty list after 30
// seconds. Each stroked path's width and dashes are multiplied by the scale of its matrix, the
// square root of the determinant's absolute value. For example, matrix(0.75,0,0,0.75,…) gives a
// scale of 0.75, so a stroke width of 1 becomes 0.75 pt.
std::vector<Stroke> strokesOf(const QString& pdf) {
  QProcess run;
  run.start(QStringLiteral("pdftocairo"), {QStringLiteral("-svg"), QStringLiteral("-f"), QStringLiteral("1"),
                                          QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
  if (!run.waitForFinished(30000)) return {};
  const QString svg = QString::fromUtf8(run.readAllStandardOutput());
  std::vector<Stroke> strokes;
  // Cairo writes the stroke in the path's style, in the units of the path's matrix.
  static const QRegularExpression element(QStringLiteral("<path[^>]*stroke-width:([0-9.]+)[^>]*>"));
  static const QRegularExpression dashes(QStringLiteral("stroke-dasharray:([0-9., ]+)"));
  static const QRegularExpression matrix(QStringLiteral("transform=\"matrix\\(([-0-9.e]+),([-0-9.e]+),([-0-9.e]+),([-0-9.e]+),"));
  for (const QRegularExpressionMatch& path : element.globalMatch(svg)) {
    const QString tag = path.captured(0);
    double scale = 1;
    if (const QRegularExpressionMatch m = matrix.match(tag); m.hasMatch())
      scale = std::sqrt(std::abs(m.captured(1).toDouble() * m.captured(4).toDouble() -
                                 m.captured(2).toDouble() * m.captured(3).toDouble()));
    Stroke stroke{path.captured(1).toDouble() * scale, {}};
    if (const QRegularExpressionMatch m = dashes.match(tag); m.hasMatch()) {
      for (const QString& length : m.captured(1).split(QRegularExpression(QStringLiteral("[, ]+")), Qt::SkipEmptyParts))
        stroke.dashes.push_back(length.toDouble() * scale);
    }
    strokes.push_back(stroke);
  }
  return strokes;
}

// On the PDF printer the rules are what the preview shows at 100 %: a plain rule of 0.75 pt, the frame and the
// caption underline three times that, dashes and dots of visible length; read from the printed page's strokes.
TEST_F(PrintPagesTest, PdfRulesShowOnPaperAsOnThePreview) {
  // The frame is solid, the column rules dashed and the line rules dotted, so the page holds
  // plain, wide and dashed strokes at once.
  ASSERT_TRUE(installed(QStringLiteral("pdftocairo")));
  TempDir folder;
  const EnvGuard pdfDir("ROMO_PDF_DIR", folder.path().toLocal8Bit());
  pv.gblnTermLine = true;
  pv.gintLineWide = 1;
  pv.gintOutSideFlg = 1;
  pv.gintOutSideLine = 0;
  pv.gintHorizonFlg = 1;
  pv.gintHorizonLine = 1;   // dashed column rules
  pv.gintVerticalFlg = 1;
  pv.gintVerticalLine = 2;  // dotted line rules
  auto printer = Print::makePrinter(Print::pdfPrinterName(), QStringLiteral("rules"));
  ASSERT_NE(printer, nullptr);
  ASSERT_TRUE(mod_PageSetFncSub::printPages(pv, *printer, 1, 1, 1));
  printer.reset();
  const QStringList files = QDir(folder.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
  ASSERT_EQ(files.size(), 1);

  const std::vector<Stroke> strokes = strokesOf(QDir(folder.path()).filePath(files.front()));
  ASSERT_FALSE(strokes.empty());
  // Starts high so the first stroke sets the minimum.
  double thinnest = 1e9;
  double widest = 0;
  int dashed = 0;
  for (const Stroke& stroke : strokes) {
    thinnest = std::min(thinnest, stroke.width);
    widest = std::max(widest, stroke.width);
    if (stroke.dashes.empty()) continue;
    ++dashed;
    for (const double length : stroke.dashes) EXPECT_GE(length, 0.5) << "a dash or gap too short to see";
  }
  // A plain rule at 0.75 pt, with the frame and caption underline at three times that, 2.25 pt.
  EXPECT_NEAR(thinnest, 0.75, 0.01);
  EXPECT_NEAR(widest, 2.25, 0.01);
  EXPECT_GT(dashed, 0);
}

// A disk that fills up while the PDF printer writes: the print is error 482 naming the folder and the system's
// reason, and no file, whole or cut, is left.
TEST_F(PrintPagesTest, PdfFileThatCannotBeWrittenWholeIsAnErrorNamingTheFolderAndLeavesNoFile) {
  TempDir folder;
  const EnvGuard pdfDir("ROMO_PDF_DIR", folder.path().toLocal8Bit());
  auto printer = Print::makePrinter(Print::pdfPrinterName(), QStringLiteral("売上一覧"));
  ASSERT_NE(printer, nullptr);
  try {
    // fullDisk lives only inside the try block, around the print.
    const FileSizeLimit fullDisk(4096);
    // Five pages in three copies, 15 sheets, so that the output runs past the 4096 limit.
    mod_PageSetFncSub::printPages(pv, *printer, 1, 5, 3);
    ADD_FAILURE() << "the print passed";
  } catch (const Vb::VbError& error) {
    // The description is expected to name the folder along with the system's reason.
    EXPECT_EQ(error.number(), Vb::ErrPrinter);
    EXPECT_EQ(error.description(), QStringLiteral("プリンタ エラーです。 (%1 は、ファイルの大きさの上限を超えるため書き込めません。)")
                                       .arg(folder.path()));
  }
  printer.reset();
  // Once the printer is gone the folder must be empty, hidden files included, so no partial PDF is
  // left.
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST(PreviewPrintTest, FailedCallStillTurnsTheServerIdle) {
  PreviewValues pv;
  WorkDbFixture work;
  PreviewProperties properties = work.properties();
  // 40000 does not fit in 16 bits, so the call is expected to throw an overflow error.
  properties.BottomMargin = 40000;
  try {
    clsPreviewCore::PreviewPrint(pv, properties);
    ADD_FAILURE() << "the call should fail";
  } catch (const Vb::VbError& error) {
    EXPECT_EQ(error.number(), Vb::ErrOverflow);
  }
  // The status is still back at idle after the throw.
  EXPECT_EQ(pv.glngStatus, StatusIdle);
}

TEST(PreviewPrintTest, PrintsTheReportIdlesAndLeavesTheZoomItPrintedWith) {
  TempDir folder;
  const EnvGuard pdfDir("ROMO_PDF_DIR", folder.path().toLocal8Bit());
  WorkDbFixture work;
  PreviewWork::ReportParameters parameters;
  parameters.Title = QStringLiteral("売上一覧");
  work.setParameters(parameters, {{QStringLiteral("得意先"), 0, 10, 0, 1, 0, 0, 0}});
  work.addLine({QStringLiteral("A")});
  PreviewProperties properties = work.properties();
  // Zoom 0 would give 80 under PreviewInit alone; after PreviewPrint the zoom is expected to be
  // 100, the one it printed with.
  properties.Zoom = 0;
  PreviewValues pv;
  clsPreviewCore::PreviewPrint(pv, properties);
  EXPECT_EQ(pv.glngStatus, StatusIdle);
  EXPECT_EQ(pv.gintZoom, 100);
  const QStringList files = QDir(folder.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
  ASSERT_EQ(files.size(), 1);
  // A single non-empty PDF is left in the folder.
  EXPECT_GT(QFileInfo(QDir(folder.path()).filePath(files.front())).size(), 0);
}

}  // namespace
