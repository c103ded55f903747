// The one opening of a login's database: the split of a SQL Server service, both dialects on the embedded
// engine, and the kinds that open nothing.
#include "DbCon/DbLogin.h"

#include "TestSupport/TempDir.h"
#include "TestSupport/VbErrorNumber.h"
#include "demo/Fixture/DemoBusiness.h"
#include "demo/Fixture/DemoDb.h"
#include "demo/Fixture/SettingsFiles.h"

#include <gtest/gtest.h>

namespace {

using DbLogin::ServerBlanks;

TEST(DbLoginTest, SqlServerServiceSplitsAtTheFirstBackslashAndTrimsTheServerOnlyWhenAsked) {
  struct Case {
    const char16_t* service;
    ServerBlanks blanks;
    const char16_t* server;
    const char16_t* database;
  };
  const Case cases[] = {
      {u"srv\\db", ServerBlanks::Kept, u"srv", u"db"},
      {u" srv \\ db", ServerBlanks::Trimmed, u"srv", u" db"},
      {u" srv \\ db", ServerBlanks::Kept, u" srv ", u" db"},
      {u"srv\\db\\more", ServerBlanks::Trimmed, u"srv", u"db\\more"},
      {u"\\db", ServerBlanks::Kept, u"", u"db"},
      {u"ｻｰﾊﾞ\\売上𠮷", ServerBlanks::Trimmed, u"ｻｰﾊﾞ", u"売上𠮷"},
  };
  for (const Case& c : cases) {
    const DbLogin::SqlServerService parts = DbLogin::splitService(QString::fromUtf16(c.service), c.blanks);
    EXPECT_EQ(parts.server, QString::fromUtf16(c.server)) << QString::fromUtf16(c.service).toStdString();
    EXPECT_EQ(parts.database, QString::fromUtf16(c.database)) << QString::fromUtf16(c.service).toStdString();
  }
  // In both blank modes, a service with no backslash and the null string must both raise Vb error
  // 5 rather than return parts.
  for (const ServerBlanks blanks : {ServerBlanks::Kept, ServerBlanks::Trimmed}) {
    EXPECT_EQ(errorNumberOf([&] { DbLogin::splitService(QStringLiteral("srv"), blanks); }), Vb::ErrInvalidCall);
    EXPECT_EQ(errorNumberOf([&] { DbLogin::splitService(QString(), blanks); }), Vb::ErrInvalidCall);
  }
}

// The suite runs once per dialect. Each test gets its own TempDir, and DemoDb::create writes the
// demo database of the dialect into it.
class DbLoginOpenTest : public ::testing::TestWithParam<Db::Dialect> {
 protected:
  // service() creates the demo database before turning its file into the service name the settings
  // would hold for that dialect.
  QString service() const { return SettingsFiles::serviceName(GetParam(), DemoDb::create(dir.path(), GetParam())); }
  DbLogin::Login login(const QString& service) const {
    return {GetParam(), service, DemoDb::DbUser, DemoDb::DbPassword};
  }

  TempDir dir;
};

TEST_P(DbLoginOpenTest, OpensTheDemoDatabaseWithTheTimeoutOfItsDialect) {
  const QString name = service();
  const DbLogin::Opened opened = DbLogin::open(login(name), ServerBlanks::Kept);
  // On Oracle the whole service is the database name, the server stays empty and a session comes
  // back with an OraDatabase.
  if (GetParam() == Db::Dialect::Oracle) {
    EXPECT_EQ(opened.databaseName, name);
    EXPECT_EQ(opened.server, QString());
    ASSERT_NE(opened.session, nullptr);
    const auto* db = std::get_if<std::shared_ptr<Db::OraDatabase>>(&opened.database);
    ASSERT_NE(db, nullptr);
    EXPECT_FALSE((*db)->CreateDynaset(QStringLiteral("SELECT UI_USERNAME FROM USERINFO_TBL"))->Eof());
  } else {
    EXPECT_EQ(opened.session, nullptr);
    const auto* cn = std::get_if<std::shared_ptr<Db::AdoConnection>>(&opened.database);
    ASSERT_NE(cn, nullptr);
    EXPECT_EQ((*cn)->ConnectionTimeout(), DbLogin::ConnectionTimeoutSeconds);
    EXPECT_FALSE((*cn)->Execute(QStringLiteral("SELECT UI_USERNAME FROM USERINFO_TBL"))->Eof());
    EXPECT_EQ(opened.server + u'\\' + opened.databaseName, name);
    EXPECT_EQ(opened.databaseName, DemoBusiness::SqlServerDatabase);
  }
}

// A service without a backslash names a database on Oracle; on SQL Server it is refused before anything is
// opened, even where the whole name would reach a database as the server.
TEST_P(DbLoginOpenTest, ServiceWithoutABackslashOpensOnOracleOnlyAndIsErrorFiveOnSqlServer) {
  // The bare file path has no backslash, so it is passed as the service unchanged.
  const QString file = DemoDb::create(dir.path(), GetParam());
  const int error = errorNumberOf([&] { DbLogin::open(login(file), ServerBlanks::Trimmed); });
  // A result of 0 means open returned without raising.
  EXPECT_EQ(error, GetParam() == Db::Dialect::Oracle ? 0 : int(Vb::ErrInvalidCall));
}

TEST_P(DbLoginOpenTest, WrongPasswordRaisesTheDatabaseError) {
  DbLogin::Login wrong = login(service());
  wrong.password = QStringLiteral("wrong");
  // Only a nonzero error is asserted, because the number comes from the database engine.
  EXPECT_NE(errorNumberOf([&] { DbLogin::open(wrong, ServerBlanks::Kept); }), 0);
}

// The name generator gives the instantiations the readable suffixes "Oracle" and "SqlServer".
INSTANTIATE_TEST_SUITE_P(Dialects, DbLoginOpenTest, ::testing::Values(Db::Dialect::Oracle, Db::Dialect::SqlServer),
                         [](const auto& info) { return info.param == Db::Dialect::Oracle ? "Oracle" : "SqlServer"; });

TEST(DbLoginTest, TrimmedServerBlanksStillReachTheSqlServerDatabase) {
  const TempDir dir;
  const QString service = SettingsFiles::serviceName(Db::Dialect::SqlServer,
                                                     DemoDb::create(dir.path(), Db::Dialect::SqlServer));
  const DbLogin::Opened opened = DbLogin::open(
      {Db::Dialect::SqlServer, u' ' + service, DemoDb::DbUser, DemoDb::DbPassword}, ServerBlanks::Trimmed);
  EXPECT_TRUE(std::holds_alternative<std::shared_ptr<Db::AdoConnection>>(opened.database));
  EXPECT_FALSE(opened.server.startsWith(u' '));
}

TEST(DbLoginTest, UnknownKindOpensNothing) {
  // With no kind, open raises nothing and returns a null session and a monostate database.
  const DbLogin::Opened opened = DbLogin::open({std::nullopt, QStringLiteral("x"), {}, {}}, ServerBlanks::Kept);
  EXPECT_EQ(opened.session, nullptr);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(opened.database));
}

}  // namespace
