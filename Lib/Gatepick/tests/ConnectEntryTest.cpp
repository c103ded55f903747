// The entry list, the reading of an entry and the opening of its database.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>

#include <functional>

#include "demo/Fixture/DemoDb.h"
#include "Gatepick/tests/GatepickFixture.h"
#include "Gatepick/GatepickMessages.h"
#include "Gatepick/ModFuc.h"
#include "Gatepick/ModWinAPI.h"
#include "TestSupport/DamagedPages.h"
#include "TestSupport/RefusedFile.h"

namespace ConnectEntryTest {

using namespace Gatepick;

QStringList listed(const ConnectState& state) {
  QComboBox list;
  list.addItem("stale");
  ModFuc::GetDBiniInfo(state, list);
  QStringList names;
  for (int i = 0; i < list.count(); ++i) names << list.itemText(i);
  return names;
}

class ConnectEntryTest : public ::testing::Test {
 protected:
  // A connection file with the list lines and the sections.
  void writeFile(const QStringList& listLines, const QStringList& sections = {}) {
    fixture.writeConnectionFile(QStringList{"[DB Connect]"} + listLines + sections);
  }

  GatepickFixture fixture;
  ConnectState state = fixture.state();
};

TEST_F(ConnectEntryTest, ListKeepsFileOrderSkipsCommentsAndTakesTextBehindTheFirstEqualSign) {
  writeFile({"NO1=Main", "#NO2=Old", "NO3=Test", "NO4=A=B", "Plain", "NO6=Main"});
  EXPECT_EQ(listed(state), QStringList({"Main", "Test", "A=B", "Plain", "Main"}));
  fixture.writeConnectionFile({"[Other]", "NO1=X"});
  EXPECT_EQ(listed(state), QStringList());
  EXPECT_TRUE(fixture.messages.messages().isEmpty());
}

TEST_F(ConnectEntryTest, DemoFileListsBothEntries) { EXPECT_EQ(listed(state), QStringList({"DEMO_ORA", "DEMO_SQL"})); }

TEST_F(ConnectEntryTest, SqlServerServiceSplitsAtTheFirstBackslash) {
  writeFile({"NO1=S"}, GatepickFixture::entrySection("S", "u", "p", R"(" srv \db\more")", "1"));
  ASSERT_TRUE(ModWinAPI::GetDBConnect(state, "S"));
  EXPECT_EQ(state.server, "srv");
  EXPECT_EQ(state.databaseName, R"(db\more)");
  EXPECT_EQ(state.serviceName, R"( srv \db\more)");
  EXPECT_EQ(state.dbUser, "u");
  EXPECT_EQ(state.dbPassword, "p");
  EXPECT_EQ(state.dbKind, "1");
}

TEST_F(ConnectEntryTest, IncompleteEntriesShowTheReadFailure) {
  writeFile({"NO1=A"}, GatepickFixture::entrySection("A", "u", "", "svc", "0") +
                           GatepickFixture::entrySection("B", "u", "p", R"(\db)", "1") +
                           GatepickFixture::entrySection("C", "", "p", "svc", "00"));
  for (const QString name : {"A", "B", "C", "", "   "}) {
    SCOPED_TRACE(name.toStdString());
    fixture.messages.clear();
    EXPECT_FALSE(ModWinAPI::GetDBConnect(state, name));
    ASSERT_EQ(fixture.messages.messages().size(), 1);
    EXPECT_EQ(fixture.messages.lastMessage().text, ReadFailure);
    EXPECT_EQ(fixture.messages.lastMessage().icon, Ui::Icon::Critical);
  }
  // A missing file, and one the readers refuse after the list was read.
  const QByteArray good = fixture.dir.read(state.filePath);
  state.filePath = fixture.dir.file("none.ini");
  EXPECT_FALSE(ModWinAPI::GetDBConnect(state, "A"));
  EXPECT_EQ(fixture.messages.lastMessage().text, ReadFailure);
  // A file that is there but refused is named beneath the read failure, with why.
  for (const RefusedFile kind : RefusedFiles) {
    SCOPED_TRACE(nameOf(kind));
    state.filePath = fixture.dir.file(QString::fromLatin1(nameOf(kind)) + ".ini");
    ASSERT_TRUE(makeRefusedFile(kind, state.filePath, good));
    fixture.messages.clear();
    EXPECT_FALSE(ModWinAPI::GetDBConnect(state, "A"));
    ASSERT_EQ(fixture.messages.texts().size(), 1);
    const QString shown = fixture.messages.texts().front();
    EXPECT_TRUE(shown.startsWith(ReadFailure + "\r\n") && shown.contains(state.filePath + " は、"))
        << shown.toStdString();
  }
  EXPECT_TRUE(fixture.logLines().isEmpty());
}

TEST_F(ConnectEntryTest, UnreadableEntriesAreLoggedAndShowTheSettingsFailure) {
  writeFile({}, GatepickFixture::entrySection("NoSlash", "u", "p", "server", "1") +
                    GatepickFixture::entrySection("EmptyService", "u", "p", "", "1") +
                    GatepickFixture::entrySection("EmptyKind", "u", "p", "svc", "") +
                    GatepickFixture::entrySection("TextKind", "u", "p", "svc", "x"));
  int records = 0;
  for (const QString name : {"NoSlash", "EmptyService", "EmptyKind", "TextKind", "NoSection"}) {
    SCOPED_TRACE(name.toStdString());
    fixture.messages.clear();
    EXPECT_FALSE(ModWinAPI::GetDBConnect(state, name));
    ASSERT_EQ(fixture.messages.messages().size(), 1);
    EXPECT_EQ(fixture.messages.lastMessage().text, SettingsFailure);
    ++records;
    const QStringList log = fixture.logLines();
    ASSERT_EQ(log.size(), 6 * records);
    EXPECT_EQ(log[6 * (records - 1)], "ﾌｫｰﾑ名またはﾌﾟﾛｼｰｼﾞｬ名 = Public Sub GetDBConnect　でｴﾗｰが発生しています。");
  }
}

TEST_F(ConnectEntryTest, OtherKindsAreTakenWithoutTestsAndOpenNothing) {
  writeFile({}, GatepickFixture::entrySection("K2", "", "", "", "2"));
  ASSERT_TRUE(ModWinAPI::GetDBConnect(state, "K2"));
  EXPECT_TRUE(ModFuc::Rconnect(state));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(state.database));
  EXPECT_TRUE(fixture.messages.messages().isEmpty());
}

TEST_F(ConnectEntryTest, ValuesAreCutTo255Bytes) {
  const QString longService = QString(300, u's') + "\\db";
  writeFile({}, GatepickFixture::entrySection("Long", "u", "p", longService, "0"));
  ASSERT_TRUE(ModWinAPI::GetDBConnect(state, "Long"));
  EXPECT_EQ(state.serviceName, QString(255, u's'));
}

// A connection file made on a Windows site names entries with characters whose second byte is the code of "]"
// (江 is 0x8D 0x5D), "[" or "\\": the logon lists them, reads them and opens their database.
TEST_F(ConnectEntryTest, EntriesNamedWithBracketTrailBytesAreListedReadAndOpened) {
  const QString database = fixture.databasePath(Db::Dialect::Oracle);
  writeFile({"NO1=江東", "NO2=ゾ[表", "NO3=能\\力"},
            GatepickFixture::entrySection("江東", DemoDb::DbUser, DemoDb::DbPassword, database, "0") +
                GatepickFixture::entrySection("ゾ[表", "u2", "p2", "S2", "0") +
                GatepickFixture::entrySection("能\\力", "u3", "p3", "S3", "0"));
  EXPECT_EQ(listed(state), QStringList({"江東", "ゾ[表", "能\\力"}));
  ASSERT_TRUE(ModWinAPI::GetDBConnect(state, "ゾ[表"));
  EXPECT_EQ(state.dbUser, "u2");
  ASSERT_TRUE(ModWinAPI::GetDBConnect(state, "能\\力"));
  EXPECT_EQ(state.serviceName, "S3");
  ASSERT_TRUE(ModWinAPI::GetDBConnect(state, "江東"));
  EXPECT_EQ(state.serviceName, database);
  EXPECT_TRUE(ModFuc::Rconnect(state));
  EXPECT_TRUE(fixture.messages.messages().isEmpty());
}

class RconnectTest : public ::testing::TestWithParam<Db::Dialect> {
 protected:
  GatepickFixture fixture;
  ConnectState state = fixture.state();
};

TEST_P(RconnectTest, DemoEntryOpensItsDatabase) {
  ASSERT_TRUE(ModWinAPI::GetDBConnect(state, GatepickFixture::entryName(GetParam())));
  ASSERT_TRUE(ModFuc::Rconnect(state));
  if (GetParam() == Db::Dialect::Oracle) {
    ASSERT_NE(state.session, nullptr);
    const auto* db = std::get_if<std::shared_ptr<Db::OraDatabase>>(&state.database);
    ASSERT_NE(db, nullptr);
    EXPECT_FALSE((*db)->CreateDynaset("SELECT UI_USERNAME FROM USERINFO_TBL")->Eof());
  } else {
    const auto* cn = std::get_if<std::shared_ptr<Db::AdoConnection>>(&state.database);
    ASSERT_NE(cn, nullptr);
    EXPECT_EQ((*cn)->ConnectionTimeout(), 3);
    EXPECT_FALSE((*cn)->Execute("SELECT UI_USERNAME FROM USERINFO_TBL")->Eof());
  }
}

TEST_P(RconnectTest, WrongDatabasePasswordIsLoggedOnceAndShowsTheOpenFailureWithTheServersWords) {
  const QString service = GetParam() == Db::Dialect::Oracle ? fixture.databasePath(GetParam())
                                                            : fixture.databasePath(GetParam()) + "\\ROMODB";
  fixture.writeConnectionFile(GatepickFixture::entrySection("Bad", DemoDb::DbUser, "wrong", service,
                                                            GetParam() == Db::Dialect::Oracle ? "0" : "1"));
  ASSERT_TRUE(ModWinAPI::GetDBConnect(state, "Bad"));
  EXPECT_FALSE(ModFuc::Rconnect(state));
  ASSERT_EQ(fixture.messages.messages().size(), 1);
  EXPECT_EQ(fixture.messages.lastMessage().text, OpenFailure + "\r\n" + logonDenied(GetParam()));
  EXPECT_EQ(fixture.messages.lastMessage().icon, Ui::Icon::Critical);
  const QStringList log = fixture.logLines();
  ASSERT_EQ(log.size(), 6);
  EXPECT_EQ(log[0], "ﾌｫｰﾑ名またはﾌﾟﾛｼｰｼﾞｬ名 = modOO4O Rconnect　でｴﾗｰが発生しています。");
  for (const QString& line : log) EXPECT_FALSE(line.contains("wrong")) << line.toStdString();
}

// A database file that is missing, or a folder, is named with why under the open failure.
TEST_P(RconnectTest, AMissingDatabaseFileIsNamedWithWhy) {
  const bool oracle = GetParam() == Db::Dialect::Oracle;
  const QString missing = fixture.dir.file("gone.db");
  const struct {
    const char* name;
    QString file;
    QString reason;
  } cases[] = {
      {"missing", missing, "データベースファイルが見つかりません。接続ファイルに設定したファイル名を確認してください。"},
      {"folder", fixture.dir.path(),
       "データベースファイルではありません。接続ファイルにはデータベースファイルの名前を設定してください。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fixture.messages.clear();
    fixture.writeConnectionFile(GatepickFixture::entrySection("Gone", DemoDb::DbUser, DemoDb::DbPassword,
                                                              oracle ? c.file : c.file + "\\ROMODB",
                                                              oracle ? "0" : "1"));
    ASSERT_TRUE(ModWinAPI::GetDBConnect(state, "Gone"));
    EXPECT_FALSE(ModFuc::Rconnect(state));
    ASSERT_EQ(fixture.messages.messages().size(), 1);
    EXPECT_EQ(fixture.messages.lastMessage().text, OpenFailure + "\r\n" + c.file + ": " + c.reason);
    EXPECT_EQ(fixture.messages.lastMessage().title, "ＤＢ「ロモ」2！");
  }
}

// A database whose logins were overwritten, or that was cut short where it was copied: the box names the file and
// why beneath the system's sentence, and so does the log, never a wrong password.
TEST_P(RconnectTest, ADamagedOrCutDatabaseIsNamedWithWhyInTheBox) {
  const QString database = fixture.databasePath(GetParam());
  const struct {
    const char* name;
    std::function<void()> damage;
  } cases[] = {
      {"its logins overwritten", [&] { overwriteTablePages(database, "romo_meta"); }},
      {"cut short", [&] { ASSERT_TRUE(QFile(database).resize(4096)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.damage();
    fixture.messages.clear();
    QFile::remove(fixture.logFile());
    ASSERT_TRUE(ModWinAPI::GetDBConnect(state, GatepickFixture::entryName(GetParam())));
    EXPECT_FALSE(ModFuc::Rconnect(state));
    ASSERT_EQ(fixture.messages.messages().size(), 1);
    const QString shown = fixture.messages.lastMessage().text;
    EXPECT_TRUE(shown.startsWith(OpenFailure + "\r\n")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(database) && shown.contains("データベースファイルが壊れています。")) << shown.toStdString();
    EXPECT_FALSE(shown.contains(logonDenied(GetParam()))) << shown.toStdString();
    const QString log = fixture.logLines().join('\n');
    EXPECT_TRUE(log.contains(database) && log.contains("データベースファイルが壊れています。")) << log.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Dialects, RconnectTest, ::testing::Values(Db::Dialect::Oracle, Db::Dialect::SqlServer),
                         [](const auto& info) { return dialectName(info.param); });

}  // namespace ConnectEntryTest
