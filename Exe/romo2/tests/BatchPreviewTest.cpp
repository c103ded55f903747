// Batch preview runs of the real program: the run hands its report to the preview server (the server program
// of the preview server's tests, with scripted windows, beside the program) and ends; the server's window reads
// the report after the run has ended and removed its work database, and the server ends when the window closes.
#include "TestSupport/PagelyWait.h"
#include "TestSupport/TempDir.h"
#include "romo2/tests/ProgramFolder.h"

#include <gtest/gtest.h>

#include <QFile>

#include <functional>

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
};

void runPreview(const PreviewCase& run) {
  ASSERT_TRUE(waitFor([] { return !serverOnBus(); })) << "a preview server of another test runs";
  ProgramFolder folder;
  folder.copyProgram();
  ASSERT_TRUE(QFile::copy(QStringLiteral(ROMO_TEST_PAGELY), folder.dir.file(QStringLiteral("pagely"))));
  TempDir script;
  QProcessEnvironment environment = folder.environment();
  environment.insert(QStringLiteral("ROMO_WINDOW_SCRIPT_DIR"), script.path());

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
  EXPECT_TRUE(waitFor([&] { return folder.tempFiles().isEmpty(); })) << folder.tempFiles().join(u' ').toStdString();
}

// Both cases in one test: the server's name on the session bus is one, so they never run side by side.
TEST(BatchPreviewTest, RunEndsAndTheServerWindowStillReadsTheReport) {
  for (const PreviewCase& run : {PreviewCase{"P", "preview"}, PreviewCase{"PT", "pagesetting"}}) {
    SCOPED_TRACE(run.output);
    runPreview(run);
  }
}

}  // namespace
