// Batch preview runs of the real program: the run hands its report to the preview server (the server program
// of the preview server's tests, with scripted windows, beside the program) and ends; the server's window reads
// the report after the run has ended and removed its work database, and the server ends when the window closes. A
// server that cannot start (the real one, without a display) is reported by the run at once, with its reason.
#include "Platform/Text/Cp932.h"
#include "TestSupport/InstalledTool.h"
#include "TestSupport/PagelyWait.h"
#include "TestSupport/TempDir.h"
#include "TestSupport/ProgramFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include <functional>
#include <memory>

namespace {

using PagelyWait::serverOnBus;

// The server starts with the program's run and reads its report after it.
bool waitFor(const std::function<bool()>& condition) { return PagelyWait::waitFor(condition, 15000); }

bool holds(const QStringList& files, const QString& prefix, const QString& suffix) {
  for (const QString& file : files) {
    if (file.startsWith(prefix) && file.endsWith(suffix)) return true;
  }
  return false;
}

struct PreviewCase {
  const char* output;
  const char* window;  // the window the server opens
  // Another copy of the program runs, an interactive one, as when the table maintenance program prints.
  bool besideAnotherCopy;
};

void runPreview(const PreviewCase& run) {
  ASSERT_TRUE(waitFor([] { return !serverOnBus(); })) << "a preview server of another test runs";
  ProgramFolder folder;
  folder.copyProgram();
  ASSERT_TRUE(QFile::copy(QStringLiteral(ROMO_TEST_PAGELY), folder.dir.file(QStringLiteral("pagely"))));
  TempDir script;
  QProcessEnvironment environment = folder.environment();
  environment.insert(QStringLiteral("ROMO_WINDOW_SCRIPT_DIR"), script.path());

  std::unique_ptr<QProcess> otherCopy;
  if (run.besideAnotherCopy) otherCopy = folder.startAtLogon();
  const QString batch = folder.writeBatch(
      QStringLiteral("run.ini"), folder.salesBatch(QString::fromLatin1(run.output), QString()));
  const ProgramFolder::Outcome outcome = folder.run({batch}, environment);
  EXPECT_EQ(outcome.exitCode, 0) << outcome.standardError.toStdString();
  EXPECT_TRUE(serverOnBus());
  // The run's work database is gone with the run; the server reads a copy of its own.
  const QStringList files = folder.tempFiles();
  EXPECT_FALSE(holds(files, QStringLiteral("QZK"), QString())) << files.join(u' ').toStdString();
  EXPECT_TRUE(holds(files, QStringLiteral("PGL"), QStringLiteral(".MDB"))) << files.join(u' ').toStdString();

  script.write(QStringLiteral("close"), QByteArray());
  ASSERT_TRUE(waitFor([&] { return !script.read(QStringLiteral("log")).isEmpty(); }));
  const QList<QByteArray> logged = script.read(QStringLiteral("log")).trimmed().split(' ');
  ASSERT_EQ(logged.size(), 2);
  EXPECT_EQ(logged[0], QByteArray(run.window));
  EXPECT_GT(logged[1].toInt(), 0) << logged[1].toStdString();

  EXPECT_TRUE(waitFor([] { return !serverOnBus(); }));
  if (otherCopy) {
    otherCopy->kill();
    otherCopy->waitForFinished();
  }
  EXPECT_TRUE(waitFor([&] { return folder.tempFiles().isEmpty(); })) << folder.tempFiles().join(u' ').toStdString();
}

// Both cases in one test: the server's name on the session bus is one, so they never run side by side.
// A batch print: the page settings dialog of the real server opens after the run has ended; the user presses
// "印　刷" and the report comes out of the PDF printer, the title's lines in it.
void printFromThePageSettingsDialog() {
  ASSERT_TRUE(waitFor([] { return !serverOnBus(); })) << "a preview server of another test runs";
  ProgramFolder folder;
  folder.copyProgram();
  ASSERT_TRUE(QFile::copy(QStringLiteral(ROMO_TEST_DRIVEN_PAGELY), folder.dir.file(QStringLiteral("pagely"))));
  TempDir script;
  TempDir pdfDir;
  QProcessEnvironment environment = folder.environment();
  environment.insert(QStringLiteral("ROMO_WINDOW_SCRIPT_DIR"), script.path());
  environment.insert(QStringLiteral("ROMO_PDF_DIR"), pdfDir.path());

  const QString batch = folder.writeBatch(QStringLiteral("print.ini"), folder.salesBatch(QStringLiteral("PT"), QString()));
  const ProgramFolder::Outcome outcome = folder.run({batch}, environment);
  ASSERT_EQ(outcome.exitCode, 0) << outcome.standardError.toStdString();
  // The window the user meets, when pictures are asked for.
  const QString pictures = qEnvironmentVariable("ROMO_SCREENSHOT_DIR");
  QByteArray log;
  if (!pictures.isEmpty() && QDir().mkpath(pictures)) {
    script.write(QStringLiteral("picture"), QDir(pictures).filePath(QStringLiteral("BatchPrintPageSetting.png")).toUtf8());
    ASSERT_TRUE(waitFor([&] { return script.read(QStringLiteral("log")).startsWith("picture "); }));
    log = script.read(QStringLiteral("log"));
  }
  script.write(QStringLiteral("press"), QStringLiteral("印　刷").toUtf8());

  const auto pdfs = [&] { return QDir(pdfDir.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files); };
  ASSERT_TRUE(waitFor([&] { return !pdfs().isEmpty(); })) << script.read(QStringLiteral("log")).toStdString();
  // The dialog closes after printing and the server, idle with no window, ends: the PDF file is complete then.
  EXPECT_TRUE(waitFor([] { return !serverOnBus(); }));
  EXPECT_EQ(script.read(QStringLiteral("log")), log + QStringLiteral("pressed 印　刷\n").toUtf8());

  QProcess text;
  text.start(QStringLiteral("pdftotext"), {pdfDir.file(pdfs().front()), QStringLiteral("-")});
  ASSERT_TRUE(text.waitForFinished(30000));
  const QString pages = QString::fromUtf8(text.readAllStandardOutput());
  EXPECT_TRUE(pages.contains(QStringLiteral("担当者別売上明細"))) << pages.left(400).toStdString();

  // The CSV run of the same title.
  const QString csv = folder.dir.file(QStringLiteral("same.csv"));
  const QString csvBatch = folder.writeBatch(QStringLiteral("csv.ini"), folder.salesBatch(QStringLiteral("C"), csv));
  ASSERT_EQ(folder.run({csvBatch}, folder.environment()).exitCode, 0);
  QFile csvFile(csv);
  ASSERT_TRUE(csvFile.open(QIODevice::ReadOnly));
  // Every amount of the CSV run, details and totals, stands in the printed text (which groups the digits).
  const QString printed = QString(pages).remove(u',');
  const QStringList lines = Cp932::decode(csvFile.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  ASSERT_GT(lines.size(), 10);
  for (const QString& line : lines) {
    const QString amount = line.split(u',').value(6);
    if (!amount.isEmpty()) {
      EXPECT_TRUE(printed.contains(amount)) << line.toStdString();
    }
  }
  EXPECT_TRUE(waitFor([&] { return folder.tempFiles().isEmpty(); })) << folder.tempFiles().join(u' ').toStdString();
}

// All cases in one test: the server's name on the session bus is one, so they never run side by side.
TEST(BatchPreviewTest, RunEndsAndTheServerWindowStillReadsOrPrintsTheReport) {
  for (const PreviewCase& run : {PreviewCase{"P", "preview", false}, PreviewCase{"PT", "pagesetting", true}}) {
    SCOPED_TRACE(run.output);
    runPreview(run);
  }
  ASSERT_TRUE(installed(QStringLiteral("pdftotext")));
  SCOPED_TRACE("PT printed");
  printFromThePageSettingsDialog();
}

// A batch preview run where no display can be reached: the real preview server it starts ends at once and says
// why, and the run reports that reason on its standard error and in its log as soon as the server has ended.
TEST(BatchPreviewTest, ARunWhoseServerCannotShowItsWindowsReportsTheServersReason) {
  struct Display {
    const char* name;
    const char* display;  // nullptr: DISPLAY unset
    QString reason;
  };
  for (const Display& where :
       {Display{"no DISPLAY", nullptr, QStringLiteral("pagely: 画面を表示できません。環境変数 DISPLAY が設定されていません。")},
        Display{"nobody there", ":987", QStringLiteral("pagely: 画面を表示できません。環境変数 DISPLAY の画面 :987 に接続できません。")}}) {
    SCOPED_TRACE(where.name);
    ASSERT_TRUE(waitFor([] { return !serverOnBus(); })) << "a preview server of another test runs";
    ProgramFolder folder;
    folder.copyProgram();
    ASSERT_TRUE(QFile::copy(QStringLiteral(ROMO_REAL_PAGELY), folder.dir.file(QStringLiteral("pagely"))));
    QProcessEnvironment environment = folder.environment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) environment.remove(QString::fromLatin1(name));
    if (where.display != nullptr) environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(where.display));
    const QString batch = folder.writeBatch(QStringLiteral("run.ini"), folder.salesBatch(QStringLiteral("P"), QString()));
    const ProgramFolder::Outcome outcome = folder.run({batch}, environment);
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_TRUE(outcome.standardError.contains(where.reason)) << outcome.standardError.toStdString();
    EXPECT_TRUE(folder.logLines().join(u'\n').contains(where.reason)) << folder.logLines().join(u'\n').toStdString();
  }
}

}  // namespace
