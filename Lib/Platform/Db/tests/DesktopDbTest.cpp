#include "Platform/Db/DbErrors.h"
#include "Platform/Db/DesktopDb.h"
#include "TestSupport/FileSizeLimit.h"
#include "TestSupport/TempDir.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Vb/VbVariant.h"
#include "TestSupport/VbErrorNumber.h"

#include <QFile>

#include <sys/stat.h>

#include <cerrno>

#include <span>
#include <vector>

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace DesktopDbTest {

using namespace Db;

class DesktopDbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_path = m_dir.file(QStringLiteral("work.db"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(m_path.toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE WK_PRE_DATA (SEQ INTEGER, F1 TEXT, F2 REAL)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  TempDir m_dir;
  QString m_path;
};

TEST_F(DesktopDbTest, BoundValuesRoundTripWithNullAndQuotes) {
  DesktopDb db(m_path, DesktopDb::Mode::ReadWrite);
  const QString text = QStringLiteral("株式会社\"ロモ\" 'x'");
  EXPECT_EQ(db.Execute(QStringLiteral("INSERT INTO WK_PRE_DATA VALUES (?, ?, ?)"), {1, text, 2.5}), 1);
  EXPECT_EQ(db.Execute(QStringLiteral("INSERT INTO WK_PRE_DATA VALUES (?, ?, ?)"), {2, Vb::null(), QVariant()}), 1);
  const auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM WK_PRE_DATA WHERE SEQ BETWEEN ? AND ? ORDER BY SEQ"),
                                   {1, 2});
  EXPECT_EQ(rs->Fields(QStringLiteral("f1")).Value().toString(), text);
  EXPECT_DOUBLE_EQ(rs->Fields(2).Value().toDouble(), 2.5);
  rs->MoveNext();
  EXPECT_TRUE(Vb::isNull(rs->Fields(1).Value()));
  EXPECT_TRUE(Vb::isNull(rs->Fields(2).Value()));
  rs->MoveNext();
  EXPECT_TRUE(rs->Eof());
}

TEST_F(DesktopDbTest, MissingFileIsNotCreatedAndOtherFilesAreRefused) {
  const QString missing = m_dir.file(QStringLiteral("none.db"));
  EXPECT_EQ(errorNumberOf([&] { DesktopDb(missing, DesktopDb::Mode::ReadWrite); }), ErrDesktopNotFound);
  EXPECT_FALSE(QFile::exists(missing));
  const QString text = m_dir.write(QStringLiteral("text.db"), QByteArray(200, 'x'));
  EXPECT_EQ(errorNumberOf([&] { DesktopDb(text, DesktopDb::Mode::ReadOnly); }), ErrDesktopCannotOpen);
}

TEST_F(DesktopDbTest, RefusedStatementsRaiseWithoutRunningAnything) {
  DesktopDb db(m_path, DesktopDb::Mode::ReadWrite);
  EXPECT_EQ(errorNumberOf([&] { db.Execute(QStringLiteral("INSERT INTO NOWHERE VALUES (1)")); }), ErrDesktopCommand);
  EXPECT_EQ(errorNumberOf([&] { db.Execute(QStringLiteral("DELETE FROM WK_PRE_DATA; DROP TABLE WK_PRE_DATA")); }),
            ErrDesktopCommand);
  EXPECT_EQ(errorNumberOf([&] { db.Execute(QStringLiteral("INSERT INTO WK_PRE_DATA (SEQ) VALUES (?)"), {}); }),
            ErrDesktopCommand);
  EXPECT_EQ(db.Execute(QStringLiteral("INSERT INTO WK_PRE_DATA (SEQ) VALUES (1);")), 1);
}

// A file without room to grow: the command's error names the file and why, and a copy that cannot be written
// hands its caller the system's reason.
TEST_F(DesktopDbTest, AFullDiskNamesTheFileAndWhy) {
  DesktopDb db(m_path, DesktopDb::Mode::ReadWrite);
  const QString row = QStringLiteral("INSERT INTO WK_PRE_DATA (F1) VALUES (?)");
  try {
    const FileSizeLimit full(16 * 1024);
    db.Execute(row, {QString(100000, u'x')});
    ADD_FAILURE() << "the row was written";
  } catch (const Vb::VbError& error) {
    EXPECT_EQ(error.number(), ErrDesktopCommand);
    EXPECT_EQ(error.description(), m_path + QStringLiteral(" は、ファイルの大きさの上限を超えるため書き込めません。"));
  }
  db.Execute(row, {QString(100000, u'x')});
  const QString copy = m_dir.file(QStringLiteral("copy.db"));
  int error = 0;
  {
    const FileSizeLimit full(16 * 1024);
    EXPECT_FALSE(copyDatabaseFile(m_path, copy, QFile::ReadOwner | QFile::WriteOwner, &error));
  }
  EXPECT_EQ(error, EFBIG);
  EXPECT_FALSE(QFile::exists(copy));
}

TEST_F(DesktopDbTest, ReadOnlyRefusesWritesAndTransactionsRollBack) {
  {
    DesktopDb db(m_path, DesktopDb::Mode::ReadWrite);
    db.Rollback();
    db.BeginTrans();
    db.Execute(QStringLiteral("INSERT INTO WK_PRE_DATA (SEQ) VALUES (1)"));
    db.Rollback();
    db.BeginTrans();
    db.Execute(QStringLiteral("INSERT INTO WK_PRE_DATA (SEQ) VALUES (2)"));
    db.CommitTrans();
    EXPECT_FALSE(db.inTransaction());
  }
  DesktopDb db(m_path, DesktopDb::Mode::ReadOnly);
  const auto cursor = db.query(QStringLiteral("SELECT SEQ FROM WK_PRE_DATA"));
  ASSERT_TRUE(cursor->next());
  EXPECT_EQ(cursor->value(0).toInt(), 2);
  EXPECT_FALSE(cursor->next());
  EXPECT_FALSE(cursor->next());
  EXPECT_EQ(errorNumberOf([&] { db.Execute(QStringLiteral("DELETE FROM WK_PRE_DATA")); }), ErrDesktopCommand);
}

TEST_F(DesktopDbTest, CopyIsSQLitesOwnAndMadeAnewUnderItsName) {
  // The source is in use: a connection holds it in WAL mode with rows that only its journal holds yet.
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(m_path.toUtf8().constData(), &holder), SQLITE_OK);
  sqlite3_exec(holder, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr);
  sqlite3_exec(holder, "INSERT INTO WK_PRE_DATA (SEQ, F1) VALUES (7, '写')", nullptr, nullptr, nullptr);

  const QString copy = m_dir.file(QStringLiteral("copy.MDB"));
  ASSERT_TRUE(copyDatabaseFile(m_path, copy, QFile::ReadOwner | QFile::WriteOwner));
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(copy).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  {
    DesktopDb db(copy, DesktopDb::Mode::ReadOnly);
    const auto cursor = db.query(QStringLiteral("SELECT SEQ || F1 FROM WK_PRE_DATA"));
    ASSERT_TRUE(cursor->next());
    EXPECT_EQ(cursor->value(0).toString(), QStringLiteral("7写"));
  }
  sqlite3_close(holder);

  // An existing name, or a link, is never written through; a failed copy leaves nothing.
  EXPECT_FALSE(copyDatabaseFile(m_path, copy, QFile::ReadOwner | QFile::WriteOwner));
  const QString victim = m_dir.write(QStringLiteral("victim"), "keep");
  const QString link = m_dir.file(QStringLiteral("link.MDB"));
  ASSERT_TRUE(QFile::link(victim, link));
  EXPECT_FALSE(copyDatabaseFile(m_path, link, QFile::ReadOwner | QFile::WriteOwner));
  EXPECT_EQ(m_dir.read(QStringLiteral("victim")), "keep");
  for (const QString& source : {m_dir.file(QStringLiteral("missing.DLL")), victim}) {
    EXPECT_FALSE(copyDatabaseFile(source, m_dir.file(QStringLiteral("x.MDB")), QFile::ReadOwner | QFile::WriteOwner));
    EXPECT_FALSE(QFile::exists(m_dir.file(QStringLiteral("x.MDB"))));
  }
}

TEST_F(DesktopDbTest, CopyInRollbackModeTakesWhatIsCommittedWhileAWriterGoesOn) {
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(m_path.toUtf8().constData(), &holder), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder, "INSERT INTO WK_PRE_DATA (SEQ, F1) VALUES (1, '済')", nullptr, nullptr, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE; INSERT INTO WK_PRE_DATA (SEQ, F1) VALUES (2, '未')", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);

  const QString copy = m_dir.file(QStringLiteral("copy.MDB"));
  ASSERT_TRUE(copyDatabaseFile(m_path, copy, QFile::ReadOwner | QFile::WriteOwner));
  // The writer still holds its lock and commits after the copy.
  EXPECT_EQ(sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(holder);

  DesktopDb db(copy, DesktopDb::Mode::ReadOnly);
  const auto cursor = db.query(QStringLiteral("SELECT group_concat(SEQ || F1) FROM WK_PRE_DATA"));
  ASSERT_TRUE(cursor->next());
  EXPECT_EQ(cursor->value(0).toString(), QStringLiteral("1済"));
}

TEST_F(DesktopDbTest, DamagedDatabaseIsCopiedAsItIsAndRefusedWithSQLitesErrorWhenRead) {
  {
    DesktopDb db(m_path, DesktopDb::Mode::ReadWrite);
    db.BeginTrans();
    const auto insert = db.Prepare(QStringLiteral("INSERT INTO WK_PRE_DATA VALUES (?, ?, ?)"));
    for (int seq = 1; seq <= 2000; ++seq) insert->Execute(seq, {QString(60, u'行'), QString::number(seq)});
    db.CommitTrans();
  }
  QFile file(m_path);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  const qint64 pageSize = 4096;
  ASSERT_GT(file.size(), 20 * pageSize);
  file.seek(10 * pageSize);
  file.write(QByteArray(pageSize, '\xff'));
  file.close();

  const QString copy = m_dir.file(QStringLiteral("copy.MDB"));
  ASSERT_TRUE(copyDatabaseFile(m_path, copy, QFile::ReadOwner | QFile::WriteOwner));
  DesktopDb db(copy, DesktopDb::Mode::ReadOnly);
  try {
    const auto cursor = db.query(QStringLiteral("SELECT count(*), max(F1) FROM WK_PRE_DATA"));
    cursor->next();
    FAIL() << "the damaged table was read";
  } catch (const ServerError& e) {
    EXPECT_TRUE(e.text().contains(QStringLiteral("データベースファイルが壊れています。"))) << e.text().toStdString();
  } catch (const Vb::VbError& e) {
    EXPECT_TRUE(e.description().contains(QStringLiteral("データベースファイルが壊れています。"))) << e.description().toStdString();
  }
}

TEST_F(DesktopDbTest, PreparedStatementTakesNumbersAndTextsAndOutlivesAFailedRun) {
  DesktopDb db(m_path, DesktopDb::Mode::ReadWrite);
  EXPECT_EQ(errorNumberOf([&] { db.Prepare(QStringLiteral("INSERT INTO NOWHERE VALUES (?)")); }), ErrDesktopCommand);
  EXPECT_EQ(errorNumberOf([&] { db.Prepare(QStringLiteral("DELETE FROM WK_PRE_DATA; DROP TABLE WK_PRE_DATA")); }),
            ErrDesktopCommand);
  const auto insert = db.Prepare(QStringLiteral("INSERT INTO WK_PRE_DATA VALUES (?, ?, ?)"));
  // Each run's texts are its own, whether longer or shorter than the last run's.
  EXPECT_EQ(insert->Execute(1, {QString(300, u'長'), QString()}), 1);
  EXPECT_EQ(errorNumberOf([&] { insert->Execute(2, {QStringLiteral("一つ")}); }), ErrDesktopCommand);
  EXPECT_EQ(insert->Execute(3, {QStringLiteral("短"), QStringLiteral("x")}), 1);
  // A statement of two rows takes each row's number, then its texts.
  const auto pair = db.Prepare(QStringLiteral("INSERT INTO WK_PRE_DATA VALUES (?, ?, ?), (?, ?, ?)"));
  const std::vector<qint64> numbers{4, 5};
  const std::vector<QStringList> rows{{QStringLiteral("四"), QStringLiteral("a")},
                                      {QStringLiteral("五"), QStringLiteral("b")}};
  EXPECT_EQ(pair->Execute(numbers, rows), 2);
  EXPECT_EQ(errorNumberOf([&] { pair->Execute(std::span(numbers).first(1), rows); }), ErrDesktopCommand);
  const auto cursor = db.query(QStringLiteral("SELECT SEQ, F1, F2, typeof(F2) FROM WK_PRE_DATA ORDER BY SEQ"));
  const QList<QStringList> expected = {
      {QStringLiteral("1"), QString(300, u'長'), QString(), QStringLiteral("text")},
      {QStringLiteral("3"), QStringLiteral("短"), QStringLiteral("x"), QStringLiteral("text")},
      {QStringLiteral("4"), QStringLiteral("四"), QStringLiteral("a"), QStringLiteral("text")},
      {QStringLiteral("5"), QStringLiteral("五"), QStringLiteral("b"), QStringLiteral("text")}};
  for (const QStringList& row : expected) {
    ASSERT_TRUE(cursor->next());
    for (int c = 0; c < row.size(); ++c) EXPECT_EQ(cursor->value(c).toString(), row[c]) << row[0].toStdString();
  }
  EXPECT_FALSE(cursor->next());
}

TEST_F(DesktopDbTest, ScratchFileStillRollsBack) {
  DesktopDb db(m_path, DesktopDb::Mode::ReadWrite);
  db.UseAsScratch();
  db.Execute(QStringLiteral("INSERT INTO WK_PRE_DATA (SEQ) VALUES (1)"));
  db.BeginTrans();
  const auto insert = db.Prepare(QStringLiteral("INSERT INTO WK_PRE_DATA (SEQ) VALUES (?)"));
  for (int seq = 2; seq <= 500; ++seq) insert->Execute(seq, {});
  db.Execute(QStringLiteral("DELETE FROM WK_PRE_DATA WHERE SEQ = 1"));
  db.Rollback();
  const auto cursor = db.query(QStringLiteral("SELECT SEQ FROM WK_PRE_DATA"));
  ASSERT_TRUE(cursor->next());
  EXPECT_EQ(cursor->value(0).toInt(), 1);
  EXPECT_FALSE(cursor->next());
}

}  // namespace DesktopDbTest
