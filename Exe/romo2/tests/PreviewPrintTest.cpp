// Demo titles from the search run's work tables to printed pages: the preview server's engine prints them on the
// "PDF" printer, and the text of each page, read back with pdftotext, holds every value and total of the CSV run
// of the same title on the page the page plan gives it.
#include "Platform/Db/DesktopDb.h"
#include "Platform/Fonts/FontNames.h"
#include "Platform/Text/Cp932.h"
#include "ReportEngine/PageDrawing.h"
#include "ReportEngine/Printing.h"
#include "ReportEngine/mod_MDB_Fnc.h"
#include "PreviewWork/WorkDbSchema.h"
#include "TestSupport/EnvGuard.h"
#include "TestSupport/InstalledTool.h"
#include "TitleStore/ModGetPtnData.h"
#include "romo2/run/ModGetKenData.h"
#include "romo2/base/ModSub.h"
#include "romo2/tests/DemoProgram.h"
#include "romo2/tests/ReportPlan.h"

#include <QDir>
#include <QFont>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace PreviewPrintTest {

struct DemoTitle {
  const char* user;
  int no;
  const char* what;
};

QString run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
  EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << process.readAllStandardError().toStdString();
  return QString::fromUtf8(process.readAllStandardOutput());
}

class PrintedDemoTitle : public testing::TestWithParam<DemoTitle> {
 protected:
  // The title's search run into the work tables, as the preview hand-off makes it, and into a CSV file.
  void runTitle() {
    demo.values.Ptn.PtnHdr.strUserID = QString::fromUtf8(GetParam().user);
    demo.values.Ptn.PtnHdr.lngPtnNo = GetParam().no;
    // The report's title is the title's name, which the title list or the batch file gives.
    const QList<QVariantList> name = demo.rows(u"SELECT PTN_NM FROM PTN_TBL WHERE USER_ID = '"_s +
                                               demo.values.Ptn.PtnHdr.strUserID +
                                               u"' AND PTN_NO = "_s + QString::number(GetParam().no));
    ASSERT_EQ(name.size(), 1);
    demo.values.Ptn.PtnHdr.strPtnNm = name.front().front().toString();
    ASSERT_TRUE(ModGetPtnData::getPtnData(demo.values, demo.values.Ptn, ProgramErrorReporter(demo.values)));
    demo.values.WorkDbPath = demo.dir.file(u"work.db"_s);
    WorkDbSchema::createTemplate(demo.values.WorkDbPath);
    {
      using namespace ModGetKenData;
      KenRun run(demo.values);
      run.OutToPreview = true;
      run.WorkDb = std::make_unique<Db::DesktopDb>(demo.values.WorkDbPath, Db::DesktopDb::Mode::ReadWrite);
      getKomokuInfo(run);
      qint16 hasRows = 0;
      ASSERT_TRUE(getMeisai(run, hasRows)) << demo.log().toStdString();
      ASSERT_EQ(hasRows, -1);
      setFixColCount(run);
      ASSERT_TRUE(preCrtCsv(run, QString(), false)) << demo.log().toStdString();
      ASSERT_TRUE(preCrtCndDate(run));
      closeResult(run);
    }
    const QString csv = demo.dir.file(u"report.csv"_s);
    ASSERT_TRUE(ModGetKenData::putCsvFile(demo.values, csv, 0)) << demo.log().toStdString();
    csvLines = Cp932::decode(demo.dir.read(u"report.csv"_s)).split(u"\r\n"_s);
    csvLines.removeLast();
  }

  // The report laid out and planned as the server does before it prints.
  void layOut() { ASSERT_TRUE(ReportPlan::layOut(pv, demo.values.Ptn.PrnSet, demo.values.WorkDbPath)); }

  int pageOf(int seq) const { return ReportPlan::pageOf(pv, seq); }

  // The first page that holds a subtotal line, else page 1.
  qint32 breakPage() const {
    for (const qint32 seq : pv.glngBrkSeq) {
      if (const int page = pageOf(seq); page > 0) return page;
    }
    return 1;
  }

  // Renders page p at 100 % as the preview paper shows it, into ROMO_SCREENSHOT_DIR when that is set.
  void savePicture(qint32 page, const QString& name) {
    const QString folder = qEnvironmentVariable("ROMO_SCREENSHOT_DIR");
    if (folder.isEmpty()) return;
    const QPageSize size(mod_PageSetFncSub::pageSizeId(pv.gintPaparSize));
    QSize pixels = size.sizePixels(96);
    if (pv.gintOrientation == 2) pixels.transpose();
    QImage image(pixels, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The body font, as the preview window sets it on its paper.
    QFont font(Fonts::familyFor(pv.gstrFontName));
    font.setPointSizeF(pv.gsngFontSize);
    painter.setFont(font);
    const qint16 zoom = pv.gintZoom;
    pv.gintZoom = 100;
    pv.PicturePapar = &painter;
    pv.glngOutPage = page;
    ASSERT_TRUE(mod_MDB_Fnc::fncPageDataSet(pv, page));
    mod_Func_Sub::drawReportPage(pv, 1);
    pv.PicturePapar = nullptr;
    pv.gintZoom = zoom;
    painter.end();
    QDir().mkpath(folder);
    EXPECT_TRUE(image.save(folder + u"/"_s + name + u".png"_s));
  }

  DemoProgram demo{Db::Dialect::Oracle};
  PreviewValues pv;
  QStringList csvLines;
};

TEST_P(PrintedDemoTitle, EveryValueOfTheCsvRunStandsOnThePageThePlanGives) {
  ASSERT_TRUE(installed(u"pdftotext"_s));
  ASSERT_NO_FATAL_FAILURE(runTitle());
  ASSERT_NO_FATAL_FAILURE(layOut());

  const TempDir pdfDir;
  const EnvGuard pdfFolder("ROMO_PDF_DIR", pdfDir.path().toUtf8());
  qint32 first = 1;
  qint32 last = pv.glngPageCnt;
  mod_PageSetFncSub::Print_Proc(pv, first, last, 1);
  const QStringList pdfs = QDir(pdfDir.path()).entryList({u"*.pdf"_s}, QDir::Files);
  ASSERT_EQ(pdfs.size(), 1);
  const QString pdf = pdfDir.file(pdfs.front());
  EXPECT_TRUE(run(u"pdfinfo"_s, {pdf}).contains(QRegularExpression(u"Pages:\\s+"_s + QString::number(pv.glngPageCnt) + u"\\n"_s)));

  QStringList pages;
  ASSERT_FALSE(demo.values.Ptn.PtnHdr.strPtnNm.isEmpty());
  for (int p = 1; p <= pv.glngPageCnt; ++p) {
    pages << run(u"pdftotext"_s, {u"-layout"_s, u"-f"_s, QString::number(p), u"-l"_s, QString::number(p), pdf, u"-"_s});
  }

  // The report's title heads every page; with the footer texts on the last line of the page.
  for (const QString& page : pages) EXPECT_TRUE(page.contains(pv.gstrTitle)) << pv.gstrTitle.toStdString();

  // The work tables hold the lines of the CSV run, in its order.
  const QList<QStringList> lines = ReportPlan::workLines(pv, demo.values.WorkDbPath);
  ASSERT_EQ(lines.size(), csvLines.size());
  for (int i = 0; i < lines.size(); ++i) {
    const int page = pageOf(i + 1);
    ASSERT_GE(page, 1) << "line " << i + 1;
    EXPECT_EQ(lines[i].join(u','), csvLines[i]) << "line " << i + 1;
    for (int j = 1; j <= pv.gintColCnt; ++j) {
      // Grouped columns repeat only where they change; header items stand at the head of the page.
      if (j <= pv.gintGrpCnt || j <= pv.gintHeadCnt) continue;
      const QString text = ReportPlan::printed(pv, lines[i][j - 1], j);
      if (text.isEmpty()) continue;
      EXPECT_TRUE(pages[page - 1].contains(text))
          << "line " << i + 1 << " column " << j << " \"" << text.toStdString() << "\" not on page " << page;
    }
  }

  const QString name = u"report-"_s + QString::fromUtf8(GetParam().user) + QString::number(GetParam().no);
  savePicture(1, name + u"-page1"_s);
  if (breakPage() != 1) savePicture(breakPage(), name + u"-break-page"_s + QString::number(breakPage()));
}

INSTANTIATE_TEST_SUITE_P(DemoTitles, PrintedDemoTitle,
                         testing::Values(DemoTitle{"admin", 1, "two break levels, totals, landscape, every rule"},
                                         DemoTitle{"admin", 2, "conditions on the first page, Japanese text"},
                                         DemoTitle{"yamada", 1, "B5, Mincho 8 pt, own report title"}),
                         [](const testing::TestParamInfo<DemoTitle>& info) {
                           return std::string(info.param.user) + std::to_string(info.param.no);
                         });

}  // namespace PreviewPrintTest
