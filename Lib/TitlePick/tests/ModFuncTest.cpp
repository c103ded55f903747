// The literal rule, the row count and the result sets of the transfer programs, on both database kinds.
#include "TitlePick/ModFunc.h"
#include "TitlePick/tests/TransferDemo.h"

#include "Platform/Vb/VbVariant.h"

#include <gtest/gtest.h>

namespace {

TEST(ModFuncLiteralTest, QuotesTextsAndWritesNullForNothing) {
  const struct {
    QVariant value;
    const char* sqlStr;
    const char* nullStr;
  } cases[] = {
      {QStringLiteral("O'Neil"), "'O''Neil'", "O'Neil"},
      {QString(""), "NULL", ""},
      {Vb::null(), "NULL", "NULL"},
      {QStringLiteral(" "), "' '", " "},
      {12, "'12'", "12"},
      {10.5, "'10.5'", "10.5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sqlStr);
    EXPECT_EQ(ModFunc::FncSqlStr(c.value, Db::Dialect::Oracle), QString::fromUtf8(c.sqlStr));
    EXPECT_EQ(ModFunc::FncNullStr(c.value), QString::fromUtf8(c.nullStr));
  }
}

class ModFuncTest : public ::testing::TestWithParam<Db::Dialect> {
 protected:
  TransferDemo demo{GetParam(), QStringLiteral("admin")};
};

TEST_P(ModFuncTest, CountsRowsAndGivesZeroAfterAReportedOverflow) {
  EXPECT_EQ(ModFunc::DATA_COUNT(demo.values, "PTN_TBL where USER_ID =" + ModFunc::FncSqlStr("admin", GetParam())), 4);
  EXPECT_EQ(ModFunc::DATA_COUNT(demo.values, "PTN_TBL where USER_ID =" + ModFunc::FncSqlStr("nobody", GetParam())), 0);
  EXPECT_TRUE(demo.events.texts().isEmpty());
  // 150 × 150 × the customers is beyond 16 bits.
  EXPECT_EQ(ModFunc::DATA_COUNT(demo.values, "SALES_TBL A, SALES_TBL B, CUSTOMER_MST C"), 0);
  ASSERT_FALSE(demo.events.texts().isEmpty());
  EXPECT_TRUE(demo.events.texts().last().contains("ModFunc DATA_COUNT"));
}

TEST_P(ModFuncTest, HandsOutResultSetsAndRefusesWhatTheDatabaseRefuses) {
  std::unique_ptr<Db::Recordset> rows;
  ASSERT_TRUE(ModFunc::Rresultset(demo.values, rows, "select PTN_NM from PTN_TBL where USER_ID = 'power' order by PTN_NO"));
  ASSERT_FALSE(rows->Eof());
  EXPECT_EQ(rows->Fields(0).Value().toString(), "Tom's 顧客の売上");

  std::unique_ptr<Db::Recordset> refused;
  EXPECT_FALSE(ModFunc::Rresultset(demo.values, refused, "select NOPE from NO_SUCH_TABLE"));
  EXPECT_EQ(refused, nullptr);
  demo.values.DBMode = 2;
  EXPECT_FALSE(ModFunc::Rresultset(demo.values, refused, "select 1 from PTN_TBL"));
}

INSTANTIATE_TEST_SUITE_P(Dialects, ModFuncTest, ::testing::Values(Db::Dialect::Oracle, Db::Dialect::SqlServer),
                         transferDialectName);

}  // namespace
