// A new transfer file is made where an earlier export was killed: the journals it left beside the name belong to
// the replaced file and must never be played back into the new one.
#include "Carryall/TransferExport.h"
#include "Carryall/TransferImport.h"
#include "Carryall/TransferSchema.h"
#include "Platform/Db/DesktopDb.h"
#include "TestSupport/TempDir.h"

#include <gtest/gtest.h>

#include <QFile>

#include <sqlite3.h>

namespace {

void run(sqlite3* db, const char* sql) {
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
}

// Another database in the middle of a transaction large enough to spill to its file: its rollback journal is
// synced and hot, as a writer killed at that moment leaves it. The journal is copied beside target.
void plantHotJournal(const QString& otherPath, const QString& target) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(otherPath.toUtf8().constData(), &db), SQLITE_OK);
  run(db, "PRAGMA journal_mode=DELETE");
  run(db, "CREATE TABLE OLD_CONTENT(V BLOB)");
  run(db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
          "INSERT INTO OLD_CONTENT SELECT randomblob(500) FROM n");
  run(db, "PRAGMA cache_size=10");
  run(db, "BEGIN");
  run(db, "UPDATE OLD_CONTENT SET V = randomblob(500)");
  ASSERT_TRUE(QFile::copy(otherPath + "-journal", target + "-journal"));
  run(db, "ROLLBACK");
  sqlite3_close(db);
}

// Another database in WAL mode whose committed changes are still only in its WAL, copied beside target.
void plantWal(const QString& otherPath, const QString& target) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(otherPath.toUtf8().constData(), &db), SQLITE_OK);
  run(db, "PRAGMA journal_mode=WAL");
  run(db, "PRAGMA wal_autocheckpoint=0");
  run(db, "CREATE TABLE OLD_CONTENT(V BLOB)");
  run(db, "INSERT INTO OLD_CONTENT VALUES (randomblob(500))");
  ASSERT_TRUE(QFile::copy(otherPath + "-wal", target + "-wal"));
  sqlite3_close(db);
}

TEST(LeftJournalTest, ANewFileIsTheTemplateWhateverJournalLiesBesideItsName) {
  const struct {
    const char* name;
    void (*plant)(const QString&, const QString&);
  } cases[] = {{"hot rollback journal", plantHotJournal}, {"write-ahead log", plantWal}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const QString templatePath = dir.file("Carryall.DLL");
    TransferSchema::createTemplate(templatePath);
    const QString output = dir.file("out.mdb");
    // The earlier export's file itself is there too.
    ASSERT_TRUE(Db::copyDatabaseFile(templatePath, output, QFile::ReadOwner | QFile::WriteOwner));
    c.plant(dir.file("other.db"), output);
    TransferExport::WorkFile(templatePath, output).place();
    const std::unique_ptr<Db::DesktopDb> file = TransferImport::openFile(output);
    const std::unique_ptr<Db::Recordset> old =
        file->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM sqlite_schema WHERE name = 'OLD_CONTENT'"));
    EXPECT_EQ(old->Fields(0).Value().toInt(), 0);
    EXPECT_TRUE(TransferImport::hasTransferTables(*file));
  }
}

}  // namespace
