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

TEST(CatalogueSqlTest, DefaultIsOneServerValueOfItsDialect) {
  using Db::Dialect;
  const DefaultCase cases[] = {
      {"SYSDATE", Dialect::Oracle, true},
      {" sysdate ", Dialect::Oracle, true},
      {"USER", Dialect::Oracle, true},
      {"CURRENT_TIMESTAMP", Dialect::Oracle, true},
      {"GETDATE()", Dialect::Oracle, false},
      {"GETDATE()", Dialect::SqlServer, true},
      {"getdate ( )", Dialect::SqlServer, true},
      {"SUSER_SNAME()", Dialect::SqlServer, true},
      {"SYSDATE", Dialect::SqlServer, false},
      {"SYSDATE + 1", Dialect::Oracle, false},
      {"(select max(UI_PASSWORD) from USERINFO_TBL)", Dialect::Oracle, false},
      {"GETDATE(); drop table T", Dialect::SqlServer, false},
      {"'SYSDATE'", Dialect::Oracle, false},
      {"\"SYSDATE\"", Dialect::Oracle, false},
      {"", Dialect::Oracle, false},
  };
  for (const DefaultCase& c : cases) {
    EXPECT_EQ(CatalogueSql::isDefaultExpression(QString::fromUtf8(c.text), c.dialect), c.accepted) << c.text;
  }
}

}  // namespace
