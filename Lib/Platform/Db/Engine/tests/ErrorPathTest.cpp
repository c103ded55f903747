// Refused statements on the demo database reach the database objects with the server's own number (Oracle
// LastServerErr, ADO Errors) and leave the stored rows as they were.
#include "Platform/Db/AdoConnection.h"
#include "demo/Fixture/DemoDb.h"
#include "Platform/Db/OraDatabase.h"
#include "TestSupport/HeldDatabase.h"
#include "TestSupport/TempDir.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Db/Engine/EngineErrors.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>

namespace {

using Db::Dialect;

struct ErrorCase {
  const char* name;
  const char* oracle;
  const char* sqlServer;
  int oracleNumber;
  int sqlServerNumber;
};

// What the rows of the user table look like; every refused statement must leave it so.
const char* const kUsers = "select group_concat(UI_USERID || UI_USERNAME || UI_SECURITYGROUP, ',') from "
                           "(select * from USERINFO_TBL order by UI_USERID)";

const ErrorCase kCases[] = {
    {"syntax error", "update USERINFO_TBL set UI_SECURITYGROUP = where UI_USERID = '0003'",
     "update USERINFO_TBL set UI_SECURITYGROUP = where UI_USERID = '0003'", 900, 102},
    {"missing table", "delete from ROMO.NO_SUCH_TBL", "delete from [ROMODB].[dbo].[NO_SUCH_TBL]", 942, 208},
    {"owner the file does not know", "delete from OTHER.USERINFO_TBL", "delete from [OTHERDB].[dbo].[USERINFO_TBL]",
     942, 208},
    {"duplicate key",
     "insert into USERINFO_TBL (UI_USERID, UI_USERNAME, UI_SECURITYGROUP) values ('0003', 'copy', '1')",
     "insert into USERINFO_TBL (UI_USERID, UI_USERNAME, UI_SECURITYGROUP) values ('0003', 'copy', '1')", 1, 2627},
    {"text where a number belongs", "update USERINFO_TBL set UI_SECURITYGROUP = to_number('x') where UI_USERID = '0003'",
     "update USERINFO_TBL set UI_SECURITYGROUP = CAST('x' AS int) where UI_USERID = '0003'", 1722, 245},
    {"missing column", "update USERINFO_TBL set NO_SUCH_COL = 1", "update USERINFO_TBL set NO_SUCH_COL = 1", 904, 207},
    {"division by zero", "update USERINFO_TBL set UI_SECURITYGROUP = 1 / 0 where UI_USERID = '0003'",
     "update USERINFO_TBL set UI_SECURITYGROUP = 1 / 0 where UI_USERID = '0003'", 1476, 8134},
    {"values for no column", "insert into USERINFO_TBL (UI_USERID) values ('0009', 'x')",
     "insert into USERINFO_TBL (UI_USERID) values ('0009', 'x')", 600, 50000},
};

class ErrorPathTest : public ::testing::TestWithParam<Dialect> {
 protected:
  void SetUp() override {
    const QString folder = m_dir.path();
    m_path = DemoDb::create(folder, GetParam());
    m_before = raw(kUsers);
  }

  QString raw(const char* sql) const {
    sqlite3* db = nullptr;
    sqlite3_open_v2(m_path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    QString value;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
      value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return value;
  }

  std::shared_ptr<Db::OraDatabase> oracle(Db::OraSession& session) const {
    return session.OpenDatabase(m_path, DemoDb::DbUser + u'/' + DemoDb::DbPassword);
  }
  std::shared_ptr<Db::AdoConnection> ado() const {
    auto cn = std::make_shared<Db::AdoConnection>();
    cn->Open(QStringLiteral("Provider=SQLOLEDB;server=") + m_path + QStringLiteral(";DataBase=ROMODB;"),
             DemoDb::DbUser, DemoDb::DbPassword);
    return cn;
  }

  // Runs a statement through the dialect's database object; the server number it was refused with, 0 when it ran.
  // The server's text of the refusal is kept in m_refusalText.
  int refusal(const QString& sql) {
    m_refusalText.clear();
    if (GetParam() == Dialect::Oracle) {
      if (!m_ora) m_ora = oracle(m_session);
      m_ora->LastServerErrReset();
      try {
        m_ora->ExecuteSQL(sql);
        return 0;
      } catch (const Vb::VbError&) {
        m_refusalText = m_ora->LastServerErrText();
        return m_ora->LastServerErr();
      }
    }
    if (!m_ado) m_ado = ado();
    m_ado->Errors().Clear();
    try {
      m_ado->Execute(sql);
      return 0;
    } catch (const Vb::VbError&) {
      EXPECT_EQ(m_ado->Errors().Count(), 1);
      if (m_ado->Errors().Count() == 0) return -1;
      m_refusalText = m_ado->Errors().Item(0).Description();
      return m_ado->Errors().Item(0).NativeError();
    }
  }

  TempDir m_dir;
  QString m_path;
  QString m_before;
  Db::OraSession m_session;
  std::shared_ptr<Db::OraDatabase> m_ora;
  std::shared_ptr<Db::AdoConnection> m_ado;
  QString m_refusalText;
};

// SQLite's busy file is another program's write; a table locked within the one connection is no other program's.
TEST(EngineErrors, OnlyABusyFileIsNamedAsAnotherProgramsWrite) {
  const struct {
    int code;
    Db::Dialect dialect;
    int number;
    bool otherProgram;
  } cases[] = {{SQLITE_BUSY, Db::Dialect::Oracle, 30006, true},
               {SQLITE_BUSY, Db::Dialect::SqlServer, 1222, true},
               {SQLITE_LOCKED, Db::Dialect::Oracle, 54, false},
               {SQLITE_LOCKED_SHAREDCACHE, Db::Dialect::SqlServer, 1222, false}};
  for (const auto& c : cases) {
    const Db::ServerError error = Db::Engine::fromSqlite(c.dialect, c.code, QStringLiteral("locked"));
    EXPECT_EQ(error.number(), c.number) << c.code;
    EXPECT_EQ(error.text().endsWith(QStringLiteral(" (他のプログラムがデータベースに書き込み中です。)")), c.otherProgram)
        << c.code;
  }
}

TEST_P(ErrorPathTest, RefusedStatementsGiveTheServersNumberAndKeepTheRows) {
  const bool oracleMode = GetParam() == Dialect::Oracle;
  for (const ErrorCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const int number = oracleMode ? c.oracleNumber : c.sqlServerNumber;
    EXPECT_EQ(refusal(QString::fromUtf8(oracleMode ? c.oracle : c.sqlServer)), number);
    EXPECT_EQ(raw(kUsers), m_before);
    // The user reads the reason in Japanese, after the server's number where Oracle writes one.
    if (oracleMode) {
      EXPECT_TRUE(m_refusalText.startsWith(QStringLiteral("ORA-%1: ").arg(number, 5, 10, QLatin1Char('0'))))
          << m_refusalText.toStdString();
    }
    EXPECT_FALSE(m_refusalText.contains(QRegularExpression(QStringLiteral("\\b[a-z]{2,} [a-z]{2,}\\b"))))
        << m_refusalText.toStdString();
  }
  EXPECT_EQ(refusal(QStringLiteral("update USERINFO_TBL set UI_SETSUMEI = 'ok' where UI_USERID = '0005'")), 0)
      << "the connection still works after the refusals";
}

// A NULL for a required column is refused in the words of the statement that brought it: an UPDATE is not told
// that its INSERT failed.
TEST_P(ErrorPathTest, NullInARequiredColumnIsRefusedAsItsStatementsKind) {
  const bool oracleMode = GetParam() == Dialect::Oracle;
  const struct {
    const char* sql;
    int oracleNumber;
    const char* words;
  } cases[] = {
      {"insert into USERINFO_TBL (UI_USERNAME) values ('nobody')", 1400, "INSERT は失敗しました。"},
      {"update USERINFO_TBL set UI_USERID = NULL where UI_USERID = '0003'", 1407, "UPDATE は失敗しました。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql);
    EXPECT_EQ(refusal(QString::fromUtf8(c.sql)), oracleMode ? c.oracleNumber : 515);
    EXPECT_TRUE(m_refusalText.contains(QStringLiteral("UI_USERID"))) << m_refusalText.toStdString();
    if (oracleMode) {
      EXPECT_TRUE(m_refusalText.startsWith(QStringLiteral("ORA-%1: ").arg(c.oracleNumber, 5, 10, QLatin1Char('0'))))
          << m_refusalText.toStdString();
    } else {
      EXPECT_TRUE(m_refusalText.endsWith(QString::fromUtf8(c.words))) << m_refusalText.toStdString();
    }
    EXPECT_EQ(raw(kUsers), m_before);
  }
}

// A refused change inside a transaction leaves the transaction's earlier changes to the caller's rollback, and the
// rollback leaves the file as it was.
TEST_P(ErrorPathTest, RollbackAfterARefusalLosesNothingThatWasCommitted) {
  const QString change = QStringLiteral("update USERINFO_TBL set UI_SECURITYGROUP = '0' where UI_USERID = '0002'");
  const QString duplicate =
      QStringLiteral("insert into USERINFO_TBL (UI_USERID, UI_USERNAME) values ('0001', 'again')");
  if (GetParam() == Dialect::Oracle) {
    m_ora = oracle(m_session);
    m_ora->BeginTrans();
    EXPECT_EQ(m_ora->ExecuteSQL(change), 1);
    EXPECT_EQ(refusal(duplicate), 1);
    m_ora->Rollback();
  } else {
    m_ado = ado();
    m_ado->BeginTrans();
    qint64 affected = 0;
    m_ado->Execute(change, &affected);
    EXPECT_EQ(affected, 1);
    EXPECT_EQ(refusal(duplicate), 2627);
    m_ado->RollbackTrans();
  }
  EXPECT_EQ(raw(kUsers), m_before);
}

// A row that another program holds locked refuses this program's change at once; the holder's work goes on.
TEST_P(ErrorPathTest, ChangeOfARowLockedElsewhereIsRefused) {
  const QString update = QStringLiteral("update USERINFO_TBL set UI_SETSUMEI = 'x' where UI_USERID = '0003'");
  if (GetParam() == Dialect::Oracle) {
    Db::OraSession holderSession;
    const auto holder = oracle(holderSession);
    holder->BeginTrans();
    holder->CreateDynaset(QStringLiteral("select * from USERINFO_TBL where UI_USERID = '0003' for update nowait "), 14);
    EXPECT_EQ(refusal(update), 54);
    EXPECT_EQ(refusal(QStringLiteral("update USERINFO_TBL set UI_SETSUMEI = 'y' where UI_USERID = '0004'")), 0);
    EXPECT_EQ(holder->ExecuteSQL(update), 1);
    holder->CommitTrans();
  } else {
    const auto holder = ado();
    holder->Execute(QStringLiteral("SET LOCK_TIMEOUT 0"));
    holder->BeginTrans();
    holder->Execute(QStringLiteral("select * from USERINFO_TBL WITH(ROWLOCK,UPDLOCK) where UI_USERID = '0003'"));
    EXPECT_EQ(refusal(update), 1222);
    EXPECT_EQ(refusal(QStringLiteral("update USERINFO_TBL set UI_SETSUMEI = 'y' where UI_USERID = '0004'")), 0);
    holder->Execute(update);
    holder->CommitTrans();
  }
  EXPECT_EQ(raw("select UI_SETSUMEI from USERINFO_TBL where UI_USERID = '0003'"), QStringLiteral("x"));
  EXPECT_EQ(refusal(update), 0) << "the commit released the lock";
}

// Another program's write held past the busy timeout is the server's lock wait that timed out, named as such, not
// the refusal of a NOWAIT row lock; once that program is done, the same change goes through.
TEST_P(ErrorPathTest, ChangeWhileAnotherProgramWritesTimesOutAndGoesThroughAfter) {
  const QString update = QStringLiteral("update USERINFO_TBL set UI_SETSUMEI = 'x' where UI_USERID = '0003'");
  {
    const HeldDatabase writer(m_path, HeldDatabase::Through::SqliteWriting);
    ASSERT_TRUE(writer.held());
    EXPECT_EQ(refusal(update), GetParam() == Dialect::Oracle ? 30006 : 1222);
    EXPECT_TRUE(m_refusalText.contains(QStringLiteral("(他のプログラムがデータベースに書き込み中です。)")))
        << m_refusalText.toStdString();
  }
  EXPECT_EQ(refusal(update), 0);
  EXPECT_EQ(raw("select UI_SETSUMEI from USERINFO_TBL where UI_USERID = '0003'"), QStringLiteral("x"));
}

INSTANTIATE_TEST_SUITE_P(BothDialects, ErrorPathTest, ::testing::Values(Dialect::Oracle, Dialect::SqlServer),
                         [](const ::testing::TestParamInfo<Dialect>& info) {
                           return info.param == Dialect::Oracle ? "Oracle" : "SqlServer";
                         });

}  // namespace
