// The query through the execution components, and the row count built on it.
#include "romo2/tests/DemoProgram.h"
#include "TestSupport/EventLogCapture.h"
#include "romo2/base/ModFnc.h"
#include "romo2/sql/ModOO4O.h"
#include "TestSupport/ScriptedMessageService.h"

#include <gtest/gtest.h>

namespace ModOO4OTest {

class ResultSetOnDemo : public testing::TestWithParam<Db::Dialect> {
 protected:
  ResultSetOnDemo() : demo(GetParam()) {}
  DemoProgram demo;
};

TEST_P(ResultSetOnDemo, RowsEmptyResultAndReuseOfTheComponent) {
  std::unique_ptr<Db::Recordset> rs;
  ASSERT_TRUE(ModOO4O::Rresultset(demo.values, rs, "SELECT UI_USERNAME FROM USERINFO_TBL ORDER BY UI_USERID"));
  ASSERT_TRUE(rs);
  EXPECT_EQ(rs->Fields(0).Value().toString(), "admin");
  EXPECT_EQ(rs->Fields("UI_USERNAME").Value().toString(), "admin");
  rs->MoveNext();
  EXPECT_EQ(rs->Fields(0).Value().toString(), "power");
  const auto* component = demo.values.dialect() == Db::Dialect::Oracle ? static_cast<const void*>(demo.values.ExecSQLObject.get())
                                                             : demo.values.AdoExecSQLObject.get();

  ASSERT_TRUE(ModOO4O::Rresultset(demo.values, rs, "SELECT PTN_NM FROM PTN_TBL WHERE USER_ID = 'nobody'"));
  EXPECT_TRUE(rs->Eof());
  EXPECT_EQ(rs->fieldNames(), QStringList{"PTN_NM"});
  EXPECT_EQ(component, demo.values.dialect() == Db::Dialect::Oracle ? static_cast<const void*>(demo.values.ExecSQLObject.get())
                                                          : demo.values.AdoExecSQLObject.get());
}

TEST_P(ResultSetOnDemo, RefusedStatementGivesFalseAndLeavesTheSet) {
  EventLogCapture events;
  ScriptedMessageService messages;
  std::unique_ptr<Db::Recordset> rs;
  EXPECT_FALSE(ModOO4O::Rresultset(demo.values, rs, "SELECT NOPE FROM NO_SUCH_TABLE"));
  EXPECT_FALSE(rs);
}

TEST_P(ResultSetOnDemo, NoDatabaseObjectIsLoggedAndShown) {
  EventLogCapture events;
  ScriptedMessageService messages;
  demo.values.DbObject = {};
  std::unique_ptr<Db::Recordset> rs;
  EXPECT_FALSE(ModOO4O::Rresultset(demo.values, rs, "SELECT 1 FROM USERINFO_TBL"));
  EXPECT_FALSE(rs);
  EXPECT_TRUE(demo.log().contains("romo2:modOO4O Rresultset"));
  EXPECT_EQ(messages.messages().size(), 1);  // in batch runs too
}

TEST_P(ResultSetOnDemo, DataCountCountsAndOverflowGivesZero) {
  EXPECT_EQ(ModFnc::DATA_COUNT(demo.values, "SALES_TBL"), 150);
  EXPECT_EQ(ModFnc::DATA_COUNT(demo.values, "PTN_TBL WHERE USER_ID = 'admin'"), 4);
  EventLogCapture events;
  ScriptedMessageService messages;
  // 150 x 150 x 8 rows: more than a 16-bit count holds.
  EXPECT_EQ(ModFnc::DATA_COUNT(demo.values, "SALES_TBL A, SALES_TBL B, CUSTOMER_MST C"), 0);
  EXPECT_TRUE(demo.log().contains("romo2:ModFnc DATA_COUNT"));
  EXPECT_EQ(messages.messages().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(BothDialects, ResultSetOnDemo, testing::Values(Db::Dialect::Oracle, Db::Dialect::SqlServer),
                         [](const auto& info) {
                           return info.param == Db::Dialect::Oracle ? std::string("Oracle") : std::string("SqlServer");
                         });

}  // namespace ModOO4OTest
