// Filling and reading back the largest grid of the screens: 57 columns by 500 rows, typed as the search
// definition screen types its field grid.
#include <benchmark/benchmark.h>

#include "Platform/Controls/SpreadGrid.h"

using Controls::SpreadCellType;
using Controls::SpreadGrid;

namespace {

constexpr int Cols = 57;
constexpr int Rows = 500;

void setUpColumns(SpreadGrid& grid) {
  grid.setMaxCols(Cols);
  grid.setCellType(2, -1, SpreadCellType::comboBox(QStringLiteral("非表示\t表示")));
  grid.setCellType(4, -1, SpreadCellType::comboBox(QStringLiteral("\t昇順\t降順")));
  grid.setCellType(5, -1, SpreadCellType::checkBox());
  grid.setCellType(7, -1, SpreadCellType::edit(2000));
  grid.setCellType(27, -1, SpreadCellType::integer(0, 99999));
  for (int c = 28; c <= Cols; ++c) grid.setColHidden(c, true);
}

void fill(SpreadGrid& grid) {
  grid.setReDraw(false);
  grid.setMaxRows(Rows);
  for (int r = 1; r <= Rows; ++r) {
    grid.SetValue(2, r, QStringLiteral("1"));
    grid.SetValue(4, r, QString::number(r % 3));
    grid.SetText(5, r, QStringLiteral("0"));
    grid.SetText(27, r, QString::number(r));
    for (int c = 1; c <= Cols; ++c)
      if (c != 2 && c != 4 && c != 5 && c != 27) grid.SetText(c, r, QStringLiteral("項目%1-%2").arg(r).arg(c));
  }
  grid.setReDraw(true);
}

void BM_FillGrid(benchmark::State& state) {
  for (auto _ : state) {
    SpreadGrid grid;
    setUpColumns(grid);
    fill(grid);
    benchmark::DoNotOptimize(grid.GetText(Cols, Rows));
  }
  state.SetItemsProcessed(state.iterations() * Cols * Rows);
}
BENCHMARK(BM_FillGrid)->Unit(benchmark::kMillisecond);

void BM_ReadBackGrid(benchmark::State& state) {
  SpreadGrid grid;
  setUpColumns(grid);
  fill(grid);
  for (auto _ : state) {
    qsizetype total = 0;
    for (int r = 1; r <= Rows + 1; ++r)
      for (int c = 1; c <= Cols; ++c) total += grid.GetText(c, r).size();
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * Cols * (Rows + 1));
}
BENCHMARK(BM_ReadBackGrid)->Unit(benchmark::kMillisecond);

void BM_SortGrid(benchmark::State& state) {
  SpreadGrid grid;
  setUpColumns(grid);
  fill(grid);
  bool ascending = false;
  for (auto _ : state) {
    grid.SortRows(1, Rows, 27, ascending);
    ascending = !ascending;
  }
}
BENCHMARK(BM_SortGrid)->Unit(benchmark::kMillisecond);

}  // namespace
