// Row locks between connections and between processes: the second taker gets the lock-conflict error at once.
#include "Platform/Db/Engine/tests/EngineFixture.h"
#include "Platform/Db/Engine/RowLocks.h"
#include "Platform/Os/WholeFile.h"
#include "TestSupport/LinkedWrites.h"
#include "TestSupport/TempDir.h"

#include <sqlite3.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <vector>

#include <sys/stat.h>

namespace {

using Db::Dialect;

// A connection of another program to a file, holding the given statements' locks while it lives.
class OtherProgram {
 public:
  OtherProgram(const QString& path, const QByteArray& sql) {
    sqlite3_open(path.toUtf8().constData(), &m_db);
    char* error = nullptr;
    m_ok = sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, &error) == SQLITE_OK;
    if (error) ADD_FAILURE() << error;
    sqlite3_free(error);
  }
  ~OtherProgram() { sqlite3_close_v2(m_db); }
  OtherProgram(const OtherProgram&) = delete;
  OtherProgram& operator=(const OtherProgram&) = delete;
  bool ok() const { return m_ok; }

 private:
  sqlite3* m_db = nullptr;
  bool m_ok = false;
};

// Records the statements that take a write lock (sqlite3_stmt_readonly is false for writes and for BEGIN
// IMMEDIATE or EXCLUSIVE) on every connection this process opens while it lives.
class WriteRecorder {
 public:
  WriteRecorder() { sqlite3_auto_extension(reinterpret_cast<void (*)()>(&install)); }
  ~WriteRecorder() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&install)); }
  WriteRecorder(const WriteRecorder&) = delete;
  WriteRecorder& operator=(const WriteRecorder&) = delete;

  static inline QStringList statements;

 private:
  static int install(sqlite3* db, const char**, const sqlite3_api_routines*) {
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &traced, nullptr);
    return SQLITE_OK;
  }
  static int traced(unsigned, void*, void* statement, void*) {
    auto* prepared = static_cast<sqlite3_stmt*>(statement);
    if (!sqlite3_stmt_readonly(prepared)) statements << QString::fromUtf8(sqlite3_sql(prepared));
    return 0;
  }
};

// Notes when a connection this process opens while it lives starts to run a statement of the given text.
class StatementWatch {
 public:
  explicit StatementWatch(const char* sql) {
    s_sql = sql;
    s_seen = false;
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&install));
  }
  ~StatementWatch() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&install)); }
  StatementWatch(const StatementWatch&) = delete;
  StatementWatch& operator=(const StatementWatch&) = delete;
  bool seen() const { return s_seen; }

 private:
  static int install(sqlite3* db, const char**, const sqlite3_api_routines*) {
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &traced, nullptr);
    return SQLITE_OK;
  }
  static int traced(unsigned, void*, void* statement, void*) {
    if (qstrcmp(sqlite3_sql(static_cast<sqlite3_stmt*>(statement)), s_sql) == 0) s_seen = true;
    return 0;
  }
  static inline const char* s_sql = nullptr;
  static inline std::atomic<bool> s_seen = false;
};

const QString kLockOra = QStringLiteral("select * from CUSTOMER where CUST_NO = '%1' for update nowait");
const QString kLockSql = QStringLiteral("select * from CUSTOMER WITH(ROWLOCK,UPDLOCK) where CUST_NO = '%1'");

// Beside a database in a folder everyone may write (sticky, as /tmp), another user plants links at the names of
// the lock store and of the owners file, leading to files of the user's: the locks are refused, nothing written
// through them.
TEST(RowLockFiles, NeverWriteThroughAnotherUsersLinkBesideTheDatabase) {
  TempDir dir;
  const QString open = dir.file(QStringLiteral("open"));
  ASSERT_TRUE(QDir().mkdir(open));
  ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 01777), 0);
  const QString database = dir.write(QStringLiteral("open/shared.db"), "");
  // An empty file is an empty database to SQLite.
  const QString mine[] = {dir.write(QStringLiteral("store.db"), ""), dir.write(QStringLiteral("owners"), "mine")};
  const QString planted[] = {Db::Engine::lockStorePath(database), Db::Engine::lockOwnersPath(database)};
  for (int i = 0; i < 2; ++i) {
    for (const QString& file : Db::Engine::filesBeside(database)) QFile::remove(file);
    if (!plantLinkAsOtherUser(mine[i], planted[i])) GTEST_SKIP() << "only root can plant a link as another user";
    EXPECT_THROW(Db::Engine::RowLocks locks(database), std::runtime_error) << planted[i].toStdString();
  }
  EXPECT_EQ(dir.read(QStringLiteral("store.db")), "");
  EXPECT_EQ(dir.read(QStringLiteral("owners")), "mine");
}

// A file of the user's that another program leads the owners file to, by a link it swaps in for the file an earlier
// program left, after the way to it was checked: at its second opening, as the first tries to make it new and finds
// it there.
QString ownersLinkTarget;
int ownersOpenings = 0;

void plantOwnersLink(const QString& path) {
  if (!path.endsWith(QStringLiteral("-lockowners")) || ++ownersOpenings != 2) return;
  QFile::remove(path);
  QFile::link(ownersLinkTarget, path);
}

// The owners file is opened as every file written in place: a link planted at its name between the check of the
// way to it and its open is refused, and the file it leads to keeps its bytes.
TEST(RowLockFiles, NeverWriteThroughALinkPlantedAfterTheWayWasChecked) {
  TempDir dir;
  const QString database = dir.write(QStringLiteral("shared.db"), "");
  dir.write(QStringLiteral("shared.db-lockowners"), "");
  ownersLinkTarget = dir.write(QStringLiteral("owners"), "mine");
  Os::setBeforeOpen(plantOwnersLink);
  EXPECT_THROW(Db::Engine::RowLocks locks(database), std::runtime_error);
  Os::setBeforeOpen(nullptr);
  EXPECT_EQ(ownersOpenings, 2);
  EXPECT_EQ(dir.read(QStringLiteral("owners")), "mine");
}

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

TEST_F(EngineTest, LockOfAnOwnerThatEndedIsTakenOver) {
  auto b = open(Dialect::Oracle);  // the only owner, in slot 0
  const QString rowid = rawValue(QStringLiteral("SELECT rowid FROM CUSTOMER WHERE CUST_NO = '001'"));
  const QString ended[] = {
      QStringLiteral("1:1:00112233445566778899aabbccddeeff"),  // its slot is free
      QStringLiteral("1:0:00112233445566778899aabbccddeeff"),  // a later owner took its slot
      QStringLiteral("999999999:1:1"),                         // not a key of a slot at all
  };
  for (const QString& owner : ended) {
    SCOPED_TRACE(owner.toStdString());
    OtherProgram(Db::Engine::lockStorePath(m_path),
                 QStringLiteral("INSERT INTO romo_row_locks VALUES ('CUSTOMER', %1, '%2')").arg(rowid, owner).toUtf8());
    b->beginTransaction();
    EXPECT_EQ(errorOf(*b, kLockOra.arg("001")), 0);
    b->rollback();
  }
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

TEST_F(EngineTest, OwnerWhoseProcessCannotBeSeenKeepsItsLockUntilKilled) {
  QProcess holder;
  ASSERT_EQ(startHolder(holder, m_path, 0, QStringLiteral("001")), QStringLiteral("LOCKED"));
  // Seen from another PID namespace or behind hidepid, the owner's process id names no process that can be seen.
  OtherProgram(Db::Engine::lockStorePath(m_path),
               "UPDATE romo_row_locks SET owner = '999999999' || substr(owner, instr(owner, ':'))");
  auto b = open(Dialect::Oracle);
  EXPECT_EQ(errorOf(*b, kLockOra.arg("001")), 54);
  holder.kill();
  ASSERT_TRUE(holder.waitForFinished(10000));
  EXPECT_EQ(errorOf(*b, kLockOra.arg("001")), 0);
}

TEST_F(EngineTest, AnOpenChangeLeavesOtherRowsFreeToLock) {
  for (Dialect dialect : {Dialect::Oracle, Dialect::SqlServer}) {
    SCOPED_TRACE(int(dialect));
    const bool oracle = dialect == Dialect::Oracle;
    const QString lock = oracle ? kLockOra : kLockSql;
    const int conflict = oracle ? 54 : 1222;
    auto a = open(dialect);
    auto b = open(dialect);
    if (!oracle) b->execute(QStringLiteral("SET LOCK_TIMEOUT 0"));
    a->beginTransaction();
    a->execute(QStringLiteral("update CUSTOMER set SCORE = 5 where CUST_NO = '001'"));
    b->beginTransaction();
    EXPECT_EQ(errorOf(*b, lock.arg("002")), 0);
    EXPECT_EQ(errorOf(*b, lock.arg("001")), conflict);
    b->rollback();
    EXPECT_EQ(errorOf(*b, QStringLiteral("update CUSTOMER set SCORE = 6 where CUST_NO = '001'")), conflict);
    a->commit();
    EXPECT_EQ(rawValue(QStringLiteral("select SCORE from CUSTOMER where CUST_NO = '001'")), QStringLiteral("5"));
    EXPECT_EQ(b->execute(QStringLiteral("update CUSTOMER set SCORE = 10 where CUST_NO = '001'")), 1);
  }
}

TEST_F(EngineTest, ClosingWithoutLocksDoesNotWaitForAnotherWriter) {
  open(Dialect::Oracle);  // makes the lock store
  // Only a statement that writes waits for another writer's lock, for up to the busy timeout.
  const WriteRecorder recorder;
  auto b = open(Dialect::Oracle);
  EXPECT_EQ(rows(*b, QStringLiteral("select CUST_NO from CUSTOMER where CUST_NO = '001'")), QStringList{"001"});
  WriteRecorder::statements.clear();
  b.reset();
  EXPECT_TRUE(WriteRecorder::statements.isEmpty()) << WriteRecorder::statements.join(u'\n').toStdString();
}

TEST_F(EngineTest, FileLockedByAnotherProgramIsReportedBusy) {
  OtherProgram locker(m_path, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE");
  ASSERT_TRUE(locker.ok());
  try {
    open(Dialect::Oracle);
    ADD_FAILURE() << "opened a file another program holds";
  } catch (const Db::ServerError& e) {
    EXPECT_EQ(e.number(), 12154);
    EXPECT_TRUE(e.text().contains(QStringLiteral(": 他のプログラムが使用中のファイルです。)"))) << e.what();
  }
}

TEST_F(EngineTest, RacingProcessesTakeALockOneAtATimeAndLoseNoUpdate) {
  constexpr int kRacers = 20;
  std::vector<std::unique_ptr<QProcess>> racers;
  for (int i = 0; i < kRacers; ++i) {
    racers.push_back(std::make_unique<QProcess>());
    racers.back()->start(QStringLiteral(LOCK_HOLDER), {m_path, QStringLiteral("0"), QStringLiteral("002")});
  }
  int locked = 0;
  int refused = 0;
  for (auto& p : racers) {
    ASSERT_TRUE(p->waitForReadyRead(30000));
    const QString answer = QString::fromUtf8(p->readLine()).trimmed();
    locked += answer == QLatin1String("LOCKED");
    refused += answer == QLatin1String("ERROR 54");
  }
  EXPECT_EQ(locked, 1);
  EXPECT_EQ(refused, kRacers - 1);
  for (auto& p : racers) {
    p->closeWriteChannel();
    p->waitForFinished(10000);
  }

  // Waiting for the lock, each racer reads and adds to the score: no addition is lost.
  racers.clear();
  for (int i = 0; i < kRacers; ++i) {
    racers.push_back(std::make_unique<QProcess>());
    racers.back()->start(QStringLiteral(LOCK_HOLDER),
                         {m_path, QStringLiteral("0"), QStringLiteral("003"), QStringLiteral("add")});
  }
  for (auto& p : racers) {
    ASSERT_TRUE(p->waitForFinished(60000));
    EXPECT_EQ(QString::fromUtf8(p->readAll()).trimmed(), QStringLiteral("DONE"));
  }
  EXPECT_EQ(rawValue(QStringLiteral("select SCORE from CUSTOMER where CUST_NO = '003'")),
            QString::number(30 + kRacers));
}

// Every program that opens the database while its lock store is new sets the store up; one that meets another's
// setting up waits for it, as for any other step, instead of refusing the database as in use.
TEST_F(EngineTest, AnOpenThatMeetsAnotherProgramSettingUpTheLockStoreWaitsForIt) {
  const QString store = Db::Engine::lockStorePath(m_path);
  ASSERT_TRUE(QFile(store).open(QIODevice::WriteOnly));
  const StatementWatch watch("PRAGMA journal_mode=WAL");
  auto setter = std::make_unique<OtherProgram>(store, "BEGIN IMMEDIATE");
  ASSERT_TRUE(setter->ok());
  auto opened = std::async(std::launch::async, [this] { return open(Dialect::Oracle); });
  const QDeadlineTimer deadline(10000);
  while (!watch.seen() && opened.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready &&
         !deadline.hasExpired()) {
  }
  setter.reset();
  std::unique_ptr<Db::EmbeddedBackend> backend;
  try {
    backend = opened.get();
  } catch (const Db::ServerError& e) {
    FAIL() << e.what();
  }
  EXPECT_EQ(errorOf(*backend, kLockOra.arg("001")), 0);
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

// Runs the holder program to its end and returns what it printed.
QString runHolder(const QString& path, int dialect, const QString& key, const QString& what) {
  QProcess p;
  p.start(QStringLiteral(LOCK_HOLDER), {path, QString::number(dialect), key, what});
  if (!p.waitForFinished(30000)) return QStringLiteral("no answer");
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// What a copy or a check of a file's first bytes does: it opens and closes the database and the lock store outside
// SQLite, and so drops every lock this process holds on them.
void dropThisProcessesLocks(const QString& path) {
  for (const QString& file : {path, Db::Engine::lockStorePath(path)}) {
    QFile f(file);
    if (f.open(QIODevice::ReadOnly)) f.read(16);
  }
}

TEST_F(EngineTest, AnotherProgramsCloseKeepsTheJournalsOfAProgramThatLostItsLocks) {
  for (int dialect : {0, 1}) {
    SCOPED_TRACE(dialect);
    const QString lock = dialect == 0 ? kLockOra : kLockSql;
    auto b = open(Dialect(dialect));
    if (dialect == 1) b->execute(QStringLiteral("SET LOCK_TIMEOUT 0"));
    b->beginTransaction();
    EXPECT_EQ(errorOf(*b, lock.arg("001")), 0);
    dropThisProcessesLocks(m_path);
    ASSERT_EQ(runHolder(m_path, dialect, QStringLiteral("003"), QStringLiteral("score")), QStringLiteral("30"));

    EXPECT_EQ(errorOf(*b, lock.arg("003")), 0);
    EXPECT_EQ(b->execute(QStringLiteral("update CUSTOMER set SCORE = %1 where CUST_NO = '001'").arg(70 + dialect)), 1);
    const QString refused = dialect == 0 ? QStringLiteral("ERROR 54") : QStringLiteral("ERROR 1222");
    for (const char* key : {"001", "003"}) {
      QProcess second;
      EXPECT_EQ(startHolder(second, m_path, dialect, QString::fromLatin1(key)), refused) << key;
      second.waitForFinished(10000);
    }
    b->commit();
    EXPECT_EQ(runHolder(m_path, dialect, QStringLiteral("001"), QStringLiteral("score")), QString::number(70 + dialect));
  }
}

TEST_F(EngineTest, ASecondConnectionKeepsTheProcessesLockOnTheStore) {
  auto b = open(Dialect::SqlServer);
  b->execute(QStringLiteral("SET LOCK_TIMEOUT 0"));
  b->beginTransaction();
  EXPECT_EQ(errorOf(*b, kLockSql.arg("001")), 0);
  // An ADO recordset opens a connection of its own to the same file.
  const auto sibling = b->openSibling();
  ASSERT_EQ(runHolder(Db::Engine::lockStorePath(m_path), 1, {}, QStringLiteral("plain")), QStringLiteral("DONE"));
  EXPECT_EQ(errorOf(*b, kLockSql.arg("003")), 0);
  QProcess second;
  EXPECT_EQ(startHolder(second, m_path, 1, QStringLiteral("003")), QStringLiteral("ERROR 1222"));
  second.waitForFinished(10000);
  b->rollback();
}

TEST_F(EngineTest, WritesAndRowLocksAreRefusedOnceTheJournalsHeldWereDeleted) {
  for (int dialect : {0, 1}) {
    SCOPED_TRACE(dialect);
    const int general = dialect == 0 ? 600 : 50000;
    {
      auto b = open(Dialect(dialect));
      EXPECT_EQ(errorOf(*b, QStringLiteral("update CUSTOMER set SCORE = 99 where CUST_NO = '001'")), 0);
      // A program that took itself for the last user deleted the journals this connection holds.
      for (const char* journal : {"-wal", "-shm"}) ASSERT_TRUE(QFile::remove(m_path + QLatin1String(journal)));
      EXPECT_EQ(errorOf(*b, QStringLiteral("update CUSTOMER set SCORE = 1 where CUST_NO = '001'")), general);
      b->beginTransaction();
      EXPECT_EQ(errorOf(*b, QStringLiteral("update CUSTOMER set SCORE = 2 where CUST_NO = '002'")), 0);
      try {
        b->commit();
        ADD_FAILURE() << "a commit into deleted journals was reported done";
      } catch (const Db::ServerError& e) {
        EXPECT_EQ(e.number(), general);
        EXPECT_TRUE(e.text().contains(m_path + QStringLiteral("-wal"))) << e.text().toStdString();
      }
    }
    EXPECT_EQ(rawValue(QStringLiteral("select count(*) from CUSTOMER where SCORE in (1, 2)")), QStringLiteral("0"));

    auto b = open(Dialect(dialect));
    b->beginTransaction();
    for (const char* journal : {"-wal", "-shm"}) {
      ASSERT_TRUE(QFile::remove(Db::Engine::lockStorePath(m_path) + QLatin1String(journal)));
    }
    EXPECT_EQ(errorOf(*b, (dialect == 0 ? kLockOra : kLockSql).arg("001")), general);
    b->rollback();
  }
}

TEST_F(EngineTest, WritesAreRefusedOnceTheFileHeldWasRemoved) {
  const QString aside = m_path + QStringLiteral(".removed");
  for (int dialect : {0, 1}) {
    SCOPED_TRACE(dialect);
    {
      auto b = open(Dialect(dialect));
      EXPECT_EQ(errorOf(*b, QStringLiteral("update CUSTOMER set SCORE = 99 where CUST_NO = '001'")), 0);
      // Another program removed the file; it is only kept aside here to be looked into afterwards.
      ASSERT_TRUE(QFile::rename(m_path, aside));
      EXPECT_EQ(errorOf(*b, QStringLiteral("update CUSTOMER set SCORE = 1 where CUST_NO = '001'")),
                dialect == 0 ? 600 : 50000);
    }
    ASSERT_TRUE(QFile::rename(aside, m_path));
    EXPECT_EQ(rawValue(QStringLiteral("select SCORE from CUSTOMER where CUST_NO = '001'")), QStringLiteral("99"));
  }
}

// A lock store that takes locks but refuses to free them: every way a release fails ends as the server's general
// error of the statement, and a failed commit keeps its own error, the store's reason joined to its text.
TEST_F(EngineTest, ReleaseRefusedByTheLockStoreGivesTheGeneralError) {
  // The first connection makes the store.
  auto s = open(Dialect::SqlServer);
  const OtherProgram refuser(Db::Engine::lockStorePath(m_path),
                             "CREATE TRIGGER refuse_release BEFORE DELETE ON romo_row_locks "
                             "BEGIN SELECT RAISE(ABORT, 'release refused'); END");
  ASSERT_TRUE(refuser.ok());
  // SQL Server frees an update lock taken outside a transaction at the statement's end.
  EXPECT_EQ(errorOf(*s, kLockSql.arg("001")), 50000);
  s.reset();

  for (int dialect : {0, 1}) {
    SCOPED_TRACE(dialect);
    auto b = open(Dialect(dialect));
    b->beginTransaction();
    // A row of its own each time: the locks of the last run stay in the store.
    EXPECT_EQ(errorOf(*b, QStringLiteral("update CUSTOMER set SCORE = 2 where CUST_NO = '00%1'").arg(2 + dialect)), 0);
    for (const char* journal : {"-wal", "-shm"}) ASSERT_TRUE(QFile::remove(m_path + QLatin1String(journal)));
    try {
      b->commit();
      ADD_FAILURE() << "a commit into deleted journals was reported done";
    } catch (const Db::ServerError& e) {
      EXPECT_EQ(e.number(), dialect == 0 ? 600 : 50000);
      EXPECT_TRUE(e.text().contains(m_path + QStringLiteral("-wal"))) << e.text().toStdString();
      EXPECT_TRUE(e.text().contains(QStringLiteral("release refused"))) << e.text().toStdString();
    }
  }
}

}  // namespace
