/*
 * Writes the preview's report parameters into the work database and reads them back.
 * writeParameters stores row 1 with the report's settings, then rows 2 to 9, one per column
 * attribute, each holding that attribute's text for every column in F1, F2, .... readReport reads
 * row 1 and sizes the column list by its F2. It then fills the columns from rows 2 to 9 and reads
 * the condition lines only when QryFlg and CndCnt are both non-zero. Numbers are read back through
 * their text, and each table name is checked before it is put into a statement.
 */
#include "PreviewWork/ReportParameters.h"

#include "Platform/Db/DesktopDb.h"
#include "Platform/Db/Recordset.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"
#include "PreviewWork/WorkDbSchema.h"

#include <QVariantList>

#include <algorithm>
#include <array>

namespace PreviewWork {

namespace {

// The attribute rows by SEQ, in the order the columns' members are written.
constexpr int FirstAttributeRow = 2;
// Rows 2 to 9 make eight attribute rows; attributeTexts and setAttribute both follow this order,
// Caption first and LfFlg last.
constexpr int LastAttributeRow = 9;

// A null field becomes an empty QString rather than being passed to Vb::cStr.
QString text(const QVariant& value) { return value.isNull() ? QString() : Vb::cStr(value); }

double number(const QVariant& value) { return Vb::val(text(value)); }

// Vb::cInt rounds halves to even, so a stored "2.5" reads as 2 and "3.5" as 4.
qint16 int16(const QVariant& value) { return Vb::cInt(number(value)); }

// Index r holds the text of attribute row r + 2, so writeParameters can put texts[r] straight into
// rows[r].
std::array<QString, LastAttributeRow - FirstAttributeRow + 1> attributeTexts(const ColumnAttributes& column) {
  return {column.Caption,
          QString::number(column.Kind),
          QString::number(column.Width),
          QString::number(column.Format),
          QString::number(column.Align),
          QString::number(column.Decimals),
          QString::number(column.Round),
          QString::number(column.LfFlg)};
}

// A row outside 2 to 9 leaves the column as it was; Width uses cLng because it is the only 32-bit
// attribute.
void setAttribute(ColumnAttributes& column, int row, const QVariant& value) {
  switch (row) {
    case 2: column.Caption = text(value); break;
    case 3: column.Kind = int16(value); break;
    case 4: column.Width = Vb::cLng(number(value)); break;
    case 5: column.Format = int16(value); break;
    case 6: column.Align = int16(value); break;
    case 7: column.Decimals = int16(value); break;
    case 8: column.Round = int16(value); break;
    case 9: column.LfFlg = int16(value); break;
    default: break;
  }
}

// fieldList(3) is "SEQ,F1,F2,F3": field 0 of a read row is SEQ and field j is Fj.
QString fieldList(int columns) {
  QString list = QStringLiteral("SEQ");
  for (int j = 1; j <= columns; ++j) list += QStringLiteral(",F") + QString::number(j);
  return list;
}

}  // namespace

// Only ASCII letters, digits and "_" pass: "WK_PRE_PARA" is accepted, while "1T" and "A-B" are
// rejected.
bool isPlainTableName(const QString& name) {
  if (name.isEmpty() || name.front().isDigit()) return false;
  for (const QChar c : name) {
    const bool ascii = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
    if (!ascii && c != u'_') return false;
  }
  return true;
}

void requirePlainTableName(const QString& name) {
  if (!isPlainTableName(name)) throw Vb::VbError(Vb::ErrInvalidCall);
}

void writeParameters(Db::DesktopDb& db, const ReportParameters& parameters,
                     const std::vector<ColumnAttributes>& columns) {
  // Nineteen values are written: SEQ 1, then F1 to F18, with the column count in F2, which is
  // where readParameterRow reads ColCnt.
  const QVariantList first = {1,
                              parameters.Title,
                              static_cast<int>(columns.size()),
                              parameters.GrpCnt,
                              parameters.HeadPos,
                              parameters.HeadTy,
                              parameters.PageBrkPos,
                              parameters.TitlePos,
                              parameters.TitleFont,
                              parameters.HeadL,
                              parameters.HeadC,
                              parameters.HeadR,
                              parameters.FootL,
                              parameters.FootC,
                              parameters.FootR,
                              parameters.DtFormat,
                              parameters.TmFormat,
                              parameters.QryFlg,
                              parameters.CndCnt};
  db.Execute(WorkDbSchema::insertStatement(ParaTable, 18), first);

  // Each of the eight rows starts with its SEQ. With 3 columns, for example, every row holds 4
  // values, and column j's text sits in Fj.
  std::vector<QVariantList> rows(LastAttributeRow - FirstAttributeRow + 1);
  for (std::size_t r = 0; r < rows.size(); ++r) rows[r] << static_cast<int>(r) + FirstAttributeRow;
  for (const ColumnAttributes& column : columns) {
    const auto texts = attributeTexts(column);
    for (std::size_t r = 0; r < rows.size(); ++r) rows[r] << texts[r];
  }
  // With no columns, the statement and each row hold only SEQ.
  const QString statement = WorkDbSchema::insertStatement(ParaTable, static_cast<qsizetype>(columns.size()));
  for (const QVariantList& row : rows) db.Execute(statement, row);
}

QString conditionStatement() { return QStringLiteral("INSERT INTO WK_PRE_CND (SEQ,F1) VALUES(?,?)"); }

void writeCondition(Db::DesktopDb& db, int seq, const QString& text) {
  db.Execute(conditionStatement(), {QString::number(seq), text});
}

ParameterRow readParameterRow(Db::DesktopDb& db, const QString& paraTable) {
  requirePlainTableName(paraTable);
  ParameterRow row;
  ReportParameters& p = row.Parameters;
  const std::unique_ptr<Db::Recordset> first =
      db.OpenRecordset(QStringLiteral("SELECT ") + fieldList(18) + QStringLiteral(" FROM ") + paraTable +
                       QStringLiteral(" WHERE SEQ=1"));
  // A missing row 1 fails with 3021 rather than reading fields of an empty recordset.
  if (first->Eof()) throw Vb::VbError(Vb::ErrNoCurrentRecord);
  // Field j is Fj because field 0 is SEQ.
  const auto field = [&](int j) { return first->Fields(j).Value(); };
  p.Title = text(field(1));
  row.ColCnt = int16(field(2));
  p.GrpCnt = int16(field(3));
  p.HeadPos = int16(field(4));
  p.HeadTy = int16(field(5));
  p.PageBrkPos = int16(field(6));
  p.TitlePos = int16(field(7));
  p.TitleFont = int16(field(8));
  p.HeadL = text(field(9));
  p.HeadC = text(field(10));
  p.HeadR = text(field(11));
  p.FootL = text(field(12));
  p.FootC = text(field(13));
  p.FootR = text(field(14));
  p.DtFormat = int16(field(15));
  p.TmFormat = int16(field(16));
  p.QryFlg = int16(field(17));
  p.CndCnt = int16(field(18));
  return row;
}

void readColumns(Db::DesktopDb& db, const QString& paraTable, std::vector<ColumnAttributes>& columns) {
  requirePlainTableName(paraTable);
  // The caller's vector size decides how many F columns are selected, so it must be sized before
  // the call.
  const std::unique_ptr<Db::Recordset> rows =
      db.OpenRecordset(QStringLiteral("SELECT ") + fieldList(static_cast<int>(columns.size())) +
                       QStringLiteral(" FROM ") + paraTable + QStringLiteral(" WHERE SEQ>1 ORDER BY SEQ"));
  if (rows->Eof()) throw Vb::VbError(Vb::ErrNoCurrentRecord);
  for (; !rows->Eof(); rows->MoveNext()) {
    const qint32 seq = Vb::cLng(number(rows->Fields(0).Value()));
    // A stray SEQ, such as 10, is skipped without failing the read.
    if (seq < FirstAttributeRow || seq > LastAttributeRow) continue;
    for (std::size_t j = 1; j <= columns.size(); ++j) {
      setAttribute(columns[j - 1], seq, rows->Fields(static_cast<int>(j)).Value());
    }
  }
}

QStringList readConditions(Db::DesktopDb& db, const QString& cndTable, int maxLines) {
  requirePlainTableName(cndTable);
  QStringList lines;
  const std::unique_ptr<Db::Recordset> rows =
      db.OpenRecordset(QStringLiteral("SELECT F1 FROM ") + cndTable + QStringLiteral(" ORDER BY SEQ"));
  // Reading stops at maxLines even when the table holds more rows.
  for (; !rows->Eof() && lines.size() < maxLines; rows->MoveNext()) lines << text(rows->Fields(0).Value());
  return lines;
}

Report readReport(Db::DesktopDb& db, const QString& paraTable, const QString& cndTable) {
  // The condition table's name is checked first, so a bad name fails before any row is read.
  requirePlainTableName(cndTable);
  const ParameterRow first = readParameterRow(db, paraTable);
  Report report;
  report.Parameters = first.Parameters;
  // A negative ColCnt gives zero columns; readColumns still throws 3021 when no row follows row 1.
  report.Columns.resize(static_cast<std::size_t>(std::max<qint16>(first.ColCnt, 0)));
  readColumns(db, paraTable, report.Columns);
  const ReportParameters& p = report.Parameters;
  // With CndCnt 3, up to 4 lines are read: those the table holds, in SEQ order.
  if (p.QryFlg != 0 && p.CndCnt != 0) report.Conditions = readConditions(db, cndTable, p.CndCnt + 1);
  return report;
}

}  // namespace PreviewWork
