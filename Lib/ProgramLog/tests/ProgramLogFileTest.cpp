#include "ProgramLog/ProgramLogFile.h"
#include "Platform/Os/SharedFileLock.h"
#include "TestSupport/EventLogCapture.h"
#include "TestSupport/FileModes.h"
#include "TestSupport/LinkedWrites.h"
#include "TestSupport/FileSizeLimit.h"
#include "TestSupport/OtherUser.h"
#include "TestSupport/SharedFolder.h"
#include "TestSupport/TempDir.h"
#include "TestSupport/UmaskGuard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace Qt::StringLiterals;

constexpr int RecordBytes = 100;

// A record of exactly RecordBytes bytes, so the log's size tells how many records it holds.
QByteArray record(const QByteArray& name) { return name.leftJustified(RecordBytes - 2, '.') + "\r\n"; }

mode_t modeOf(const QString& path) {
  struct stat status {};
  EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
  return status.st_mode & 07777;
}

// Processes that append across the limit at once lose none of their records: each rewrite drops only the
// oldest record of the log as it stands under the lock.
TEST(ProgramLogFile, RacingProcessesAtTheLimitLoseNoRecord) {
  TempDir dir;
  constexpr int Filler = static_cast<int>(ProgramLog::LogLimitBytes / RecordBytes) - 10;
  constexpr int Processes = 4;
  constexpr int Records = 100;
  QByteArray old;
  for (int i = 0; i < Filler; ++i) old += record("old " + QByteArray::number(i).rightJustified(5, '0'));
  const QString log = dir.write("romo2.log", old);

  std::vector<pid_t> children;
  for (int p = 0; p < Processes; ++p) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      bool ok = true;
      for (int i = 0; i < Records; ++i)
        ok = ProgramLog::appendRecord(log, record("run " + QByteArray::number(p) + ' ' + QByteArray::number(i))) && ok;
      ::_exit(ok ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (const pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  // Every append that reached the limit dropped exactly one record, the oldest.
  const QByteArray text = dir.read("romo2.log");
  ASSERT_EQ(text.size(), ProgramLog::LogLimitBytes - RecordBytes);
  QList<QByteArray> lines = text.split('\n');
  lines.removeLast();
  const qsizetype oldKept = lines.size() - Processes * Records;
  QSet<QByteArray> runs;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QByteArray line = lines[i] + '\n';
    ASSERT_EQ(line.size(), RecordBytes) << "torn record at line " << i;
    if (i < oldKept) {
      EXPECT_EQ(line, record("old " + QByteArray::number(Filler - oldKept + i).rightJustified(5, '0')));
    } else {
      EXPECT_TRUE(line.startsWith("run ")) << line.constData();
      runs.insert(line);
    }
  }
  EXPECT_EQ(runs.size(), Processes * Records);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
            (QStringList{QStringLiteral("romo2.log"), QStringLiteral("romo2.log.lock")}));
}

// Runs that make the log at once each keep their record, in the one log they all find beside one lock file: a run
// that lost the race to a name takes the file that is there, and leaves nothing of its own.
TEST(ProgramLogFile, RunsThatMakeTheLogAtOnceKeepEveryRecordInOneLog) {
  constexpr int Runs = 8;
  TempDir dir;
  const QString log = dir.file("romo2.log");
  int start[2];
  ASSERT_EQ(::pipe2(start, O_CLOEXEC), 0);
  std::vector<pid_t> runs;
  for (int r = 0; r < Runs; ++r) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(start[1]);
      char c = 0;
      (void)!::read(start[0], &c, 1);
      ::_exit(ProgramLog::appendRecord(log, record("run " + QByteArray::number(r))) ? 0 : 1);
    }
    runs.push_back(pid);
  }
  ::close(start[0]);
  ::close(start[1]);
  for (const pid_t pid : runs) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const QByteArray text = dir.read("romo2.log");
  EXPECT_EQ(text.size(), Runs * RecordBytes);
  for (int r = 0; r < Runs; ++r) EXPECT_TRUE(text.contains(record("run " + QByteArray::number(r)))) << r;
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            (QStringList{QStringLiteral("romo2.log"), QStringLiteral("romo2.log.lock")}));
}

// A new log is never readable by others, whatever the umask; its group may write it where the group may write
// in its folder, and it has the folder's group, so that the second user of an installation logs too. A rewrite
// keeps the mode and the group the log has.
TEST(ProgramLogFile, ANewLogIsMadeForTheGroupThatSharesItsFolderAndRewritesKeepItsMode) {
  const struct {
    mode_t folder;
    mode_t mask;
    mode_t log;
  } cases[] = {{0755, 0, 0640}, {0755, 022, 0640}, {0775, 022, 0660}, {02770, 077, 0660}, {0700, 0, 0640}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::oct << c.folder << " umask " << c.mask);
    TempDir dir;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), c.folder), 0);
    const QString log = dir.file("romo2.log");
    {
      const UmaskGuard open(c.mask);
      ASSERT_TRUE(ProgramLog::appendRecord(log, record("first")));
    }
    EXPECT_EQ(modeOf(log), c.log);
  }
  {
    TempDir dir;
    const SharedFolder shared = makeSharedFolder(dir.file("shared"), 0770);
    const QString log = QDir(shared.path).filePath("romo2.log");
    ASSERT_TRUE(ProgramLog::appendRecord(log, record("first")));
    EXPECT_TRUE(isTheGroups(log, shared.group));
    // Full, it is rewritten by a user whose own group is not the folder's: it stays the group's.
    QFile full(log);
    ASSERT_TRUE(full.open(QIODevice::Append));
    full.write(record("old").repeated(ProgramLog::LogLimitBytes / RecordBytes - 1));
    full.close();
    ASSERT_TRUE(ProgramLog::appendRecord(log, record("new")));
    EXPECT_EQ(QFileInfo(log).size(), ProgramLog::LogLimitBytes);
    EXPECT_TRUE(isTheGroups(log, shared.group));
  }

  TempDir dir;
  const QString log = dir.file("romo2.log");
  dir.write("romo2.log", record("old").repeated(ProgramLog::LogLimitBytes / RecordBytes));
  ASSERT_EQ(::chmod(QFile::encodeName(log).constData(), 0600), 0);
  ASSERT_TRUE(ProgramLog::appendRecord(log, record("new")));
  EXPECT_EQ(dir.read("romo2.log").size(), ProgramLog::LogLimitBytes);
  EXPECT_TRUE(dir.read("romo2.log").endsWith(record("new")));
  EXPECT_EQ(modeOf(log), 0600u);
}

// A full disk loses the record, and the event log says why and holds it.
TEST(ProgramLogFile, AFullDiskIsReportedWithTheLogsNameTheReasonAndTheRecord) {
  const EventLogCapture events;
  EXPECT_FALSE(ProgramLog::appendRecord(QStringLiteral("/dev/full"), record("lost")));
  EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/dev/full.lock"))) << "a lock file was made beside a device";
  ASSERT_EQ(events.texts().size(), 1);
  EXPECT_EQ(events.texts().first(), QStringLiteral("/dev/full は、ディスクの空き容量が不足しているため書き込めません。\n") +
                                        QString::fromLatin1(record("lost").trimmed()));
}

// A record the disk has room for only in part is not kept at all: the log still ends with its last whole
// record, and the next one starts a line of its own.
TEST(ProgramLogFile, ARecordCutShortIsTakenBackWhole) {
  const EventLogCapture events;
  TempDir dir;
  // The log is larger than the event log's entry will be, so the limit leaves room for the entry.
  const QByteArray earlier = record("earlier").repeated(20);
  const QString log = dir.write("romo2.log", earlier);
  {
    const FileSizeLimit full(earlier.size() + RecordBytes / 2);
    EXPECT_FALSE(ProgramLog::appendRecord(log, record("cut")));
  }
  EXPECT_EQ(dir.read("romo2.log"), earlier);
  ASSERT_EQ(events.texts().size(), 1);
  EXPECT_TRUE(events.texts().first().startsWith(log + QStringLiteral(" は、ファイルの大きさの上限を超えるため")));
  EXPECT_TRUE(events.texts().first().endsWith(QString::fromLatin1(record("cut").trimmed())));
  ASSERT_TRUE(ProgramLog::appendRecord(log, record("next")));
  EXPECT_EQ(dir.read("romo2.log"), earlier + record("next"));
}

// The log made anew or rewritten without its oldest record, over every mode and umask, and through links.
TEST(ProgramLogFile, TheRewrittenLogKeepsItsModeAndGroup) {
  TempDir dir;
  const QByteArray full = record("old").repeated(ProgramLog::LogLimitBytes / RecordBytes);
  const auto append = [](const QString& log) {
    if (!ProgramLog::appendRecord(log, record("new"))) throw std::runtime_error("the record was lost");
  };
  EXPECT_TRUE(writesTheRightModes(dir.path(), "romo2.log", Os::NewFileMode::GroupReadable, full, append));
  EXPECT_TRUE(writesThroughLinksAsAnOpenWould(dir.path(), "romo2.log", full, append, QStringLiteral(".lock")));
}

// How the process run ended, or -1 when it had not ended within bound: it is killed then.
int endedWithin(pid_t run, std::chrono::milliseconds bound) {
  int status = -1;
  for (auto waited = std::chrono::milliseconds(0); waited < bound && ::waitpid(run, &status, WNOHANG) == 0;
       waited += std::chrono::milliseconds(10)) {
    ::usleep(10000);
  }
  if (status != -1) return status;
  ::kill(run, SIGKILL);
  ::waitpid(run, nullptr, 0);
  return -1;
}

// A user who may read the log (0644, as an earlier version or a hand-made log has it) and locks it as a reader can,
// by a flock or a read lock, of the whole log or of the bytes SQLite locks in a database, keeps no record of the
// owner's runs from the log.
TEST(ProgramLogFile, AReaderWhoLocksTheLogHoldsUpNoRun) {
  for (const ReaderLock lock : ReaderLocks) {
    SCOPED_TRACE(nameOf(lock));
    const EventLogCapture events;
    TempDir dir;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const QString log = dir.write("romo2.log", record("earlier"));
    ASSERT_EQ(::chmod(QFile::encodeName(log).constData(), 0644), 0);
    const ProcessAsUser reader(kOrdinaryUser, lockAsReader(log, lock));
    if (!reader.answer()) GTEST_SKIP() << "only root can lock the log as another user";
    ASSERT_EQ(*reader.answer(), "held");

    const pid_t run = ::fork();
    ASSERT_GE(run, 0);
    if (run == 0) ::_exit(ProgramLog::appendRecord(log, record("owner")) ? 0 : 1);
    const int status = endedWithin(run, Os::SharedFileWait + std::chrono::seconds(10));
    if (status == -1) FAIL() << "the owner's run waited on the log without end";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(dir.read("romo2.log"), record("earlier") + record("owner"));
    EXPECT_TRUE(events.texts().isEmpty()) << events.texts().join(u'\n').toStdString();
  }
}

// A member of the group that shares the log's folder, killed while his run made the log or its lock file, leaves
// none that the other members cannot write: the next member's run logs its record.
TEST(ProgramLogFile, AMemberKilledWhileMakingTheLogShutsOutNoOtherMember) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root runs the members of a group";
  const struct {
    const char* name;
    bool logThere;
    const char* killedAt;
  } cases[] = {
      {"a new log", false, "romo2.log"},
      {"the lock file of a new log", false, "romo2.log.lock"},
      {"the lock file of a log there", true, "romo2.log.lock"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const SharedFolder shared = makeSharedFolder(dir.file("shared"), 02770);
    const QString log = QDir(shared.path).filePath("romo2.log");
    QByteArray expected;
    if (c.logThere) {
      expected = record("earlier");
      dir.write("shared/romo2.log", expected);
      ASSERT_EQ(::chown(QFile::encodeName(log).constData(), static_cast<uid_t>(-1), shared.group), 0);
      ASSERT_EQ(::chmod(QFile::encodeName(log).constData(), 0660), 0);
    }
    const std::optional<QByteArray> killed =
        killedAsUserBeforePlacing(kNobody, shared.group, QDir(shared.path).filePath(QString::fromLatin1(c.killedAt)),
                                  [&log] { ProgramLog::appendRecord(log, record("killed")); });
    if (!killed) GTEST_SKIP() << "the host has no user " << kNobody;
    ASSERT_EQ(*killed, "killed");
    const std::optional<QByteArray> logged = runAsUser(
        kOrdinaryUser, [&log] { return QByteArray(ProgramLog::appendRecord(log, record("member")) ? "logged" : "lost"); },
        shared.group);
    if (!logged) GTEST_SKIP() << "the host has no user " << kOrdinaryUser;
    EXPECT_EQ(*logged, "logged");
    EXPECT_EQ(dir.read("shared/romo2.log"), expected + record("member"));
  }
}

// A log whose name leaves no room for its lock file's ending is refused naming it and why, and nothing is made;
// the longest name with room logs.
TEST(ProgramLogFile, ALogNameWithoutRoomForItsLockFileIsRefusedAndNothingIsMade) {
  const struct {
    int bytes;
    bool logged;
  } cases[] = {{250, true}, {251, false}, {255, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    const EventLogCapture events;
    TempDir dir;
    const QString log = dir.file(QString(c.bytes - 4, u'l') + u".log"_s);
    EXPECT_EQ(ProgramLog::appendRecord(log, record("first")), c.logged);
    const QStringList made = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    if (c.logged) {
      EXPECT_EQ(dir.read(QFileInfo(log).fileName()), record("first"));
      EXPECT_TRUE(events.texts().isEmpty());
      continue;
    }
    EXPECT_TRUE(made.isEmpty()) << made.join(u' ').toStdString();
    EXPECT_EQ(events.texts(), QStringList{u"パス名が無効です。 ("_s + log +
                                          u" は、名前が長すぎるため、ロックに使うファイル（名前に .lock を加えたもの）を作れません。)\n"_s +
                                          QString::fromLatin1(record("first").trimmed())});
  }
}

// Another writer who holds the log through a run costs the run one bounded wait, not one per record: the next records
// go to the event log at once, each with why, while he holds it; once he lets go, the run's next record is in the
// log. No record is lost.
TEST(ProgramLogFile, AnotherWriterWhoHoldsTheLogThroughARunCostsItOneWait) {
  const EventLogCapture events;
  TempDir dir;
  const QString log = dir.write("romo2.log", record("earlier"));

  // The run appends when told, and the one record after when told again.
  constexpr int WhileHeld = 8;  // a wait for each would outlast the watchdog many times over
  int held[2];
  int go[2];
  ASSERT_EQ(::pipe2(held, O_CLOEXEC), 0);
  ASSERT_EQ(::pipe2(go, O_CLOEXEC), 0);
  const pid_t run = ::fork();
  ASSERT_GE(run, 0);
  if (run == 0) {
    char c = 0;
    if (::read(go[0], &c, 1) != 1) ::_exit(2);
    bool anyLogged = false;
    for (int i = 0; i < WhileHeld; ++i) {
      anyLogged = ProgramLog::appendRecord(log, record("held " + QByteArray::number(i))) || anyLogged;
    }
    c = anyLogged ? 'x' : 'd';
    if (::write(held[1], &c, 1) != 1 || ::read(go[0], &c, 1) != 1) ::_exit(2);
    ::_exit(ProgramLog::appendRecord(log, record("after")) ? 0 : 1);
  }
  ::close(held[1]);
  ::close(go[0]);
  const auto watchdog = Os::SharedFileWait + std::chrono::seconds(10);
  auto writer = std::make_unique<Os::SharedFileLock>(log, Os::NewFileMode::GroupReadable,
                                                     Os::SharedFileLock::MadeEmpty::Kept);

  char answer = 0;
  pollfd done{held[0], POLLIN, 0};
  const bool ran = ::write(go[1], "s", 1) == 1 && ::poll(&done, 1, static_cast<int>(watchdog.count())) == 1 &&
                   ::read(held[0], &answer, 1) == 1;
  ::close(held[0]);
  if (!ran) {
    ::close(go[1]);
    endedWithin(run, std::chrono::milliseconds(0));
    FAIL() << "the run waited for the log at each record";
  }
  EXPECT_EQ(answer, 'd');
  EXPECT_EQ(dir.read("romo2.log"), record("earlier"));
  QStringList expected;
  for (int i = 0; i < WhileHeld; ++i) {
    expected += u"書き込みできません。 ("_s + log +
                (i == 0 ? u" は、他のプログラムがロックしているため、5 秒待っても書き込めません。)\n"_s
                        : u" は、他のプログラムがロックしているため書き込めません。先に待っても解除されなかったため、今回は"
                          u"待っていません。)\n"_s) +
                QString::fromLatin1(record("held " + QByteArray::number(i)).trimmed());
  }
  EXPECT_EQ(events.texts(), expected);

  writer.reset();
  const bool toldToGoOn = ::write(go[1], "g", 1) == 1;
  ::close(go[1]);
  const int status = endedWithin(run, watchdog);
  ASSERT_TRUE(toldToGoOn);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(dir.read("romo2.log"), record("earlier") + record("after"));
  EXPECT_EQ(events.texts(), expected);
}

// A run as root (cron) that trims a user's full log in his own folder, which others may only read, leaves the log
// his, with its group and mode: his next run's record goes into the log, not to the event log.
TEST(ProgramLogFile, RootsTrimLeavesTheLogItsOwnersForHisNextRun) {
  const EventLogCapture events;
  TempDir dir;
  ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
  const QString folder = dir.file("owner");
  // The owner's own run is another user's: only root can be both.
  if (::geteuid() != 0 || !makeFolderOf(kOrdinaryUser, folder)) {
    GTEST_SKIP() << "only root can run as the log's owner";
  }
  const QString log = folder + "/romo2.log";
  const auto ownersRun = [&log](const QByteArray& name) {
    return runAsUser(kOrdinaryUser, [&log, name] {
      return QByteArray(ProgramLog::appendRecord(log, record(name)) ? "logged" : "lost");
    });
  };
  ASSERT_EQ(ownersRun("first"), "logged");
  struct stat before {};
  ASSERT_EQ(::stat(QFile::encodeName(log).constData(), &before), 0);
  QFile full(log);
  ASSERT_TRUE(full.open(QIODevice::Append));
  full.write(record("old").repeated(ProgramLog::LogLimitBytes / RecordBytes - 1));
  full.close();

  ASSERT_TRUE(ProgramLog::appendRecord(log, record("root")));
  struct stat after {};
  ASSERT_EQ(::stat(QFile::encodeName(log).constData(), &after), 0);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
  EXPECT_EQ(after.st_mode & 07777, 0640u);

  EXPECT_EQ(ownersRun("owner"), "logged");
  QFile written(log);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  const QByteArray text = written.readAll();
  EXPECT_EQ(text.size(), ProgramLog::LogLimitBytes);
  EXPECT_TRUE(text.endsWith(record("root") + record("owner")));
  EXPECT_TRUE(events.texts().isEmpty()) << events.texts().join(u'\n').toStdString();
}

}  // namespace
