#include "CatalogueSql/CatalogueSql.h"

#include <gtest/gtest.h>

namespace {

struct QueryCase {
  const char* sql;
  bool accepted;
};

TEST(CatalogueSqlTest, MasterQueryIsOneSelect) {
  const QueryCase cases[] = {
      {"select CUST_CD, CUST_NM from CUSTOMER_MST order by CUST_CD", true},
      {"  SELECT a, b FROM t WHERE k = '[CUST_CD]' AND j = [TANTO_CD]", true},
      {"select CODE, NAME from T where NAME like '%;%' -- a ; in a literal or comment", true},
      {"select a from t where x = 'delete from USERINFO_TBL'", true},
      {"select a from t; delete from USERINFO_TBL", false},
      {"select a from t;", false},
      {"select a into COPY_TBL from t", false},
      {"delete from USERINFO_TBL", false},
      {"update t set a = 1", false},
      {"with x as (select 1 a) select a from x", false},
      {"(select a from t)", false},
      {"select a from t where b = 'open", false},
      {"select a from t /* open", false},
      {"select a from t where b = :1", false},
      {"", false},
      {"   ", false},
  };
  for (const QueryCase& c : cases) EXPECT_EQ(CatalogueSql::isMasterQuery(QString::fromUtf8(c.sql)), c.accepted) << c.sql;
}

struct DefaultCase {
  const char* text;
  Db::Dialect dialect;
  bool accepted;
};

// Any one value the engine works out in the dialect is a default; nothing that would change what the INSERT or
// UPDATE it is written into does, and nothing the engine cannot run.
TEST(CatalogueSqlTest, DefaultIsOneValueTheEngineRunsInItsDialect) {
  using Db::Dialect;
  const DefaultCase cases[] = {
      {"SYSDATE", Dialect::Oracle, true},
      {" sysdate ", Dialect::Oracle, true},
      {"TO_CHAR(SYSDATE,'YYYYMMDD')", Dialect::Oracle, true},
      {"to_char(sysdate, 'YYYYMM') || '01'", Dialect::Oracle, true},
      {"SYSDATE + 1", Dialect::Oracle, true},
      {"'SYSDATE'", Dialect::Oracle, true},
      {"GETDATE()", Dialect::SqlServer, true},
      {"getdate ( )", Dialect::SqlServer, true},
      {"CONVERT(varchar(8),GETDATE(),112)", Dialect::SqlServer, true},
      {"CONVERT(varchar(6),GETDATE(),112) + '01'", Dialect::SqlServer, true},
      // a function of the other dialect, or of none
      {"GETDATE()", Dialect::Oracle, false},
      {"SYSDATE", Dialect::SqlServer, false},
      {"CONVERT(varchar(8),GETDATE(),112)", Dialect::Oracle, false},
      {"NO_SUCH_FN(1)", Dialect::Oracle, false},
      {"NO_SUCH_FN(1)", Dialect::SqlServer, false},
      // a second statement, bare or hidden behind a comment
      {"GETDATE(); drop table T", Dialect::SqlServer, false},
      {"SYSDATE; delete from USERINFO_TBL", Dialect::Oracle, false},
      {"SYSDATE;", Dialect::Oracle, false},
      {"GETDATE() -- ); delete from USERINFO_TBL", Dialect::SqlServer, false},
      {"SYSDATE /* ); delete from USERINFO_TBL; */", Dialect::Oracle, false},
      {"'--' || SYSDATE", Dialect::Oracle, true},
      // a subquery, which may read a table (the users' passwords) or lock or write its rows
      {"(select 1)", Dialect::SqlServer, false},
      {"(select max(UI_PASSWORD) from USERINFO_TBL)", Dialect::Oracle, false},
      {"(select max(UI_PASSWORD) from USERINFO_TBL WITH(ROWLOCK,UPDLOCK))", Dialect::SqlServer, false},
      {"(delete from USERINFO_TBL)", Dialect::Oracle, false},
      {"(select 1 into T)", Dialect::SqlServer, false},
      // not one value
      {"SYSDATE from DUAL", Dialect::Oracle, false},
      {"SYSDATE, SYSDATE", Dialect::Oracle, false},
      {"GETDATE() AS D", Dialect::SqlServer, false},
      {"SYSDATE D", Dialect::Oracle, false},
      {"@@error", Dialect::SqlServer, false},
      {"UI_PASSWORD", Dialect::Oracle, false},
      // an aggregate, which no VALUES of an INSERT takes
      {"COUNT(*)", Dialect::Oracle, false},
      {"MAX(1)", Dialect::SqlServer, false},
      {"MIN(SYSDATE)", Dialect::Oracle, false},
      {"\"SYSDATE\"", Dialect::Oracle, false},
      {"'open", Dialect::Oracle, false},
      {"", Dialect::Oracle, false},
      {"   ", Dialect::SqlServer, false},
  };
  for (const DefaultCase& c : cases) {
    EXPECT_EQ(CatalogueSql::isDefaultExpression(QString::fromUtf8(c.text), c.dialect), c.accepted)
        << c.text << (c.dialect == Dialect::Oracle ? " (Oracle)" : " (SQL Server)");
  }
}

struct TypedDefaultCase {
  const char* text;
  Db::Dialect dialect;
  const char* type;
  const char* keta;
  bool stored;
};

// What a default gives goes into its field's column as the server would store it: a text the dialect reads as no
// number, a number beyond the digits, a text longer than its bytes or a date that is none is refused with the
// server's words, as every row written with it would be.
TEST(CatalogueSqlTest, DefaultIsAValueItsFieldsColumnTakes) {
  using Db::Dialect;
  const TypedDefaultCase cases[] = {
      {"'1e2'", Dialect::SqlServer, "00", "0001000", false},
      {"'1e2'", Dialect::Oracle, "00", "0001000", true},
      {"1e2", Dialect::SqlServer, "00", "0001000", true},
      {"'12'", Dialect::SqlServer, "00", "0001000", true},
      {"'abc'", Dialect::Oracle, "00", "0001000", false},
      {"123456", Dialect::Oracle, "00", "0000300", false},
      {"123.45", Dialect::SqlServer, "00", "0000302", true},
      {"'abcd'", Dialect::SqlServer, "10", "0000300", false},
      {"'あい'", Dialect::Oracle, "10", "0000300", false},
      {"'ab'", Dialect::Oracle, "10", "0000300", true},
      {"CONVERT(varchar(8),GETDATE(),112)", Dialect::SqlServer, "20", "0000800", true},
      {"TO_CHAR(SYSDATE,'YYYYMMDDHH24MISS')", Dialect::Oracle, "20", "0000800", false},
      {"GETDATE()", Dialect::SqlServer, "21", "0000000", true},
      {"SYSDATE", Dialect::Oracle, "21", "0000000", true},
      {"'2024-13-45'", Dialect::SqlServer, "21", "0000000", false},
  };
  for (const TypedDefaultCase& c : cases) {
    const std::optional<CatalogueSql::DefaultRefusal> refusal = CatalogueSql::defaultRefusal(
        QString::fromUtf8(c.text), true, QString::fromLatin1(c.type), QString::fromLatin1(c.keta), QString(), c.dialect);
    EXPECT_EQ(!refusal, c.stored) << c.text << " " << c.type << (c.dialect == Dialect::Oracle ? " (Oracle)" : " (SQL Server)");
    if (refusal) {
      EXPECT_FALSE(refusal->noValue) << c.text;
      EXPECT_FALSE(refusal->reason.isEmpty()) << c.text;
    }
  }
  // What is no default at all is isDefaultExpression's to refuse: no value, not the column's refusal.
  const std::optional<CatalogueSql::DefaultRefusal> noDefault =
      CatalogueSql::defaultRefusal("1 = 1", true, "00", "0001000", QString(), Dialect::Oracle);
  ASSERT_TRUE(noDefault);
  EXPECT_TRUE(noDefault->noValue);
}

// The column's own type decides what it takes, where the database gives it: a DATETIME2 holds the year 1700 that a
// DATETIME, the type the catalogue's date code stands for, does not; a column wider than the catalogue's digits
// takes the wider number.
TEST(CatalogueSqlTest, TheColumnsOwnTypeDecidesWhatItTakes) {
  using Db::Dialect;
  const struct {
    const char* text;
    const char* type;
    const char* keta;
    const char* columnType;
    Dialect dialect;
    bool stored;
  } cases[] = {
      {"17000101", "21", "0000000", "", Dialect::SqlServer, false},
      {"17000101", "21", "0000000", "DATETIME", Dialect::SqlServer, false},
      {"17000101", "21", "0000000", "DATETIME2(0)", Dialect::SqlServer, true},
      {"17000101", "21", "0000000", "date", Dialect::SqlServer, true},
      {"17000101", "21", "0000000", "SMALLDATETIME", Dialect::SqlServer, false},
      {"17000101", "21", "0000000", "DATE", Dialect::Oracle, true},
      {"1000", "00", "0000300", "", Dialect::SqlServer, false},
      {"1000", "00", "0000300", "NUMERIC(5,0)", Dialect::SqlServer, true},
      {"1000", "00", "0000500", "NUMBER(3)", Dialect::Oracle, false},
      {"abcd", "10", "0000300", "VARCHAR2(10)", Dialect::Oracle, true},
      {"abcd", "10", "0001000", "VARCHAR(3)", Dialect::SqlServer, false},
  };
  for (const auto& c : cases) {
    const std::optional<CatalogueSql::DefaultRefusal> refusal =
        CatalogueSql::defaultRefusal(QString::fromLatin1(c.text), false, QString::fromLatin1(c.type),
                                     QString::fromLatin1(c.keta), QString::fromLatin1(c.columnType), c.dialect);
    EXPECT_EQ(!refusal, c.stored) << c.text << " into " << c.columnType
                                  << (c.dialect == Dialect::Oracle ? " (Oracle)" : " (SQL Server)");
  }
}

}  // namespace
