// The check before an output replaces a file: a database that a second real process holds is refused with error
// 70 naming it, a file this process has open with 75; journals and logs that ended programs left are free.
#include "Platform/Os/ReplacedFile.h"
#include "TestSupport/HeldDatabase.h"
#include "TestSupport/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>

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

TEST(ReplacedFileTest, ADatabaseAnotherProcessHoldsIsRefusedWithError70NamingIt) {
  const struct {
    const char* name;
    const char* journalMode;
    HeldDatabase::Through through;
  } cases[] = {{"write-ahead log, idle", "WAL", HeldDatabase::Through::Sqlite},
               {"rollback journal, reading", "DELETE", HeldDatabase::Through::SqliteReading}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const QString path = makeDatabase(dir, QStringLiteral("held.db"), c.journalMode);
    {
      const HeldDatabase holder(path, c.through);
      ASSERT_TRUE(holder.held());
      EXPECT_TRUE(Os::isHeldElsewhere(path));
      const std::optional<Vb::VbError> refusal = Os::replaceRefusal(path);
      ASSERT_TRUE(refusal.has_value());
      EXPECT_EQ(refusal->number(), Vb::ErrPermissionDenied);
      EXPECT_EQ(refusal->description(), QStringLiteral("書き込みできません。 (") + path +
                                            QStringLiteral(" は、他のプログラムがデータベースとして使用中です。)"));
      // Probing takes nothing away from the holder.
      EXPECT_TRUE(Os::isHeldElsewhere(path));
    }
    // Let go: the same file is free, whatever the holder left beside it.
    EXPECT_FALSE(Os::isHeldElsewhere(path));
    EXPECT_FALSE(Os::replaceRefusal(path).has_value());
  }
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
    EXPECT_FALSE(Os::isHeldElsewhere(path));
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
