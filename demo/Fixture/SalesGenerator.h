#pragma once
// Deterministic sales rows: the same count gives the same rows on every machine, so the demo database and
// the benchmark tables are reproducible.
#include <QVariantList>

#include <functional>

namespace SalesGenerator {

// Rows of the demo database's sales table.
inline constexpr qint64 DemoRowCount = 150;

// Calls sink with each of count rows in SALES_TBL column order, sales numbers 1 to count, dates ascending.
// The demo count spans April to June 2024; larger counts spread over the years from 2020.
void generate(qint64 count, const std::function<void(const QVariantList&)>& sink);

}  // namespace SalesGenerator
