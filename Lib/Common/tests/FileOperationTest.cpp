/*
 * Tests cmfFileOperation. TextFileOpen hands out numbers from the shared FileNumbers table, and
 * TextFileClose frees them. KillFile deletes by wildcard and CopyFiles copies over the
 * destination. The fixture helpers set the path and modes, or the number, before calling each
 * method. EventLogCapture and ScriptedMessageService show which failures are reported by a record
 * and a box, which by a box alone, and which return quietly. Several tests depend on Linux
 * behaviour: a busy executable, a file size limit and symbolic links.
 */
#include "TestSupport/EventLogCapture.h"
#include "TestSupport/FileSizeLimit.h"
#include "TestSupport/LinkedWrites.h"
#include "Common/FileNumbers.h"
#include "TestSupport/ScriptedMessageService.h"
#include "TestSupport/TempDir.h"
#include "Platform/Vb/VbError.h"
#include "Common/cmfFileOperation.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <fcntl.h>

#include <cerrno>
#include <stdexcept>

#include <gtest/gtest.h>

namespace {

using Common::cmfFileOperation;
namespace FileNumbers = Common::FileNumbers;

class FileOperation : public ::testing::Test {
 protected:
  // Sets the path, I/O mode and access mode, then opens. It returns the file number, or 0 if the
  // open failed.
  qint16 open(const QString& path, const QString& ioMode, const QString& accessMode) {
    files.setPathName(path);
    files.setIOMode(ioMode);
    files.setAccessMode(accessMode);
    return files.TextFileOpen();
  }
  // TextFileClose acts on the number set just before it.
  void close(qint16 number) {
    files.setFileNumber(number);
    files.TextFileClose();
  }

  TempDir dir;
  EventLogCapture log;
  ScriptedMessageService boxes;
  cmfFileOperation files;
};

struct ModeCase {
  const char* io;
  const char* access;
  bool readable;
  bool writable;
  QByteArray contentAfterWritingX;  // the file held "old" before
};

TEST_F(FileOperation, TextFileOpenOpensEveryModeOfTheTable) {
  const ModeCase cases[] = {
      {"I", "R", true, false, "old"},  {"O", "W", false, true, "x"},   {"A", "W", false, true, "oldx"},
      {"A", "RW", true, true, "oldx"}, {"B", "R", true, false, "old"}, {"B", "W", false, true, "xld"},
      {"B", "RW", true, true, "xld"},  {"R", "R", true, false, "old"}, {"R", "W", false, true, "xld"},
      {"R", "RW", true, true, "xld"},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(std::string(c.io) + "/" + c.access);
    const QString path = dir.write(QStringLiteral("f.txt"), "old");
    const qint16 number = open(path, QString::fromLatin1(c.io), QString::fromLatin1(c.access));
    ASSERT_GE(number, 1);
    ASSERT_LE(number, 255);
    QFile& file = FileNumbers::file(number);
    EXPECT_EQ(file.isReadable(), c.readable);
    EXPECT_EQ(file.isWritable(), c.writable);
    EXPECT_EQ(FileNumbers::recordLength(number), c.io[0] == 'R' ? 128 : 0);
    if (c.writable) file.write("x");
    close(number);
    EXPECT_FALSE(FileNumbers::isOpen(number));
    EXPECT_EQ(dir.read(QStringLiteral("f.txt")), c.contentAfterWritingX);
  }
  EXPECT_TRUE(boxes.messages().isEmpty());
  EXPECT_TRUE(log.entries().isEmpty());
}

// Each pair outside the table returns 0 and shows one critical box with a fixed text, but writes
// no record. The file keeps "old", so an O/R request never truncated it. The lowercase "i" shows
// that modes are case-sensitive.
TEST_F(FileOperation, TextFileOpenRefusesModePairsOutsideTheTable) {
  const QString path = dir.write(QStringLiteral("f.txt"), "old");
  const char* const pairs[][2] = {{"O", "R"}, {"I", "W"}, {"B", ""}, {"B", "X"}, {"X", "R"}, {"i", "R"}, {"A", "R"}};
  for (const auto& pair : pairs) {
    EXPECT_EQ(open(path, QString::fromLatin1(pair[0]), QString::fromLatin1(pair[1])), 0);
    EXPECT_EQ(boxes.lastMessage().text, QStringLiteral("ＤＬＬプロパティ設定エラー。"));
    EXPECT_EQ(boxes.lastMessage().icon, Ui::Icon::Critical);
  }
  EXPECT_EQ(boxes.messages().size(), std::size(pairs));
  EXPECT_FALSE(FileNumbers::isOpen(1));
  EXPECT_EQ(dir.read(QStringLiteral("f.txt")), QByteArray("old"));
  EXPECT_TRUE(log.entries().isEmpty());
}

// A missing file opened for reading returns 0 with neither a box nor a record.
TEST_F(FileOperation, TextFileOpenOfAMissingFileReturnsZeroQuietly) {
  EXPECT_EQ(open(dir.file(QStringLiteral("missing.txt")), QStringLiteral("I"), QStringLiteral("R")), 0);
  EXPECT_EQ(open(dir.file(QStringLiteral("missing.txt")), QStringLiteral("B"), QStringLiteral("R")), 0);
  EXPECT_TRUE(boxes.messages().isEmpty());
  EXPECT_TRUE(log.entries().isEmpty());
}

// A missing folder gives 76 and a folder opened as a file gives 75. Both are logged and shown.
TEST_F(FileOperation, TextFileOpenReportsOtherErrorsAndDoesNotWait) {
  // A missing folder, and a folder where a file is expected: both are errors that no wait cures.
  EXPECT_EQ(open(dir.file(QStringLiteral("no/such.txt")), QStringLiteral("O"), QStringLiteral("W")), 0);
  EXPECT_EQ(open(dir.path(), QStringLiteral("I"), QStringLiteral("R")), 0);
  const QStringList texts = log.texts();
  ASSERT_EQ(texts.size(), 2);
  EXPECT_TRUE(texts.at(0).endsWith(
      QStringLiteral("] cmfFileOperation TextFileOpen(76 : パスが見つかりません。 (ファイルまたはフォルダが見つかりません))")));
  EXPECT_TRUE(texts.at(1).endsWith(QStringLiteral("] cmfFileOperation TextFileOpen(75 : パス名が無効です。)")));
  EXPECT_EQ(boxes.texts().at(1), QStringLiteral("実行時エラー：75\r\n\r\nパス名が無効です。"));
}

// Linux refuses a write open of a running executable with ETXTBSY, and the probe confirms that
// before the real open. The B/W open still gets a number once the one-second holder ends, without
// any box or record, so TextFileOpen waits through this error.
TEST_F(FileOperation, TextFileOpenWaitsWhileARunningProgramHoldsTheFile) {
  const QString program = dir.file(QStringLiteral("held"));
  ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), program));
  QProcess holder;
  holder.start(program, {QStringLiteral("1")});
  ASSERT_TRUE(holder.waitForStarted());
  const int probe = ::open(QFile::encodeName(program).constData(), O_WRONLY | O_CLOEXEC);
  ASSERT_LT(probe, 0) << "the running program does not hold its file";
  ASSERT_EQ(errno, ETXTBSY);

  const qint16 number = open(program, QStringLiteral("B"), QStringLiteral("W"));
  EXPECT_GE(number, 1);
  EXPECT_TRUE(holder.waitForFinished());
  close(number);
  EXPECT_TRUE(boxes.messages().isEmpty());
  EXPECT_TRUE(log.entries().isEmpty());
}

// Two opens of one file take consecutive numbers, and after a close freeFile returns the lowest
// free number. Closing an unopened number does nothing. Number 0 throws, and file() on a closed
// number throws.
TEST_F(FileOperation, FileNumbersAreSharedAndReusedFromTheLowest) {
  const QString path = dir.write(QStringLiteral("f.txt"), "line\r\n");
  const qint16 first = open(path, QStringLiteral("I"), QStringLiteral("R"));
  const qint16 second = open(path, QStringLiteral("I"), QStringLiteral("R"));
  EXPECT_EQ(second, first + 1);
  EXPECT_EQ(FileNumbers::file(second).readAll(), QByteArray("line\r\n"));
  close(first);
  EXPECT_EQ(FileNumbers::freeFile(), first);
  close(first);  // closing a number that is not open does nothing
  close(second);
  EXPECT_THROW(close(0), Vb::VbError);
  EXPECT_THROW(FileNumbers::file(second), Vb::VbError);
}

// "?" matches exactly one character, so a22.tmp survives the first pass, while "*" matches any
// run. A missing file, an unmatched pattern and a missing folder are all ignored without a box or
// record.
TEST_F(FileOperation, KillFileDeletesMatchesAndIgnoresMissingFiles) {
  dir.write(QStringLiteral("a1.tmp"), "1");
  dir.write(QStringLiteral("a22.tmp"), "2");
  dir.write(QStringLiteral("b1.tmp"), "3");
  dir.write(QStringLiteral("a1.txt"), "4");
  files.setPathName(dir.file(QStringLiteral("a?.tmp")));
  files.KillFile();
  EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("a1.tmp"))));
  EXPECT_TRUE(QFile::exists(dir.file(QStringLiteral("a22.tmp"))));
  files.setPathName(dir.file(QStringLiteral("*.tmp")));
  files.KillFile();
  EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("a22.tmp"))));
  EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("b1.tmp"))));
  EXPECT_TRUE(QFile::exists(dir.file(QStringLiteral("a1.txt"))));

  for (const QString& name : {QStringLiteral("missing.txt"), QStringLiteral("*.none"), QStringLiteral("no/x.txt")}) {
    files.setPathName(dir.file(name));
    files.KillFile();
  }
  files.setPathName(dir.file(QStringLiteral("a1.txt")));
  files.KillFile();
  EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("a1.txt"))));
  EXPECT_TRUE(boxes.messages().isEmpty());
  EXPECT_TRUE(log.entries().isEmpty());
}

// Overwriting a longer file leaves only the new bytes. A missing source returns false and keeps
// the destination, with no report. Copying a file onto itself succeeds unchanged. Only a missing
// destination folder is reported, as 76 naming that folder.
TEST_F(FileOperation, CopyFilesOverwritesAndKeepsTheDestinationWhenTheSourceIsMissing) {
  const QString source = dir.write(QStringLiteral("s.txt"), "new");
  const QString destination = dir.write(QStringLiteral("d.txt"), "old and longer");
  EXPECT_TRUE(files.CopyFiles(source, destination));
  EXPECT_EQ(dir.read(QStringLiteral("d.txt")), QByteArray("new"));

  const QString kept = dir.write(QStringLiteral("k.txt"), "keep");
  EXPECT_FALSE(files.CopyFiles(dir.file(QStringLiteral("missing.txt")), kept));
  EXPECT_EQ(dir.read(QStringLiteral("k.txt")), QByteArray("keep"));
  EXPECT_TRUE(files.CopyFiles(kept, kept));
  EXPECT_EQ(dir.read(QStringLiteral("k.txt")), QByteArray("keep"));
  EXPECT_TRUE(boxes.messages().isEmpty());

  EXPECT_FALSE(files.CopyFiles(source, dir.file(QStringLiteral("no/d.txt"))));
  ASSERT_EQ(log.entries().size(), 1);
  EXPECT_TRUE(log.texts().first().endsWith(QStringLiteral("] cmfFileOperation CopyFiles(76 : パスが見つかりません。 (") +
                                            dir.file(QStringLiteral("no")) + QStringLiteral(" は、見つかりません。))")))
      << log.texts().first().toStdString();
  EXPECT_EQ(boxes.messages().size(), 1);
}

TEST_F(FileOperation, CopyFilesThatCannotBeWrittenWholeReportsTheSystemsReason) {
  // The limit leaves room for the event log's record of the failure.
  const QString source = dir.write(QStringLiteral("s.txt"), QByteArray(2 << 20, 'x'));
  {
    // A 1 MiB limit against the 2 MiB source makes the copy fail with 61 and the system's reason.
    // Leaving the block lifts the limit before the checks.
    const FileSizeLimit full(1 << 20);
    EXPECT_FALSE(files.CopyFiles(source, dir.file(QStringLiteral("d.txt"))));
  }
  ASSERT_EQ(log.texts().size(), 1);
  const QString reason = QStringLiteral("ディスクの空き容量が不足しています。 (") + dir.file(QStringLiteral("d.txt")) +
                         QStringLiteral(" は、ファイルの大きさの上限を超えるため書き込めません。)");
  EXPECT_TRUE(log.texts().first().endsWith(QStringLiteral("] cmfFileOperation CopyFiles(61 : ") + reason + u')'))
      << log.texts().first().toStdString();
  EXPECT_EQ(boxes.texts().first(), QStringLiteral("実行時エラー：61\r\n\r\n") + reason);
}

// A copy and a file opened for output reach the file at the end of a chain of links, each link kept, and never go
// through a link another user planted in a folder everyone may write.
TEST_F(FileOperation, CopiesAndOutputGoThroughLinksAsAnOpenWould) {
  const QString source = dir.write(QStringLiteral("s.txt"), "new");
  // The helper receives a folder, a file name, the old content and an operation that writes to a
  // path. Each lambda throws on failure so the helper sees it.
  EXPECT_TRUE(writesThroughLinksAsAnOpenWould(dir.file(QStringLiteral("copy")), QStringLiteral("d.txt"), "old",
                                              [&](const QString& path) {
                                                if (!files.CopyFiles(source, path)) throw std::runtime_error("no copy");
                                              }));
  EXPECT_TRUE(writesThroughLinksAsAnOpenWould(dir.file(QStringLiteral("output")), QStringLiteral("d.txt"), "old",
                                              [&](const QString& path) {
                                                // Output mode O with write access is the case under
                                                // test alongside the copy.
                                                const qint16 number = open(path, QStringLiteral("O"), QStringLiteral("W"));
                                                if (number == 0) throw std::runtime_error("not opened");
                                                FileNumbers::file(number).write("new");
                                                close(number);
                                              }));
}

}  // namespace
