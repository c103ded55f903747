// Each rewrite of the programs' Oracle and SQL Server text, checked by the rows the engine returns.
#include "Platform/Db/Engine/tests/EngineFixture.h"

namespace {

using Db::Dialect;

// One statement and the rows it must give: each expected text is one row with its columns joined
// by "|" and a null shown as NULL, as the expectations below show, and the name labels the case in
// a failure.
struct Case {
  const char* name;
  const char* sql;
  QStringList expected;
};

// Runs every case on the one backend, each under its own trace so a failed comparison names the
// case as well as the statement text.
void runCases(Db::Backend& backend, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A refusal from the backend is turned into a failure of that case with the server's number
    // and message, so the loop goes on and the later cases still run; any other exception leaves
    // the test.
    try {
      EXPECT_EQ(EngineTest::rows(backend, QString::fromUtf8(c.sql)), c.expected) << c.sql;
    } catch (const Db::ServerError& e) {
      ADD_FAILURE() << c.sql << " -> " << e.number() << " " << e.what();
    }
  }
}

// Statements whose text and rows are the same in both dialects, run on both backends. Among them,
// "'001'and" has no blank before the keyword, a text literal is compared with the number column
// PTN_NO, and "- -1" holds two signs that must not be read as the start of a "--" comment: SCORE
// 10 gives 10 - -1 = 11.
const std::vector<Case> kBothDialects = {
    {"plain select with alias without AS", "select count(*) REC_COUNT from CUSTOMER", {"3"}},
    {"comma inner join", "select C.NAME, S.SALE_NO from CUSTOMER C, SALES S where C.CUST_NO = S.CUST_NO and S.AMOUNT > 200",
     {"Abe|2"}},
    {"no blank before and", "select NAME from CUSTOMER where CUST_NO = '001'and SCORE = 10", {"Abe"}},
    {"text compared with a number column", "select PTN_NM from PTN_TBL where USER_ID = 'u1' AND PTN_NO = '2'", {"Title B"}},
    {"subquery in where", "select NAME from CUSTOMER where CUST_NO in (select CUST_NO from SALES where AMOUNT > 200)",
     {"Abe"}},
    {"exists", "select CUST_NO from CUSTOMER C where exists (select 1 from SALES S where S.CUST_NO = C.CUST_NO) order by 1",
     {"001", "003"}},
    {"group by with sum", "select CUST_NO, count(*) CNT, sum(AMOUNT) from SALES group by CUST_NO order by CUST_NO",
     {"001|2|350.5", "003|1|40"}},
    {"between and not in", "select SALE_NO from SALES where AMOUNT between 40 and 100 and SALE_NO not in (9) order by 1",
     {"1", "3"}},
    {"like escape", "select count(*) from CUSTOMER where 'a_b' like 'a\\_b' escape '\\' and not 'axb' like 'a\\_b' escape '\\'",
     {"3"}},
    {"is null", "select CUST_NO from CUSTOMER where SCORE is null", {"002"}},
    {"mixed-case names", "SELECT NaMe FROM customer WHERE cust_NO='003'", {"Ito"}},
    {"trailing semicolon", "select count(*) from SALES;", {"3"}},
    {"derived table", "select max(N) from (select SCORE N from CUSTOMER) T", {"30"}},
    {"two signs are no comment", "select SCORE - -1 from CUSTOMER where CUST_NO = '001' and - -SCORE = 10", {"11"}},
};

// Oracle's own forms and answers. LIKE tells case apart and brackets are plain characters; a
// condition marked (+) joins the outer table while a plain one removes rows, so "S.AMOUNT(+) > 50"
// keeps 003 with NULL; nulls sort last ascending and first descending; whole numbers divide
// exactly, so SCORE 10 / 4 = 2.5 and (10 + 5) / (1 * 2) = 7.5; || passes over a null part, but two
// nulls give NULL.
const std::vector<Case> kOracle = {
    {"case-sensitive like", "select CUST_NO from CUSTOMER where NAME like 'a%'", {"002"}},
    {"brackets are plain characters in like", "select count(*) from CUSTOMER where '[A]' like '[A]%' and not 'A' like '[A]'",
     {"3"}},
    {"outer join (+)",
     "select C.CUST_NO, S.SALE_NO from CUSTOMER C, SALES S where C.CUST_NO = S.CUST_NO(+) order by C.CUST_NO, S.SALE_NO",
     {"001|1", "001|2", "002|NULL", "003|3"}},
    {"outer join (+) on the left",
     "select C.CUST_NO, S.SALE_NO from SALES S, CUSTOMER C where S.CUST_NO(+) = C.CUST_NO order by 1, 2",
     {"001|1", "001|2", "002|NULL", "003|3"}},
    {"(+) filter joins, plain filter restricts",
     "select C.CUST_NO, S.SALE_NO from CUSTOMER C, SALES S where C.CUST_NO = S.CUST_NO(+) and S.AMOUNT(+) > 50 "
     "order by C.CUST_NO, S.SALE_NO",
     {"001|1", "001|2", "002|NULL", "003|NULL"}},
    {"chained outer joins",
     "SELECT A.CUST_NO, B.SALE_NO, P.PTN_NM FROM CUSTOMER A, SALES B, PTN_TBL P WHERE A.CUST_NO = B.CUST_NO(+) AND "
     "B.SALE_NO = P.PTN_NO(+) AND 'u2' = P.USER_ID(+) AND A.CUST_NO <> '001' ORDER BY A.CUST_NO",
     {"002|NULL|NULL", "003|3|NULL"}},
    {"owner-qualified quoted names", "select \"APP\".\"CUSTOMER\".\"NAME\" from \"APP\".\"CUSTOMER\" where CUST_NO = '003'",
     {"Ito"}},
    {"owner-qualified plain names", "select count(*) from APP.CUSTOMER", {"3"}},
    {"sysdate", "select count(*) from PTN_TBL where UP_DATE < SYSDATE", {"2"}},
    {"nulls last ascending", "select CUST_NO from CUSTOMER order by SCORE", {"001", "003", "002"}},
    {"nulls first descending", "select CUST_NO from CUSTOMER order by SCORE desc", {"002", "003", "001"}},
    {"to_char of dates",
     "select to_char(UP_DATE,'yyyy/mm/dd'), TO_CHAR(UP_DATE,'YYYY/MM/DD HH24:MI:SS'), to_char(UP_DATE, 'YYYYMMDD') "
     "from PTN_TBL where PTN_NO = 1 and USER_ID='u1'",
     {"2024/01/02|2024/01/02 03:04:05|20240102"}},
    {"nvl max plus one", "SELECT NVL(MAX(PTN_NO),0) + 1 NEW_PTNNO FROM PTN_TBL WHERE USER_ID = 'u1'", {"3"}},
    {"nvl of no rows", "SELECT NVL(MAX(PTN_NO),0) + 1 FROM PTN_TBL WHERE USER_ID = 'zz'", {"1"}},
    {"decode with null", "select decode(SCORE, NULL, 'none', 10, 'ten', 'other') from CUSTOMER order by CUST_NO",
     {"ten", "none", "other"}},
    {"decode as divisor guard", "select AMOUNT / decode(SALE_NO - 1, NULL, NULL, 0, NULL, SALE_NO - 1) from SALES order by SALE_NO",
     {"NULL", "250.5", "20"}},
    {"whole numbers divide exactly", "select SCORE / 4, 7 / 2, (SCORE + 5) / (SALE_NO * 2) from CUSTOMER, SALES "
     "where CUSTOMER.CUST_NO = '001' and SALE_NO = 1",
     {"2.5|3.5|7.5"}},
    {"to_date comparison", "select count(*) from SALES where SALE_DATE >= TO_DATE('20240101','YYYYMMDD')", {"2"}},
    {"substr and instr",
     "select substr('APP.CUSTOMER', instr('APP.CUSTOMER', '.') + 1, length('APP.CUSTOMER') - instr('APP.CUSTOMER', '.')) "
     "from CUSTOMER where CUST_NO = '001'",
     {"CUSTOMER"}},
    {"date pieces with ||",
     "select decode(CUST_NO, null, null, substr(CUST_NO, 1, 2) || '/' || substr(CUST_NO, 3, 1)) from CUSTOMER "
     "where CUST_NO = '003'",
     {"00/3"}},
    {"|| skips a null", "select CITY || '/' || NAME, CITY || KANA from CUSTOMER where CUST_NO = '003'", {"/Ito|ｲﾄｳ"}},
    {"|| of two nulls is null", "select CITY || NULL from CUSTOMER where CUST_NO = '003'", {"NULL"}},
    {"to_number maximum", "select nvl(max(to_number(CUST_NO)), 0) MAX_VALUE from CUSTOMER", {"3"}},
    {"generated select with quoted owner names and (+)",
     "SELECT \"APP\".\"CUSTOMER\".\"NAME\",TO_CHAR(\"APP\".\"SALES\".\"SALE_DATE\",'YYYYMMDD'),nvl(\"APP\".\"SALES\"."
     "\"AMOUNT\" * 2,0) FROM \"APP\".\"CUSTOMER\", \"APP\".\"SALES\" WHERE (\"APP\".\"CUSTOMER\".\"CUST_NO\" = "
     "\"APP\".\"SALES\".\"CUST_NO\"(+)) AND ( (\"APP\".\"CUSTOMER\".\"NAME\" LIKE 'A%' OR \"APP\".\"CUSTOMER\"."
     "\"CUST_NO\" = '002')) ORDER BY \"APP\".\"SALES\".\"SALE_DATE\" DESC",
     {"abe|NULL|0", "Abe|20240401|501", "Abe|20240305|200"}},
    {"generated date condition", "SELECT COUNT(*) FROM \"APP\".\"SALES\" WHERE ( \"APP\".\"SALES\".\"SALE_DATE\" < "
     "TO_DATE('20240101','YYYYMMDD'))",
     {"1"}},
};

// SQL Server's own forms and answers. Whole numbers divide as whole numbers, so 10 / 4 = 2, 7 / 2
// = 3 and (10 + 1) / 2 = 5, while a decimal divides exactly; LIKE ignores case unless a binary
// collation is named, and brackets form classes; nulls sort first; + joins texts, and one null
// text makes the whole NULL; a cast to decimal rounds 250.5 to 251; len drops trailing blanks.
const std::vector<Case> kSqlServer = {
    {"whole numbers divide as whole numbers", "select SCORE / 4, 7 / 2, (SCORE + 1) / (CASE SCORE WHEN 0 THEN NULL "
     "ELSE 2 END) from CUSTOMER where CUST_NO = '001'",
     {"2|3|5"}},
    {"a decimal column divides as a decimal", "select AMOUNT / 4, 7.0 / 2 from SALES where SALE_NO = 1", {"25|3.5"}},
    {"case-insensitive like", "select CUST_NO from CUSTOMER where NAME like 'a%' order by CUST_NO", {"001", "002"}},
    {"like classes", "select CUST_NO from CUSTOMER where NAME like '[AI]%' and KANA like '[^ｲ]%' and CITY like '[s-u]%'",
     {"001"}},
    {"like with an unclosed bracket", "select count(*) from CUSTOMER where 'a[b' like 'a[b'", {"3"}},
    {"binary collation like", "select CUST_NO from CUSTOMER where NAME LIKE 'a%' COLLATE Japanese_BIN", {"002"}},
    {"three-part bracketed names",
     "select [SALES].[dbo].[CUSTOMER].[NAME] from [SALES].[dbo].[CUSTOMER] where [CUST_NO] = '003'", {"Ito"}},
    {"three-part quoted names", "select count(*) from \"SALES\".\"dbo\".\"CUSTOMER\"", {"3"}},
    {"database..table", "select count(*) from SALES..CUSTOMER", {"3"}},
    {"owner.table", "select count(*) from dbo.CUSTOMER", {"3"}},
    {"nulls first", "select CUST_NO from CUSTOMER order by SCORE", {"002", "001", "003"}},
    {"convert styles",
     "select CONVERT(varchar(10),UP_DATE,111), CONVERT(varchar(8),UP_DATE,112), CONVERT(varchar(19),UP_DATE, 120) "
     "from PTN_TBL where USER_ID='u1' and PTN_NO=1",
     {"2024/01/02|20240102|2024-01-02 03:04:05"}},
    {"+ of texts", "select NAME + '/' + CITY, CUST_NO + NAME from CUSTOMER where CUST_NO='001'", {"Abe/Tokyo|001Abe"}},
    {"+ of numbers", "select SCORE + 1, SALE_NO + AMOUNT from CUSTOMER, SALES where CUSTOMER.CUST_NO = '001' and SALE_NO = 1"
     " and SALES.CUST_NO = CUSTOMER.CUST_NO",
     {"11|101"}},
    {"+ with convert", "select CONVERT(varchar(4), SCORE) + 'pt' from CUSTOMER where CUST_NO = '003'", {"30pt"}},
    {"isnull max plus one", "SELECT ISNULL(MAX(PTN_NO),0) + 1 FROM PTN_TBL WHERE USER_ID = 'u1'", {"3"}},
    {"case with substring pieces",
     "select CASE KANA WHEN null THEN null ELSE substring(CUST_NO, 1, 2) + '/' + substring(CUST_NO, 3, 1) END "
     "from CUSTOMER where CUST_NO = '003'",
     {"00/3"}},
    {"date compared with a style-112 text",
     "select count(*) from SALES where SALE_DATE >= CONVERT(varchar(8),'20240101',112)", {"2"}},
    {"year-month piece of a date",
     "select SALE_NO from SALES where substring(CONVERT(varchar(8),SALE_DATE,112),1,6) = '202403'", {"1"}},
    {"getdate with blanks", "select count(*) from PTN_TBL where UP_DATE < GETDATE ( )", {"2"}},
    {"top", "select TOP 1 CUST_NO from CUSTOMER order by CUST_NO desc", {"003"}},
    {"substring and charindex",
     "select substring('APP.CUSTOMER', CHARINDEX('.','APP.CUSTOMER') + 1, len('APP.CUSTOMER') - "
     "CHARINDEX('.','APP.CUSTOMER')) from CUSTOMER where CUST_NO = '001'",
     {"CUSTOMER"}},
    {"nested joins",
     "select A.CUST_NO, B.SALE_NO from ((CUSTOMER AS A LEFT JOIN SALES AS B ON (A.CUST_NO = B.CUST_NO)) INNER JOIN "
     "PTN_TBL AS P ON (P.SEQ_NO = 2)) order by A.CUST_NO, B.SALE_NO",
     {"001|1", "001|2", "002|NULL", "003|3"}},
    {"right join", "select S.SALE_NO, C.NAME from SALES S RIGHT JOIN CUSTOMER C ON S.CUST_NO = C.CUST_NO where C.CUST_NO='002'",
     {"NULL|abe"}},
    {"left join then filter", "select F.CUST_NO from CUSTOMER F LEFT JOIN SALES M ON F.CUST_NO = M.CUST_NO where M.AMOUNT > 50",
     {"001", "001"}},
    {"cast to decimal rounds", "select ISNULL(max(CAST(AMOUNT AS decimal)), 0) MAX_VALUE from SALES", {"251"}},
    {"datetime style 120 of a cast", "select CONVERT(char(20),CAST('2024/03/05 07:08:09' as datetime),120)",
     {"2024-03-05 07:08:09"}},
    {"+ with a null text is null", "select CITY + '/' + NAME from CUSTOMER where CUST_NO = '003'", {"NULL"}},
    {"len drops trailing blanks", "select len('ab  ')", {"2"}},
    {"generated join chains with a comma and three-part names",
     "SELECT [SALES].[dbo].[CUSTOMER].[NAME],[SALES].[dbo].[SALES].[SALE_NO],[SALES].[dbo].[PTN_TBL].[PTN_NM] FROM    "
     "[SALES].[dbo].[CUSTOMER] LEFT JOIN  [SALES].[dbo].[SALES] ON ( [SALES].[dbo].[CUSTOMER].[CUST_NO] =  "
     "[SALES].[dbo].[SALES].[CUST_NO]), [SALES].[dbo].[PTN_TBL] RIGHT JOIN  [SALES].[dbo].[CUSTOMER] AS X ON ("
     "[SALES].[dbo].[PTN_TBL].[SEQ_NO] = X.[SCORE]) WHERE ([SALES].[dbo].[CUSTOMER].[CUST_NO] = '003' AND X.[CUST_NO] <> "
     "'001') ORDER BY [SALES].[dbo].[PTN_TBL].[PTN_NM]",
     {"Ito|3|NULL", "Ito|3|NULL"}},
    {"generated conditions", "SELECT COUNT(*) FROM   [SALES].[dbo].[SALES] WHERE ( (([SALES].[dbo].[SALES].[SALE_DATE] >= "
     "CONVERT(varchar(8),'20240101',112)) AND [SALES].[dbo].[SALES].[NOTE] LIKE 'X' COLLATE Japanese_BIN) OR "
     "[SALES].[dbo].[SALES].[AMOUNT] = 40)",
     {"1"}},
};

// Both backends come from the fixture and each runs the whole shared list, so a rewrite that
// differs between dialects shows up as a failure under one of them.
TEST_F(EngineTest, StatementsOfBothDialectsReturnTheSameRows) {
  auto oracle = open(Dialect::Oracle);
  auto sqlServer = open(Dialect::SqlServer);
  runCases(*oracle, kBothDialects);
  runCases(*sqlServer, kBothDialects);
}

// Every Oracle-only case runs on one Oracle backend opened once.
TEST_F(EngineTest, OracleRewritesReturnTheServersRows) {
  auto backend = open(Dialect::Oracle);
  runCases(*backend, kOracle);
}

// Every SQL Server-only case runs on one SQL Server backend opened once.
TEST_F(EngineTest, SqlServerRewritesReturnTheServersRows) {
  auto backend = open(Dialect::SqlServer);
  runCases(*backend, kSqlServer);
}

// Each refused statement must give the number its dialect's server gives: misspelt keywords,
// cut-off conditions, unknown tables, columns and functions, another owner or database, failed
// conversions, (+) under OR, the other dialect's lock syntax, a second statement after a
// semicolon, and an unclosed quote or bracket.
TEST_F(EngineTest, RefusedStatementsGiveTheServersErrorNumbers) {
  struct ErrorCase {
    Dialect dialect;
    const char* sql;
    int number;
  };
  const ErrorCase cases[] = {
      {Dialect::Oracle, "selec * from CUSTOMER", 900},
      {Dialect::SqlServer, "selec * from CUSTOMER", 102},
      {Dialect::Oracle, "select * from CUSTOMER where", 900},
      {Dialect::Oracle, "select * from NOPE", 942},
      {Dialect::SqlServer, "select * from NOPE", 208},
      {Dialect::Oracle, "select * from OTHER.CUSTOMER", 942},
      {Dialect::SqlServer, "select * from OTHERDB.dbo.CUSTOMER", 208},
      {Dialect::Oracle, "select * from romo_meta", 942},
      {Dialect::Oracle, "select NOSUCH from CUSTOMER", 904},
      {Dialect::SqlServer, "select NOSUCH from CUSTOMER", 207},
      {Dialect::Oracle, "select foo(1) from CUSTOMER", 904},
      {Dialect::SqlServer, "select nvl(1, 2) from CUSTOMER", 195},
      {Dialect::Oracle, "select to_number(NAME) from CUSTOMER", 1722},
      {Dialect::Oracle, "select to_char(NAME, 'YYYYMMDD') from CUSTOMER", 1722},
      {Dialect::Oracle, "select to_date('2024x', 'YYYYMMDD') from CUSTOMER", 1861},
      {Dialect::SqlServer, "select CAST(NAME AS decimal) from CUSTOMER", 8114},
      {Dialect::SqlServer, "select count(*) from SALES where SALE_DATE > 'soon'", 241},
      {Dialect::Oracle,
       "select C.CUST_NO from CUSTOMER C, SALES S where C.CUST_NO = S.CUST_NO(+) or S.AMOUNT(+) > 1", 1719},
      {Dialect::SqlServer, "select * from CUSTOMER where CUST_NO = '001' for update nowait", 102},
      {Dialect::Oracle, "select * from CUSTOMER WITH(ROWLOCK,UPDLOCK) where CUST_NO = '001'", 900},
      {Dialect::Oracle, "SET LOCK_TIMEOUT 0", 900},
      {Dialect::Oracle, "select * from CUSTOMER; delete from CUSTOMER", 900},
      {Dialect::Oracle, "select 'open from CUSTOMER", 900},
      {Dialect::Oracle, "select 1.2.3 from CUSTOMER", 900},
      {Dialect::SqlServer, "select [open from CUSTOMER", 102},
  };
  // One backend of each dialect serves every case in the table.
  auto oracle = open(Dialect::Oracle);
  auto sqlServer = open(Dialect::SqlServer);
  for (const ErrorCase& c : cases) {
    // Picks the backend of the case's dialect.
    Db::Backend& b = c.dialect == Dialect::Oracle ? static_cast<Db::Backend&>(*oracle) : *sqlServer;
    EXPECT_EQ(errorOf(b, QString::fromUtf8(c.sql)), c.number) << c.sql;
  }
  // CUSTOMER still holds its three rows after all the refusals, so none of them, the one with a
  // delete after its semicolon among them, changed the data.
  EXPECT_EQ(rawValue(QStringLiteral("select count(*) from CUSTOMER")), QStringLiteral("3"));
}

}  // namespace
