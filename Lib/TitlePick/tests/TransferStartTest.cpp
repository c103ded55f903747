// The start of the transfer programs on the demo databases: the argument checks, the database of either kind,
// the password handed over in the environment and the group from the user table.
#include "TitlePick/TransferStart.h"
#include "TitlePick/TransferValues.h"

#include "Platform/Db/DatabaseOf.h"
#include "TestSupport/EnvGuard.h"
#include "TestSupport/EventLogCapture.h"
#include "TestSupport/ScriptedMessageService.h"
#include "TestSupport/TempDir.h"
#include "demo/Fixture/DemoDb.h"
#include "demo/Fixture/SettingsFiles.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>


namespace {

class TransferStartTest : public ::testing::Test {
 protected:
  // runtimeDir is constructed before these guards because it is declared earlier. The mark folder
  // points into it, and the password goes into the environment. Both demo databases are created
  // side by side in dir.
  TransferStartTest()
      : runtime("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir.path())),
        marks("ROMO_MARK_FOLDER", QFile::encodeName(runtimeDir.file(QStringLiteral("marks")))),
        password("ROMO_DB_PASSWORD", DemoDb::DbPassword.toUtf8()),
        oracle(DemoDb::create(dir.path(), Db::Dialect::Oracle)),
        sqlServer(DemoDb::create(dir.path(), Db::Dialect::SqlServer)) {}

  // Builds a start-up line as program, database user, "*", service, user and kind. The "*" stands
  // for the password that the start-up takes from ROMO_DB_PASSWORD. Kind "0" selects the Oracle
  // service name and anything else selects SQL Server's, unless database is given explicitly.
  QStringList line(const QString& kind, const QString& user, const QString& database = {}) const {
    const QString service = !database.isEmpty() ? database
                            : kind == u"0"     ? SettingsFiles::serviceName(Db::Dialect::Oracle, oracle)
                                               : SettingsFiles::serviceName(Db::Dialect::SqlServer, sqlServer);
    return {"/opt/romo/Carryall", DemoDb::DbUser, "*", service, user, kind};
  }
  // shown is reset on every call so that each case sees only whether its own start showed the
  // screen.
  ModMain::StartResult start(TransferValues& values, const QStringList& arguments) {
    shown = false;
    ModMain::StartEnvironment environment{"Carryall", "検索情報出力／取込メニュー", arguments, [this] { shown = true; }};
    return ModMain::Main(values, environment);
  }

  TempDir dir;
  TempDir runtimeDir;
  EnvGuard runtime;
  EnvGuard marks;
  EnvGuard password;
  QString oracle;
  QString sqlServer;
  ScriptedMessageService messages;
  EventLogCapture events;
  bool shown = false;
};

TEST_F(TransferStartTest, OpensEitherKindForAPowerUserAndShowsTheScreen) {
  // Both kinds run in one test. Any message from either round fails the final check.
  for (const QString kind : {"0", "1"}) {
    SCOPED_TRACE(kind.toStdString());
    TransferValues values;
    ASSERT_EQ(start(values, line(kind, "power")), ModMain::StartResult::ScreenShown);
    EXPECT_TRUE(shown);
    EXPECT_EQ(values.PWD, DemoDb::DbPassword);
    EXPECT_EQ(values.UserName, "power");
    // The kind argument as a number is what the start-up stores as DBMode: "0" gives 0 and "1"
    // gives 1.
    EXPECT_EQ(values.DBMode, kind.toShort());
    if (kind == u"1") {
      // The SQL Server "server" is the demo file, stored as an absolute path, while DBN is the
      // fixed database name.
      EXPECT_EQ(values.serverName, QFileInfo(sqlServer).absoluteFilePath());
      EXPECT_EQ(values.DBN, "ROMODB");
      EXPECT_NE(Db::databaseOf<Db::AdoConnection>(values.DataBase), nullptr);
    } else {
      EXPECT_NE(Db::databaseOf<Db::OraDatabase>(values.DataBase), nullptr);
    }
  }
  EXPECT_TRUE(messages.messages().isEmpty()) << messages.texts().join(u'\n').toStdString();
}

TEST_F(TransferStartTest, RefusesWithItsMessageAndShowsNoScreen) {
  const struct {
    const char* name;
    QStringList arguments;
    // For example, "four arguments" keeps the program and the first four arguments of the six, and
    // "six arguments" appends a seventh.
    QString message;  // empty: a run-time error reported under ModMain Main
  } cases[] = {
      {"no arguments", {"/opt/romo/Carryall"}, "パラメータ引数が不正です。"},
      {"blank arguments", {"/opt/romo/Carryall", " ", "\t"}, "パラメータ引数が不正です。"},
      {"four arguments", line("0", "power").mid(0, 5), "パラメータ引数が不正です。"},
      {"six arguments", line("0", "power") << "x", "パラメータ引数が不正です。"},
      {"kind no number", line("x", "power", oracle), {}},
      {"SQL Server without a backslash", line("1", "power", sqlServer), {}},
      {"user of group 1", line("0", "yamada"), "起動する権限がありません。"},
      {"unknown user", line("1", "nobody"), "起動する権限がありません。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case must produce exactly one message, so the service is cleared before every case. The
    // event log is not cleared, so only its last entry is checked.
    messages.clear();
    TransferValues values;
    EXPECT_EQ(start(values, c.arguments), ModMain::StartResult::Refused);
    EXPECT_FALSE(shown);
    ASSERT_EQ(messages.messages().size(), 1);
    if (c.message.isEmpty()) {
      EXPECT_TRUE(events.texts().last().contains("ModMain Main")) << events.texts().join(u'\n').toStdString();
    } else {
      EXPECT_EQ(messages.lastMessage().text, c.message);
      EXPECT_EQ(messages.lastMessage().title, "検索情報出力／取込メニュー");
    }
  }
}

// The folder of the program's mark cannot be used: the box names it and why.
TEST_F(TransferStartTest, WithNoFolderForItsMarkTheErrorNamesIt) {
  // A plain file named marks takes the place where the mark folder should be created, so the
  // message must name that path.
  const QString folder = runtimeDir.write(QStringLiteral("marks"), "not a folder");
  TransferValues values;
  EXPECT_EQ(start(values, line("0", "power")), ModMain::StartResult::Refused);
  EXPECT_FALSE(shown);
  ASSERT_EQ(messages.messages().size(), 1);
  const QString text = messages.lastMessage().text;
  EXPECT_TRUE(text.contains(QStringLiteral("パス名が無効です。 (") + folder + QStringLiteral(" は、フォルダではありません。)")))
      << text.toStdString();
}

TEST_F(TransferStartTest, ThePlaceholderWithoutTheVariableOpensNothing) {
  EnvGuard none("ROMO_DB_PASSWORD", QByteArray());
  // The variable is removed entirely rather than left set, so the "*" placeholder has nothing to
  // be replaced with.
  qunsetenv("ROMO_DB_PASSWORD");
  TransferValues values;
  EXPECT_EQ(start(values, line("0", "power")), ModMain::StartResult::Refused);
  EXPECT_TRUE(messages.lastMessage().text.contains("ROMO_DB_PASSWORD"));
  // DataBase still holds std::monostate, which shows that no database of either kind was opened.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(values.DataBase));
}

}  // namespace
