// MakeDemo as the build runs it beside the programs: it makes the demo files that are missing and leaves the ones
// there, which are the user's, as they are; with --replace it makes all four fresh on purpose, but never over a
// database a running program holds.
#include "DbCon/DBConFile.h"
#include "Platform/Ini/IniFile.h"
#include "Platform/Db/Engine/RowLocks.h"
#include "TestSupport/FileSizeLimit.h"
#include "TestSupport/HeldDatabase.h"
#include "TestSupport/ProgramFolder.h"
#include "TestSupport/SharedFolder.h"
#include "TestSupport/TempDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <utility>

#include <sys/stat.h>

namespace {

const QString OracleFile = QStringLiteral("romo_demo_ora.db");
const QString SqlServerFile = QStringLiteral("romo_demo_sql.db");
const QString SettingsFile = QStringLiteral("romo2.ini");
const QString ConnectionFile = QStringLiteral("DBCon.ini");
const QStringList DemoFiles = {OracleFile, SqlServerFile, SettingsFile, ConnectionFile};
const QString UsersName = QStringLiteral("自分の名前");

// MakeDemo's exit code; what it wrote on standard error goes to standardError, or must be nothing.
int runMakeDemo(const QStringList& arguments, QByteArray* standardError = nullptr) {
  QProcess process;
  process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/MakeDemo"), arguments);
  if (!process.waitForFinished(120000)) {
    process.kill();
    process.waitForFinished();
    ADD_FAILURE() << "MakeDemo did not end";
    return -1;
  }
  if (standardError) {
    *standardError = process.readAllStandardError();
  } else {
    EXPECT_EQ(process.readAllStandardError(), QByteArray());
  }
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

QString guestName(const QString& database) {
  sqlite3* db = nullptr;
  QString name;
  if (sqlite3_open_v2(database.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT UI_USERNAME FROM USERINFO_TBL WHERE UI_USERID='0005'", -1, &statement,
                           nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return name;
}

// Whether the file holds what the user did to it (editAsTheUser).
bool holdsTheUsersEdit(const ProgramFolder& folder, const QString& name) {
  const QString path = folder.dir.file(name);
  if (name == ConnectionFile) return DBConFile::readConnectList(path).names.contains(QStringLiteral("MINE"));
  if (name == SettingsFile) return Ini::getText(path, "Base Information", "Log", "", 16) == u"OFF";
  return guestName(path) == UsersName;
}

// What a user does to the demo files: a connection of his own, a setting changed and a row of each database.
void editAsTheUser(const ProgramFolder& folder) {
  DBConFile::addEntry(folder.dir.file(ConnectionFile), QStringLiteral("MINE"),
                      {QStringLiteral("me"), QStringLiteral("secret"), QStringLiteral("/srv/mine.db"),
                       QStringLiteral("0")});
  ASSERT_TRUE(Ini::writeText(folder.dir.file(SettingsFile), "Base Information", "Log", "OFF"));
  for (const Db::Dialect dialect : {Db::Dialect::Oracle, Db::Dialect::SqlServer}) {
    folder.exec(dialect,
                QStringLiteral("UPDATE USERINFO_TBL SET UI_USERNAME='%1' WHERE UI_USERID='0005'").arg(UsersName));
  }
  for (const QString& name : DemoFiles) ASSERT_TRUE(holdsTheUsersEdit(folder, name)) << name.toStdString();
}

TEST(MakeDemo, MakesOnlyTheMissingDemoFilesUnlessToldToReplaceThem) {
  struct Case {
    const char* what;
    QStringList removed;
    QStringList arguments;
    QStringList fresh;
  };
  const Case cases[] = {
      {"the user's four files stay as they are", {}, {}, {}},
      {"the files the user removed are made again, the others stay", {SqlServerFile, SettingsFile}, {},
       {SqlServerFile, SettingsFile}},
      {"the documented command makes all four fresh", {}, {QStringLiteral("--replace")}, DemoFiles},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramFolder folder;
    editAsTheUser(folder);
    std::map<QString, QByteArray> before;
    for (const QString& name : DemoFiles) before[name] = folder.dir.read(name);
    for (const QString& name : c.removed) ASSERT_TRUE(QFile::remove(folder.dir.file(name)));

    ASSERT_EQ(runMakeDemo(QStringList{QStringLiteral("--out"), folder.dir.path()} + c.arguments), 0);
    for (const QString& name : DemoFiles) {
      SCOPED_TRACE(name.toStdString());
      ASSERT_TRUE(QFile::exists(folder.dir.file(name)));
      if (c.fresh.contains(name)) {
        EXPECT_FALSE(holdsTheUsersEdit(folder, name));
      } else {
        EXPECT_EQ(folder.dir.read(name), before[name]);
      }
    }
    // Nothing half-made is left beside them.
    EXPECT_TRUE(QDir(folder.dir.path()).entryList({QStringLiteral("*.partial*")}, QDir::AllEntries).isEmpty());
  }
}

// A run that cannot make one of the files leaves none of those it made, and names the file it failed on, not its
// work file, with the reason.
TEST(MakeDemo, MakesTheMissingFilesAllOrNoneAndNamesTheFileThatFailed) {
  TempDir dir;
  const struct {
    const char* name;
    QString folder;
    rlim_t room;  // the most bytes a file may grow to during the run
    QString error;
  } cases[] = {
      // The settings file holds the folder's name, which the code page cannot.
      {"folder name outside the code page", dir.file(QStringLiteral("デモ😀")), RLIM_INFINITY,
       QStringLiteral("MakeDemo: ") + dir.file(QStringLiteral("デモ😀/")) + SettingsFile + QStringLiteral(": ")},
      {"full disk", dir.file(QStringLiteral("full")), 64 * 1024,
       QStringLiteral("MakeDemo: ") + dir.file(QStringLiteral("full/")) + OracleFile + QStringLiteral(" は、")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QByteArray standardError;
    {
      const FileSizeLimit limit(c.room);
      EXPECT_EQ(runMakeDemo({QStringLiteral("--out"), c.folder}, &standardError), 1);
    }
    const QString said = QString::fromLocal8Bit(standardError);
    EXPECT_TRUE(said.startsWith(c.error) && said.endsWith(QStringLiteral("。\n"))) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral(".partial"))) << said.toStdString();
    EXPECT_EQ(QDir(c.folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
  }
}

// What the program says of a wrong argument is in the user's words.
TEST(MakeDemo, RefusesAWrongArgumentInJapanese) {
  const QString kSeeHelp = QStringLiteral("使い方は MakeDemo --help で表示します。\n");
  TempDir dir;
  const struct {
    QStringList arguments;
    QString said;
  } cases[] = {
      {{QStringLiteral("--sales-file"), dir.file(QStringLiteral("s.db")), QStringLiteral("--dialect"), QStringLiteral("pg")},
       QStringLiteral("--dialect には ora か sql を指定してください。\n")},
      {{QStringLiteral("--sales-file"), dir.file(QStringLiteral("s.db")), QStringLiteral("--rows"), QStringLiteral("0")},
       QStringLiteral("--rows には正の数を指定してください。\n")},
      {{QStringLiteral("--bogus")}, QStringLiteral("MakeDemo: オプション --bogus はありません。\n") + kSeeHelp},
      {{QStringLiteral("-x")}, QStringLiteral("MakeDemo: オプション -x はありません。\n") + kSeeHelp},
      {{QStringLiteral("--out")}, QStringLiteral("MakeDemo: オプション --out の後に値を指定してください。\n") + kSeeHelp},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(u' ').toStdString());
    QByteArray standardError;
    EXPECT_EQ(runMakeDemo(c.arguments, &standardError), 2);
    EXPECT_EQ(QString::fromUtf8(standardError), c.said);
  }
  EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("s.db"))));
}

// Whichever of the four a program holds, none is replaced: they are checked before the first is.
TEST(MakeDemo, ReplacingRefusesAFileARunningProgramHoldsNamesItAndReplacesNone) {
  const struct {
    QString name;
    HeldDatabase::Through through;
    QString why;
  } cases[] = {
      {OracleFile, HeldDatabase::Through::OracleEngine, QStringLiteral(" は、他のプログラムがデータベースとして使用中です。")},
      {SqlServerFile, HeldDatabase::Through::SqlServerEngine,
       QStringLiteral(" は、他のプログラムがデータベースとして使用中です。")},
      {ConnectionFile, HeldDatabase::Through::WholeFileLock, QStringLiteral(" は、他のプログラムが使用中です。")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    ProgramFolder folder;
    editAsTheUser(folder);
    const QString held = folder.dir.file(c.name);
    const HeldDatabase program(held, c.through);
    ASSERT_TRUE(program.held());

    QByteArray standardError;
    EXPECT_EQ(runMakeDemo({QStringLiteral("--out"), folder.dir.path(), QStringLiteral("--replace")}, &standardError),
              1);
    EXPECT_TRUE(QString::fromUtf8(standardError).contains(held + c.why)) << standardError.toStdString();
    for (const QString& name : DemoFiles) EXPECT_TRUE(holdsTheUsersEdit(folder, name)) << name.toStdString();
  }
}

// A shared installation: in a folder its group may write, the demo databases and the files that the programs make
// beside them are the group's, whoever made them and whatever his umask. In a folder whose files inherit its group
// (set-group-ID, as the README sets one up), so are the journals that SQLite makes.
TEST(MakeDemo, InAFolderItsGroupMayWriteTheDatabasesAndTheFilesBesideThemAreTheGroups) {
  const struct {
    const char* name;
    mode_t mode;
    bool journals;
  } cases[] = {{"group may write", 0770, false}, {"files inherit its group", 02770, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const SharedFolder shared = makeSharedFolder(dir.file(QStringLiteral("shared")), c.mode);
    ASSERT_EQ(runMakeDemo({QStringLiteral("--out"), shared.path}), 0);
    for (const auto& [name, through] : {std::pair{OracleFile, HeldDatabase::Through::OracleEngine},
                                        std::pair{SqlServerFile, HeldDatabase::Through::SqlServerEngine}}) {
      const QString database = QDir(shared.path).filePath(name);
      EXPECT_TRUE(isTheGroups(database, shared.group));
      const HeldDatabase program(database, through);
      ASSERT_TRUE(program.held());
      for (const QString& beside : Db::Engine::filesBeside(database)) {
        const bool journal = beside.endsWith(QStringLiteral("-wal")) || beside.endsWith(QStringLiteral("-shm")) ||
                             beside.endsWith(QStringLiteral("-journal"));
        if (QFileInfo::exists(beside) && (c.journals || !journal)) {
          EXPECT_TRUE(isTheGroups(beside, shared.group));
        }
      }
      EXPECT_TRUE(QFileInfo::exists(Db::Engine::lockStorePath(database)));
    }
  }
}

// Made by a member whose umask keeps his files to himself, a shared demo is still every member's: the other
// members' programs read the settings and connection files and write the databases.
TEST(MakeDemo, UnderAPrivateUmaskTheSharedDemoIsTheGroups) {
  TempDir dir;
  const SharedFolder shared = makeSharedFolder(dir.file(QStringLiteral("shared")), 02770);
  const mode_t umask = ::umask(077);
  const int exitCode = runMakeDemo({QStringLiteral("--out"), shared.path});
  ::umask(umask);
  ASSERT_EQ(exitCode, 0);
  for (const QString& name : DemoFiles) EXPECT_TRUE(isTheGroups(QDir(shared.path).filePath(name), shared.group));
  // The connection file holds logins: others never read it.
  EXPECT_FALSE(QFileInfo(QDir(shared.path).filePath(ConnectionFile)).permissions().testFlag(QFileDevice::ReadOther));
}

TEST(MakeDemo, RemovesThePartialFilesOfRunsThatEndedAndNoOthers) {
  QProcess ended;
  ended.start(QStringLiteral("cat"), QStringList{});
  ASSERT_TRUE(ended.waitForStarted());
  const QString gone = QString::number(ended.processId());
  ended.closeWriteChannel();
  ASSERT_TRUE(ended.waitForFinished());
  const QString running = QString::number(QCoreApplication::applicationPid());

  ProgramFolder folder;
  const QStringList removed = {OracleFile + ".partial-" + gone, OracleFile + ".partial-" + gone + "-wal",
                               OracleFile + ".partial-" + gone + "-rowlocks-shm",
                               SqlServerFile + ".partial-" + gone + "-lockowners",
                               SettingsFile + ".partial-" + gone, ConnectionFile + ".partial-" + gone + ".lock"};
  const QStringList kept = {OracleFile + ".partial-" + running, OracleFile + ".partial-" + running + "-wal",
                            ConnectionFile + ".partial-" + running + ".lock",
                            OracleFile + ".partial-" + gone + ".bak", "notes.txt.partial-" + gone,
                            OracleFile + ".partial-x" + gone};
  for (const QString& name : removed + kept) folder.dir.write(name, "left");

  ASSERT_EQ(runMakeDemo({QStringLiteral("--out"), folder.dir.path()}), 0);
  for (const QString& name : removed) EXPECT_FALSE(QFile::exists(folder.dir.file(name))) << name.toStdString();
  for (const QString& name : kept) EXPECT_TRUE(QFile::exists(folder.dir.file(name))) << name.toStdString();
}

// The DDL of the system tables in the dialect asked for: a date keeps its time in either, as DATE on Oracle and as
// DATETIME2(0) on SQL Server, whose DATE drops it.
TEST(MakeDemo, PrintsTheSchemaOfTheDialectAskedFor) {
  const struct {
    const char* dialect;
    const char* dateColumn;
  } cases[] = {{"ora", "UP_DATE DATE,"}, {"sql", "UP_DATE DATETIME2(0),"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dialect);
    QProcess schema;
    schema.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/MakeDemo"),
                 {QStringLiteral("--schema"), QStringLiteral("--dialect"), QString::fromLatin1(c.dialect)});
    ASSERT_TRUE(schema.waitForFinished(30000));
    EXPECT_EQ(schema.exitCode(), 0);
    const QString ddl = QString::fromUtf8(schema.readAllStandardOutput());
    EXPECT_TRUE(ddl.contains(QStringLiteral("CREATE TABLE PTN_TBL ("))) << ddl.toStdString();
    EXPECT_TRUE(ddl.contains(QString::fromLatin1(c.dateColumn))) << ddl.toStdString();
  }
  QByteArray standardError;
  const QStringList wrongDialect{QStringLiteral("--schema"), QStringLiteral("--dialect"), QStringLiteral("pg")};
  EXPECT_EQ(runMakeDemo(wrongDialect, &standardError), 2);
  EXPECT_EQ(QString::fromUtf8(standardError), QStringLiteral("--dialect には ora か sql を指定してください。\n"));
}

// The help speaks Japanese, every option named with its own description.
TEST(MakeDemo, HelpIsJapanese) {
  QProcess help;
  help.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/MakeDemo"), {QStringLiteral("--help")});
  ASSERT_TRUE(help.waitForFinished(30000));
  EXPECT_EQ(help.exitCode(), 0);
  const QString text = QString::fromUtf8(help.readAllStandardOutput());
  EXPECT_TRUE(text.startsWith(QStringLiteral("使い方: MakeDemo [オプション]\n"))) << text.toStdString();
  for (const char* option : {"-h, --help", "--out <フォルダ>", "--replace", "--sales-file <ファイル>", "--rows <行数>",
                             "--dialect <種類>", "--schema"}) {
    EXPECT_TRUE(text.contains(QStringLiteral("  ") + QString::fromUtf8(option) + QStringLiteral("  "))) << option;
  }
  for (const char* english : {"Usage", "Options", "Displays", "help-all"}) {
    EXPECT_FALSE(text.contains(QString::fromLatin1(english))) << english;
  }
}

}  // namespace
