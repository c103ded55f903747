#pragma once
// The tables of the work database through which the search run hands its report to the preview server, and the
// template file "romo2.DLL" that is copied to a fresh work database at start-up.
#include <QString>
#include <QStringList>

namespace WorkDbSchema {

// The most shown items a report has; the data tables have one column per shown item.
inline constexpr int MaxColumns = 254;

// The statements that make the tables: line numbers (SEQ, WK_PRE_BREK.F1) are integers; the report texts are
// texts; WK_PRE_PARA's values keep the kind they are written with, so its first row reads back as numbers and
// its attribute rows as texts; WK_CAL_DUMMY holds its one row.
QStringList statements();

// The statements that make the two line tables (WK_PRE_DATA, WK_PRE_PAGE_DATA), keyed by their line number
// SEQ, with the given numbers of text columns. A run makes them anew as wide as its report: a line written into
// all 254 columns, the unused ones Null, costs the writer, the file and the server's copy of it several times
// what the report holds.
QStringList lineTableStatements(qsizetype dataColumns, qsizetype pageColumns);

// "INSERT INTO table(SEQ,F1,…,Fn) VALUES(?,?,…)": one line of a work table, every value bound; with rows, that
// many lines, "VALUES(?,…),(?,…),…".
QString insertStatement(const QString& table, qsizetype columns, qsizetype rows = 1);

// Writes the template to path: made under a temporary name beside it and renamed over it when complete.
// Throws Vb::VbError when the file cannot be made.
void createTemplate(const QString& path);

}  // namespace WorkDbSchema
