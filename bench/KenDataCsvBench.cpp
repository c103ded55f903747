// A batch CSV run as users meet it: the real romo2 as a whole process on the demo sales title (four joined
// tables, a date column formatted per row and a date condition, two break levels and a grand total) over
// generated sales tables, against the sqlite3 shell writing the same rows with -csv from the statement the
// embedded engine runs for the title, in SQLite's own SQL. The two alternate within each iteration, so a busy
// machine slows both alike. Goals: romo2 takes at most 1.3 times the shell's time at 100,000 rows and 1.2 times
// at 1,000,000; a run of the demo's size ends within 0.1 s; romo2's peak memory stays under 40 MiB at every
// size.
//
// BM_BatchPreviewRun runs the batch P of the same title against its CT run; it needs a session bus
// (dbus-run-session) and QT_QPA_PLATFORM=offscreen for the server's window.
//
// Counters: romo2_s and sqlite3_s are the mean wall times, ratio their quotient, ratio_median the middle ratio of
// the pairs (which one slow run does not move), ratio_min / ratio_max their spread (the noise), *_peak_mib each
// child's largest peak resident size.
//
// BM_PlainCsvRun and BM_CalculatedCsvRun run two copies of the title (BenchSales.h): without arithmetic, and with
// two calculated fields.
#include "bench/BenchSales.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// The statement the embedded engine runs for the title (its translation of the generated Oracle SELECT), with
// SQLite's strftime in the place of the engine's TO_CHAR, the converted date in the place of its TO_DATE and
// SQLite's binary arithmetic in the place of its exact one; calculated is the title's calculated fields, put after
// the amount (the title prints its second one after the sales number: the same work in another column).
QString shellSelect(const QString& calculated) {
  return QStringLiteral(
             "SELECT \"TANTO_MST\".\"TANTO_NM\", \"CUSTOMER_MST\".\"CUST_NM\", strftime('%Y%m%d', \"SALES_TBL\".\"SALES_DATE\"),"
             " \"PRODUCT_MST\".\"PROD_NM\", \"SALES_TBL\".\"QTY\", \"SALES_TBL\".\"UNIT_PRICE\", \"SALES_TBL\".\"AMOUNT\",") +
         calculated +
         QStringLiteral(
             " \"SALES_TBL\".\"SALES_NO\""
             " FROM \"SALES_TBL\", \"CUSTOMER_MST\", \"PRODUCT_MST\""
             " LEFT JOIN \"TANTO_MST\" ON \"SALES_TBL\".\"TANTO_CD\" = \"TANTO_MST\".\"TANTO_CD\""
             " WHERE \"SALES_TBL\".\"CUST_CD\" = \"CUSTOMER_MST\".\"CUST_CD\" AND \"SALES_TBL\".\"PROD_CD\" = \"PRODUCT_MST\".\"PROD_CD\""
             " AND (\"SALES_TBL\".\"SALES_DATE\" >= '2020-01-01 00:00:00' AND \"SALES_TBL\".\"QTY\" > 0)"
             " ORDER BY \"TANTO_MST\".\"TANTO_NM\" ASC NULLS LAST, \"CUSTOMER_MST\".\"CUST_NM\" ASC NULLS LAST,"
             " \"SALES_TBL\".\"SALES_DATE\" ASC NULLS LAST");
}

const QString kTaxIncluded = QStringLiteral(" ifnull(\"SALES_TBL\".\"AMOUNT\" * 1.1, 0),");
const QString kGrossProfit =
    QStringLiteral(" ifnull(\"SALES_TBL\".\"AMOUNT\" - \"SALES_TBL\".\"QTY\" * \"SALES_TBL\".\"UNIT_PRICE\", 0),");

// The figures of interleaved pairs of whole runs: the measured run against its baseline.
class RunPairs {
 public:
  RunPairs(std::string runName, std::string baselineName)
      : m_runName(std::move(runName)), m_baselineName(std::move(baselineName)) {}

  // Adds one pair; false (and the benchmark marked failed) when either run failed.
  bool add(benchmark::State& state, const BenchSales::ChildRun& run, const BenchSales::ChildRun& baseline) {
    if (run.exitCode != 0 || baseline.exitCode != 0) {
      state.SkipWithError("a run failed");
      return false;
    }
    state.SetIterationTime(run.seconds);
    m_run += run.seconds;
    m_baseline += baseline.seconds;
    m_ratios.push_back(run.seconds / baseline.seconds);
    m_runPeak = std::max(m_runPeak, run.peakRssMib);
    m_baselinePeak = std::max(m_baselinePeak, baseline.peakRssMib);
    return true;
  }

  void report(benchmark::State& state, bool withBaselinePeak) const {
    const auto n = double(state.iterations());
    state.counters[m_runName + "_s"] = m_run / n;
    state.counters[m_baselineName + "_s"] = m_baseline / n;
    state.counters["ratio"] = m_run / m_baseline;
    std::vector<double> ratios = m_ratios;
    std::sort(ratios.begin(), ratios.end());
    if (!ratios.empty()) {
      const size_t middle = ratios.size() / 2;
      state.counters["ratio_median"] =
          ratios.size() % 2 == 1 ? ratios[middle] : (ratios[middle - 1] + ratios[middle]) / 2;
      state.counters["ratio_min"] = ratios.front();
      state.counters["ratio_max"] = ratios.back();
    }
    state.counters[m_runName + "_peak_mib"] = m_runPeak;
    if (withBaselinePeak) state.counters[m_baselineName + "_peak_mib"] = m_baselinePeak;
  }

 private:
  std::string m_runName;
  std::string m_baselineName;
  double m_run = 0;
  double m_baseline = 0;
  std::vector<double> m_ratios;
  double m_runPeak = 0;
  double m_baselinePeak = 0;
};

// The batch file's CT run against the shell writing the same rows from the same statement.
void csvRun(benchmark::State& state, const QString BenchSales::ProgramFolder::*batchFile, const QString& calculated) {
  const BenchSales::ProgramFolder& folder = BenchSales::programFolder(state.range(0));
  const QString select = shellSelect(calculated);
  RunPairs pairs("romo2", "sqlite3");
  for (auto _ : state) {
    const BenchSales::ChildRun run = BenchSales::runChild(folder.path + QStringLiteral("/romo2"),
                                                          {folder.*batchFile}, folder.path);
    const BenchSales::ChildRun baseline =
        BenchSales::runChild(QStringLiteral("sqlite3"), {QStringLiteral("-csv"), folder.database, select},
                             folder.path, folder.path + QStringLiteral("/sqlite3.csv"));
    if (!pairs.add(state, run, baseline)) return;
  }
  pairs.report(state, true);
}

void BM_BatchCsvRun(benchmark::State& state) { csvRun(state, &BenchSales::ProgramFolder::batchFile, kTaxIncluded); }

// The same title without its calculated field and the total over it: nothing of the run is arithmetic. Goal:
// at most 1.15 times the shell's time at 300,000 rows.
void BM_PlainCsvRun(benchmark::State& state) {
  csvRun(state, &BenchSales::ProgramFolder::plainBatchFile, QString());
}

// The same title with two calculated fields, each worked out exactly per row (the shell's baseline works them out
// in binary doubles): the whole cost of the exact arithmetic as users meet it.
void BM_CalculatedCsvRun(benchmark::State& state) {
  csvRun(state, &BenchSales::ProgramFolder::calculatedBatchFile, kTaxIncluded + kGrossProfit);
}

// Batch P against batch CT of the same title: romo2 until its own exit, which comes once the preview server
// holds the report, the server started afresh by each P run and ended after it. Goal: P at most 1.3 times CT.
void BM_BatchPreviewRun(benchmark::State& state) {
  const BenchSales::ProgramFolder& folder = BenchSales::programFolder(state.range(0));
  RunPairs pairs("p", "ct");
  BenchSales::stopPreviewServer();
  for (auto _ : state) {
    const BenchSales::ChildRun run = BenchSales::runChild(folder.path + QStringLiteral("/romo2"),
                                                          {folder.previewBatchFile}, folder.path);
    BenchSales::stopPreviewServer();
    const BenchSales::ChildRun baseline = BenchSales::runChild(folder.path + QStringLiteral("/romo2"),
                                                               {folder.batchFile}, folder.path);
    if (!pairs.add(state, run, baseline)) return;
  }
  pairs.report(state, false);
}

BENCHMARK(BM_BatchCsvRun)->Arg(150)->Iterations(20)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_BatchCsvRun)->Arg(100000)->Iterations(6)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_BatchCsvRun)->Arg(1000000)->Iterations(4)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_PlainCsvRun)->Arg(300000)->Iterations(6)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_CalculatedCsvRun)->Arg(300000)->Iterations(6)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_BatchPreviewRun)->Arg(150)->Iterations(10)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_BatchPreviewRun)->Arg(10000)->Iterations(6)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_BatchPreviewRun)->Arg(100000)->Iterations(10)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_BatchPreviewRun)->Arg(1000000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
