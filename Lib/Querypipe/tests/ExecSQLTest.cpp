#include "Querypipe/DbErrorSources.h"
#include "TestSupport/EngineFile.h"
#include "TestSupport/EventLogCapture.h"
#include "Querypipe/ExecSQL.h"
#include "TestSupport/ScriptedMessageService.h"
#include "TestSupport/TempDir.h"
#include "Platform/Vb/VbError.h"

#include <gtest/gtest.h>

namespace {

class ExecSQLTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString path = m_dir.file(QStringLiteral("romo.db"));
    makeEngineFile(path, {QStringLiteral("CREATE TABLE PTN_TBL (USER_ID TEXT, PTN_NO INTEGER, PTN_NM TEXT)"),
                          QStringLiteral("INSERT INTO PTN_TBL VALUES ('taro', 1, 'a'), ('taro', 2, 'b'), "
                                         "('taro', 3, 'c'), ('hana', 1, 'd')"),
                          QStringLiteral("CREATE TABLE USERINFO_TBL (UI_USERNAME TEXT, UI_PASSWORD TEXT)")});
    m_db = m_session.OpenDatabase(path, kEngineUser + u'/' + kEnginePassword, 0);
    m_exec.setDataBase(m_db);
  }
  QStringList logged() const { return m_log.texts(); }

  TempDir m_dir;
  Db::OraSession m_session;
  std::shared_ptr<Db::OraDatabase> m_db;
  ExecSQL m_exec;
  EventLogCapture m_log;
  ScriptedMessageService m_boxes;
};

TEST_F(ExecSQLTest, EmptySelectGivesTheEmptyDynasetAndResultCountZero) {
  m_exec.setSQLString(QStringLiteral("SELECT PTN_NM FROM PTN_TBL WHERE USER_ID = 'none'"));
  const auto set = m_exec.DynasetCreate();
  ASSERT_NE(set, nullptr);
  EXPECT_TRUE(set->Bof() && set->Eof());
  EXPECT_EQ(m_exec.ResultCount(), 0);
}

TEST_F(ExecSQLTest, SelectWithRowsLeavesResultCountUncounted) {
  m_exec.setResultCount(5);
  m_exec.setSQLString(QStringLiteral("SELECT PTN_NM FROM PTN_TBL WHERE USER_ID = 'taro' ORDER BY PTN_NO"));
  const auto set = m_exec.UpdateDynasetCreate();
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(m_exec.ResultCount(), -1);
  EXPECT_EQ(set->Fields(QStringLiteral("ptn_nm")).Value().toString(), QStringLiteral("a"));
}

TEST_F(ExecSQLTest, StatementGivesTrueAndTheRowsProcessed) {
  m_exec.setResultCount(5);
  m_exec.setSQLString(QStringLiteral("UPDATE PTN_TBL SET PTN_NM = 'x' WHERE USER_ID = 'taro'"));
  EXPECT_TRUE(m_exec.Execute());
  EXPECT_EQ(m_exec.ResultCount(), 3);
  m_exec.setSQLString(QStringLiteral("SELECT PTN_NM FROM PTN_TBL"));
  EXPECT_TRUE(m_exec.Execute()) << "a SELECT runs as a statement too";
  EXPECT_TRUE(logged().isEmpty());
  EXPECT_TRUE(m_boxes.messages().isEmpty());
}

TEST_F(ExecSQLTest, RefusedStatementIsOnlyLogged) {
  const QString sql = QStringLiteral("UPDATE NO_SUCH_TBL SET A = 1");
  m_exec.setResultCount(5);
  m_exec.setSQLString(sql);
  EXPECT_FALSE(m_exec.Execute());
  EXPECT_EQ(m_exec.ResultCount(), -1);
  ASSERT_EQ(logged().size(), 1);
  EXPECT_TRUE(logged().first().endsWith(QStringLiteral("SQL : ") + sql)) << logged().first().toStdString();
  EXPECT_TRUE(m_boxes.messages().isEmpty());
}

TEST_F(ExecSQLTest, RefusedResultSetIsLoggedAndShown) {
  const QString sql = QStringLiteral("SELECT NOPE FROM NO_SUCH_TBL");
  m_exec.setSQLString(sql);
  EXPECT_EQ(m_exec.DynasetCreate(), nullptr);
  EXPECT_EQ(m_exec.ResultCount(), -1);
  ASSERT_EQ(logged().size(), 2);
  EXPECT_TRUE(logged().at(0).endsWith(QStringLiteral("SQL : ") + sql));
  EXPECT_TRUE(logged().at(1).contains(QStringLiteral("ExecSQL DynasetCreate (440 : ")));
  ASSERT_EQ(m_boxes.messages().size(), 1);
  EXPECT_EQ(m_boxes.lastMessage().title, QStringLiteral("エラー表示"));
  EXPECT_TRUE(m_boxes.lastMessage().text.startsWith(QStringLiteral("実行時エラー：440")));
  m_exec.setSQLString(sql);
  EXPECT_EQ(m_exec.UpdateDynasetCreate(), nullptr);
  EXPECT_TRUE(logged().last().contains(QStringLiteral("ExecSQL UpdateDynasetCreate")));
}

TEST_F(ExecSQLTest, LoggedSqlHidesThePassword) {
  m_exec.setSQLString(QStringLiteral(
      "SELECT NOPE FROM USERINFO_TBL WHERE UI_USERNAME = 'taro' AND UI_PASSWORD = '00410042'"));
  EXPECT_FALSE(m_exec.Execute());
  ASSERT_EQ(logged().size(), 1);
  EXPECT_FALSE(logged().first().contains(QStringLiteral("00410042")));
  EXPECT_TRUE(logged().first().endsWith(QStringLiteral("UI_PASSWORD = '***'")));
}

TEST_F(ExecSQLTest, EarlierServerErrorDoesNotCountForTheNextOperation) {
  m_exec.setSQLString(QStringLiteral("UPDATE NO_SUCH_TBL SET A = 1"));
  EXPECT_FALSE(m_exec.Execute());
  m_exec.setSQLString(QStringLiteral("UPDATE PTN_TBL SET PTN_NO = 9 WHERE USER_ID = 'hana'"));
  EXPECT_TRUE(m_exec.Execute());
  EXPECT_EQ(m_exec.ResultCount(), 1);
  EXPECT_EQ(m_db->LastServerErr(), 0);
}

TEST_F(ExecSQLTest, StatementsJoinTheCallersTransaction) {
  m_db->BeginTrans();
  m_exec.setSQLString(QStringLiteral("DELETE FROM PTN_TBL"));
  EXPECT_TRUE(m_exec.Execute());
  m_db->Rollback();
  m_exec.setSQLString(QStringLiteral("SELECT COUNT(*) FROM PTN_TBL"));
  EXPECT_EQ(m_exec.DynasetCreate()->Fields(0).Value().toInt(), 4);
}

TEST_F(ExecSQLTest, WithoutADatabaseTheCallFailsBackToTheCaller) {
  ExecSQL exec;
  exec.setSQLString(QStringLiteral("SELECT 1 FROM PTN_TBL"));
  EXPECT_THROW(exec.Execute(), Vb::VbError);
  EXPECT_THROW(exec.DynasetCreate(), Vb::VbError);
  EXPECT_TRUE(m_boxes.messages().isEmpty());
}

TEST_F(ExecSQLTest, ErrorDisplayReadsAndResetsTheServerError) {
  m_exec.setSQLString(QStringLiteral("UPDATE NO_SUCH_TBL SET A = 1"));
  EXPECT_FALSE(m_exec.Execute());
  const int code = m_db->LastServerErr();
  ASSERT_NE(code, 0);
  Common::cmfErrorProcess errors;
  errors.setModuleName(QStringLiteral("frmTest lfTest"));
  errors.setOraDataBase(std::make_shared<Querypipe::OraErrorSource>(m_db));
  errors.DBErrDisp();
  EXPECT_TRUE(m_boxes.lastMessage().text.startsWith(QStringLiteral("実行時エラー：") + QString::number(code)));
  EXPECT_EQ(m_db->LastServerErr(), 0);
}

TEST(AdoErrorSource, ErrorDisplayShowsAndClearsTheConnectionsErrors) {
  TempDir dir;
  const QString path = dir.file(QStringLiteral("romo_ss.db"));
  makeEngineFile(path, {});
  auto cn = std::make_shared<Db::AdoConnection>();
  cn->Open(adoConnectionString(path), kEngineUser, kEnginePassword);
  EXPECT_THROW(cn->Execute(QStringLiteral("DELETE FROM NO_SUCH_TBL")), Vb::VbError);
  ASSERT_EQ(cn->Errors().Count(), 1);
  const QString description = cn->Errors().Item(0).Description();
  EventLogCapture log;
  ScriptedMessageService boxes;
  Common::cmfErrorProcess errors;
  errors.setDBMode(1);
  errors.setOraDataBase(std::make_shared<Querypipe::AdoErrorSource>(cn));
  errors.DBErrDisp();
  EXPECT_TRUE(boxes.lastMessage().text.endsWith(description + QStringLiteral("\r\n")));
  EXPECT_EQ(cn->Errors().Count(), 0);
}

}  // namespace

namespace {

// Refusals by a key and by another program's row lock: logged with the server's number, nothing stored, and the
// rows are those from before.
TEST(ExecSQLRefusals, DuplicateKeyLockAndSyntaxKeepTheRows) {
  TempDir dir;
  const QString path = dir.file(QStringLiteral("romo.db"));
  makeEngineFile(path, {QStringLiteral("CREATE TABLE USERINFO_TBL (UI_USERID TEXT PRIMARY KEY, UI_USERNAME TEXT)"),
                        QStringLiteral("INSERT INTO USERINFO_TBL VALUES ('0001', 'admin'), ('0002', 'power')")});
  Db::OraSession session;
  const auto db = session.OpenDatabase(path, kEngineUser + u'/' + kEnginePassword, 0);
  ExecSQL exec;
  exec.setDataBase(db);
  EventLogCapture log;
  ScriptedMessageService boxes;

  exec.setSQLString(QStringLiteral("INSERT INTO USERINFO_TBL (UI_USERID, UI_USERNAME) VALUES ('0001', 'copy')"));
  EXPECT_FALSE(exec.Execute());
  EXPECT_EQ(db->LastServerErr(), 1);

  Db::OraSession holderSession;
  const auto holder = holderSession.OpenDatabase(path, kEngineUser + u'/' + kEnginePassword, 0);
  holder->BeginTrans();
  holder->CreateDynaset(QStringLiteral("select * from USERINFO_TBL where UI_USERID = '0002' for update nowait "), 14);
  exec.setSQLString(QStringLiteral("UPDATE USERINFO_TBL SET UI_USERNAME = 'x' WHERE UI_USERID = '0002'"));
  EXPECT_FALSE(exec.Execute());
  EXPECT_EQ(db->LastServerErr(), 54);
  holder->Rollback();
  EXPECT_EQ(log.texts().size(), 2);
  EXPECT_TRUE(boxes.messages().isEmpty()) << "a refused statement is only logged";

  exec.setSQLString(QStringLiteral("SELEC UI_USERNAME FROM USERINFO_TBL"));
  EXPECT_EQ(exec.DynasetCreate(), nullptr);
  EXPECT_EQ(db->LastServerErr(), 900);
  ASSERT_EQ(boxes.messages().size(), 1);
  EXPECT_TRUE(boxes.lastMessage().text.startsWith(QStringLiteral("実行時エラー：440")));

  exec.setSQLString(QStringLiteral("SELECT UI_USERID || UI_USERNAME FROM USERINFO_TBL ORDER BY UI_USERID"));
  const auto rows = exec.DynasetCreate();
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ(rows->Fields(0).Value().toString(), QStringLiteral("0001admin"));
  rows->MoveNext();
  EXPECT_EQ(rows->Fields(0).Value().toString(), QStringLiteral("0002power"));
  rows->MoveNext();
  EXPECT_TRUE(rows->Eof());
}

}  // namespace
