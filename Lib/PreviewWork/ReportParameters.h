#pragma once
// The report parameters of the preview hand-off, typed: the parameter row and the column attribute rows of
// WK_PRE_PARA and the printed condition lines of WK_PRE_CND, written by the search run and read back by the
// preview server.
#include <QString>
#include <QStringList>

#include <vector>

namespace Db {
class DesktopDb;
}

namespace PreviewWork {

inline const QString ParaTable = QStringLiteral("WK_PRE_PARA");
inline const QString CndTable = QStringLiteral("WK_PRE_CND");

// Row 1 (SEQ = 1); the number of shown columns (F2) is the number of column records written with it.
struct ReportParameters {
  QString Title;           // F1
  qint16 GrpCnt = 0;       // F3, leading columns shown grouped
  qint16 HeadPos = 0;      // F4, display position of the report header item, 0 none
  qint16 HeadTy = 0;       // F5
  qint16 PageBrkPos = 0;   // F6, display position of the page-break item, 0 none
  qint16 TitlePos = 0;     // F7
  qint16 TitleFont = 0;    // F8
  QString HeadL;           // F9
  QString HeadC;           // F10
  QString HeadR;           // F11
  QString FootL;           // F12
  QString FootC;           // F13
  QString FootR;           // F14
  qint16 DtFormat = 0;     // F15
  qint16 TmFormat = 0;     // F16
  qint16 QryFlg = 0;       // F17, condition printing: 0 none, 1 every page, 2 first page only
  qint16 CndCnt = 0;       // F18, the number of condition lines in the condition table

  friend bool operator==(const ReportParameters&, const ReportParameters&) = default;
};

// The attributes of one shown column: its values in rows 2 to 9, written as texts.
struct ColumnAttributes {
  QString Caption;     // row 2
  qint16 Kind = 0;     // row 3: 0 text, 1 number, 2 date, 3 year-month
  qint32 Width = 0;    // row 4: characters of the integer part
  qint16 Format = 0;   // row 5
  qint16 Align = 0;    // row 6: 0 right, 1 left
  qint16 Decimals = 0; // row 7
  qint16 Round = 0;    // row 8: 0 none, 1 truncate, 2 round up, 3 half up
  qint16 LfFlg = 0;    // row 9

  friend bool operator==(const ColumnAttributes&, const ColumnAttributes&) = default;
};

// Everything the preview server reads about the report.
struct Report {
  ReportParameters Parameters;
  std::vector<ColumnAttributes> Columns;  // column j at index j - 1
  QStringList Conditions;                 // the printed condition lines in their order

  friend bool operator==(const Report&, const Report&) = default;
};

// True for a name of letters, digits and "_" that does not begin with a digit: the only table names the
// reader puts into its statements.
bool isPlainTableName(const QString& name);
// Throws Vb::VbError 5 for a table name that is not plain.
void requirePlainTableName(const QString& name);

// Writes row 1 and rows 2 to 9 of WK_PRE_PARA. Throws Vb::VbError when the work database refuses a row.
void writeParameters(Db::DesktopDb& db, const ReportParameters& parameters,
                     const std::vector<ColumnAttributes>& columns);
// Writes condition line seq (1, 2, ...) of WK_PRE_CND. Throws Vb::VbError when the work database refuses it.
void writeCondition(Db::DesktopDb& db, int seq, const QString& text);
// The statement writeCondition runs, for the log of a refused row.
QString conditionStatement();

// Row 1 of the parameter table as it stands, with the number of shown columns it states (F2).
struct ParameterRow {
  ReportParameters Parameters;
  qint16 ColCnt = 0;
};

// The readers below take numbers as the leading number of their text, rounded to a whole number (halves to
// even). Each throws Vb::VbError 5 for a table name that is not plain, and the database's error for a missing
// table or column.

// Reads row 1. Throws Vb::VbError 3021 when there is none.
ParameterRow readParameterRow(Db::DesktopDb& db, const QString& paraTable = ParaTable);
// Fills the records of columns (column j at index j - 1) from rows 2 to 9, row by row in place, so that the
// rows read before an error stay; rows with other SEQs are ignored. Throws Vb::VbError 3021 when the table has
// no row after row 1.
void readColumns(Db::DesktopDb& db, const QString& paraTable, std::vector<ColumnAttributes>& columns);
// The condition lines in SEQ order, at most maxLines of them: a stored count that has gone stale neither
// fails the read nor lets it run past the lines the report has room for.
QStringList readConditions(Db::DesktopDb& db, const QString& cndTable, int maxLines);

// Reads the report from the parameter table paraTable and the condition table cndTable: row 1, the column
// rows, and, when QryFlg and CndCnt are not 0, the condition lines the preview prints (those the table holds,
// at most CndCnt + 1).
Report readReport(Db::DesktopDb& db, const QString& paraTable = ParaTable, const QString& cndTable = CndTable);

}  // namespace PreviewWork
