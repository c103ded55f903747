#include "Platform/Print/Printers.h"
#include "Platform/Os/PrivateFolder.h"
#include "TestSupport/EnvGuard.h"
#include "TestSupport/LinkedWrites.h"
#include "TestSupport/TempDir.h"
#include "Platform/Vb/VbError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinterInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

class PrintersTest : public ::testing::Test {
 protected:
  void SetUp() override { qputenv("ROMO_PDF_DIR", QFile::encodeName(dir.file(u"pdf out"_s))); }
  void TearDown() override { qunsetenv("ROMO_PDF_DIR"); }
  TempDir dir;
};

TEST_F(PrintersTest, ThePdfPrinterIsListedAndIsTheDefaultWhenTheSystemNamesNone) {
  QStringList expected = QPrinterInfo::availablePrinterNames();
  if (!expected.contains(u"PDF"_s)) expected.append(u"PDF"_s);
  EXPECT_EQ(Print::printerNames(), expected);
  const QString systemDefault = QPrinterInfo::defaultPrinterName();
  EXPECT_EQ(Print::defaultPrinterName(), systemDefault.isEmpty() ? u"PDF"_s : systemDefault);
  EXPECT_FALSE(Print::defaultPrinterName().isEmpty());
}

// Without the setting, the folder is in the one home of the user's key and marks, which HOME does not move (su
// and cron leave another there).
TEST_F(PrintersTest, ThePdfFolderComesFromTheSettingElseTheUsersOneHome) {
  EXPECT_EQ(Print::pdfFolder(), dir.file(u"pdf out"_s));
  qunsetenv("ROMO_PDF_DIR");
  const EnvGuard home("HOME", QFile::encodeName(dir.path()));
  EXPECT_EQ(Print::pdfFolder(), Os::pathInHome(u"romo-pdf"_s));
  EXPECT_FALSE(Print::pdfFolder().startsWith(dir.path()));
}

// Each job writes a hidden file of its own and puts it under its name only when whole; two jobs of one second
// get two names, and a job dropped unended leaves nothing.
TEST_F(PrintersTest, EachPdfJobPutsItsOwnWholeFileInPlace) {
  if (QPrinterInfo::availablePrinterNames().contains(u"PDF"_s)) GTEST_SKIP() << "the system has its own PDF queue";
  const QDir folder(dir.file(u"pdf out"_s));
  for (int job = 1; job <= 2; ++job) {
    auto printer = Print::makePrinter(u"PDF"_s, u"売上/一覧"_s);
    ASSERT_TRUE(printer);
    EXPECT_EQ(printer->outputFormat(), QPrinter::PdfFormat);
    QPainter painter(printer.get());
    painter.drawText(100, 100, u"ＤＢ「ロモ」2！"_s);
    EXPECT_TRUE(folder.entryList({u"*.pdf"_s}, QDir::Files).size() == job - 1) << "a file under its name while printing";
    EXPECT_TRUE(Print::endDocument(painter, *printer));
  }
  {
    auto dropped = Print::makePrinter(u"PDF"_s, u"売上/一覧"_s);
    QPainter painter(dropped.get());
    painter.drawText(100, 100, u"x"_s);
  }
  const QStringList files = folder.entryList(QDir::Files | QDir::Hidden, QDir::Name);
  ASSERT_EQ(files.size(), 2) << files.join(u' ').toStdString();
  for (const QString& name : files) {
    EXPECT_TRUE(name.startsWith(u"売上_一覧-"_s) && name.endsWith(u".pdf"_s)) << name.toStdString();
    QFile out(folder.filePath(name));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_TRUE(out.read(5) == "%PDF-");
  }
}

// A program killed while it printed leaves its job's hidden file: the next job removes it, but not the file of a
// job that still prints, nor a file of another naming.
TEST_F(PrintersTest, AJobRemovesTheHiddenFilesOfKilledJobs) {
  if (QPrinterInfo::availablePrinterNames().contains(u"PDF"_s)) GTEST_SKIP() << "the system has its own PDF queue";
  const QDir folder(dir.file(u"pdf out"_s));
  ASSERT_TRUE(folder.mkpath(u"."_s));
  const QString killed = dir.write(u"pdf out/.romo-print-ab12CD.part"_s, "%PDF-1.4 half a report");
  const QString foreign = dir.write(u"pdf out/.romo-print-notes.part"_s, "keep");
  auto running = Print::makePrinter(u"PDF"_s, u"running"_s);
  ASSERT_TRUE(running);
  QPainter runningPainter(running.get());
  runningPainter.drawText(100, 100, u"1"_s);
  EXPECT_FALSE(QFileInfo::exists(killed));

  auto next = Print::makePrinter(u"PDF"_s, u"next"_s);
  ASSERT_TRUE(next);
  EXPECT_TRUE(QFileInfo::exists(running->outputFileName()));
  EXPECT_TRUE(QFileInfo::exists(foreign));
  QPainter nextPainter(next.get());
  nextPainter.drawText(100, 100, u"2"_s);
  EXPECT_TRUE(Print::endDocument(nextPainter, *next));
  EXPECT_TRUE(Print::endDocument(runningPainter, *running));
  EXPECT_EQ(folder.entryList({u"*.pdf"_s}, QDir::Files).size(), 2);
  EXPECT_EQ(folder.entryList({u".romo-print-*"_s}, QDir::Files | QDir::Hidden).join(u' ').toStdString(),
            ".romo-print-notes.part");
}

// With the PDF folder one that everyone may write (sticky, as /tmp), another user plants links named as the coming
// jobs, leading into a folder of his: the job takes a free name of its own and nothing reaches his folder.
TEST_F(PrintersTest, AJobNeverGoesThroughALinkAnotherUserPlantedAtItsName) {
  if (QPrinterInfo::availablePrinterNames().contains(u"PDF"_s)) GTEST_SKIP() << "the system has its own PDF queue";
  const QString folder = dir.file(u"pdf out"_s);
  const QString theirs = dir.file(u"theirs"_s);
  ASSERT_TRUE(QDir().mkdir(folder) && QDir().mkdir(theirs));
  ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 01777), 0);
  const QDateTime now = QDateTime::currentDateTime();
  for (int second = 0; second < 3; ++second) {
    const QString name = u"report-"_s + now.addSecs(second).toString(u"yyyyMMdd-HHmmss"_s) + u".pdf"_s;
    if (!plantLinkAsOtherUser(theirs + u'/' + name, folder + u'/' + name)) {
      GTEST_SKIP() << "only root can plant a link as another user";
    }
  }
  ASSERT_EQ(::chown(QFile::encodeName(theirs).constData(), OtherUser, OtherUser), 0);
  auto printer = Print::makePrinter(u"PDF"_s, u"report"_s);
  ASSERT_TRUE(printer);
  QPainter painter(printer.get());
  painter.drawText(100, 100, u"x"_s);
  EXPECT_TRUE(Print::endDocument(painter, *printer));
  EXPECT_TRUE(QDir(theirs).isEmpty());
  QStringList placed;
  for (const QFileInfo& entry : QDir(folder).entryInfoList({u"*.pdf"_s}, QDir::Files | QDir::System)) {
    if (!entry.isSymLink()) placed << entry.fileName();
  }
  ASSERT_EQ(placed.size(), 1) << placed.join(u' ').toStdString();
  EXPECT_TRUE(placed[0].endsWith(u"-2.pdf"_s)) << placed[0].toStdString();
  EXPECT_EQ(QDir(folder).entryList({u"*.pdf"_s}, QDir::Files | QDir::System).size(), 4);
}

TEST_F(PrintersTest, UnknownNamesGiveNoPrinter) {
  EXPECT_EQ(Print::makePrinter(u"No Such Printer"_s), nullptr);
  EXPECT_EQ(Print::makePrinter(u"pdf"_s), nullptr);  // names are exact
}

TEST_F(PrintersTest, AnUnusablePdfFolderIsAnError) {
  const QString blocker = dir.write(u"file"_s, "x");
  qputenv("ROMO_PDF_DIR", QFile::encodeName(blocker + u"/sub"_s));
  try {
    Print::makePrinter(u"PDF"_s);
    ADD_FAILURE() << "no error";
  } catch (const Vb::VbError& e) {
    EXPECT_EQ(e.number(), Vb::ErrPathAccess);
    EXPECT_TRUE(e.description().contains(blocker + u"/sub は、途中にフォルダでないものがあります。"_s))
        << e.description().toStdString();
  }
}

}  // namespace
