// Row locks between connections and between processes: the second taker gets the lock-conflict error at once.
#include "Platform/Db/Engine/tests/EngineFixture.h"
#include "Platform/Db/Engine/RowLocks.h"

#include <QCoreApplication>
#include <QProcess>

namespace {

using Db::Dialect;

const QString kLockOra = QStringLiteral("select * from CUSTOMER where CUST_NO = '%1' for update nowait");
const QString kLockSql = QStringLiteral("select * from CUSTOMER WITH(ROWLOCK,UPDLOCK) where CUST_NO = '%1'");

TEST_F(EngineTest, OracleNowaitLockRefusesASecondConnectionUntilCommit) {
  auto a = open(Dialect::Oracle);
  auto b = open(Dialect::Oracle);
  a->beginTransaction();
  EXPECT_EQ(rows(*a, kLockOra.arg("001")), QStringList{"001|Abe|ｱﾍﾞ|Tokyo|1980-01-15 00:00:00|10"});
  EXPECT_EQ(errorOf(*b, kLockOra.arg("001")), 54);
  EXPECT_EQ(errorOf(*b, QStringLiteral("delete from CUSTOMER where CUST_NO = '001'")), 54);
  EXPECT_EQ(errorOf(*b, QStringLiteral("update CUSTOMER set SCORE = 0")), 54);
  EXPECT_EQ(errorOf(*b, kLockOra.arg("002")), 0);
  // The holder itself may change its row.
  EXPECT_EQ(a->execute(QStringLiteral("update CUSTOMER set SCORE = 11 where CUST_NO = '001'")), 1);
  a->commit();
  EXPECT_EQ(rawValue(QStringLiteral("select SCORE from CUSTOMER where CUST_NO = '001'")), QStringLiteral("11"));
  b->rollback();
  EXPECT_EQ(errorOf(*b, kLockOra.arg("001")), 0);
}

TEST_F(EngineTest, LockTakenAfterAChangeInTheSameTransactionEndsWithIt) {
  auto a = open(Dialect::Oracle);
  auto b = open(Dialect::Oracle);
  a->beginTransaction();
  a->execute(QStringLiteral("update SALES set NOTE = 'w' where SALE_NO = 1"));
  EXPECT_EQ(errorOf(*a, kLockOra.arg("002")), 0);
  a->commit();
  EXPECT_EQ(errorOf(*b, kLockOra.arg("002")), 0);
  a->beginTransaction();
  a->execute(QStringLiteral("update SALES set NOTE = 'v' where SALE_NO = 1"));
  EXPECT_EQ(errorOf(*a, kLockOra.arg("002")), 54);
  a->rollback();
}

TEST_F(EngineTest, OracleAutocommittedDeleteEndsTheLock) {
  auto a = open(Dialect::Oracle);
  auto b = open(Dialect::Oracle);
  EXPECT_EQ(errorOf(*a, kLockOra.arg("003")), 0);
  EXPECT_EQ(errorOf(*b, kLockOra.arg("003")), 54);
  EXPECT_EQ(a->execute(QStringLiteral("delete from CUSTOMER where CUST_NO = '003'")), 1);
  EXPECT_EQ(errorOf(*b, kLockOra.arg("003")), 0);
}

TEST_F(EngineTest, SqlServerUpdateLockGivesErrorVariable1222) {
  auto a = open(Dialect::SqlServer);
  auto b = open(Dialect::SqlServer);
  a->execute(QStringLiteral("SET LOCK_TIMEOUT 0"));
  a->beginTransaction();
  a->execute(kLockSql.arg("002"));
  b->execute(QStringLiteral("SET LOCK_TIMEOUT 0"));
  b->beginTransaction();
  EXPECT_EQ(errorOf(*b, kLockSql.arg("002")), 1222);
  b->rollback();
  EXPECT_EQ(rows(*b, QStringLiteral("SELECT @@error")), QStringList{"1222"});
  a->execute(QStringLiteral("delete from CUSTOMER where CUST_NO = '002'"));
  a->commit();
  b->beginTransaction();
  EXPECT_EQ(errorOf(*b, kLockSql.arg("001")), 0);
  b->commit();
}

TEST_F(EngineTest, SqlServerLockTimeoutWaitsThenGives1222) {
  auto a = open(Dialect::SqlServer);
  auto b = open(Dialect::SqlServer);
  a->beginTransaction();
  a->execute(kLockSql.arg("003"));
  b->execute(QStringLiteral("SET LOCK_TIMEOUT 200"));
  b->beginTransaction();
  EXPECT_EQ(errorOf(*b, kLockSql.arg("003")), 1222);
  b->rollback();
  a->rollback();
}

TEST_F(EngineTest, SqlServerUpdateLockOutsideATransactionLastsOneStatement) {
  auto a = open(Dialect::SqlServer);
  auto b = open(Dialect::SqlServer);
  EXPECT_EQ(errorOf(*a, kLockSql.arg("001")), 0);
  EXPECT_EQ(errorOf(*b, kLockSql.arg("001")), 0);
}

TEST_F(EngineTest, LockOfAProcessThatEndedIsTakenOver) {
  raw(QStringLiteral("INSERT INTO romo_row_locks SELECT 'CUSTOMER', rowid, '999999999:1:1' FROM CUSTOMER "
                     "WHERE CUST_NO = '001'"));
  EXPECT_FALSE(Db::Engine::ownerAlive(QStringLiteral("999999999:1:1")));
  EXPECT_TRUE(Db::Engine::ownerAlive(Db::Engine::ownerKey(QCoreApplication::applicationPid(), 1)));
  auto b = open(Dialect::Oracle);
  EXPECT_EQ(errorOf(*b, kLockOra.arg("001")), 0);
}

// Starts the holder program and waits until it reports.
QString startHolder(QProcess& p, const QString& path, int dialect, const QString& key) {
  p.start(QStringLiteral(LOCK_HOLDER), {path, QString::number(dialect), key});
  if (!p.waitForStarted(10000) || !p.waitForReadyRead(30000)) return QStringLiteral("no answer");
  return QString::fromUtf8(p.readLine()).trimmed();
}

TEST_F(EngineTest, SecondProcessGetsTheLockConflictAtOnce) {
  for (int dialect : {0, 1}) {
    SCOPED_TRACE(dialect);
    QProcess holder;
    ASSERT_EQ(startHolder(holder, m_path, dialect, QStringLiteral("001")), QStringLiteral("LOCKED"));
    auto b = open(Dialect(dialect));
    if (dialect == 1) b->execute(QStringLiteral("SET LOCK_TIMEOUT 0"));
    b->beginTransaction();
    const QString lock = dialect == 0 ? kLockOra : kLockSql;
    EXPECT_EQ(errorOf(*b, lock.arg("001")), dialect == 0 ? 54 : 1222);
    EXPECT_EQ(errorOf(*b, lock.arg("002")), 0);
    b->rollback();

    // A second holding process is refused too.
    QProcess second;
    EXPECT_EQ(startHolder(second, m_path, dialect, QStringLiteral("001")),
              dialect == 0 ? QStringLiteral("ERROR 54") : QStringLiteral("ERROR 1222"));
    second.waitForFinished(10000);

    holder.write("commit\n");
    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished(10000));
    EXPECT_EQ(holder.exitCode(), 0);
    b->beginTransaction();
    EXPECT_EQ(errorOf(*b, lock.arg("001")), 0);
    b->rollback();
  }
}

TEST_F(EngineTest, LockOfAKilledProcessIsFreed) {
  QProcess holder;
  ASSERT_EQ(startHolder(holder, m_path, 0, QStringLiteral("003")), QStringLiteral("LOCKED"));
  auto b = open(Dialect::Oracle);
  EXPECT_EQ(errorOf(*b, kLockOra.arg("003")), 54);
  holder.kill();
  ASSERT_TRUE(holder.waitForFinished(10000));
  EXPECT_EQ(errorOf(*b, kLockOra.arg("003")), 0);
}

}  // namespace
