// The check before an output replaces a file: a file that a second real process holds is refused with error 70
// naming it and saying whether as a database, a file this process has open with 75; journals and logs that ended
// programs left are free.
#include "Platform/Os/ReplacedFile.h"
#include "TestSupport/HeldDatabase.h"
#include "TestSupport/TempDir.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>

namespace ReplacedFileTest {

// A database file in the journal mode given, with one table; nothing holds it when this returns.
QString makeDatabase(const TempDir& dir, const QString& name, const char* journalMode) {
  const QString path = dir.file(name);
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
  const QByteArray sql =
      QByteArray("PRAGMA journal_mode=") + journalMode + "; CREATE TABLE T(V); INSERT INTO T VALUES (1)";
  EXPECT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  return path;
}

TEST(ReplacedFileTest, AFileAnotherProcessHoldsIsRefusedWithError70NamingItAndHow) {
  const QString asDatabase = QStringLiteral(" は、他のプログラムがデータベースとして使用中です。");
  const QString asFile = QStringLiteral(" は、他のプログラムが使用中です。");
  const struct {
    const char* name;
    const char* journalMode;  // nullptr: a file of the text below
    const char* besideIt;     // a journal left beside the file, or nullptr
    HeldDatabase::Through through;
    Os::Hold hold;
    QByteArray text = "a,b\r\n";
  } cases[] = {
      {"database, write-ahead log, idle", "WAL", nullptr, HeldDatabase::Through::Sqlite, Os::Hold::Database},
      {"database, rollback journal, reading", "DELETE", nullptr, HeldDatabase::Through::SqliteReading,
       Os::Hold::Database},
      {"CSV locked whole by an office program", nullptr, nullptr, HeldDatabase::Through::WholeFileLock,
       Os::Hold::File},
      {"database locked whole, its log beside it", "DELETE", "-wal", HeldDatabase::Through::WholeFileLock,
       Os::Hold::Database},
      // One who may only read a file can lock the bytes SQLite locks: that makes no file a database.
      {"database a reader locks in SQLite's bytes", "DELETE", nullptr, HeldDatabase::Through::SqliteByteRead,
       Os::Hold::Database},
      {"CSV a reader locks in SQLite's bytes", nullptr, nullptr, HeldDatabase::Through::SqliteByteRead,
       Os::Hold::File},
      {"empty file a reader locks in SQLite's bytes", nullptr, nullptr, HeldDatabase::Through::SqliteByteRead,
       Os::Hold::File, ""},
      // Nor can one tell an empty database from it: SQLite reading it is held as any file is, and still refused.
      {"empty file SQLite reads", nullptr, nullptr, HeldDatabase::Through::SqliteReading, Os::Hold::File, ""},
      {"text beginning as a database does, locked so", nullptr, nullptr, HeldDatabase::Through::SqliteByteRead,
       Os::Hold::File, "SQLite format 3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const QString path = c.journalMode ? makeDatabase(dir, QStringLiteral("held.db"), c.journalMode)
                                       : dir.write(QStringLiteral("held.csv"), c.text);
    if (c.besideIt) dir.write(QFileInfo(path).fileName() + QLatin1String(c.besideIt), QByteArray(4096, 'x'));
    {
      const HeldDatabase holder(path, c.through);
      ASSERT_TRUE(holder.held());
      EXPECT_EQ(Os::holdElsewhere(path), c.hold);
      const std::optional<Vb::VbError> refusal = Os::replaceRefusal(path);
      ASSERT_TRUE(refusal.has_value());
      EXPECT_EQ(refusal->number(), Vb::ErrPermissionDenied);
      EXPECT_EQ(refusal->description(), QStringLiteral("書き込みできません。 (") + path +
                                            (c.hold == Os::Hold::Database ? asDatabase : asFile) + u')');
    }
    // Let go: the same file is free, whatever the holder left beside it.
    EXPECT_EQ(Os::holdElsewhere(path), Os::Hold::None);
    EXPECT_FALSE(Os::replaceRefusal(path).has_value());
  }
}

// Whether a process other than this one sees a lock on the file: a child that tests it and tells by its exit code.
bool lockSeenFromOutside(const QString& path) {
  const QByteArray native = QFile::encodeName(path);
  const pid_t child = ::fork();
  if (child == 0) {
    const int fd = ::open(native.constData(), O_RDONLY);
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    ::_exit(fd >= 0 && ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK ? 0 : 1);
  }
  int status = 0;
  return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(ReplacedFileTest, CheckingAFileThisProcessHoldsThroughSqliteLeavesItsLocksInPlace) {
  // A probe that opened and closed a descriptor of the file here would drop SQLite's locks on it.
  TempDir dir;
  const QString path = makeDatabase(dir, QStringLiteral("mine.db"), "DELETE");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "BEGIN; SELECT count(*) FROM T", nullptr, nullptr, nullptr), SQLITE_OK);
  ASSERT_TRUE(lockSeenFromOutside(path));

  EXPECT_EQ(Os::holdElsewhere(path), Os::Hold::None);
  const std::optional<Vb::VbError> refusal = Os::replaceRefusal(path);
  ASSERT_TRUE(refusal.has_value());
  EXPECT_EQ(refusal->number(), Vb::ErrPathAccess);
  EXPECT_TRUE(lockSeenFromOutside(path));
  sqlite3_close(db);
}

TEST(ReplacedFileTest, FilesNoProcessHoldsAreFreeAndOneOpenHereIsRefusedWith75) {
  TempDir dir;
  // The leftovers of a killed run: a database with a hot journal and a log beside it, and journals without a file.
  const QString left = makeDatabase(dir, QStringLiteral("left.db"), "DELETE");
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    dir.write(QStringLiteral("left.db") + QLatin1String(suffix), QByteArray(4096, 'x'));
    dir.write(QStringLiteral("gone.db") + QLatin1String(suffix), QByteArray(4096, 'x'));
  }
  const QString fifo = dir.file(QStringLiteral("fifo"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  for (const QString& path : {left, dir.file(QStringLiteral("gone.db")), dir.file(QStringLiteral("none.csv")), fifo,
                              dir.write(QStringLiteral("plain.csv"), "a,b\r\n")}) {
    SCOPED_TRACE(path.toStdString());
    EXPECT_EQ(Os::holdElsewhere(path), Os::Hold::None);
    EXPECT_FALSE(Os::replaceRefusal(path).has_value());
  }

  QFile open(dir.file(QStringLiteral("plain.csv")));
  ASSERT_TRUE(open.open(QIODevice::ReadOnly));
  const std::optional<Vb::VbError> refusal = Os::replaceRefusal(open.fileName());
  ASSERT_TRUE(refusal.has_value());
  EXPECT_EQ(refusal->number(), Vb::ErrPathAccess);
  EXPECT_TRUE(refusal->description().contains(open.fileName()));
  EXPECT_THROW(Os::refuseReplacing(open.fileName()), Vb::VbError);
}

}  // namespace ReplacedFileTest
