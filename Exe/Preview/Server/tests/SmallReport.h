#pragma once
// A small complete report in a work database, as the search run hands it over: the title, two columns and one
// report line per customer, so that the server opens, lays out and prints it.
#include "TestSupport/WorkDbFixture.h"

#include <QStringList>

inline void writeSmallReport(WorkDbFixture& work, const QStringList& customers) {
  PreviewWork::ReportParameters parameters;
  parameters.Title = QStringLiteral("売上一覧");
  work.setParameters(parameters, {{QStringLiteral("得意先"), 0, 10, 0, 1, 0, 0, 0},
                                  {QStringLiteral("金額"), 1, 7, 2, 0, 0, 3, 0}});
  for (const QString& customer : customers) work.addLine({customer, QStringLiteral("1200")});
}
