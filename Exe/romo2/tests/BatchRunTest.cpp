// The real program run on batch information files as a child process: the CSV file, the exit code, the log
// entry of every failure, and nothing left behind.
#include "DbCon/DBConFile.h"
#include "DbCon/modAngou.h"
#include "Platform/Text/Cp932.h"
#include "TestSupport/EnvGuard.h"
#include "TestSupport/HeldDatabase.h"
#include "TestSupport/DamagedPages.h"
#include "TestSupport/LinuxText.h"
#include "Platform/Os/TempName.h"
#include "Platform/Protect/Protect.h"
#include "romo2/batch/ModBatch.h"
#include "TestSupport/PrivateSystemFiles.h"
#include "TestSupport/ProgramFolder.h"
#include "TestSupport/RefusedFile.h"
#include "TestSupport/ResultRows.h"
#include "TestSupport/SpecialFiles.h"
#include "demo/Fixture/DemoDb.h"
#include "demo/Fixture/SettingsFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QSettings>

#include <functional>
#include <optional>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QString prefixed(const char16_t* text) { return QStringLiteral("ＤＢ「ロモ」2！:") + QString::fromUtf16(text); }

// True when a log line ends with the text.
bool logged(const QStringList& lines, const QString& text) {
  for (const QString& line : lines) {
    if (line.endsWith(text)) return true;
  }
  return false;
}

// Writes the bytes as the file, with its folder.
void writeFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  ASSERT_EQ(file.write(bytes), bytes.size());
}

class BatchRunTest : public ::testing::Test {
 protected:
  void SetUp() override { folder.copyProgram(); }

  QString csvPath() const { return folder.dir.file(QStringLiteral("out.csv")); }

  // The batch file that the output dialog writes for admin's title into the program's folder, for a CT run into
  // csvPath(); its path, or nothing when it was not written.
  QString writtenByTheOutputDialog(const QString& title) const {
    ProgramValues values;
    values.IniDbFile = folder.dir.file(QStringLiteral("DBCon.ini"));
    values.ConnectionName = QStringLiteral("DEMO_ORA");
    values.LogonUser = values.Bat.BatUser = QStringLiteral("admin");
    values.LogonPassword = QStringLiteral("admin123");
    values.Bat.BatchOutput = QStringLiteral("CT");
    const QString batch = folder.dir.file(QStringLiteral("run.ini"));
    if (!ModBatch::getCndValues(values) || !ModBatch::writeBatchFile(values, batch, csvPath(), title)) return {};
    return batch;
  }

  ProgramFolder folder;
};

TEST_F(BatchRunTest, CsvRunWritesCodePage932WithCrLfAndExitsZero) {
  for (const QString& output : {QStringLiteral("CT"), QStringLiteral("c")}) {
    SCOPED_TRACE(output.toStdString());
    const QString batch = folder.writeBatch(QStringLiteral("run.ini"), folder.salesBatch(output, csvPath()));
    const ProgramFolder::Outcome outcome = folder.run({batch});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.standardError.toStdString();

    QFile file(csvPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_TRUE(Cp932::isValid(bytes));
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));
    const QStringList lines = Cp932::decode(bytes).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.first().startsWith(QStringLiteral("担当者名,")), output == u"CT");
    EXPECT_TRUE(lines.contains(QStringLiteral(",,担当者計,40,798,,348944.73,")));
    EXPECT_TRUE(logged(folder.logLines(), prefixed(ModBatch::CsvDone)));
    EXPECT_EQ(folder.tempFiles(), QStringList());
  }
}

// An empty result is a CSV run's success: an empty file and the log's message, exit 0, and nothing on standard error,
// which cron and scripts read as trouble.
TEST_F(BatchRunTest, AnEmptyResultWritesAnEmptyFileAndSaysNothingOnStandardError) {
  folder.exec(Db::Dialect::Oracle, QStringLiteral("DELETE FROM SALES_TBL"));
  for (const QString& output : {QStringLiteral("CT"), QStringLiteral("C")}) {
    SCOPED_TRACE(output.toStdString());
    const QString batch = folder.writeBatch(QStringLiteral("run.ini"), folder.salesBatch(output, csvPath()));
    const ProgramFolder::Outcome outcome = folder.run({batch});
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.standardError, QString()) << outcome.standardError.toStdString();
    EXPECT_TRUE(QFileInfo::exists(csvPath()));
    EXPECT_EQ(QFileInfo(csvPath()).size(), 0);
    EXPECT_TRUE(logged(folder.logLines(), QStringLiteral("ＤＢ「ロモ」2！:検索データはありません。")));
    EXPECT_TRUE(logged(folder.logLines(), prefixed(ModBatch::CsvDone)));
  }
}

// A title whose name begins with a blank, beside the user's title without it: the batch file the program writes
// for it runs that title, not the other.
TEST_F(BatchRunTest, TitleWithABlankBeforeItsNameRunsItselfNotTheTitleWithoutIt) {
  folder.exec(Db::Dialect::Oracle, QStringLiteral("UPDATE PTN_TBL SET PTN_NM = ' 顧客一覧' "
                                                  "WHERE USER_ID = 'admin' AND PTN_NM = '担当者別売上明細'"));
  const QString batch = writtenByTheOutputDialog(QStringLiteral(" 顧客一覧"));
  ASSERT_FALSE(batch.isEmpty());

  const ProgramFolder::Outcome outcome = folder.run({batch});
  EXPECT_EQ(outcome.exitCode, 0) << outcome.standardError.toStdString();
  QFile file(csvPath());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QStringList lines = Cp932::decode(file.readAll()).split(QStringLiteral("\r\n"));
  EXPECT_TRUE(lines.first().startsWith(QStringLiteral("担当者名,"))) << lines.first().toStdString();
  EXPECT_TRUE(lines.contains(QStringLiteral(",,担当者計,40,798,,348944.73,")));
}

TEST_F(BatchRunTest, BatchFileInACaseOtherThanTheSettingsFileNameStillFindsTheSettings) {
  ASSERT_TRUE(QFile::rename(folder.dir.file(QStringLiteral("romo2.ini")), folder.dir.file(QStringLiteral("ROMO2.INI"))));
  const QString batch = folder.writeBatch(QStringLiteral("run.ini"), folder.salesBatch(QStringLiteral("CT"), csvPath()));
  EXPECT_EQ(folder.run({batch}).exitCode, 0);
  EXPECT_TRUE(QFileInfo::exists(csvPath()));
}

struct FailureCase {
  const char* name;
  // Changes the batch lines or the folder before the run.
  void (*prepare)(ProgramFolder& folder, QStringList& lines);
  const char16_t* record;
};

void replaceKey(QStringList& lines, const QString& key, const QString& value) {
  for (QString& line : lines) {
    if (line.startsWith(key + u'=')) line = key + u'=' + value;
  }
}

const FailureCase kFailures[] = {
    {"WrongPassword", [](ProgramFolder&, QStringList& l) { replaceKey(l, "Password", "wrong"); },
     ModBatch::LogonFailed},
    {"UnknownTitle", [](ProgramFolder&, QStringList& l) { replaceKey(l, "PatternName", "存在しない"); },
     ModBatch::TitleMissing},
    {"TitleTheUserMayNotRead",
     [](ProgramFolder& f, QStringList&) {
       f.exec(Db::Dialect::Oracle, "UPDATE FILE_TBL SET F_FTGT='1110' WHERE F_NO='003'");
     },
     ModBatch::NotPermitted},
    {"NoDbName", [](ProgramFolder&, QStringList& l) { l.removeAt(1); }, ModBatch::InvalidFile},
    {"CsvWithoutCsvName", [](ProgramFolder&, QStringList& l) { l.removeLast(); }, ModBatch::InvalidFile},
    {"UnknownConnectionEntry", [](ProgramFolder&, QStringList& l) { replaceKey(l, "DbName", "NONE"); },
     ModBatch::InvalidFile},
    {"UnwritableCsvPath",
     [](ProgramFolder& f, QStringList& l) { replaceKey(l, "CsvName", f.dir.file("missing/folder/out.csv")); },
     ModBatch::CsvFailed},
    {"DatabaseRefusesTheStatement",
     [](ProgramFolder& f, QStringList&) { f.exec(Db::Dialect::Oracle, "DROP TABLE TANTO_MST"); },
     ModBatch::CsvFailed},
};

void PrintTo(const FailureCase& failure, std::ostream* os) { *os << failure.name; }

class BatchFailureTest : public BatchRunTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(BatchFailureTest, ExitsOneWithItsLogRecordAndLeavesNoCsvFile) {
  QStringList lines = folder.salesBatch(QStringLiteral("CT"), csvPath());
  GetParam().prepare(folder, lines);
  const ProgramFolder::Outcome outcome = folder.run({folder.writeBatch(QStringLiteral("run.ini"), lines)});
  EXPECT_EQ(outcome.exitCode, 1);
  const QStringList log = folder.logLines();
  EXPECT_TRUE(logged(log, prefixed(GetParam().record))) << log.join(u'\n').toStdString();
  // Every case is a CSV run, which ends with the CSV failure record.
  EXPECT_TRUE(logged(log, prefixed(ModBatch::CsvFailed)));
  EXPECT_FALSE(logged(log, prefixed(ModBatch::CsvDone)));
  // Neither the CSV file nor a part of it under another name.
  EXPECT_EQ(QDir(folder.dir.path()).entryList({QStringLiteral("out*")}, QDir::Files | QDir::Hidden), QStringList());
  EXPECT_EQ(folder.tempFiles(), QStringList());
}

// A connection entry whose database file was moved away: the log names the file and says it is missing.
TEST_F(BatchRunTest, AMissingDatabaseFileIsNamedInTheLog) {
  const QString database = folder.databasePath(Db::Dialect::Oracle);
  ASSERT_TRUE(QFile::rename(database, database + QStringLiteral(".moved")));
  const ProgramFolder::Outcome outcome =
      folder.run({folder.writeBatch(QStringLiteral("run.ini"), folder.salesBatch(QStringLiteral("CT"), csvPath()))});
  EXPECT_EQ(outcome.exitCode, 1);
  const QString log = folder.logLines().join(u'\n');
  EXPECT_TRUE(log.contains(database) && log.contains(QStringLiteral("データベースファイルが見つかりません。")))
      << log.toStdString();
  EXPECT_FALSE(log.contains(QStringLiteral("DRIVER keyword"))) << log.toStdString();
  EXPECT_FALSE(QFile::exists(database));
}

// A database whose pages were overwritten: the run stops where it reads them, and the log names the file and why,
// as for a file that cannot be opened at all, never an object that was not set.
TEST_F(BatchRunTest, ADatabaseWithOverwrittenPagesIsNamedWithWhyInTheLog) {
  const QString database = folder.databasePath(Db::Dialect::Oracle);
  overwriteTablePages(database, QStringLiteral("SEL_FLD_TBL"));
  const ProgramFolder::Outcome outcome =
      folder.run({folder.writeBatch(QStringLiteral("run.ini"), folder.salesBatch(QStringLiteral("CT"), csvPath()))});
  EXPECT_EQ(outcome.exitCode, 1);
  const QString log = folder.logLines().join(u'\n');
  EXPECT_TRUE(log.contains(database + QStringLiteral(" は、データベースファイルが壊れています。"))) << log.toStdString();
  EXPECT_FALSE(log.contains(QStringLiteral("オブジェクト変数"))) << log.toStdString();
}

// The engine's own logins are damaged: the file is named as damaged in either dialect, never taken for a wrong
// database password.
TEST_F(BatchRunTest, DamagedLoginsOfTheDatabaseAreNamedAsADamagedFileNotAWrongPassword) {
  for (const Db::Dialect dialect : {Db::Dialect::Oracle, Db::Dialect::SqlServer}) {
    const QString database = folder.databasePath(dialect);
    SCOPED_TRACE(database.toStdString());
    overwriteTablePages(database, QStringLiteral("romo_meta"));
    QStringList lines = folder.salesBatch(QStringLiteral("CT"), csvPath());
    lines.replace(1, QStringLiteral("DbName=") +
                         (dialect == Db::Dialect::Oracle ? SettingsFiles::OracleEntry : SettingsFiles::SqlServerEntry));
    const ProgramFolder::Outcome outcome = folder.run({folder.writeBatch(QStringLiteral("run.ini"), lines)});
    EXPECT_EQ(outcome.exitCode, 1);
    const QString log = folder.logLines().join(u'\n');
    EXPECT_TRUE(log.contains(database + QStringLiteral(" は、データベースファイルが壊れています。"))) << log.toStdString();
    for (const QString& wrongPassword : {QStringLiteral("ORA-01017"), QStringLiteral("ログインできませんでした")})
      EXPECT_FALSE(log.contains(wrongPassword)) << log.toStdString();
    EXPECT_FALSE(QFileInfo::exists(csvPath()));
  }
}

// A cipher setting that cannot serve stops the run with error 380 naming its file and why, in the log and on
// standard error, never as a wrong password: the system's file a folder, not a settings file, its key outside
// [Common] or malformed, or the user's file of earlier versions holding another key. The built-in key written out
// there serves.
TEST_F(BatchRunTest, ACipherSettingThatCannotServeStopsTheRunNamingItsFile) {
  const PrivateSystemFiles system;
  if (!system.available()) GTEST_SKIP() << "no mount namespace for the program's own /etc/xdg here";
  folder.systemFiles = &system;
  const QString systemFile = system.systemFile(QStringLiteral("Romo.conf"));
  const QString earlierFile = system.homeFile(QStringLiteral(".config/Romo.conf"));
  const struct {
    const char* name;
    std::function<void()> plant;
    QString refusal;  // empty: the run passes
  } cases[] = {
      {"the built-in key written out",
       [&] { writeFile(systemFile, "[Common]\nCipherKey=k9#Tq2@Zr7!Wm\nCipherOffset=7\n"); }, QString()},
      {"a folder", [&] { QDir().mkpath(systemFile); },
       QStringLiteral("暗号キーの設定を読めません。/etc/xdg/Romo.conf は、フォルダです。")},
      {"random bytes", [&] { writeFile(systemFile, QByteArray("\x9c\x01[\xfe\n\x13\x88 \xe1\n", 10)); },
       QStringLiteral("暗号キーの設定を読めません。/etc/xdg/Romo.conf は、設定ファイルの形式")},
      {"a key outside [Common]", [&] { writeFile(systemFile, "CipherKey=ABCDEFGHIJKLM\n"); },
       QStringLiteral("/etc/xdg/Romo.conf の CipherKey は暗号キーの設定として読まれません")},
      {"a malformed key", [&] { writeFile(systemFile, "[Common]\nCipherKey=short\n"); },
       QStringLiteral("/etc/xdg/Romo.conf の暗号キーの設定 Common/CipherKey が不正です")},
      {"an earlier key that differs", [&] { writeFile(earlierFile, "[Common]\nCipherKey=ABCDEFGHIJKLM\n"); },
       QStringLiteral("暗号キーの設定は /etc/xdg/Romo.conf から読みます。以前の版が読んだ %1 に、これと異なる設定")
           .arg(system.homeFileAsSeen(QStringLiteral(".config/Romo.conf")))},
  };
  const QString batch = folder.writeBatch(QStringLiteral("run.ini"), folder.salesBatch(QStringLiteral("CT"), csvPath()));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QDir(systemFile).removeRecursively();
    QFile::remove(systemFile);
    QFile::remove(earlierFile);
    QFile::remove(csvPath());
    QFile::remove(folder.dir.file(QStringLiteral("romo2.log")));
    c.plant();
    const ProgramFolder::Outcome outcome = folder.run({batch});
    const QString log = folder.logLines().join(u'\n');
    if (c.refusal.isEmpty()) {
      EXPECT_EQ(outcome.exitCode, 0) << outcome.standardError.toStdString();
      continue;
    }
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_TRUE(log.contains(c.refusal)) << log.toStdString();
    EXPECT_TRUE(outcome.standardError.contains(QStringLiteral(": 380 "))) << outcome.standardError.toStdString();
    EXPECT_TRUE(outcome.standardError.contains(c.refusal)) << outcome.standardError.toStdString();
    EXPECT_FALSE(logged(folder.logLines(), prefixed(ModBatch::LogonFailed))) << log.toStdString();
    EXPECT_FALSE(QFileInfo::exists(csvPath()));
  }
}

TEST_F(BatchRunTest, FailedQueryLeavesTheFileOfAnEarlierRunAsItWas) {
  QFile old(csvPath());
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("old\r\n");
  old.close();
  folder.exec(Db::Dialect::Oracle, QStringLiteral("DROP TABLE TANTO_MST"));
  const QString batch = folder.writeBatch(QStringLiteral("run.ini"), folder.salesBatch(QStringLiteral("CT"), csvPath()));
  EXPECT_EQ(folder.run({batch}).exitCode, 1);
  QFile kept(csvPath());
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), QByteArray("old\r\n"));
}

// The user may name any file as the CSV output, the database the run reads included: the run must fail
// without taking the database's place (the program would go on reading a file no longer in the folder).
TEST_F(BatchRunTest, CsvNamedAsTheDatabaseItselfFailsAndLeavesTheDatabaseWhole) {
  const QString database = folder.databasePath(Db::Dialect::Oracle);
  const QString batch = folder.writeBatch(QStringLiteral("run.ini"), folder.salesBatch(QStringLiteral("CT"), database));
  EXPECT_EQ(folder.run({batch}).exitCode, 1);
  EXPECT_TRUE(logged(folder.logLines(), prefixed(ModBatch::CsvFailed)));
  QFile file(database);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.read(16).startsWith("SQLite format 3"));
  file.close();
  // Still the demo database: the next run reads it.
  EXPECT_EQ(folder.run({folder.writeBatch(QStringLiteral("run.ini"), folder.salesBatch(QStringLiteral("CT"), csvPath()))})
                .exitCode,
            0);
  EXPECT_EQ(folder.tempFiles(), QStringList());
}

// Another program's database named as the CSV output: the run fails and says why, and the program holding it
// goes on with its database whole.
TEST_F(BatchRunTest, CsvNamedAsADatabaseAnotherProgramHoldsFailsAndLeavesItWhole) {
  const QString database = folder.databasePath(Db::Dialect::SqlServer);
  const HeldDatabase held(database, HeldDatabase::Through::SqlServerEngine);
  ASSERT_TRUE(held.held());
  const QString users = QStringLiteral("SELECT COUNT(*) || '/' || MAX(UI_USERNAME) FROM USERINFO_TBL");
  const std::string before = databaseIdentity(database, users);
  const QString batch = folder.writeBatch(QStringLiteral("run.ini"), folder.salesBatch(QStringLiteral("CT"), database));
  EXPECT_EQ(folder.run({batch}).exitCode, 1);
  const QStringList log = folder.logLines();
  EXPECT_TRUE(logged(log, prefixed(ModBatch::CsvFailed)));
  EXPECT_FALSE(logged(log, prefixed(ModBatch::CsvDone)));
  const QString text = log.join(u'\n');
  EXPECT_TRUE(text.contains(database + QStringLiteral(" は、他のプログラムがデータベースとして使用中です。")))
      << text.toStdString();
  EXPECT_EQ(databaseIdentity(database, users), before);
  EXPECT_EQ(folder.tempFiles(), QStringList());
}

// A CsvName that names a device or a FIFO is written into as a shell's redirection writes it, never replaced by a
// file of the rows: the null device takes them and the run succeeds; the full device fails the run naming it and
// why, as a full disk; a FIFO's reader gets the very file that a run into a plain file writes; and a FIFO that no
// program reads fails the run at once naming it, where a wait for a reader would hold a run from cron without end.
TEST_F(BatchRunTest, ACsvNamedAsADeviceOrAFifoIsWrittenIntoIt) {
  const QString null = deviceLike(QStringLiteral("/dev/null"), folder.dir.path());
  const QString full = deviceLike(QStringLiteral("/dev/full"), folder.dir.path());
  if (null.isEmpty() || full.isEmpty()) GTEST_SKIP() << "root cannot make a device node here";
  // The run's exit code and the log lines it added.
  const auto runInto = [this](const QString& csv) {
    const qsizetype before = folder.logLines().size();
    const QString batch = folder.writeBatch(QStringLiteral("run.ini"), folder.salesBatch(QStringLiteral("CT"), csv));
    const int exitCode = folder.run({batch}).exitCode;
    return std::pair(exitCode, folder.logLines().mid(before));
  };
  ASSERT_EQ(runInto(csvPath()).first, 0);
  QFile plain(csvPath());
  ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
  const QByteArray csv = plain.readAll();
  ASSERT_FALSE(csv.isEmpty());

  for (const QString& device : {null, full}) {
    SCOPED_TRACE(device.toStdString());
    const FileKind kind = kindOf(device);
    const auto [exitCode, log] = runInto(device);
    const QString text = log.join(u'\n');
    EXPECT_EQ(exitCode, device == null ? 0 : 1);
    EXPECT_TRUE(logged(log, prefixed(device == null ? ModBatch::CsvDone : ModBatch::CsvFailed))) << text.toStdString();
    if (device == full) {
      EXPECT_TRUE(text.contains(full + QStringLiteral(" は、ディスクの空き容量が不足しているため書き込めません。")))
          << text.toStdString();
    }
    EXPECT_EQ(kindOf(device), kind);
  }

  FifoReader reader(folder.dir.file(QStringLiteral("pipe.csv")));
  ASSERT_TRUE(reader.made());
  const auto [piped, pipeLog] = runInto(folder.dir.file(QStringLiteral("pipe.csv")));
  EXPECT_EQ(piped, 0) << pipeLog.join(u'\n').toStdString();
  EXPECT_EQ(reader.bytes(), csv);

  const QString unread = folder.dir.file(QStringLiteral("unread.csv"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(unread).constData(), 0600), 0);
  const auto [refused, refusedLog] = runInto(unread);
  const QString refusal = refusedLog.join(u'\n');
  EXPECT_EQ(refused, 1);
  EXPECT_TRUE(refusal.contains(unread + QStringLiteral(" は、読み出すプログラムのない FIFO のため書き込めません。")))
      << refusal.toStdString();
  EXPECT_TRUE(S_ISFIFO(kindOf(unread).mode));
  EXPECT_TRUE(S_ISFIFO(kindOf(folder.dir.file(QStringLiteral("pipe.csv"))).mode));
  EXPECT_EQ(folder.tempFiles(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Cases, BatchFailureTest, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// Text typed on a Linux desk reaches the result CSV as the code page holds it: a Linux form as the code page's own
// character; a character the code page lacks as "?", which the run's log counts and places.
class BatchLinuxTextTest : public BatchRunTest, public ::testing::WithParamInterface<LinuxText::Case> {};

TEST_P(BatchLinuxTextTest, CsvHoldsTheCodePagesCharacterOrTheLogSaysWhatBecameAQuestionMark) {
  const LinuxText::Case& c = GetParam();
  folder.exec(Db::Dialect::Oracle, QStringLiteral("UPDATE TANTO_MST SET TANTO_NM = TANTO_NM || '%1' "
                                                  "WHERE TANTO_CD = (SELECT MIN(TANTO_CD) FROM TANTO_MST)")
                                       .arg(c.string()));
  const QString batch = folder.writeBatch(QStringLiteral("run.ini"), folder.salesBatch(QStringLiteral("CT"), csvPath()));
  EXPECT_EQ(folder.run({batch}).exitCode, 0);

  QFile file(csvPath());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  const QList<QByteArray> lines = bytes.split('\n');
  qsizetype line = 0;
  qsizetype field = 0;
  for (qsizetype i = 0; i < lines.size() && line == 0; ++i) {
    const qsizetype at = lines[i].indexOf(c.bytes);
    if (at >= 0) {
      line = i + 1;
      field = lines[i].left(at).count(',') + 1;
    }
  }
  ASSERT_GT(line, 0) << "the name as the code page holds it is in no line";
  const QStringList log = folder.logLines();
  EXPECT_TRUE(logged(log, prefixed(ModBatch::CsvDone)));
  if (c.lost == 0) {
    EXPECT_FALSE(bytes.contains('?'));
    EXPECT_FALSE(log.join(u'\n').contains(QStringLiteral("にない文字"))) << log.join(u'\n').toStdString();
    return;
  }
  const QString note = QStringLiteral("CSVファイル %1 に コードページ932にない文字 %2 文字を「?」で出力しました。"
                                      "最初は %3 行目 %4 列目の %5 です。")
                           .arg(csvPath(), QString::number(bytes.count(c.bytes)), QString::number(line),
                                QString::number(field), Cp932::codePointName(c.lost));
  EXPECT_TRUE(logged(log, QStringLiteral("ＤＢ「ロモ」2！:") + note)) << log.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Texts, BatchLinuxTextTest, ::testing::ValuesIn(LinuxText::kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A product's category typed on this desk as 〜−‖ (stored so) is found by a condition the batch file holds as the
// code page holds it, as ﾊﾞｯﾁﾌｧｲﾙ設定 writes the same typed condition and as a Windows peer writes it; the run reads
// it back as the code page's own characters ～－∥. In either dialect.
TEST_F(BatchRunTest, AConditionReadFromTheBatchFileFindsWhatWasTyped) {
  const QByteArray typedBytes("\x81\x60\x81\x7C\x81\x61");
  for (const auto& [dialect, entry] : {std::pair(Db::Dialect::Oracle, QStringLiteral("DEMO_ORA")),
                                       std::pair(Db::Dialect::SqlServer, QStringLiteral("DEMO_SQL"))}) {
    SCOPED_TRACE(entry.toStdString());
    folder.exec(dialect, QStringLiteral("UPDATE PRODUCT_MST SET CATEGORY_NM = '〜−‖' "
                                        "WHERE PROD_CD = (SELECT MIN(PROD_CD) FROM PRODUCT_MST)"));
    QFile::remove(csvPath());
    const QString batch = folder.writeBatch(
        QStringLiteral("run.ini"),
        {QStringLiteral("[Batch Information]"), QStringLiteral("DbName=") + entry, QStringLiteral("UserID=admin"),
         QStringLiteral("Password=admin123"), QStringLiteral("PatternName=商品別売上（未販売含む）"),
         QStringLiteral("Output=CT"), QStringLiteral("CsvName=") + csvPath(), QStringLiteral("1J_1='〜−‖'"),
         QStringLiteral("2J_1='〜−‖'")});
    ASSERT_TRUE(folder.dir.read(QStringLiteral("run.ini")).contains("1J_1='" + typedBytes + "'"));
    EXPECT_EQ(folder.run({batch}).exitCode, 0) << folder.logLines().join(u'\n').toStdString();
    QFile file(csvPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains(typedBytes));
  }
}

// A printed amount in hundredths: "-12.5" is -1250.
qint64 cents(const QString& printed) {
  const qsizetype point = printed.indexOf(u'.');
  const QString fraction = point < 0 ? QString() : printed.mid(point + 1);
  const qint64 whole = (point < 0 ? printed : printed.left(point)).toLongLong();
  const qint64 part = (fraction + QStringLiteral("00")).left(2).toLongLong();
  return whole * 100 + (printed.startsWith(u'-') ? -part : part);
}

// The longest calculated field the formula screen takes, 2,000 characters: power's title with its gross profit
// V4-V5*V6 added up 222 times (666 operands), run to a CSV file in either dialect. Each row's field is 222 times the
// gross profit of the amount, quantity and price the same row prints.
TEST_F(BatchRunTest, TheLongestCalculatedFieldRunsInEitherDialect) {
  QString formula = QStringLiteral("V4-V5*V6");
  while (formula.size() + 9 <= 2000) formula += QStringLiteral("+V4-V5*V6");
  for (const auto& [dialect, entry] : {std::pair(Db::Dialect::Oracle, QStringLiteral("DEMO_ORA")),
                                       std::pair(Db::Dialect::SqlServer, QStringLiteral("DEMO_SQL"))}) {
    SCOPED_TRACE(entry.toStdString());
    folder.exec(dialect, QStringLiteral("UPDATE SEL_FLD_TBL SET CAL_STR = '%1' WHERE USER_ID = 'power' AND PTN_NO = 2 "
                                        "AND SEQ = 7")
                             .arg(formula));
    QFile::remove(csvPath());
    const QString batch = folder.writeBatch(
        QStringLiteral("run.ini"),
        {QStringLiteral("[Batch Information]"), QStringLiteral("DbName=") + entry, QStringLiteral("UserID=power"),
         QStringLiteral("Password=power123"), QStringLiteral("PatternName=高額売上（条件いろいろ）"),
         QStringLiteral("Output=CT"), QStringLiteral("CsvName=") + csvPath()});
    const ProgramFolder::Outcome outcome = folder.run({batch});
    ASSERT_EQ(outcome.exitCode, 0) << folder.logLines().join(u'\n').toStdString();
    QFile file(csvPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = Cp932::decode(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_GT(lines.size(), 1);
    EXPECT_EQ(lines[0], QStringLiteral("売上番号,売上日,商品名,金額,数量,原価,粗利,値引率,備考,出荷日"));
    for (const QString& line : lines.mid(1)) {
      const QStringList values = line.split(u',');
      ASSERT_EQ(values.size(), 10) << line.toStdString();
      const qint64 grossProfit = cents(values[3]) - values[4].toLongLong() * cents(values[5]);
      EXPECT_EQ(cents(values[6]), 222 * grossProfit) << line.toStdString();
    }
  }
}

TEST_F(BatchRunTest, MissingUnreadableOrNoBatchFileExitsOneWithTheInvalidFileRecord) {
  // A FIFO that nobody writes and an endless device are no batch files, nor is a good one grown past any size
  // such a file has.
  const QString fifo = folder.dir.file(QStringLiteral("fifo.ini"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString grown = folder.writeBatch(QStringLiteral("grown.ini"),
                                          folder.salesBatch(QStringLiteral("C"), csvPath()) << QString(1 << 20, u';'));
  for (const QString& path : {folder.dir.file(QStringLiteral("none.ini")), folder.dir.path(), fifo,
                              QStringLiteral("/dev/zero"), grown}) {
    SCOPED_TRACE(path.toStdString());
    QFile::remove(folder.dir.file(QStringLiteral("romo2.log")));
    EXPECT_EQ(folder.run({path}).exitCode, 1);
    EXPECT_TRUE(logged(folder.logLines(), prefixed(ModBatch::InvalidFile)));
    // Without an Output key the run is no CSV run, so no CSV end record.
    EXPECT_FALSE(logged(folder.logLines(), prefixed(ModBatch::CsvFailed)));
  }
}

TEST_F(BatchRunTest, MissingOrUnreadableSettingsFileExitsOneAndSaysSoOnStandardError) {
  const QString settings = folder.dir.file(QStringLiteral("romo2.ini"));
  QFile file(settings);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray good = file.readAll();
  file.close();
  const QString batch = folder.writeBatch(QStringLiteral("run.ini"), folder.salesBatch(QStringLiteral("CT"), csvPath()));
  // Missing, a FIFO nobody writes, and the good settings grown past any size such a file has.
  const std::pair<const char*, std::function<bool()>> breakings[] = {
      {"missing", [] { return true; }},
      {"fifo", [&] { return ::mkfifo(QFile::encodeName(settings).constData(), 0600) == 0; }},
      {"grown", [&] { return file.open(QIODevice::WriteOnly) && file.write(good + QByteArray(1 << 20, ';')) > (1 << 20); }}};
  for (const auto& [name, breaking] : breakings) {
    SCOPED_TRACE(name);
    QFile::remove(settings);
    ASSERT_FALSE(QFileInfo::exists(settings));
    ASSERT_TRUE(breaking());
    file.close();
    const ProgramFolder::Outcome outcome = folder.run({batch});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_TRUE(outcome.standardError.contains(QStringLiteral("ROMO2.INIが存在するか確認して下さい。")))
        << outcome.standardError.toStdString();
    EXPECT_FALSE(QFileInfo::exists(csvPath()));
    EXPECT_FALSE(QFileInfo::exists(folder.dir.file(QStringLiteral("romo2.log"))));
    EXPECT_EQ(folder.tempFiles(), QStringList());
  }
}

// A settings file that reads but is none (empty, binary, in UTF-16 or with a byte-order mark) is named with why on standard error and in the event log, as the log it would name is not
// known; the run exits 1 and writes nothing.
TEST_F(BatchRunTest, ASettingsFileThatIsNoneIsNamedWithWhyOnStandardErrorAndInTheEventLog) {
  const QString settings = folder.dir.file(QStringLiteral("romo2.ini"));
  const QByteArray good = folder.dir.read(QStringLiteral("romo2.ini"));
  ASSERT_TRUE(good.startsWith("[Base Information]")) << good.toStdString();
  const QString utf16 = Cp932::decode(good);
  const QByteArray bom = "\xEF\xBB\xBF";
  const QByteArray utf16le = QByteArray(reinterpret_cast<const char*>(utf16.utf16()), utf16.size() * 2);
  const QString noSection = QStringLiteral(" は、節 [Base Information] がありません。");
  const QString byteOrderMark = QStringLiteral(" は、先頭にバイト順マーク（BOM）があり、節 [Base Information] を読めません。");
  const struct {
    const char* name;
    QByteArray bytes;
    QString why;
  } files[] = {
      {"empty", QByteArray(), noSection},
      {"binary", QByteArray("\x7F" "ELF\x02\x01\x01\0\0\0\0", 12) + QByteArray(200, '\xAB'), noSection},
      {"UTF-16 without a mark", utf16le, noSection},
      {"UTF-16 with a mark", QByteArray("\xFF\xFE") + utf16le, byteOrderMark},
      {"UTF-8 with a mark", bom + good, byteOrderMark},
  };
  const QString batch = folder.writeBatch(QStringLiteral("run.ini"), folder.salesBatch(QStringLiteral("CT"), csvPath()));
  TempDir events;
  QProcessEnvironment environment = folder.environment();
  environment.insert(QStringLiteral("ROMO_EVENTLOG"), events.file(QStringLiteral("events.log")));
  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    QFile::remove(events.file(QStringLiteral("events.log")));
    folder.dir.write(QStringLiteral("romo2.ini"), file.bytes);
    const ProgramFolder::Outcome outcome = folder.run({batch}, environment);
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_TRUE(outcome.standardError.contains(QStringLiteral("ROMO2.INIが存在するか確認して下さい。 ") + settings + file.why))
        << outcome.standardError.toStdString();
    EXPECT_TRUE(QString::fromUtf8(events.read(QStringLiteral("events.log"))).contains(settings + file.why))
        << events.read(QStringLiteral("events.log")).toStdString();
    EXPECT_FALSE(QFileInfo::exists(csvPath()));
    EXPECT_EQ(folder.tempFiles(), QStringList());
  }
}

// A connection file the readers refuse names no entry, as a missing one; the log also says why.
TEST_F(BatchRunTest, MissingOrRefusedConnectionFileIsAnInvalidBatchFileAndTheLogSaysWhy) {
  const QString connection = folder.dir.file(SettingsFiles::ConnectionFileName);
  const QByteArray good = [&] {
    QFile file(connection);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }();
  const QString batch = folder.writeBatch(QStringLiteral("run.ini"), folder.salesBatch(QStringLiteral("C"), csvPath()));
  const std::pair<const char*, std::optional<RefusedFile>> files[] = {
      {"missing", std::nullopt}, {nameOf(RefusedFile::TooLarge), RefusedFile::TooLarge},
      {nameOf(RefusedFile::Fifo), RefusedFile::Fifo}};
  for (const auto& [name, kind] : files) {
    SCOPED_TRACE(name);
    QFile::remove(connection);
    QFile::remove(folder.dir.file(QStringLiteral("romo2.log")));
    if (kind) {
      ASSERT_TRUE(makeRefusedFile(*kind, connection, good));
    }
    EXPECT_EQ(folder.run({batch}).exitCode, 1);
    const QStringList lines = folder.logLines();
    EXPECT_TRUE(logged(lines, prefixed(ModBatch::InvalidFile)));
    EXPECT_TRUE(logged(lines, prefixed(ModBatch::CsvFailed)));
    EXPECT_EQ(lines.contains(QStringLiteral("ｴﾗｰ 概要(Description) =  接続ファイルを読み込めません。")), kind.has_value())
        << lines.join(u'\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(csvPath()));
  }
}

TEST_F(BatchRunTest, MissingTemplateExitsOne) {
  ASSERT_TRUE(QFile::remove(folder.dir.file(QStringLiteral("romo2.DLL"))));
  const QString batch = folder.writeBatch(QStringLiteral("run.ini"), folder.salesBatch(QStringLiteral("CT"), csvPath()));
  const ProgramFolder::Outcome outcome = folder.run({batch});
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_TRUE(outcome.standardError.contains(QStringLiteral("ModMain Main: 53")));
  EXPECT_EQ(folder.tempFiles(), QStringList());
}

// A service without a backslash names the database on Oracle; on SQL Server the run refuses it with error 5, as
// the logon component does, rather than taking the whole name for the server.
class BatchServiceTest : public BatchRunTest, public ::testing::WithParamInterface<Db::Dialect> {};

TEST_P(BatchServiceTest, ServiceWithoutABackslashRunsOnOracleAndIsErrorFiveOnSqlServer) {
  const bool oracle = GetParam() == Db::Dialect::Oracle;
  const QString entry = oracle ? SettingsFiles::OracleEntry : SettingsFiles::SqlServerEntry;
  DBConFile::changeEntry(folder.dir.file(SettingsFiles::ConnectionFileName), entry,
                         {DemoDb::DbUser, DemoDb::DbPassword, folder.databasePath(GetParam()),
                          oracle ? QStringLiteral("0") : QStringLiteral("1")});
  QStringList lines = folder.salesBatch(QStringLiteral("CT"), csvPath());
  replaceKey(lines, QStringLiteral("DbName"), entry);
  EXPECT_EQ(folder.run({folder.writeBatch(QStringLiteral("run.ini"), lines)}).exitCode, oracle ? 0 : 1);
  EXPECT_EQ(QFileInfo::exists(csvPath()), oracle);
  if (oracle) return;
  const QStringList log = folder.logLines();
  EXPECT_TRUE(log.contains(QStringLiteral("ﾌｫｰﾑ名またはﾌﾟﾛｼｰｼﾞｬ名 = ") + prefixed(u"ModBatch exeBatch") +
                           QStringLiteral("　でｴﾗｰが発生しています。")))
      << log.join(u'\n').toStdString();
  EXPECT_TRUE(log.contains(QStringLiteral("ｴﾗｰ 番号(Number) =  5"))) << log.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Dialects, BatchServiceTest, ::testing::Values(Db::Dialect::Oracle, Db::Dialect::SqlServer),
                         [](const auto& info) { return info.param == Db::Dialect::Oracle ? "Oracle" : "SqlServer"; });

// A connection file made on a Windows site names an entry with characters whose second byte is the code of "]"
// (江 is 0x8D 0x5D): a batch file naming it runs.
TEST_F(BatchRunTest, EntryNamedWithABracketTrailByteRuns) {
  QFile connection(folder.dir.file(SettingsFiles::ConnectionFileName));
  ASSERT_TRUE(connection.open(QIODevice::Append));
  connection.write("\r\n" + Cp932::encode(QStringLiteral("[江東]")) +
                   "\r\nUserID=" + modAngou::pfEncode(Cp932::encode(DemoDb::DbUser)) +
                   "\r\nPassword=" + modAngou::pfEncode(Cp932::encode(DemoDb::DbPassword)) +
                   "\r\nServiceName=" + QFile::encodeName(folder.databasePath(Db::Dialect::Oracle)) +
                   "\r\nDBMode=0\r\n");
  connection.close();
  QStringList lines = folder.salesBatch(QStringLiteral("C"), csvPath());
  replaceKey(lines, QStringLiteral("DbName"), QStringLiteral("江東"));
  const ProgramFolder::Outcome outcome = folder.run({folder.writeBatch(QStringLiteral("run.ini"), lines)});
  EXPECT_EQ(outcome.exitCode, 0) << folder.logLines().join(u'\n').toStdString();
  EXPECT_TRUE(QFileInfo::exists(csvPath()));
}

TEST_F(BatchRunTest, PathWithBlanksIsTakenWhole) {
  const QString batch =
      folder.writeBatch(QStringLiteral("my run.ini"), folder.salesBatch(QStringLiteral("C"), csvPath()));
  EXPECT_EQ(folder.run(batch.split(u' ')).exitCode, 0);
  EXPECT_TRUE(QFileInfo::exists(csvPath()));
}

// A run killed on the way leaves its temporary file and its work database with the engine's files beside it; the
// next start removes them, but never the files of a run that is still alive (here held by this test process),
// nor a file of another naming.
TEST_F(BatchRunTest, StartRemovesTheWorkFilesOfKilledRunsOnly) {
  const QString tmp = folder.temp.file(QStringLiteral("tmp"));
  ASSERT_TRUE(QDir().mkpath(tmp));
  const EnvGuard tmpdir("TMPDIR", QFile::encodeName(tmp));
  const Os::HeldTempFile live(QStringLiteral("QZK"));
  const QDir privateFolder(QFileInfo(live.path()).absolutePath());
  ASSERT_EQ(privateFolder.dirName(), QStringLiteral("romo-") + QString::number(::geteuid()));
  const auto plant = [&](const QString& stem, const QStringList& suffixes) {
    QStringList names;
    for (const QString& suffix : suffixes) {
      QFile file(privateFolder.filePath(stem + suffix));
      EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << file.fileName().toStdString();
      names << stem + suffix;
    }
    return names;
  };
  const QStringList killed = plant(QStringLiteral("QZKk1lled"), {".TMP", ".MDB", ".MDB-journal", ".MDB-wal", ".MDB-shm",
                                                                 ".MDB-rowlocks", ".MDB-lockowners"});
  const QStringList alive = QStringList{QFileInfo(live.path()).fileName()} +
                            plant(QFileInfo(live.path()).completeBaseName(), {".MDB", ".MDB-journal"});
  const QStringList foreign = plant(QStringLiteral("notes"), {".TMP"});

  const QString batch = folder.writeBatch(QStringLiteral("run.ini"), folder.salesBatch(QStringLiteral("C"), csvPath()));
  const ProgramFolder::Outcome outcome = folder.run({batch});
  EXPECT_EQ(outcome.exitCode, 0) << outcome.standardError.toStdString();
  QStringList left = folder.tempFiles();
  left.sort();
  QStringList expected = alive + foreign;
  expected.sort();
  EXPECT_EQ(left, expected);
}

// A TMPDIR that names no folder (one that is gone, a relative name) leaves the run's work files in the system's
// temporary folder: the run started in any folder succeeds, and nothing is made where it was started.
TEST_F(BatchRunTest, ARunWithATempFolderThatIsNoFolderMakesNothingWhereItIsStarted) {
  const QString batch = folder.writeBatch(QStringLiteral("run.ini"), folder.salesBatch(QStringLiteral("C"), csvPath()));
  TempDir started;
  for (const QString& tmpdir : {folder.temp.file(QStringLiteral("gone")), QStringLiteral("tmp")}) {
    SCOPED_TRACE(tmpdir.toStdString());
    QProcessEnvironment environment = folder.environment();
    environment.insert(QStringLiteral("TMPDIR"), tmpdir);
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    const ProgramFolder::Outcome outcome = folder.run({batch}, environment, started.path());
    EXPECT_EQ(outcome.exitCode, 0) << outcome.standardError.toStdString();
    EXPECT_TRUE(QDir(started.path()).isEmpty()) << QDir(started.path()).entryList().join(u' ').toStdString();
  }
}

// The password that the output dialog protects for the user opens in every session of his, whatever HOME and
// XDG_CONFIG_HOME say there (cron's HOME=/, su -m keeping another user's, another desktop's configuration).
TEST_F(BatchRunTest, AProtectedPasswordOpensWhateverTheSessionSaysOfHomeAndConfiguration) {
  const QString batch = writtenByTheOutputDialog(QStringLiteral("担当者別売上明細"));
  ASSERT_FALSE(batch.isEmpty());

  TempDir elsewhere;
  const std::pair<const char*, QString> sessions[] = {
      {"HOME", QStringLiteral("/")},
      {"HOME", elsewhere.path()},
      {"XDG_CONFIG_HOME", elsewhere.path()},
  };
  for (const auto& [variable, value] : sessions) {
    SCOPED_TRACE(std::string(variable) + "=" + value.toStdString());
    QFile::remove(csvPath());
    QProcessEnvironment environment = folder.environment();
    environment.insert(QString::fromLatin1(variable), value);
    const ProgramFolder::Outcome outcome = folder.run({batch}, environment);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.standardError.toStdString();
    EXPECT_TRUE(QFileInfo::exists(csvPath()));
  }
}

// The stored passwords' cipher is the same in every session of the user: a settings file of another key where
// HOME, XDG_CONFIG_HOME or XDG_CONFIG_DIRS lead (cron's HOME, su -m keeping another user's, another desktop's
// configuration) changes nothing, and the batch file logs on in each.
TEST_F(BatchRunTest, TheLogonIsCheckedUnderOneCipherWhateverTheSessionSaysOfConfiguration) {
  const QString batch = folder.writeBatch(QStringLiteral("run.ini"), folder.salesBatch(QStringLiteral("CT"), csvPath()));
  TempDir elsewhere;
  for (const QString& file : {elsewhere.file(QStringLiteral(".config/Romo.conf")), elsewhere.file(QStringLiteral("Romo.conf"))}) {
    QSettings settings(file, QSettings::IniFormat);
    settings.setValue(QStringLiteral("Common/CipherKey"), QStringLiteral("ABCDEFGHIJKLM"));
  }
  for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"}) {
    SCOPED_TRACE(variable);
    QFile::remove(csvPath());
    QProcessEnvironment environment = folder.environment();
    environment.insert(QString::fromLatin1(variable), elsewhere.path());
    const ProgramFolder::Outcome outcome = folder.run({batch}, environment);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.standardError.toStdString();
    EXPECT_TRUE(QFileInfo::exists(csvPath()));
  }
}

// A protected password that does not open is named with why, in the log and on standard error: damaged, its key
// file missing, or protected under another key.
TEST_F(BatchRunTest, AProtectedPasswordThatDoesNotOpenSaysWhy) {
  TempDir keys;
  const QString otherKey = keys.file(QStringLiteral("other.key"));
  const QString missingKey = keys.file(QStringLiteral("none.key"));
  QString protectedPassword;
  {
    const EnvGuard key("ROMO_SECRET_KEY_FILE", QFile::encodeName(keys.file(QStringLiteral("mine.key"))));
    protectedPassword = Protect::protect(QStringLiteral("admin123"));
  }
  {
    const EnvGuard key("ROMO_SECRET_KEY_FILE", QFile::encodeName(otherKey));
    Protect::protect(QString());
  }
  const struct {
    const char* name;
    QString password;
    QString keyFile;
    QString why;
  } cases[] = {
      {"damaged", QStringLiteral("ROMO1:!!!!"), otherKey, QStringLiteral("保護されたパスワードが壊れています。")},
      {"its key missing", protectedPassword, missingKey,
       QStringLiteral("パスワード保護の鍵ファイルを使えません（ありません）。 ") + missingKey},
      {"another key", protectedPassword, otherKey,
       QStringLiteral("保護されたパスワードを、このユーザーの鍵（%1）で復元できません。"
                      "他のユーザーまたは他の鍵で保護されています。").arg(otherKey)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(folder.dir.file(QStringLiteral("romo2.log")));
    QStringList lines = folder.salesBatch(QStringLiteral("CT"), csvPath());
    lines.replaceInStrings(QStringLiteral("Password=admin123"), QStringLiteral("Password=") + c.password);
    const QString batch = folder.writeBatch(QStringLiteral("run.ini"), lines);
    QProcessEnvironment environment = folder.environment();
    environment.insert(QStringLiteral("ROMO_SECRET_KEY_FILE"), c.keyFile);
    const ProgramFolder::Outcome outcome = folder.run({batch}, environment);
    EXPECT_EQ(outcome.exitCode, 1);
    const QString said = QString::fromUtf16(ModBatch::PasswordNotOpened).arg(batch, c.why);
    EXPECT_TRUE(outcome.standardError.contains(said)) << outcome.standardError.toStdString();
    const QString log = folder.logLines().join(u' ');
    EXPECT_TRUE(log.contains(said)) << log.toStdString();
    EXPECT_TRUE(logged(folder.logLines(), prefixed(ModBatch::InvalidFile)));
  }
}

}  // namespace
