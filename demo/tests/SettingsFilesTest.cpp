// The settings file and the connection file written beside the demo databases.
#include "demo/Fixture/DemoDb.h"
#include "demo/Fixture/SettingsFiles.h"

#include "DbCon/DBConFile.h"
#include "Platform/Ini/IniFile.h"
#include "TestSupport/TempDir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

TEST(SettingsFiles, SettingsFileNamesTheLogAndTheConnectionFile) {
  TempDir dir;
  SettingsFiles::writeSettings(dir.path());
  SettingsFiles::writeSettings(dir.path());
  const QString ini = dir.file("romo2.ini");
  const auto base = [&ini](const char* key) {
    return Ini::getText(ini, "Base Information", QString::fromLatin1(key), "?", 256);
  };
  EXPECT_EQ(base("Log"), "ON");
  EXPECT_EQ(base("LogFile"), dir.file("romo2.log"));
  EXPECT_EQ(base("DbFile"), dir.file("DBCon.ini"));
  EXPECT_EQ(base("SumMode"), "0");
  EXPECT_EQ(base("LineWide"), "1");
  for (const char* key : {"SystemName", "MaxLine", "FormBGColor", "TextBGColor", "NoEditBGColor", "SelLineBGColor",
                          "LabelBGColor"}) {
    EXPECT_NE(Ini::getText(ini, "MstMnt Information", QString::fromLatin1(key), "", 512), "") << key;
  }
  const QByteArray bytes = dir.read("romo2.ini");
  EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));
  EXPECT_EQ(bytes.count("[Base Information]"), 1);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"romo2.ini"});
}

// A folder whose name the settings file would hold as other characters (the log and the connection file would
// be looked for elsewhere) is refused by name, and no settings file is left.
TEST(SettingsFiles, AFolderNameTheSettingsFileWouldChangeIsRefusedByName) {
  TempDir dir;
  const QString folder = dir.file("demo〜");
  ASSERT_TRUE(QDir().mkpath(folder));
  try {
    SettingsFiles::writeSettings(folder);
    ADD_FAILURE() << "written";
  } catch (const DemoDb::DemoDbError& e) {
    EXPECT_TRUE(QString::fromStdString(e.what()).contains("「" + folder + "/romo2.log」")) << e.what();
  }
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList());
}

// A folder so deep that the programs would read its paths cut (they read 255 bytes of a value) is refused by name,
// and no settings file is left.
TEST(SettingsFiles, AFolderPathLongerThanTheProgramsReadIsRefusedByName) {
  TempDir dir;
  const QString folder = dir.file(QString(200, u'd') + "/" + QString(60, u'e'));
  ASSERT_TRUE(QDir().mkpath(folder));
  try {
    SettingsFiles::writeSettings(folder);
    ADD_FAILURE() << "written";
  } catch (const DemoDb::DemoDbError& e) {
    EXPECT_TRUE(QString::fromStdString(e.what()).contains("「" + folder + "/romo2.log」は長すぎて")) << e.what();
  }
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList());
}

TEST(SettingsFiles, ConnectionFileListsBothDemoFilesWithTheLoginEnciphered) {
  TempDir dir;
  const QString ora = DemoDb::create(dir.path(), Db::Dialect::Oracle);
  const QString sql = DemoDb::create(dir.path(), Db::Dialect::SqlServer);
  SettingsFiles::writeConnections(dir.path(), ora, sql);
  SettingsFiles::writeConnections(dir.path(), ora, sql);
  const QString file = dir.file("DBCon.ini");
  EXPECT_EQ(DBConFile::readConnectList(file).names, QStringList({"DEMO_ORA", "DEMO_SQL"}));

  const DBConFile::DBConEntry oracle = DBConFile::readEntry(file, "DEMO_ORA");
  EXPECT_EQ(oracle.UserID, DemoDb::DbUser);
  EXPECT_EQ(oracle.Password, DemoDb::DbPassword);
  EXPECT_EQ(oracle.ServiceName, ora);
  EXPECT_EQ(oracle.DBMode, "0");
  const DBConFile::DBConEntry sqlServer = DBConFile::readEntry(file, "DEMO_SQL");
  EXPECT_EQ(sqlServer.ServiceName, sql + "\\ROMODB");
  EXPECT_EQ(sqlServer.DBMode, "1");

  const QByteArray bytes = dir.read("DBCon.ini");
  EXPECT_FALSE(bytes.contains(DemoDb::DbPassword.toLatin1()));
  EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));
}

// The databases hold the login's hash and the connection file the enciphered login: others may not read them,
// whatever the creator's umask lets through.
TEST(SettingsFiles, DatabasesAndConnectionFileAreNotReadableByOthers) {
  TempDir dir;
  const mode_t old = ::umask(0);
  const QString ora = DemoDb::create(dir.path(), Db::Dialect::Oracle);
  const QString sql = DemoDb::create(dir.path(), Db::Dialect::SqlServer);
  SettingsFiles::writeConnections(dir.path(), ora, sql);
  ::umask(old);
  for (const QString& path : {ora, sql, dir.file("DBCon.ini")}) {
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u) << path.toStdString();
  }
}

}  // namespace
