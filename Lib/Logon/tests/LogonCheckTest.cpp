// The logon check without a dialog, on the demo database in both dialects, and the queries it builds.
#include "TestSupport/EventLogCapture.h"
#include "TestSupport/ScriptedMessageService.h"
#include <gtest/gtest.h>

#include "demo/Fixture/DemoContent.h"
#include "demo/Fixture/DemoDb.h"
#include "Logon/tests/LogonFixture.h"
#include "Logon/LogonSql.h"
#include "Common/cmfStringSet.h"
#include "Logon/lgoLogonShow.h"

namespace {

TEST(LogonSql, QueriesKeepTheirOwnSpellingAndQuoteOnce) {
  EXPECT_EQ(LogonSql::logonCheckSql(0, "o'brien ", "41"),
            "select UI_SECURITYGROUP, UI_SECPATTERN from USERINFO_TBL where UI_USERNAME = 'o''brien ' "
            "and UI_PASSWORD = '41'");
  EXPECT_EQ(LogonSql::acceptSql(1, "a''b", "41"),
            "SELECT UI_SECURITYGROUP FROM UserInfo_tbl WHERE ui_UserName='a''''b' AND ui_Password='41'");
  EXPECT_EQ(LogonSql::userGroupSql(0, "o'brien"),
            "select UI_SECURITYGROUP from USERINFO_TBL where UI_USERNAME = 'o''brien' order by UI_USERID");
}

TEST(LogonSql, StoredPasswordTrimsThenFitsToFifteen) {
  Common::cmfStringSet set;
  EXPECT_EQ(LogonSql::storedPassword(set, "  admin123 "), DemoDb::storedPassword("admin123"));
  EXPECT_EQ(LogonSql::storedPassword(set, "abcdefghijklmnopqrs"), DemoDb::storedPassword("abcdefghijklmno"));
  EXPECT_EQ(LogonSql::fitTyped("abc"), "abc            ");
  EXPECT_EQ(LogonSql::fitTyped("abcdefghijklmnopq"), "abcdefghijklmno");
}

class LogonCheckTest : public ::testing::TestWithParam<Db::Dialect> {
 protected:
  LogonCheckTest() : fixture(GetParam()) {}

  bool check(const QString& user, const QString& password) {
    logon.setDataBase(fixture.database());
    logon.setDBMode(fixture.kind());
    logon.setUserName(user);
    logon.setPassword(password);
    return logon.LogonCheck();
  }

  ScriptedMessageService messages;
  EventLogCapture eventLog;
  LogonFixture fixture;
  lgoLogonShow logon;
};

TEST_P(LogonCheckTest, EveryDemoUserLogsOnWithHisGroupAndPattern) {
  for (const DemoContent::User& user : DemoContent::users()) {
    SCOPED_TRACE(user.name.toStdString());
    logon.setSecurity("x");
    logon.setSecPattern(9);
    ASSERT_TRUE(check(user.name, user.password));
    EXPECT_EQ(logon.Security(), user.group);
    EXPECT_EQ(logon.SecPattern(), user.level.toInt());
  }
  EXPECT_TRUE(messages.messages().isEmpty());
}

TEST_P(LogonCheckTest, PasswordCountsWithoutOuterBlanksAndOnlyItsFirstFifteenCharacters) {
  fixture.addUser("0101", "longpw", "abcdefghijklmno", "1", "1");
  EXPECT_TRUE(check("admin", "  admin123  "));
  EXPECT_TRUE(check("longpw", "abcdefghijklmnoXYZ"));
  EXPECT_FALSE(check("longpw", "abcdefghijklmn"));
}

TEST_P(LogonCheckTest, RefusesSilentlyWhatIsNoKnownUser) {
  logon.setSecurity("x");
  logon.setSecPattern(9);
  const struct {
    const char* user;
    const char* password;
  } cases[] = {{"admin", "wrong"}, {"nobody", "admin123"}, {"", ""}, {"ADMIN", "admin123"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.user);
    EXPECT_FALSE(check(c.user, c.password));
  }
  EXPECT_EQ(logon.Security(), "x");
  EXPECT_EQ(logon.SecPattern(), 9);
  EXPECT_TRUE(messages.messages().isEmpty());
}

TEST_P(LogonCheckTest, UserNameGoesInUnchanged) {
  // Oracle compares texts blank for blank; the check does not trim the name for it.
  if (GetParam() == Db::Dialect::Oracle) {
    EXPECT_FALSE(check("admin ", "admin123"));
  }
  EXPECT_FALSE(check(" admin", "admin123"));
}

TEST_P(LogonCheckTest, ApostrophesAreDataNotSql) {
  fixture.addUser("0101", "o'brien", "it's", "2", "2");
  EXPECT_TRUE(check("o'brien", "it's"));
  EXPECT_EQ(logon.Security(), "2");
  const struct {
    const char* user;
    const char* password;
  } attacks[] = {{"x' or '1'='1", "x"},
                 {"admin' --", "x"},
                 {"admin", "' or ''='"},
                 {"' or UI_USERNAME like '%", "x"},
                 {"admin'; delete from USERINFO_TBL; --", "x"}};
  for (const auto& a : attacks) {
    SCOPED_TRACE(a.user);
    EXPECT_FALSE(check(a.user, a.password));
  }
  EXPECT_TRUE(check("admin", "admin123"));
}

TEST_P(LogonCheckTest, NullGroupIsEmptySecurityButNullPatternIsNoLogon) {
  fixture.addUser("0101", "nogroup", "pw1", QString(), "1");
  fixture.addUser("0102", "nopattern", "pw2", "1", QString());
  EXPECT_TRUE(check("nogroup", "pw1"));
  EXPECT_EQ(logon.Security(), "");
  EXPECT_EQ(logon.SecPattern(), 1);
  EXPECT_FALSE(check("nopattern", "pw2"));
  EXPECT_TRUE(messages.messages().isEmpty());
}

TEST_P(LogonCheckTest, WithoutADatabaseOfItsKindTheCheckFailsWithoutAWord) {
  logon.setUserName("admin");
  logon.setPassword("admin123");
  const QString other = GetParam() == Db::Dialect::Oracle ? "1" : "0";
  const struct {
    QString kind;
    bool withDatabase;
  } cases[] = {{"2", true}, {"", true}, {"x", true}, {other, true}, {fixture.kind(), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind.toStdString());
    logon.setDataBase(c.withDatabase ? fixture.database() : Db::DatabaseObject{});
    logon.setDBMode(c.kind);
    EXPECT_FALSE(logon.LogonCheck());
  }
  EXPECT_TRUE(messages.messages().isEmpty());
  EXPECT_TRUE(eventLog.entries().isEmpty());
}

TEST_P(LogonCheckTest, KindIsComparedAsANumber) {
  logon.setDataBase(fixture.database());
  logon.setDBMode("0" + fixture.kind());
  logon.setUserName("power");
  logon.setPassword("power123");
  EXPECT_TRUE(logon.LogonCheck());
}

TEST_P(LogonCheckTest, RefusedQueryFailsAndNoPasswordReachesALog) {
  fixture.dropUserTable();
  EXPECT_FALSE(check("admin", "admin123"));
  const QString stored = DemoDb::storedPassword("admin123");
  if (GetParam() == Db::Dialect::Oracle) {
    const QString logged = eventLog.texts().join("\n");
    EXPECT_TRUE(logged.contains("and UI_PASSWORD = '***'")) << logged.toStdString();
  }
  for (const QString& text : eventLog.texts() + messages.texts()) {
    EXPECT_FALSE(text.contains(stored)) << text.toStdString();
    EXPECT_FALSE(text.contains("admin123")) << text.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Dialects, LogonCheckTest, ::testing::Values(Db::Dialect::Oracle, Db::Dialect::SqlServer),
                         [](const auto& info) { return dialectName(info.param); });

}  // namespace
