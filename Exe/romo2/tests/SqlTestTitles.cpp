/*
 * A fake field catalogue and a set of titles for the SQL generation tests. TestCatalogue fills a
 * hash from the fixed field table once, keyed by table and field number, with each physical table
 * name already chosen for one dialect, so a catalogue built for Oracle never answers with SQL
 * Server names. The helpers build selected fields and joins through TitleRecords, and the title
 * builders put them together with conditions, sort keys and formulas. Each title builder takes the
 * same dialect the catalogue was built with.
 */
#include "romo2/tests/SqlTestTitles.h"

#include "TestSupport/TitleRecords.h"

using TitleRecords::calcCondition;
using TitleRecords::calcField;
using TitleRecords::fieldCondition;

namespace {

// One catalogue field as literals: table and field number, physical column, type code and display
// name. The constructor converts each of them from UTF-8.
struct FieldDef {
  const char* tableNo;
  const char* fieldNo;
  const char* column;
  const char* type;
  const char* name;
};

// Type codes pair as the header describes: "00" on the number columns, "10" on text, "20" on the
// date DAY, "21" on the date and time DT.
constexpr FieldDef kFields[] = {
    {"01", "01", "ID", "00", "伝票番号"},      {"01", "02", "CID", "00", "得意先"},
    {"01", "03", "AMT", "00", "金額"},         {"01", "04", "DT", "21", "登録日時"},
    {"01", "05", "DAY", "20", "売上日"},       {"01", "06", "NOTE", "10", "備考"},
    {"02", "01", "CID", "00", "得意先コード"}, {"02", "02", "NM", "10", "得意先名"},
    {"03", "01", "PID", "00", "商品コード"},   {"03", "02", "PNM", "10", "商品名"},
};

// "01" and "04" give "01/04", so each table and field pair has exactly one hash entry.
QString key(const QString& tableNo, const QString& fieldNo) { return tableNo + u'/' + fieldNo; }

}  // namespace

// Any number other than "01" and "02" falls to "PR". dbMode 0 prefixes "R.", and every other mode
// prefixes "D.o.", so "02" in mode 1 gives "D.o.CU".
QString testTableName(const QString& tableNo, qint16 dbMode) {
  const QString table = tableNo == u"01"   ? QStringLiteral("SA")
                        : tableNo == u"02" ? QStringLiteral("CU")
                                           : QStringLiteral("PR");
  return (dbMode == 0 ? QStringLiteral("R.") : QStringLiteral("D.o.")) + table;
}

TestCatalogue::TestCatalogue(qint16 dbMode) {
  for (const FieldDef& f : kFields) {
    m_fields.insert(key(QString::fromUtf8(f.tableNo), QString::fromUtf8(f.fieldNo)),
                    Entry{{testTableName(QString::fromUtf8(f.tableNo), dbMode), QString::fromUtf8(f.column),
                           QString::fromUtf8(f.type)},
                          QString::fromUtf8(f.name)});
  }
}

// Every call is counted in lookups, whether it finds the field or not. An unknown pair gets a
// default KFieldInfo from QHash::value.
KFieldInfo TestCatalogue::getKField(const QString& tableNo, const QString& fieldNo) {
  ++lookups;
  return m_fields.value(key(tableNo, fieldNo)).info;
}

// Name lookups are not counted. An unknown pair gives an empty name.
QString TestCatalogue::getKFieldName(const QString& tableNo, const QString& fieldNo) {
  return m_fields.value(key(tableNo, fieldNo)).name;
}

SelFldRec tableField(qint32 seq, const QString& tableNo, const QString& column, const QString& typeCode,
                     qint16 dbMode) {
  // The display name is overwritten with the bare column, so a field shows as "NOTE" rather than
  // under the name TitleRecords would give it.
  SelFldRec field = TitleRecords::tableField(seq, tableNo, testTableName(tableNo, dbMode), column, typeCode);
  field.strDspNm = column;
  return field;
}

JoinRec tableJoin(const QString& sourceNo, const QString& sourceColumn, const QString& targetNo,
                  const QString& targetColumn, qint16 kind, qint16 dbMode) {
  return TitleRecords::join(sourceNo, testTableName(sourceNo, dbMode), sourceColumn, targetNo,
                            testTableName(targetNo, dbMode), targetColumn, kind);
}

// Two fields of table 01 and nothing else.
PtnData noJoinsNoConditions(qint16 db) {
  PtnData ptn;
  ptn.SelFldTbl.append(tableField(1, "01", "ID", "00", db));
  ptn.SelFldTbl.append(tableField(2, "01", "NOTE", "10", db));
  return ptn;
}

// Table 03 is selected but joined to nothing. The one condition tests field 02/02, the customer
// name NM.
PtnData innerJoinAndOtherTable(qint16 db) {
  PtnData ptn;
  ptn.JoinTbl.append(tableJoin("01", "CID", "02", "CID", JoinInner, db));
  ptn.SelFldTbl.append(tableField(1, "01", "ID", "00", db));
  ptn.SelFldTbl.append(tableField(2, "02", "NM", "10", db));
  ptn.SelFldTbl.append(tableField(3, "03", "PNM", "10", db));
  ptn.CndTbl.append(fieldCondition("02", "02", StmEqual, "山田"));
  return ptn;
}

PtnData outerJoins(qint16 db) {
  PtnData ptn;
  ptn.JoinTbl.append(tableJoin("01", "CID", "02", "CID", JoinKeepSource, db));
  // The second join runs from products to sales, PID onto ID, and keeps the target side.
  ptn.JoinTbl.append(tableJoin("03", "PID", "01", "ID", JoinKeepTarget, db));
  ptn.SelFldTbl.append(tableField(1, "01", "ID", "00", db));
  return ptn;
}

// All ten conditions test field 01/03, the amount. The values "-1.5", "+0", ".5" and "100.5" cover
// signed and bare-point numbers. Brackets balance: the first condition opens two, the second
// closes one and the last closes one.
PtnData everyOperator(qint16 db) {
  PtnData ptn;
  ptn.SelFldTbl.append(tableField(1, "01", "ID", "00", db));
  CndRec first = fieldCondition("01", "03", StmEqual, "5", "", StmChgAnd);
  first.intStPrtCnt = 2;
  ptn.CndTbl.append(first);
  CndRec second = fieldCondition("01", "03", StmNotEqual, "-1.5", "", StmChgOr);
  second.intEnPrtCnt = 1;
  ptn.CndTbl.append(second);
  ptn.CndTbl.append(fieldCondition("01", "03", StmLess, "10", "", StmChgAnd));
  ptn.CndTbl.append(fieldCondition("01", "03", StmGreater, "+0", "", StmChgAnd));
  ptn.CndTbl.append(fieldCondition("01", "03", StmLessEqual, "100.5", "", StmChgAnd));
  ptn.CndTbl.append(fieldCondition("01", "03", StmGreaterEqual, ".5", "", StmChgAnd));
  ptn.CndTbl.append(fieldCondition("01", "03", StmRange, "1", "9", StmChgAnd));
  ptn.CndTbl.append(fieldCondition("01", "03", StmLike, "1%", "", StmChgAnd));
  ptn.CndTbl.append(fieldCondition("01", "03", StmIsNull, "", "", StmChgOr));
  CndRec last = fieldCondition("01", "03", StmIsNotNull, "");
  last.intEnPrtCnt = 1;
  ptn.CndTbl.append(last);
  return ptn;
}

PtnData quotedValues(qint16 db) {
  PtnData ptn;
  ptn.SelFldTbl.append(tableField(1, "01", "DT", "21", db));
  ptn.SelFldTbl.append(tableField(2, "01", "NOTE", "10", db));
  // Apostrophes sit in the equality value and inside the LIKE pattern.
  ptn.CndTbl.append(fieldCondition("01", "06", StmEqual, "O'Neil", "", StmChgAnd));
  ptn.CndTbl.append(fieldCondition("01", "06", StmLike, "%O'N%", "", StmChgAnd));
  ptn.CndTbl.append(fieldCondition("01", "05", StmGreaterEqual, "2024/01/31", "", StmChgAnd));
  // The DT range's upper bound carries an apostrophe. Its values are written without separators,
  // while the DAY condition above uses slashes.
  ptn.CndTbl.append(fieldCondition("01", "04", StmRange, "20240101", "2024'0131"));
  return ptn;
}

// Sort order runs quotient first (descending), amount second and the empty formula third. Both
// calculated conditions name their field by seq, 6 and 4.
PtnData calculatedFields(qint16 db) {
  PtnData ptn;
  SelFldRec amount = tableField(1, "01", "AMT", "00", db);
  amount.intSrtOrd = 2;
  ptn.SelFldTbl.append(amount);
  ptn.SelFldTbl.append(tableField(2, "01", "ID", "00", db));
  ptn.SelFldTbl.append(tableField(3, "01", "CID", "00", db));
  SelFldRec quotient = calcField(4, "V1/V2");
  quotient.intSrtOrd = 1;
  quotient.intSrtDesc = 1;
  ptn.SelFldTbl.append(quotient);
  ptn.SelFldTbl.append(calcField(5, "V1/(V2-V3)"));
  ptn.SelFldTbl.append(calcField(6, "(V1+V2)*1.08"));
  SelFldRec empty = calcField(7, "");
  empty.intSrtOrd = 3;
  ptn.SelFldTbl.append(empty);
  ptn.CndTbl.append(calcCondition(6, StmGreater, "100", StmChgAnd));
  ptn.CndTbl.append(calcCondition(4, StmIsNull, ""));
  return ptn;
}

PtnData nestedDivision(qint16 db) {
  PtnData ptn;
  ptn.SelFldTbl.append(tableField(1, "01", "AMT", "00", db));
  ptn.SelFldTbl.append(tableField(2, "01", "ID", "00", db));
  // The inner division is bracketed and names V1 a second time.
  ptn.SelFldTbl.append(calcField(3, "V1/(V2/V1)"));
  return ptn;
}

// Sort numbers 3, 1 and 2 are given in field order ID, NM, DT, so the sort runs NM (descending and
// hidden by intDspFlg 0), then DT, then ID. ID alone is also grouped.
PtnData sortAndGrouping(qint16 db) {
  PtnData ptn;
  SelFldRec id = tableField(1, "01", "ID", "00", db);
  id.intSrtOrd = 3;
  id.intGrpFlg = 1;
  ptn.SelFldTbl.append(id);
  SelFldRec name = tableField(2, "02", "NM", "10", db);
  name.intSrtOrd = 1;
  name.intSrtDesc = 1;
  name.intDspFlg = 0;
  ptn.SelFldTbl.append(name);
  SelFldRec stamp = tableField(3, "01", "DT", "21", db);
  stamp.intSrtOrd = 2;
  ptn.SelFldTbl.append(stamp);
  return ptn;
}
