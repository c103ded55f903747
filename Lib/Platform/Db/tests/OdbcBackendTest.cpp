/*
 * Tests OdbcBackend against a SQLite database file that is reached through unixODBC's SQLite 3
 * driver, which is found at run time by scanning the driver list. Each fixture test starts with a
 * fresh ITEM table of three rows in a temporary file. The tests check reading values, column type
 * names, long text, row counts, error text, cursors that outlive later statements, transactions
 * and Japanese text under the C locale. odbcRowCount is tested on its own, with no connection. The
 * last two tests go through OraSession with a data source name defined by ini files written into
 * the temporary directory.
 */
#include "Platform/Db/AdoConnection.h"
#include "Platform/Db/DbErrors.h"
#include "Platform/Db/OdbcBackend.h"
#include "Platform/Db/OraDatabase.h"
#include "Platform/Db/RowCount.h"
#include "TestSupport/TempDir.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Vb/VbVariant.h"

#include <QFileInfo>

#include <sql.h>
#include <sqlext.h>

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace OdbcBackendTest {

using namespace Db;

// The SQLite 3 driver as unixODBC's driver list holds it, wherever its library lies.
struct OdbcDriver {
  QString name;     // empty when the list holds no such driver
  QString library;  // as the list gives it
};

// Asks for one driver per SQLDrivers call until the list ends or a match is found. A driver
// matches when its "Driver=" attribute names a file whose name begins "libsqlite3odbc". If no
// environment handle can be allocated, the result is empty, and SetUp turns that into a failed
// assertion.
OdbcDriver sqliteDriver() {
  SQLHENV env = SQL_NULL_HENV;
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) return {};
  // The ODBC version is set on the environment before SQLDrivers is called with it.
  SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  OdbcDriver found;
  SQLCHAR name[256];
  SQLCHAR attributes[2048];
  SQLSMALLINT nameLength = 0;
  SQLSMALLINT attributesLength = 0;
  SQLUSMALLINT direction = SQL_FETCH_FIRST;
  while (found.name.isEmpty() &&
         SQL_SUCCEEDED(SQLDrivers(env, direction, name, SQLSMALLINT(sizeof name), &nameLength, attributes,
                                  SQLSMALLINT(sizeof attributes), &attributesLength))) {
    // Only the first call starts at the top of the list; every later call advances through it.
    direction = SQL_FETCH_NEXT;
    // The attributes are "key=value" texts, each ended by NUL.
    const QByteArray list(reinterpret_cast<const char*>(attributes), attributesLength);
    for (const QByteArray& attribute : list.split('\0')) {
      if (!attribute.startsWith("Driver=")) continue;
      // mid(7) drops the seven characters of "Driver=", so "Driver=/x/libsqlite3odbc.so" gives
      // "/x/libsqlite3odbc.so".
      const QString library = QString::fromLocal8Bit(attribute.mid(7));
      if (QFileInfo(library).fileName().startsWith(u"libsqlite3odbc")) {
        found = {QString::fromLocal8Bit(reinterpret_cast<const char*>(name), nameLength), library};
      }
    }
  }
  // The handle is freed whether or not a driver matched.
  SQLFreeHandle(SQL_HANDLE_ENV, env);
  return found;
}

// A SQLite data source reached through unixODBC with its own SQL, which is all ODBC pass-through does.
class OdbcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_driver = sqliteDriver();
    // A fatal failure here stops SetUp, so the test body never runs without a driver.
    ASSERT_FALSE(m_driver.name.isEmpty())
        << "unixODBC lists no SQLite 3 driver: scripts/install-deps installs it (libsqliteodbc)";
    m_db = m_dir.file(QStringLiteral("odbc.db"));
    m_backend = std::make_unique<OdbcBackend>(connection(), Dialect::Oracle, 3);
    // Row 2 holds NULLs, which the null test reads and the long-text test overwrites. Rows 2 and 3
    // are the two rows that the count tests expect to match.
    m_backend->execute(QStringLiteral("CREATE TABLE ITEM (CODE INTEGER PRIMARY KEY, NAME VARCHAR(40), PRICE DOUBLE)"));
    m_backend->execute(QStringLiteral("INSERT INTO ITEM VALUES (1, '鉛筆', 80.5)"));
    m_backend->execute(QStringLiteral("INSERT INTO ITEM VALUES (2, NULL, NULL)"));
    m_backend->execute(QStringLiteral("INSERT INTO ITEM VALUES (3, 'ノート', 120)"));
  }
  // The driver name goes in braces because it may contain spaces. Database is the temporary file
  // created for this test.
  QString connection() const { return QStringLiteral("DRIVER={") + m_driver.name + QStringLiteral("};Database=") + m_db; }

  OdbcDriver m_driver;
  TempDir m_dir;
  QString m_db;
  // Declared last, so it is destroyed before the other members.
  std::unique_ptr<OdbcBackend> m_backend;
};

TEST_F(OdbcTest, ReadsTextNumbersAndNulls) {
  const auto cursor = m_backend->query(QStringLiteral("SELECT CODE, NAME, PRICE FROM ITEM ORDER BY CODE"));
  EXPECT_EQ(cursor->columnNames(), QStringList({"CODE", "NAME", "PRICE"}));
  ASSERT_TRUE(cursor->next());
  EXPECT_EQ(cursor->value(0).toLongLong(), 1);
  EXPECT_EQ(cursor->value(1).toString(), QStringLiteral("鉛筆"));
  EXPECT_DOUBLE_EQ(cursor->value(2).toDouble(), 80.5);
  ASSERT_TRUE(cursor->next());
  // Row 2's NULL name and price must read as VB Null, not as an empty string or zero.
  EXPECT_TRUE(Vb::isNull(cursor->value(1)));
  EXPECT_TRUE(Vb::isNull(cursor->value(2)));
  ASSERT_TRUE(cursor->next());
  EXPECT_FALSE(cursor->next());
  // Calling next again after the end must keep returning false.
  EXPECT_FALSE(cursor->next());
}

TEST_F(OdbcTest, ColumnsGiveTheDataSourcesTypeNames) {
  m_backend->execute(QStringLiteral("CREATE TABLE DAYS (D DATE, DT DATETIME)"));
  // WHERE 1 = 0 yields no rows, so the type names must come from the result's description alone.
  const auto cursor = m_backend->query(QStringLiteral("SELECT D, DT, NAME FROM DAYS, ITEM WHERE 1 = 0"));
  EXPECT_EQ(cursor->declaredType(0).toUpper(), QStringLiteral("DATE"));
  EXPECT_EQ(cursor->declaredType(1).toUpper(), QStringLiteral("DATETIME"));
  // Only the prefix is checked, because the driver may append the declared length (40).
  EXPECT_TRUE(cursor->declaredType(2).toUpper().startsWith(u"VARCHAR")) << cursor->declaredType(2).toStdString();
  EXPECT_FALSE(cursor->next());
}

TEST_F(OdbcTest, LongTextArrivesWhole) {
  // 10000 characters, 30000 bytes in UTF-8, so the value must be read whole rather than cut.
  const QString longText = QString(10000, QChar(u'あ'));
  m_backend->execute(QStringLiteral("UPDATE ITEM SET NAME = '") + longText + QStringLiteral("' WHERE CODE = 2"));
  const auto cursor = m_backend->query(QStringLiteral("SELECT NAME FROM ITEM WHERE CODE = 2"));
  ASSERT_TRUE(cursor->next());
  EXPECT_EQ(cursor->value(0).toString(), longText);
}

TEST_F(OdbcTest, StatementsCountRowsAndRefusalsCarryTheDriverText) {
  // Codes 2 and 3 match, giving a count of 2. The next change matches none and gives 0. A SELECT
  // sent through execute also reports 0.
  EXPECT_EQ(m_backend->execute(QStringLiteral("UPDATE ITEM SET PRICE = 1 WHERE CODE >= 2")), 2);
  EXPECT_EQ(m_backend->execute(QStringLiteral("UPDATE ITEM SET PRICE = 1 WHERE CODE > 99")), 0);
  EXPECT_EQ(m_backend->execute(QStringLiteral("SELECT * FROM ITEM")), 0);
  try {
    m_backend->query(QStringLiteral("SELECT * FROM NO_SUCH_TABLE"));
    FAIL() << "no error";
  } catch (const ServerError& e) {
    EXPECT_NE(e.number(), 0);
    EXPECT_TRUE(e.text().contains(QStringLiteral("NO_SUCH_TABLE"))) << e.text().toStdString();
  }
}

TEST_F(OdbcTest, AnOpenCursorKeepsItsRowsWhenAnotherStatementRuns) {
  // The first cursor is left after its first row, while a second query and a DELETE run on the
  // same backend.
  const auto first = m_backend->query(QStringLiteral("SELECT CODE FROM ITEM ORDER BY CODE"));
  ASSERT_TRUE(first->next());
  const auto second = m_backend->query(QStringLiteral("SELECT COUNT(*) FROM ITEM"));
  ASSERT_TRUE(second->next());
  EXPECT_EQ(second->value(0).toInt(), 3);
  m_backend->execute(QStringLiteral("DELETE FROM ITEM WHERE CODE = 3"));
  QList<int> codes = {first->value(0).toInt()};
  while (first->next()) codes << first->value(0).toInt();
  // Row 3 still arrives, although it was deleted after the cursor was opened.
  EXPECT_EQ(codes, QList<int>({1, 2, 3}));
}

TEST_F(OdbcTest, TransactionsCommitAndRollBack) {
  m_backend->beginTransaction();
  EXPECT_TRUE(m_backend->inTransaction());
  m_backend->execute(QStringLiteral("DELETE FROM ITEM"));
  // The rollback undoes the delete of all rows. Only the later committed delete of row 1 stays,
  // leaving 2 rows.
  m_backend->rollback();
  EXPECT_FALSE(m_backend->inTransaction());
  m_backend->beginTransaction();
  m_backend->execute(QStringLiteral("DELETE FROM ITEM WHERE CODE = 1"));
  m_backend->commit();
  const auto cursor = m_backend->query(QStringLiteral("SELECT COUNT(*) FROM ITEM"));
  ASSERT_TRUE(cursor->next());
  EXPECT_EQ(cursor->value(0).toInt(), 2);
}

// The driver's counts: a change that met no row (SQL_NO_DATA) is 0, one that met rows their number.
TEST_F(OdbcTest, ChangesCountTheRowsTheyMet) {
  EXPECT_EQ(m_backend->execute(QStringLiteral("UPDATE ITEM SET PRICE = 1 WHERE CODE = 99")), 0);
  EXPECT_EQ(m_backend->execute(QStringLiteral("UPDATE ITEM SET PRICE = 1 WHERE CODE > 1")), 2);
}

// A count the server keeps to itself (-1, as SQL Server with NOCOUNT on reports it) or that SQLRowCount cannot
// give is unknown, never 0: 0 reads as "no row met", and a caller would take a write that was made for none.
TEST(OdbcRowCount, KeepsAnUnknownCountApartFromNoRow) {
  const struct {
    bool noData;
    bool counted;
    qint64 reported;
    qint64 rows;
  } cases[] = {
      {true, true, 0, 0}, {false, true, 0, 0}, {false, true, 3, 3}, {false, true, -1, UnknownRowCount},
      {false, false, 0, UnknownRowCount},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(odbcRowCount(c.noData, c.counted, c.reported), c.rows) << c.noData << c.counted << c.reported;
  }
}

// The process's locale as cron and service accounts leave it (LANG unset), for the time of a test.
class PosixLocale {
 public:
  // The current locale's name is copied into a string before the next setlocale call, because that
  // call may overwrite the text the query returned.
  PosixLocale() : m_previous(std::setlocale(LC_ALL, nullptr)) { std::setlocale(LC_ALL, "C"); }
  ~PosixLocale() { std::setlocale(LC_ALL, m_previous.c_str()); }
  // Not copyable, so the saved locale is restored exactly once.
  PosixLocale(const PosixLocale&) = delete;
  PosixLocale& operator=(const PosixLocale&) = delete;

 private:
  std::string m_previous;
};

// The statement, the values read back and the driver's error text keep their Japanese whatever the locale.
TEST_F(OdbcTest, JapaneseTextIsKeptInThePosixLocale) {
  const PosixLocale posix;
  // A new backend is connected while the C locale is in force. The fixture's backend was connected
  // before the locale changed.
  OdbcBackend backend(connection(), Dialect::Oracle, 3);
  backend.execute(QStringLiteral("INSERT INTO ITEM VALUES (4, '消しゴム〜', 60)"));
  const auto cursor = backend.query(QStringLiteral("SELECT NAME FROM ITEM WHERE NAME LIKE '%ノー%' OR CODE = 4 ORDER BY CODE"));
  QStringList names;
  while (cursor->next()) names << cursor->value(0).toString();
  // Row 3 matches LIKE and row 4 matches by code, ordered by code.
  EXPECT_EQ(names, QStringList({QStringLiteral("ノート"), QStringLiteral("消しゴム〜")}));
  try {
    backend.query(QStringLiteral("SELECT * FROM 無い表"));
    FAIL() << "no error";
  } catch (const ServerError& e) {
    // The error text must still carry the Japanese table name.
    EXPECT_TRUE(e.text().contains(QStringLiteral("無い表"))) << e.text().toStdString();
  }
}

TEST_F(OdbcTest, ConnectionFailureIsAServerError) {
  // A driver path that does not exist must fail in the constructor with ServerError.
  EXPECT_THROW(OdbcBackend(QStringLiteral("DRIVER=/nonexistent/driver.so;Database=x"), Dialect::Oracle, 3),
               ServerError);
}

TEST_F(OdbcTest, OracleSessionOpensADataSourceName) {
  // odbcinst.ini registers the driver's library under the name SQLite3. odbc.ini defines RomoTest
  // on the test's database. The environment variables point unixODBC at both files.
  m_dir.write(QStringLiteral("odbcinst.ini"),
              QStringLiteral("[SQLite3]\nDriver=%1\n").arg(m_driver.library).toUtf8());
  m_dir.write(QStringLiteral("odbc.ini"), QStringLiteral("[RomoTest]\nDriver=SQLite3\nDatabase=%1\n").arg(m_db).toUtf8());
  qputenv("ODBCSYSINI", m_dir.path().toUtf8());
  qputenv("ODBCINI", m_dir.file(QStringLiteral("odbc.ini")).toUtf8());
  OraSession session;
  const auto db = session.OpenDatabase(QStringLiteral("RomoTest"), QStringLiteral("scott/tiger"), 0);
  // The variables are unset right after the open, so only OpenDatabase reads them.
  qunsetenv("ODBCSYSINI");
  qunsetenv("ODBCINI");
  const auto set = db->CreateDynaset(QStringLiteral("SELECT NAME FROM ITEM WHERE CODE = 3"), 4);
  // The lower-case "name" must find the column NAME.
  EXPECT_EQ(set->Fields(QStringLiteral("name")).Value().toString(), QStringLiteral("ノート"));
  session.BeginTrans();
  // The delete reports all 3 rows. After the rollback, the count read back is 3 again.
  EXPECT_EQ(db->ExecuteSQL(QStringLiteral("DELETE FROM ITEM")), 3);
  session.Rollback();
  EXPECT_EQ(db->CreateDynaset(QStringLiteral("SELECT COUNT(*) FROM ITEM"), 4)->Fields(0).Value().toInt(), 3);
  try {
    // Code 1 already exists as the primary key. The server's refusal arrives as a VbError, and its
    // number and text stay on the database object.
    db->ExecuteSQL(QStringLiteral("INSERT INTO ITEM VALUES (1, 'x', 0)"));
    FAIL() << "duplicate key accepted";
  } catch (const Vb::VbError& e) {
    EXPECT_EQ(e.number(), ErrOraAutomation);
  }
  EXPECT_NE(db->LastServerErr(), 0);
  EXPECT_FALSE(db->LastServerErrText().isEmpty());
}

TEST_F(OdbcTest, UnknownDataSourceRaisesOnOpen) {
  OraSession session;
  try {
    // With no ini variables set, the unknown name must fail on open with a described error.
    session.OpenDatabase(QStringLiteral("NoSuchSource"), QStringLiteral("a/b"), 0);
    FAIL() << "opened";
  } catch (const Vb::VbError& e) {
    EXPECT_EQ(e.number(), ErrOraAutomation);
    EXPECT_FALSE(e.description().isEmpty());
  }
}

}  // namespace OdbcBackendTest
