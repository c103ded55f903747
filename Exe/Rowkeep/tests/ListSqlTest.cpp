/*
 * Tests ListSql's SQL text for both dialects: display columns per type code, quoting of table
 * names and columns, literals that keep values from changing a statement, search conditions and
 * key conditions. The last suite runs each search condition through the program's read-only query
 * on the fixture's database, then compares the keys it lists with those a plain SQLite query of
 * the same data gives.
 */
#include "Rowkeep/ListSql.h"
#include "Rowkeep/RowkeepDb.h"
#include "Rowkeep/tests/RowkeepFixture.h"
#include "TestSupport/ResultRows.h"

#include <gtest/gtest.h>

#include <QDate>

namespace {

using Db::Dialect;

TEST(ListSqlText, DisplayExpressionsByTypeAndDialect) {
  struct Case {
    const char* type;
    Dialect dialect;
    const char* expected;
  };
  // Types 00 and 12 give the quoted column; 21, 20 and 22 give null-guarded text: date-time, an
  // eight-character date split YYYY/MM/DD, and year-month YYYY/MM. The column A"B tests quoting:
  // Oracle doubles the quote, SQL Server brackets it as is.
  const Case cases[] = {
      {"00", Dialect::Oracle, R"("A""B")"},
      {"12", Dialect::SqlServer, "[A\"B]"},
      {"21", Dialect::Oracle, R"(decode("A""B", null, null, to_char("A""B", 'YYYY/MM/DD HH24:MI:SS')))"},
      {"21", Dialect::SqlServer, "CASE [A\"B] WHEN null THEN null ELSE CONVERT(varchar(19),[A\"B], 120) END"},
      {"20", Dialect::Oracle,
       R"(decode("A""B", null, null, substr("A""B", 1, 4) || '/' || substr("A""B", 5, 2) || '/' || substr("A""B", 7, 2)))"},
      {"20", Dialect::SqlServer,
       "CASE [A\"B] WHEN null THEN null ELSE substring([A\"B], 1, 4) + '/' + substring([A\"B], 5, 2) + '/' + "
       "substring([A\"B], 7, 2) END"},
      {"22", Dialect::Oracle, R"(decode("A""B", null, null, substr("A""B", 1, 4) || '/' || substr("A""B", 5, 2)))"},
      {"22", Dialect::SqlServer,
       "CASE [A\"B] WHEN null THEN null ELSE substring([A\"B], 1, 4) + '/' + substring([A\"B], 5, 2) END"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ListSql::selectColumn(QString::fromLatin1(c.type), QStringLiteral("A\"B"), c.dialect),
              QString::fromUtf8(c.expected));
  }
}

TEST(ListSqlText, TableNamesAreQuotedAlikeInEveryStatement) {
  // Each dotted part is quoted on its own, for one, two or three parts.
  EXPECT_EQ(ListSql::tableName(QStringLiteral("ROMO.CUSTOMER_MST"), Dialect::Oracle),
            QStringLiteral("\"ROMO\".\"CUSTOMER_MST\""));
  EXPECT_EQ(ListSql::tableName(QStringLiteral("CUSTOMER_MST"), Dialect::Oracle), QStringLiteral("\"CUSTOMER_MST\""));
  EXPECT_EQ(ListSql::tableName(QStringLiteral("ROMODB.dbo.CUSTOMER_MST"), Dialect::SqlServer),
            QStringLiteral("[ROMODB].[dbo].[CUSTOMER_MST]"));
}

TEST(ListSqlText, ValuesReachTheSqlOnlyAsCheckedLiterals) {
  // Every apostrophe in the F_NO value is doubled, so the whole input stays one literal and adds
  // no condition.
  EXPECT_EQ(ListSql::maintenanceSql(QStringLiteral("0' or '1'='1"), Dialect::Oracle),
            QStringLiteral("select F_MNT_OK, F_CSV_OK, F_PRT_OK, F_INS_OK, F_UPD_OK, F_DEL_OK, F_PRT_PTN_NM, "
                           "F_CSV_PTN_NM from MTTINF_TBL where F_NO = '0'' or ''1''=''1' and F_MNT_OK = 1 "));
  // Text that is no number gives null, a number its shortest form (12.50 becomes 12.5), zero "0",
  // and an empty variant null.
  EXPECT_EQ(ListSql::numberLiteral(QVariant(QStringLiteral("1 or 1=1"))), QStringLiteral("null"));
  EXPECT_EQ(ListSql::numberLiteral(QVariant(QStringLiteral("12.50"))), QStringLiteral("12.5"));
  EXPECT_EQ(ListSql::numberLiteral(QVariant(0.0)), QStringLiteral("0"));
  EXPECT_EQ(ListSql::numberLiteral(QVariant()), QStringLiteral("null"));
}

TEST(ListSqlText, SearchConditionTexts) {
  ListSql::SearchValues partial;
  // The text holds %, an apostrophe and a bracket: % is escaped with a backslash, the apostrophe
  // doubled, and the bracket escaped only for SQL Server, where like treats it as a wildcard; % on
  // both ends makes it a contains match.
  partial.txtFrom = QStringLiteral("a%b'c[");
  EXPECT_EQ(*ListSql::makeWhere(QStringLiteral("NM"), QStringLiteral("10"), 1, partial, Dialect::Oracle),
            QStringLiteral(R"("NM" like '%a\%b''c[%' escape '\' )"));
  EXPECT_EQ(*ListSql::makeWhere(QStringLiteral("NM"), QStringLiteral("10"), 1, partial, Dialect::SqlServer),
            QStringLiteral(R"([NM] like '%a\%b''c\[%' escape '\' )"));
  // Partial match on a field that is no text gives no condition at all: the last one stays.
  EXPECT_FALSE(ListSql::makeWhere(QStringLiteral("NO"), QStringLiteral("00"), 1, partial, Dialect::Oracle));

  ListSql::SearchValues range;
  // With only an upper bound, the condition is equality, not a range.
  range.numTo = 10.0;
  EXPECT_EQ(*ListSql::makeWhere(QStringLiteral("NO"), QStringLiteral("00"), 0, range, Dialect::Oracle),
            QStringLiteral("\"NO\" = 10 "));
  // Type 21 compares the YYYYMMDD text, so all of 31 January counts; type 22 compares the first
  // six digits, so both bounds become 202401.
  range.dateFrom = QDate(2024, 1, 1);
  range.dateTo = QDate(2024, 1, 31);
  EXPECT_EQ(*ListSql::makeWhere(QStringLiteral("D"), QStringLiteral("21"), 0, range, Dialect::Oracle),
            QStringLiteral("to_char(\"D\", 'YYYYMMDD') >= '20240101' and to_char(\"D\", 'YYYYMMDD') <= '20240131' "));
  EXPECT_EQ(*ListSql::makeWhere(QStringLiteral("D"), QStringLiteral("22"), 0, range, Dialect::SqlServer),
            QStringLiteral("substring(CONVERT(varchar(8),[D],112),1,6) >= '202401' and "
                           "substring(CONVERT(varchar(8),[D],112),1,6) <= '202401' "));
  // No values give an empty condition; the unknown type 99 gives none at all.
  EXPECT_EQ(*ListSql::makeWhere(QStringLiteral("X"), QStringLiteral("10"), 0, {}, Dialect::Oracle), QString());
  EXPECT_FALSE(ListSql::makeWhere(QStringLiteral("X"), QStringLiteral("99"), 0, range, Dialect::Oracle));
}

TEST(ListSqlText, KeyConditionNamesTheRowByAllItsKeys) {
  // Fields 0 and 1 stay empty and field 3 is no key, so only CD, NO and AT join with and: text
  // quoted with its apostrophe doubled, the number bare, the date-time compared as text, with SQL
  // Server's style 120 turning the cell's slashes into dashes.
  std::vector<FieldDefRec> fields(6);
  fields[2] = {1, {}, {}, QStringLiteral("CD"), QStringLiteral("10"), {}, 0, {}};
  fields[3] = {0, {}, {}, QStringLiteral("NM"), QStringLiteral("10"), {}, 0, {}};
  fields[4] = {1, {}, {}, QStringLiteral("NO"), QStringLiteral("00"), {}, 0, {}};
  fields[5] = {1, {}, {}, QStringLiteral("AT"), QStringLiteral("21"), {}, 0, {}};
  const QStringList cells{{}, {}, QStringLiteral("O'Neil"), QStringLiteral("x"), QStringLiteral("12"),
                          QStringLiteral("2024/03/05 07:08:09")};
  const auto cell = [&cells](int k) { return cells[k]; };
  EXPECT_EQ(ListSql::keyCondition(fields, cell, Dialect::Oracle),
            QStringLiteral("\"CD\" = 'O''Neil' and \"NO\" = 12 and "
                           "to_char(\"AT\", 'YYYY/MM/DD HH24:MI:SS') = '2024/03/05 07:08:09'"));
  EXPECT_EQ(ListSql::keyCondition(fields, cell, Dialect::SqlServer),
            QStringLiteral("[CD] = 'O''Neil' and [NO] = 12 and CONVERT(varchar(19),[AT],120) = '2024-03-05 07:08:09'"));
  const QStringList empty(6);
  // Empty cells give "= null" for every key, a condition no row meets.
  EXPECT_EQ(ListSql::keyCondition(fields, [&empty](int k) { return empty[k]; }, Dialect::Oracle),
            QStringLiteral("\"CD\" = null and \"NO\" = null and to_char(\"AT\", 'YYYY/MM/DD HH24:MI:SS') = null"));
}

// One search of the table against the rows an independent query of the database file gives.
struct SearchCase {
  const char* name;
  const char* table;
  const char* key;
  const char* field;
  const char* type;
  qint16 mode;
  ListSql::SearchValues values;
  const char* expected;  // a plain SQLite query of the keys
};

class SearchConditionRun : public testing::TestWithParam<Dialect> {};

TEST_P(SearchConditionRun, ConditionsSelectTheRowsAnIndependentQuerySelects) {
  RowkeepFixture fixture;
  RowkeepValues values;
  fixture.open(values, GetParam());
  const auto number = [](double v) { return QVariant(v); };
  const auto date = [](int y, int m, int d) { return QVariant(QDate(y, m, d)); };
  // with starts from empty search values and lets a case set only its own bounds.
  const auto with = [](auto change) {
    ListSql::SearchValues values;
    change(values);
    return values;
  };
  // The expected queries use SQLite's own means on the stored data: instr for a contains match,
  // the first ten characters for a date-time's day, and "where 0" for a case that must list
  // nothing.
  const SearchCase cases[] = {
      {"partial text", "CUSTOMER_MST", "CUST_CD", "CUST_NM", "10", 1,
       with([](auto& s) { s.txtFrom = QStringLiteral("商事"); }),
       "select CUST_CD from CUSTOMER_MST where instr(CUST_NM, '商事') > 0"},
      {"partial with an apostrophe", "CUSTOMER_MST", "CUST_CD", "CUST_NM", "10", 1,
       with([](auto& s) { s.txtFrom = QStringLiteral("Tom's"); }),
       "select CUST_CD from CUSTOMER_MST where instr(CUST_NM, 'Tom''s') > 0"},
      {"partial wildcards are plain", "CUSTOMER_MST", "CUST_CD", "CUST_NM", "10", 1,
       with([](auto& s) { s.txtFrom = QStringLiteral("_%"); }), "select CUST_CD from CUSTOMER_MST where 0"},
      {"partial bracket is plain", "CUSTOMER_MST", "CUST_CD", "CUST_NM", "10", 1,
       with([](auto& s) { s.txtFrom = QStringLiteral("[株]"); }), "select CUST_CD from CUSTOMER_MST where 0"},
      {"partial blanks only", "CUSTOMER_MST", "CUST_CD", "CUST_NM", "10", 1,
       with([](auto& s) { s.txtFrom = QStringLiteral("   "); }), "select CUST_CD from CUSTOMER_MST"},
      {"number range", "CUSTOMER_MST", "CUST_CD", "CREDIT_LIMIT", "00", 0,
       with([&](auto& s) { s.numFrom = number(1000000); s.numTo = number(3000000); }),
       "select CUST_CD from CUSTOMER_MST where CREDIT_LIMIT between 1000000 and 3000000"},
      {"number upper bound only is equality", "CUSTOMER_MST", "CUST_CD", "CREDIT_LIMIT", "00", 0,
       with([&](auto& s) { s.numTo = number(800000); }),
       "select CUST_CD from CUSTOMER_MST where CREDIT_LIMIT = 800000"},
      {"number zero is a bound", "CUSTOMER_MST", "CUST_CD", "CREDIT_LIMIT", "00", 0,
       // No customer has a limit of 0: without the bound every row would come.
       with([&](auto& s) { s.numFrom = number(0); }), "select CUST_CD from CUSTOMER_MST where 0"},
      {"text range", "CUSTOMER_MST", "CUST_CD", "CUST_CD", "10", 0,
       with([](auto& s) { s.txtFrom = QStringLiteral("C00002"); s.txtTo = QStringLiteral("C00004"); }),
       "select CUST_CD from CUSTOMER_MST where CUST_CD between 'C00002' and 'C00004'"},
      {"date-time range takes the whole last day", "CUSTOMER_MST", "CUST_CD", "REG_DATE", "21", 0,
       with([&](auto& s) { s.dateFrom = date(2019, 4, 1); s.dateTo = date(2020, 10, 15); }),
       "select CUST_CD from CUSTOMER_MST where substr(REG_DATE, 1, 10) between '2019-04-01' and '2020-10-15'"},
      {"date-time single day", "SALES_TBL", "SALES_NO", "SALES_DATE", "21", 0,
       with([&](auto& s) { s.dateFrom = date(2024, 6, 28); }),
       "select SALES_NO from SALES_TBL where substr(SALES_DATE, 1, 10) = '2024-06-28'"},
      {"date text range", "SALES_TBL", "SALES_NO", "SHIP_YMD", "20", 0,
       with([&](auto& s) { s.dateFrom = date(2024, 5, 1); s.dateTo = date(2024, 5, 31); }),
       "select SALES_NO from SALES_TBL where SHIP_YMD between '20240501' and '20240531'"},
      {"year-month lower bound only", "SALES_TBL", "SALES_NO", "SALES_YM", "22", 0,
       with([&](auto& s) { s.dateFrom = date(2024, 5, 1); }),
       "select SALES_NO from SALES_TBL where SALES_YM = '202405'"},
      {"year-month range", "SALES_TBL", "SALES_NO", "SALES_YM", "22", 0,
       with([&](auto& s) { s.dateFrom = date(2024, 4, 1); s.dateTo = date(2024, 5, 1); }),
       "select SALES_NO from SALES_TBL where SALES_YM between '202404' and '202405'"},
  };
  const bool oracle = GetParam() == Dialect::Oracle;
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(c.name);
    const QString table = QString::fromLatin1(c.table);
    // Oracle data is reached under ROMO, SQL Server data under ROMODB.dbo, each in that dialect's
    // fixture file.
    const QString qualified = oracle ? QStringLiteral("ROMO.") + table : QStringLiteral("ROMODB.dbo.") + table;
    const std::optional<QString> where =
        ListSql::makeWhere(QString::fromLatin1(c.field), QString::fromLatin1(c.type), c.mode, c.values, GetParam());
    ASSERT_TRUE(where.has_value());
    const QString key = ListSql::column(QString::fromLatin1(c.key), GetParam());
    const auto set = RowkeepDb::openReadOnly(
        values, ListSql::listSql(key, ListSql::tableName(qualified, GetParam()), *where, key));
    const Rows listed = rowsOf(*set);
    const Rows expected =
        sorted(rowsOf(sqliteRows(fixture.databasePath(GetParam()), QString::fromUtf8(c.expected))));
    // Both sides are sorted, so only the set of keys counts, not their order.
    EXPECT_EQ(sorted(listed), expected) << where->toStdString();
    // A case with a real condition must select some rows, or a condition matching nothing would
    // pass unnoticed.
    if (QByteArray(c.expected).contains("where") && !QByteArray(c.expected).contains("where 0")) {
      EXPECT_FALSE(expected.isEmpty()) << "a case that selects nothing proves nothing";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothDialects, SearchConditionRun, testing::Values(Dialect::Oracle, Dialect::SqlServer),
                         dialectName);

}  // namespace
