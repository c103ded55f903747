// The preview server's report engine on large work tables:
//  - BM_FirstPage: from an open work database of N report lines to the first page drawn (the layout, the page
//    plan and page 1 on a picture), for 100,000 and 1,000,000 lines. Goal: under 0.5 s at 1,000,000.
//  - BM_PagePlanWithBreaks: the page plan alone with a page break on the person, each person's lines on pages of
//    their own.
//  - BM_PrintPdf: a report of N pages printed to the "PDF" printer; pages per second. Goal: at least 300 for
//    2,000 pages. Its peak_rss_MiB, run once with 200 and once with 2,000 pages (each in a process of its own:
//    --benchmark_filter='BM_PrintPdf/200/' and 'BM_PrintPdf/2000/'), shows whether memory grows with the pages.
// The work database is written straight through SQLite's C API, as the search run would have left it: six
// columns (a grouped person, a customer, a date, a quantity, an amount and a note), a subtotal line every 20 lines.
#include "ReportEngine/ColumnLayout.h"
#include "ReportEngine/PageDrawing.h"
#include "ReportEngine/PreviewInit.h"
#include "ReportEngine/Printing.h"
#include "ReportEngine/mod_F_Const.h"
#include "ReportEngine/mod_MDB_Fnc.h"
#include "Platform/Db/DesktopDb.h"
#include "Platform/Os/HeapReuse.h"
#include "PreviewWork/ReportParameters.h"
#include "PreviewWork/WorkDbSchema.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <sys/resource.h>

#include <benchmark/benchmark.h>

#include <map>

namespace {

QTemporaryDir& folder() {
  static QTemporaryDir dir;
  return dir;
}

// Lines per printed page of the bench report (A4 portrait, 10 pt, 10 mm margins, no rules).
constexpr qint64 kLinesPerPage = 70;

void fill(const QString& path, qint64 lines) {
  sqlite3* db = nullptr;
  sqlite3_open(path.toUtf8().constData(), &db);
  sqlite3_exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* data = nullptr;
  sqlite3_stmt* keys = nullptr;
  sqlite3_stmt* brek = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO WK_PRE_DATA(SEQ,F1,F2,F3,F4,F5,F6) VALUES(?,?,?,?,?,?,?)", -1, &data, nullptr);
  sqlite3_prepare_v2(db, "INSERT INTO WK_PRE_PAGE_DATA(SEQ,F1) VALUES(?,?)", -1, &keys, nullptr);
  sqlite3_prepare_v2(db, "INSERT INTO WK_PRE_BREK(F1) VALUES(?)", -1, &brek, nullptr);
  for (qint64 seq = 1; seq <= lines; ++seq) {
    const bool subtotal = seq % 20 == 0;
    const QByteArray person = subtotal ? QByteArray("担当者計") : "担当者" + QByteArray::number(seq / 400);
    const QByteArray customer = "顧客" + QByteArray::number(seq % 37);
    const QByteArray date = "202404" + QByteArray::number(10 + seq % 20);
    const QByteArray qty = QByteArray::number(seq % 97);
    const QByteArray amount = QByteArray::number(seq * 13 % 100000) + ".5";
    const QByteArray note = "備考テキスト" + QByteArray::number(seq);
    sqlite3_bind_int64(data, 1, seq);
    const QByteArray* values[] = {&person, &customer, &date, &qty, &amount, &note};
    for (int j = 0; j < 6; ++j) {
      sqlite3_bind_text(data, j + 2, values[j]->constData(), int(values[j]->size()), SQLITE_TRANSIENT);
    }
    sqlite3_step(data);
    sqlite3_reset(data);
    sqlite3_bind_int64(keys, 1, seq);
    sqlite3_bind_text(keys, 2, person.constData(), int(person.size()), SQLITE_TRANSIENT);
    sqlite3_step(keys);
    sqlite3_reset(keys);
    if (subtotal) {
      sqlite3_bind_int64(brek, 1, seq);
      sqlite3_step(brek);
      sqlite3_reset(brek);
    }
  }
  sqlite3_finalize(data);
  sqlite3_finalize(keys);
  sqlite3_finalize(brek);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

// A work database of that many report lines, made once per count.
const QString& workDb(qint64 lines) {
  static std::map<qint64, QString> made;
  auto found = made.find(lines);
  if (found != made.end()) return found->second;
  const QString path = folder().filePath(QStringLiteral("work-%1.db").arg(lines));
  WorkDbSchema::createTemplate(path);
  {
    Db::DesktopDb db(path, Db::DesktopDb::Mode::ReadWrite);
    PreviewWork::ReportParameters parameters;
    parameters.Title = QStringLiteral("担当者別売上明細");
    parameters.GrpCnt = 1;
    parameters.HeadL = QStringLiteral("&[OUT_DATE]");
    parameters.FootC = QStringLiteral("&[PAGE_NO] / &[TOTAL_PAGE]");
    using Column = PreviewWork::ColumnAttributes;
    PreviewWork::writeParameters(db, parameters,
                                 {Column{QStringLiteral("担当者名"), 0, 12, 0, 1, 0, 0, 0},
                                  Column{QStringLiteral("顧客名"), 0, 12, 0, 1, 0, 0, 0},
                                  Column{QStringLiteral("売上日"), 2, 8, 1, 1, 0, 0, 0},
                                  Column{QStringLiteral("数量"), 1, 5, 2, 0, 0, 0, 0},
                                  Column{QStringLiteral("金額"), 1, 9, 2, 0, 2, 3, 0},
                                  Column{QStringLiteral("備考"), 0, 20, 0, 1, 0, 0, 0}});
  }
  fill(path, lines);
  return made.emplace(lines, path).first->second;
}

PreviewProperties properties(const QString& path) {
  PreviewProperties p;
  p.MdbFile = path;
  p.DataFile = QStringLiteral("WK_PRE_DATA");
  p.ParaFile = QStringLiteral("WK_PRE_PARA");
  p.BreakPosFile = QStringLiteral("WK_PRE_BREK");
  p.DataMFile = QStringLiteral("WK_PRE_PAGE_DATA");
  p.CndFile = QStringLiteral("WK_PRE_CND");
  p.PaparSize = 9;
  p.ORIENTATION = 1;
  p.FontName = QStringLiteral("ＭＳ ゴシック");
  p.FontSize = 10;
  p.TopMargin = p.LeftMargin = p.RightMargin = 10;
  p.BottomMargin = 10;
  p.PrinterName = QStringLiteral("PDF");
  p.Zoom = 100;
  p.LineWide = 1;
  p.PrnCopies = 1;
  return p;
}

double peakRssMib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;
}

void BM_FirstPage(benchmark::State& state) {
  const QString& path = workDb(state.range(0));
  QImage paper(794, 1123, QImage::Format_RGB32);
  for (auto _ : state) {
    PreviewValues pv;
    clsPreviewCore::PreviewInit(pv, properties(path));
    if (!mod_Func_Sub::fncPageFitChk(pv, 0) || !mod_F_Const::subPagePointSet(pv)) {
      state.SkipWithError("the report could not be laid out");
      break;
    }
    paper.fill(Qt::white);
    QPainter painter(&paper);
    pv.PicturePapar = &painter;
    pv.glngOutPage = 1;
    mod_MDB_Fnc::fncPageDataSet(pv, 1);
    mod_Func_Sub::drawReportPage(pv, 1);
    pv.PicturePapar = nullptr;
    state.counters["pages"] = pv.glngPageCnt;
  }
  state.counters["lines"] = double(state.range(0));
}
BENCHMARK(BM_FirstPage)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PagePlanWithBreaks(benchmark::State& state) {
  const QString& path = workDb(state.range(0));
  for (auto _ : state) {
    PreviewValues pv;
    clsPreviewCore::PreviewInit(pv, properties(path));
    if (!mod_Func_Sub::fncPageFitChk(pv, 0)) {
      state.SkipWithError("the report could not be laid out");
      break;
    }
    pv.gintPageBrkCnt = 1;
    if (!mod_F_Const::subPagePointSet(pv)) {
      state.SkipWithError("the pages could not be planned");
      break;
    }
    state.counters["pages"] = pv.glngPageCnt;
  }
  state.counters["lines"] = double(state.range(0));
}
BENCHMARK(BM_PagePlanWithBreaks)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PrintPdf(benchmark::State& state) {
  const qint64 pages = state.range(0);
  const QString& path = workDb(pages * kLinesPerPage);
  qputenv("ROMO_PDF_DIR", folder().filePath(QStringLiteral("pdf")).toUtf8());
  qint32 printed = 0;
  for (auto _ : state) {
    PreviewValues pv;
    clsPreviewCore::PreviewInit(pv, properties(path));
    if (!mod_Func_Sub::fncPageFitChk(pv, 0) || !mod_F_Const::subPagePointSet(pv)) {
      state.SkipWithError("the report could not be laid out");
      break;
    }
    qint32 first = 1;
    qint32 last = pv.glngPageCnt;
    mod_PageSetFncSub::Print_Proc(pv, first, last, 1);
    printed = pv.glngPageCnt;
  }
  state.counters["pages"] = printed;
  state.counters["pages_per_s"] =
      benchmark::Counter(double(printed) * double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["peak_rss_MiB"] = peakRssMib();
}
BENCHMARK(BM_PrintPdf)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  // As the preview server sets its heap at start.
  HeapReuse::keepFreedMemory();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
