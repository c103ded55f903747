// Runs of the real program that no one can answer: a batch run, or an interactive start on the offscreen
// platform. Each ends by itself with its exit code and says why in its logs; none waits on a box.
#include "Platform/Os/InstanceLock.h"
#include "TestSupport/EventLogCapture.h"
#include "TestSupport/FileSizeLimit.h"
#include "romo2/batch/ModBatch.h"
#include "romo2/base/ModWinAPI.h"
#include "TestSupport/ProgramFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace {

bool anyContains(const QStringList& texts, const QString& part) {
  for (const QString& text : texts) {
    if (text.contains(part)) return true;
  }
  return false;
}

class HeadlessRunTest : public ::testing::Test {
 protected:
  void SetUp() override { folder.copyProgram(); }

  QString salesBatch() const {
    return folder.writeBatch(QStringLiteral("run.ini"),
                             folder.salesBatch(QStringLiteral("CT"), folder.dir.file(QStringLiteral("out.csv"))));
  }

  EventLogCapture events;
  ProgramFolder folder;
};

TEST_F(HeadlessRunTest, BatchRunWhoseSecurityCheckTheDatabaseRefusesEndsWithOne) {
  folder.exec(Db::Dialect::Oracle, QStringLiteral("DROP TABLE KFIELD_TBL"));
  const ProgramFolder::Outcome outcome = folder.run({salesBatch()});
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_TRUE(folder.logLines().contains(
      QStringLiteral("ﾌｫｰﾑ名またはﾌﾟﾛｼｰｼﾞｬ名 = ＤＢ「ロモ」2！:ModBatch readPtn　でｴﾗｰが発生しています。")));
  EXPECT_TRUE(folder.logLines().last().endsWith(QStringLiteral("ＤＢ「ロモ」2！:") + QString::fromUtf16(ModBatch::CsvFailed)));
  EXPECT_TRUE(anyContains(events.texts(), QStringLiteral("ExecSQL DynasetCreate"))) << events.texts().join(u'\n').toStdString();
}

// su leaves another user's runtime folder; here a file stands where the runtime folder belongs. The run marks
// itself in the private temporary folder instead and writes its CSV.
TEST_F(HeadlessRunTest, CsvRunWithAnUnusableRuntimeFolderWritesItsCsv) {
  ASSERT_TRUE(QDir().mkpath(folder.temp.file(QStringLiteral("run"))));
  folder.temp.write(QStringLiteral("run/romo"), "not a folder");
  const ProgramFolder::Outcome outcome = folder.run({salesBatch()});
  EXPECT_EQ(outcome.exitCode, 0) << outcome.standardError.toStdString();
  EXPECT_TRUE(QFileInfo(folder.dir.file(QStringLiteral("out.csv"))).size() > 0);
  EXPECT_TRUE(folder.logLines().last().endsWith(QStringLiteral("ＤＢ「ロモ」2！:") + QString::fromUtf16(ModBatch::CsvDone)));
}

TEST_F(HeadlessRunTest, InteractiveStartWithoutSettingsEndsWithTheLogoAndReleasesItsMark) {
  ASSERT_TRUE(QFile::remove(folder.dir.file(QStringLiteral("romo2.ini"))));
  const ProgramFolder::Outcome outcome = folder.run({});
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(events.texts(), QStringList({QStringLiteral("ＤＢ「ロモ」2！: ") + ModWinAPI::baseInformationMessage(folder.dir.file(QStringLiteral("romo2.INI")))}));
  EXPECT_EQ(folder.tempFiles(), QStringList());

  EXPECT_NE(Os::InstanceLock::alone(QStringLiteral("romo2")), nullptr);
}

TEST_F(HeadlessRunTest, InteractiveStartWithoutItsScreensModuleSaysSoAndExitsOne) {
  for (const QByteArray& content : {QByteArray(), QByteArray("not a library")}) {
    const QString module = folder.dir.file(ProgramFolder::ScreensModule);
    QFile::remove(module);
    if (!content.isEmpty()) folder.dir.write(ProgramFolder::ScreensModule, content);
    const ProgramFolder::Outcome outcome = folder.run({});
    EXPECT_EQ(outcome.exitCode, 1) << outcome.standardError.toStdString();
    const QString why = content.isEmpty() ? QStringLiteral(" は、見つかりません。")
                                          : QStringLiteral(" は、このプログラムのモジュールではありません。");
    EXPECT_TRUE(outcome.standardError.contains(QStringLiteral("画面のモジュールを読み込めません: ") + module + why))
        << outcome.standardError.toStdString();
    EXPECT_TRUE(anyContains(events.texts(), module)) << events.texts().join(u'\n').toStdString();
  }
}

// A temporary folder without room for the work database, or one the user may not write: the run names the folder
// or its file and why on standard error, in the event log and in the program log, and exits one.
class UnusableTempFolderTest : public HeadlessRunTest {
 protected:
  // The error's number and its text, which names the folder or file and says why.
  void expectNamed(const ProgramFolder::Outcome& outcome, int number, const QString& text) {
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_TRUE(outcome.standardError.contains(QStringLiteral("ModMain Main: %1 ").arg(number) + text))
        << outcome.standardError.toStdString();
    EXPECT_TRUE(anyContains(events.texts(), text)) << events.texts().join(u'\n').toStdString();
    const QString log = folder.logLines().join(u'\n');
    EXPECT_TRUE(log.contains(QStringLiteral("ＤＢ「ロモ」2！:ModMain Main")) && log.contains(text)) << log.toStdString();
  }

  QString tempFolder() const { return folder.temp.file(QStringLiteral("tmp/romo-") + QString::number(::geteuid())); }
};

TEST_F(UnusableTempFolderTest, AFullOneNamesTheWorkFileAndWhy) {
  ProgramFolder::Outcome outcome;
  {
    // The program inherits the limit: room for the logs, not for the work database.
    const FileSizeLimit full(16 * 1024);
    outcome = folder.run({salesBatch()});
  }
  const QString text = QStringLiteral("ディスクの空き容量が不足しています。 (") + tempFolder() + QStringLiteral("/QZK");
  expectNamed(outcome, 61, text);
  EXPECT_TRUE(outcome.standardError.contains(QStringLiteral(".MDB は、ファイルの大きさの上限を超えるため書き込めません。)")))
      << outcome.standardError.toStdString();
}

TEST_F(UnusableTempFolderTest, OneTheUserMayNotWriteIsNamedWithWhy) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes whatever the modes say";
  ASSERT_TRUE(QDir().mkpath(tempFolder()));
  ASSERT_EQ(::chmod(QFile::encodeName(tempFolder()).constData(), 0500), 0);
  const ProgramFolder::Outcome outcome = folder.run({salesBatch()});
  ::chmod(QFile::encodeName(tempFolder()).constData(), 0700);
  expectNamed(outcome, 75, QStringLiteral("パス名が無効です。 (") + tempFolder() + QStringLiteral(" は、書き込む権限がありません。)"));
}

// What another local user can leave where the private temporary folder belongs.
struct PlantCase {
  const char* name;
  // Puts something at path; false when this user cannot make the case.
  bool (*plant)(const QString& path, const QString& elsewhere);
  bool runtimeFolder;  // XDG_RUNTIME_DIR names a folder of the user's
};

bool linkToElsewhere(const QString& path, const QString& elsewhere) { return QFile::link(elsewhere, path); }

bool plainFile(const QString& path, const QString&) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly);
}

bool anotherUsersFolder(const QString& path, const QString&) {
  return QDir().mkdir(path) && ::chown(QFile::encodeName(path).constData(), 65534, 65534) == 0;
}

const PlantCase kPlants[] = {
    {"LinkToAnotherFolder", linkToElsewhere, true},
    {"LinkWithoutRuntimeFolder", linkToElsewhere, false},
    {"FileInItsPlace", plainFile, true},
    {"AnotherUsersFolder", anotherUsersFolder, true},
};

void PrintTo(const PlantCase& plant, std::ostream* os) { *os << plant.name; }

class PlantedTempFolderTest : public HeadlessRunTest, public ::testing::WithParamInterface<PlantCase> {};

// What is planted neither stops the run nor gets its files: the run works in a folder of the user's own beside it.
TEST_P(PlantedTempFolderTest, BatchRunWritesItsCsvAndLeavesThePlantedAlone) {
  const QString elsewhere = folder.temp.file(QStringLiteral("elsewhere"));
  ASSERT_TRUE(QDir().mkpath(elsewhere));
  const QString planted = folder.temp.file(QStringLiteral("tmp/romo-") + QString::number(::geteuid()));
  if (!GetParam().plant(planted, elsewhere)) GTEST_SKIP() << "this user cannot plant the case";

  QProcessEnvironment environment = folder.environment();
  if (!GetParam().runtimeFolder) environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
  const ProgramFolder::Outcome outcome = folder.run({salesBatch()}, environment);
  EXPECT_EQ(outcome.exitCode, 0) << outcome.standardError.toStdString();
  EXPECT_TRUE(events.texts().isEmpty()) << events.texts().join(u'\n').toStdString();
  EXPECT_GT(QFileInfo(folder.dir.file(QStringLiteral("out.csv"))).size(), 0);
  EXPECT_TRUE(QDir(elsewhere).isEmpty());
  const QFileInfo plantedInfo(planted);
  EXPECT_TRUE(plantedInfo.isSymLink() || plantedInfo.isFile() || QDir(planted).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, PlantedTempFolderTest, ::testing::ValuesIn(kPlants),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// An interactive start where no display can be reached says so in Japanese and ends with 1, not with the toolkit's
// English message and an abort.
TEST_F(HeadlessRunTest, InteractiveStartWithoutADisplaySaysSoAndEndsWithOne) {
  QProcessEnvironment environment = folder.environment();
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) environment.remove(QString::fromLatin1(name));
  const ProgramFolder::Outcome outcome = folder.run({}, environment);
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(outcome.standardError, QStringLiteral("romo2: 画面を表示できません。環境変数 DISPLAY が設定されていません。\n"));
}

}  // namespace
