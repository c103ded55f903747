#include "Logon/tests/LogonFixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "demo/Fixture/DemoDb.h"
#include "Platform/Db/Engine/EmbeddedBackend.h"
#include "Platform/Db/SqlText.h"

namespace {

QString literal(const QString& value, Db::Dialect dialect) {
  return value.isNull() ? QStringLiteral("NULL") : Db::sqlLiteral(value, dialect);
}

}  // namespace

LogonFixture::LogonFixture(Db::Dialect dialect)
    : m_dialect(dialect),
      m_path(DemoDb::create(m_dir.path(), dialect)),
      m_kind(dialect == Db::Dialect::Oracle ? QStringLiteral("0") : QStringLiteral("1")) {
  if (dialect == Db::Dialect::Oracle) {
    Db::OraSession session;
    m_database = session.OpenDatabase(m_path, DemoDb::DbUser + u'/' + DemoDb::DbPassword, 0);
  } else {
    auto connection = std::make_shared<Db::AdoConnection>();
    connection->Open(QStringLiteral("Provider=SQLOLEDB;driver={SQL Server}; server=") + m_path +
                         QStringLiteral(";DataBase=ROMODB;;dsn=,,connection=adConnectAsync"),
                     DemoDb::DbUser, DemoDb::DbPassword);
    m_database = connection;
  }
}

void LogonFixture::addUser(const QString& id, const QString& name, const QString& password, const QString& group,
                           const QString& pattern) {
  execute(QStringLiteral("INSERT INTO USERINFO_TBL (UI_USERID, UI_USERNAME, UI_PASSWORD, UI_SECURITYGROUP, "
                         "UI_DELFG, UI_SECPATTERN) VALUES (") +
          literal(id, m_dialect) + u',' + literal(name, m_dialect) + u',' +
          literal(DemoDb::storedPassword(password), m_dialect) + u',' + literal(group, m_dialect) +
          QStringLiteral(",'0',") + literal(pattern, m_dialect) + u')');
}

void LogonFixture::execute(const QString& sql) {
  Db::openEmbedded(m_path, m_dialect, DemoDb::DbUser, DemoDb::DbPassword)->execute(sql);
}

void LogonFixture::dropUserTable() {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(m_path.toUtf8().constData(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, "DROP TABLE USERINFO_TBL", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

std::string dialectName(Db::Dialect dialect) { return dialect == Db::Dialect::Oracle ? "Oracle" : "SqlServer"; }
