#include "AdoExecSQL/AdoExecSQL.h"
#include "Platform/Db/DbErrors.h"
#include "TestSupport/EngineFile.h"
#include "TestSupport/TempDir.h"
#include "Platform/Vb/VbError.h"

#include <gtest/gtest.h>

namespace {

class AdoExecSQLTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString path = m_dir.file(QStringLiteral("romo_ss.db"));
    makeEngineFile(path, {QStringLiteral("CREATE TABLE USERINFO_TBL (UI_USERID INTEGER PRIMARY KEY, "
                                         "UI_USERNAME TEXT, UI_SECURITYGROUP INTEGER)"),
                          QStringLiteral("INSERT INTO USERINFO_TBL VALUES (1, 'admin', 3), (2, 'guest', 0), "
                                         "(3, 'user', 1)")});
    m_cn->Open(adoConnectionString(path), kEngineUser, kEnginePassword);
    m_exec.setConnection(m_cn);
  }
  TempDir m_dir;
  std::shared_ptr<Db::AdoConnection> m_cn = std::make_shared<Db::AdoConnection>();
  AdoExecSQL m_exec;
};

TEST_F(AdoExecSQLTest, ExecuteThenResultSetGivesRowsAndRowCount) {
  m_exec.setSQLText(QStringLiteral("SELECT UI_USERNAME FROM USERINFO_TBL ORDER BY UI_USERID"));
  ASSERT_TRUE(m_exec.SQLExecute());
  const auto rs = m_exec.UpdateRecordsetCreate();
  EXPECT_EQ(m_exec.RowCount(), 3);
  EXPECT_EQ(rs->Fields(QStringLiteral("ui_username")).Value().toString(), QStringLiteral("admin"));
  rs->MoveLast();
  EXPECT_EQ(rs->Fields(0).Value().toString(), QStringLiteral("user"));
  rs->MoveFirst();
  EXPECT_EQ(rs->Fields(0).Value().toString(), QStringLiteral("admin"));
}

TEST_F(AdoExecSQLTest, EmptyResultHasRowCountZeroAndStandsAtBothEnds) {
  m_exec.setSQLText(QStringLiteral("SELECT UI_USERNAME FROM USERINFO_TBL WHERE UI_USERID = 99"));
  const auto rs = m_exec.RecordsetCreate();
  EXPECT_EQ(m_exec.RowCount(), 0);
  EXPECT_TRUE(rs->Bof());
  EXPECT_TRUE(rs->Eof());
}

TEST_F(AdoExecSQLTest, StatementsRunInTheCallersTransaction) {
  m_cn->BeginTrans();
  m_exec.setSQLText(QStringLiteral("UPDATE USERINFO_TBL SET UI_SECURITYGROUP = 2 WHERE UI_SECURITYGROUP < 2"));
  ASSERT_TRUE(m_exec.SQLExecute());
  EXPECT_EQ(m_exec.RowCount(), 2);
  m_cn->RollbackTrans();
  m_exec.setSQLText(QStringLiteral("SELECT UI_USERID FROM USERINFO_TBL WHERE UI_SECURITYGROUP = 2"));
  EXPECT_EQ(m_exec.RowCount(), 2) << "RowCount is read only after an operation";
  const auto rs = m_exec.RecordsetCreate();
  EXPECT_TRUE(rs->Eof());
}

TEST_F(AdoExecSQLTest, RefusedStatementAnswersFalseAndLeavesTheErrorsForTheReport) {
  m_exec.setSQLText(QStringLiteral("UPDATE NO_TABLE SET A = 1"));
  EXPECT_FALSE(m_exec.SQLExecute());
  EXPECT_EQ(m_cn->Errors().Count(), 1);
  m_cn->Errors().Clear();
  m_exec.setSQLText(QStringLiteral("SELECT * FROM NO_TABLE"));
  const auto rs = m_exec.RecordsetCreate();
  ASSERT_NE(rs, nullptr);
  EXPECT_EQ(m_exec.RowCount(), 0);
  EXPECT_EQ(m_cn->Errors().Count(), 1);
  try {
    rs->Eof();
    FAIL() << "a closed result set answered";
  } catch (const Vb::VbError& e) {
    EXPECT_EQ(e.number(), Db::ErrObjectClosed);
  }
}

TEST_F(AdoExecSQLTest, MissingConnectionIsAnError) {
  AdoExecSQL exec;
  exec.setSQLText(QStringLiteral("SELECT 1"));
  EXPECT_THROW(exec.SQLExecute(), Vb::VbError);
}

}  // namespace

namespace {

// Refusals by a key, by another program's row lock and by a syntax error: false with the server's number in the
// connection's errors, and the rows are those from before.
TEST(AdoExecSQLRefusals, DuplicateKeyLockAndSyntaxKeepTheRows) {
  TempDir dir;
  const QString path = dir.file(QStringLiteral("romo_ss.db"));
  makeEngineFile(path, {QStringLiteral("CREATE TABLE USERINFO_TBL (UI_USERID TEXT PRIMARY KEY, UI_USERNAME TEXT)"),
                        QStringLiteral("INSERT INTO USERINFO_TBL VALUES ('0001', 'admin'), ('0002', 'power')")});
  const auto cn = std::make_shared<Db::AdoConnection>();
  cn->Open(adoConnectionString(path), kEngineUser, kEnginePassword);
  AdoExecSQL exec;
  exec.setConnection(cn);
  auto nativeError = [&cn] { return cn->Errors().Count() == 1 ? cn->Errors().Item(0).NativeError() : -1; };

  exec.setSQLText(QStringLiteral("INSERT INTO USERINFO_TBL (UI_USERID, UI_USERNAME) VALUES ('0001', 'copy')"));
  EXPECT_FALSE(exec.SQLExecute());
  EXPECT_EQ(nativeError(), 2627);

  Db::AdoConnection holder;
  holder.Open(adoConnectionString(path), kEngineUser, kEnginePassword);
  holder.Execute(QStringLiteral("SET LOCK_TIMEOUT 0"));
  holder.BeginTrans();
  holder.Execute(QStringLiteral("select * from USERINFO_TBL WITH(ROWLOCK,UPDLOCK) where UI_USERID = '0002'"));
  exec.setSQLText(QStringLiteral("UPDATE USERINFO_TBL SET UI_USERNAME = 'x' WHERE UI_USERID = '0002'"));
  EXPECT_FALSE(exec.SQLExecute());
  EXPECT_EQ(nativeError(), 1222);
  holder.RollbackTrans();

  exec.setSQLText(QStringLiteral("SELECT UI_USERNAME FROM USERINFO_TBL WHERE"));
  EXPECT_FALSE(exec.SQLExecute());
  EXPECT_EQ(nativeError(), 102);

  exec.setSQLText(QStringLiteral("SELECT UI_USERID + UI_USERNAME FROM USERINFO_TBL ORDER BY UI_USERID"));
  const auto rows = exec.RecordsetCreate();
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ(exec.RowCount(), 2);
  EXPECT_EQ(rows->Fields(0).Value().toString(), QStringLiteral("0001admin"));
  rows->MoveNext();
  EXPECT_EQ(rows->Fields(0).Value().toString(), QStringLiteral("0002power"));
}

}  // namespace
