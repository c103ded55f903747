#include "Platform/Os/SharedFileLock.h"
#include "Platform/Os/SystemError.h"
#include "Platform/Vb/VbError.h"
#include "TestSupport/OtherUser.h"
#include "TestSupport/SharedFolder.h"
#include "TestSupport/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using Os::SharedFileLock;

using AfterTimeout = SharedFileLock::AfterTimeout;

std::optional<Vb::VbError> refusalOf(const QString& path, std::chrono::milliseconds wait,
                                     AfterTimeout afterTimeout = AfterTimeout::WaitAgain,
                                     SharedFileLock::MadeEmpty madeEmpty = SharedFileLock::MadeEmpty::Kept) {
  try {
    const SharedFileLock lock(path, Os::NewFileMode::GroupReadable, madeEmpty, afterTimeout, wait);
  } catch (const Vb::VbError& e) {
    return e;
  }
  return std::nullopt;
}

mode_t modeAt(const QString& path) {
  struct stat status {};
  EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
  return status.st_mode & 07777;
}

gid_t groupAt(const QString& path) {
  struct stat status {};
  EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
  return status.st_gid;
}

// The lock belongs to the open file description: a second lock of the same process (another thread's writer) waits
// for it, and a descriptor of the file or of its lock file that some other code of the process opens and closes
// drops nothing, as it would drop a lock of the process. A wait that runs out names the file and why.
TEST(SharedFileLock, HeldByItsDescriptorAgainstTheProcessItselfAndWaitedForOnlySoLong) {
  TempDir dir;
  const QString path = dir.write("shared.log", "earlier\n");
  const SharedFileLock held(path, Os::NewFileMode::GroupReadable, SharedFileLock::MadeEmpty::Kept);
  for (const QString& file : {path, path + QStringLiteral(".lock")}) {
    const int other = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(other, 0) << file.toStdString();
    ::close(other);
  }
  const std::optional<Vb::VbError> refused = refusalOf(path, 300ms);
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->number(), Vb::ErrPermissionDenied);
  EXPECT_EQ(refused->description(),
            QStringLiteral("書き込みできません。 (") + path +
                QStringLiteral(" は、他のプログラムがロックしているため、0.3 秒待っても書き込めません。)"));
}

// A file the lock made is the new file a write would make; left empty, it stays or goes as the writer asks, and the
// lock file it made with it.
TEST(SharedFileLock, AFileItMadeAndLeftEmptyStaysOrGoesAsAsked) {
  TempDir dir;
  for (const auto madeEmpty : {SharedFileLock::MadeEmpty::Kept, SharedFileLock::MadeEmpty::Removed}) {
    const QString path = dir.file(madeEmpty == SharedFileLock::MadeEmpty::Kept ? "kept" : "removed");
    { const SharedFileLock lock(path, Os::NewFileMode::Private, madeEmpty); }
    const bool kept = madeEmpty == SharedFileLock::MadeEmpty::Kept;
    EXPECT_EQ(QFile::exists(path), kept) << path.toStdString();
    EXPECT_EQ(QFile::exists(path + QStringLiteral(".lock")), kept) << path.toStdString();
    if (kept) {
      EXPECT_EQ(modeAt(path), 0600u);
      EXPECT_EQ(modeAt(path + QStringLiteral(".lock")), 0600u);
    }
  }
}

// A writer that waited while another removed the empty file it had made, and its lock file, takes the lock on the
// files made anew at their names: a third writer meets his lock there.
TEST(SharedFileLock, AWriterWhoWaitedWhileTheLockFileWentLocksTheOneMadeAnew) {
  TempDir dir;
  const QString path = dir.file("DBCon.ini");
  auto first = std::make_unique<SharedFileLock>(path, Os::NewFileMode::GroupReadable, SharedFileLock::MadeEmpty::Removed);
  std::unique_ptr<SharedFileLock> second;
  std::thread waiting([&] {
    second = std::make_unique<SharedFileLock>(path, Os::NewFileMode::GroupReadable, SharedFileLock::MadeEmpty::Kept);
  });
  std::this_thread::sleep_for(200ms);
  first.reset();
  waiting.join();
  ASSERT_TRUE(second);
  EXPECT_TRUE(QFile::exists(path));
  EXPECT_TRUE(QFile::exists(path + QStringLiteral(".lock")));
  EXPECT_TRUE(refusalOf(path, 200ms).has_value()) << "the second writer's lock is not the one at the name";
}

// A writer that waited while another rewrote the file, as a trim of the log does (a new file put at the name), holds
// the file now at the name: what it appends through its descriptor is in the new file, not in the one it replaced.
TEST(SharedFileLock, AWriterWhoWaitedThroughARewriteHoldsTheNewFile) {
  TempDir dir;
  const QString path = dir.write("romo2.log", "earlier\n");
  auto first = std::make_unique<SharedFileLock>(path, Os::NewFileMode::GroupReadable, SharedFileLock::MadeEmpty::Kept);
  std::unique_ptr<SharedFileLock> second;
  std::thread waiting([&] {
    second = std::make_unique<SharedFileLock>(path, Os::NewFileMode::GroupReadable, SharedFileLock::MadeEmpty::Kept);
  });
  std::this_thread::sleep_for(200ms);
  const QString rewritten = dir.write("romo2.log.new", "rewritten\n");
  ASSERT_EQ(::rename(QFile::encodeName(rewritten).constData(), QFile::encodeName(path).constData()), 0);
  first.reset();
  waiting.join();
  ASSERT_TRUE(second);
  ASSERT_EQ(::write(second->descriptor(), "appended\n", 9), 9);
  second.reset();
  EXPECT_EQ(dir.read("romo2.log"), QByteArray("rewritten\nappended\n"));
}

// The lock file is made by the first writer, for the file as it stands (one an earlier version wrote included):
// read and write for each class of users that may write the file, nothing for the others, with the file's group.
// A new file made in a folder its group shares is the group's, and so is its lock file.
TEST(SharedFileLock, TheLockFileIsMadeForTheFilesWritersAlone) {
  const struct {
    mode_t file;
    mode_t lock;
  } cases[] = {{0644, 0600}, {0640, 0600}, {0600, 0600}, {0664, 0660}, {0660, 0660}, {0666, 0666}};
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::oct << c.file);
    const QString path = dir.write(QStringLiteral("file%1").arg(c.file, 0, 8), "earlier\n");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.file), 0);
    { const SharedFileLock lock(path, Os::NewFileMode::GroupReadable, SharedFileLock::MadeEmpty::Kept); }
    EXPECT_EQ(modeAt(path + QStringLiteral(".lock")), c.lock);
    EXPECT_EQ(groupAt(path + QStringLiteral(".lock")), groupAt(path));
  }
  const SharedFolder shared = makeSharedFolder(dir.file("shared"), 02770);
  const QString path = QDir(shared.path).filePath(QStringLiteral("DBCon.ini"));
  { const SharedFileLock lock(path, Os::NewFileMode::GroupReadable, SharedFileLock::MadeEmpty::Kept); }
  EXPECT_TRUE(isTheGroups(path, shared.group));
  EXPECT_TRUE(isTheGroups(path + QStringLiteral(".lock"), shared.group));
  EXPECT_EQ(modeAt(path + QStringLiteral(".lock")), 0660u);
}

// A run as root (from cron) on a user's file makes the lock file his, so that his own runs take the lock after it.
TEST(SharedFileLock, ALockFileThatRootMakesIsTheFilesOwners) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root makes a lock file for another user";
  if (::getpwuid(kOrdinaryUser) == nullptr) GTEST_SKIP() << "the host has no user " << kOrdinaryUser;
  TempDir dir;
  ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0711), 0);
  const QString folder = dir.file(QStringLiteral("user"));
  ASSERT_TRUE(QDir().mkdir(folder));
  const QString path = dir.write(QStringLiteral("user/romo2.log"), "earlier\n");
  for (const QString& own : {folder, path})
    ASSERT_EQ(::chown(QFile::encodeName(own).constData(), kOrdinaryUser, static_cast<gid_t>(-1)), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
  { const SharedFileLock lock(path, Os::NewFileMode::GroupReadable, SharedFileLock::MadeEmpty::Kept); }
  struct stat lockFile {};
  ASSERT_EQ(::lstat(QFile::encodeName(path + QStringLiteral(".lock")).constData(), &lockFile), 0);
  EXPECT_EQ(lockFile.st_uid, kOrdinaryUser);
  EXPECT_EQ(lockFile.st_mode & 07777, 0600u);
  const std::optional<QByteArray> taken = runAsUser(kOrdinaryUser, [&path] {
    const std::optional<Vb::VbError> refusal = refusalOf(path, 500ms);
    return refusal ? refusal->description().toUtf8() : QByteArray("taken");
  });
  ASSERT_TRUE(taken.has_value());
  EXPECT_EQ(*taken, "taken");
}

// A file that is no plain file (a FIFO here, a device such as /dev/null as the log) is written without a lock, and
// nothing is made beside it.
TEST(SharedFileLock, NoLockFileIsMadeBesideAFileThatIsNoPlainFile) {
  TempDir dir;
  const QString fifo = dir.file("fifo");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const SharedFileLock lock(fifo, Os::NewFileMode::Private, SharedFileLock::MadeEmpty::Removed);
  EXPECT_GE(lock.descriptor(), 0);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("fifo")});
}

// A lock file that is a link is refused, never followed, whether it leads to a file or nowhere; so is one that
// others than the file's writers may open, and anything but a plain file. Each refusal names the lock file and why;
// the file is left as it was, and a missing one is not made, whether a file the lock made left empty is kept (the
// log) or not (the connection file).
TEST(SharedFileLock, ALockFileThatIsALinkOrOpenToOthersIsRefused) {
  TempDir dir;
  const QString target = dir.write("target", "target\n");
  const struct {
    const char* name;
    std::function<bool(const QString& lock)> plant;
    QString why;
    bool asRoot = false;  // only root can give the file to another user
  } cases[] = {
      {"a link to a file", [&](const QString& lock) { return QFile::link(target, lock); },
       QStringLiteral(" は、シンボリックリンクのため、ロックに使えません。")},
      {"a link to nowhere", [&](const QString& lock) { return QFile::link(dir.file("nowhere"), lock); },
       QStringLiteral(" は、シンボリックリンクのため、ロックに使えません。")},
      {"a file others may open",
       [](const QString& lock) {
         QFile file(lock);
         return file.open(QIODevice::WriteOnly) && file.setPermissions(QFile::Permissions(0x6666));
       },
       QStringLiteral(" は、書き込む権限のないユーザーも開けるため、ロックに使えません。")},
      // He may make it as narrow as he likes: as its owner, he may open it to himself at any time.
      {"a file of a user who may only read the file",
       [](const QString& lock) {
         QFile file(lock);
         return file.open(QIODevice::WriteOnly) && file.setPermissions(QFile::ReadOwner | QFile::WriteOwner) &&
                ::chown(QFile::encodeName(lock).constData(), kOrdinaryUser, static_cast<gid_t>(-1)) == 0;
       },
       QStringLiteral(" は、書き込む権限のないユーザーも開けるため、ロックに使えません。"), true},
      {"a folder", [](const QString& lock) { return QDir().mkdir(lock); }, QString()},
  };
  for (const auto& c : cases) {
    if (c.asRoot && ::geteuid() != 0) continue;
    for (const bool fileThere : {true, false}) {
      for (const auto madeEmpty : {SharedFileLock::MadeEmpty::Kept, SharedFileLock::MadeEmpty::Removed}) {
        SCOPED_TRACE(testing::Message() << c.name << (fileThere ? ", the file there" : ", no file")
                                        << (madeEmpty == SharedFileLock::MadeEmpty::Kept ? ", kept" : ", removed"));
        const QString name = QString::fromLatin1(c.name).replace(u' ', u'_') + (fileThere ? u"_there"_s : u""_s) +
                             (madeEmpty == SharedFileLock::MadeEmpty::Kept ? u"_kept"_s : u"_removed"_s);
        const QString path = dir.file(name);
        if (fileThere) dir.write(name, "earlier\n");
        const QString lock = path + QStringLiteral(".lock");
        ASSERT_TRUE(c.plant(lock));
        const std::optional<Vb::VbError> refused = refusalOf(path, 200ms, AfterTimeout::WaitAgain, madeEmpty);
        ASSERT_TRUE(refused.has_value());
        EXPECT_EQ(refused->number(), Vb::ErrPathAccess);
        if (!c.why.isEmpty()) {
          EXPECT_EQ(refused->description(), u"パス名が無効です。 ("_s + lock + c.why + u')');
        }
        EXPECT_TRUE(refused->description().contains(lock)) << refused->description().toStdString();
        if (fileThere) {
          EXPECT_EQ(dir.read(name), "earlier\n");
        } else {
          EXPECT_FALSE(QFileInfo::exists(path)) << "the refused lock left the file it made";
        }
        EXPECT_EQ(QFile(target).size(), 7);
        EXPECT_FALSE(QFile::exists(dir.file("nowhere")));
      }
    }
  }
}

// What a run of the shared file locker with the library preload loaded prints for the file at path: "locked", or
// "error" and the error's text.
QString lockedWith(const char* preload, const QString& path, const char* madeEmpty) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(u"LD_PRELOAD"_s, QString::fromLocal8Bit(preload));
  QProcess locker;
  locker.setProcessEnvironment(environment);
  locker.start(QStringLiteral(ROMO_TEST_SHARED_FILE_LOCKER), {path, QString::fromLatin1(madeEmpty)});
  if (!locker.waitForFinished(30000)) return u"the locker did not end"_s;
  return QString::fromUtf8(locker.readAllStandardOutput()).trimmed();
}

QStringList entriesOf(const TempDir& dir) {
  return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// On a file system that cannot lock (over NFS without its lock service) the lock fails naming the lock file and why,
// and leaves nothing it made: no lock file beside a file that was there, and no file where there was none.
TEST(SharedFileLock, AFileSystemWithoutLocksLeavesNothingTheLockMade) {
  for (const bool fileThere : {true, false}) {
    for (const char* madeEmpty : {"kept", "removed"}) {
      SCOPED_TRACE(testing::Message() << (fileThere ? "the file there, " : "no file, ") << madeEmpty);
      TempDir dir;
      const QString path = dir.file("DBCon.ini");
      if (fileThere) dir.write("DBCon.ini", "earlier\n");
      EXPECT_EQ(lockedWith(ROMO_TEST_NO_LOCK_SERVICE, path, madeEmpty),
                u"error "_s + SystemError::fileError(ENOLCK, path + u".lock"_s).description());
      EXPECT_EQ(entriesOf(dir), fileThere ? QStringList{u"DBCon.ini"_s} : QStringList());
    }
  }
}

// On a file system without unnamed files (as NFS) the files the lock makes are made under names of their own
// before they take theirs: they have their modes, and no other name is left, nor anything after a refused lock.
TEST(SharedFileLock, AFileSystemWithoutUnnamedFilesGetsWholeFilesAndKeepsNoOtherName) {
  TempDir dir;
  const QString path = dir.file("romo2.log");
  EXPECT_EQ(lockedWith(ROMO_TEST_NO_UNNAMED_FILES, path, "kept"), u"locked"_s);
  EXPECT_EQ(entriesOf(dir), (QStringList{u"romo2.log"_s, u"romo2.log.lock"_s}));
  EXPECT_EQ(modeAt(path), 0640u);
  EXPECT_EQ(modeAt(path + u".lock"_s), 0600u);

  TempDir refused;
  const QString nowhere = refused.file("DBCon.ini.lock");
  ASSERT_TRUE(QFile::link(refused.file("nowhere"), nowhere));
  EXPECT_TRUE(lockedWith(ROMO_TEST_NO_UNNAMED_FILES, refused.file("DBCon.ini"), "kept").startsWith(u"error "_s));
  EXPECT_EQ(entriesOf(refused), QStringList{u"DBCon.ini.lock"_s});
}

// The body of a process of a user who may only read the file, that locks it as a reader can and tries its lock
// file: "held" when he holds the file locked and cannot open the lock file, else what he could do.
std::function<QByteArray()> readerLocking(const QString& path, ReaderLock how) {
  return [lock = lockAsReader(path, how), lockFile = QFile::encodeName(path + QStringLiteral(".lock"))] {
    if (lock() != "held") return QByteArray("the file could not be locked");
    for (const int flags : {O_RDONLY, O_WRONLY, O_RDWR}) {
      if (::open(lockFile.constData(), flags | O_CLOEXEC) >= 0) return QByteArray("the lock file was opened");
    }
    return QByteArray("held");
  };
}

// A user who may only read the file (of its group, or one of the others), holding any lock a reader can take on it
// (in the bytes SQLite locks in a database too), holds up no writer: he cannot open the lock file, whether a writer
// made it before him or makes it after, and a file that is no database is never taken for one.
TEST(SharedFileLock, AUserWhoMayOnlyReadTheFileHoldsUpNoWriter) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can lock the file as another user";
  const passwd* reader = ::getpwuid(kOrdinaryUser);
  if (reader == nullptr) GTEST_SKIP() << "the host has no user " << kOrdinaryUser;
  const gid_t readersGroup = reader->pw_gid;
  for (const mode_t mode : {mode_t(0640), mode_t(0644)}) {
    for (const ReaderLock how : ReaderLocks) {
      for (const bool lockFileFirst : {true, false}) {
        SCOPED_TRACE(testing::Message() << std::oct << mode << ' ' << nameOf(how)
                                        << (lockFileFirst ? ", lock file made before" : ", lock file made after"));
        TempDir dir;
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
        const QString path = dir.write("DBCon.ini", "earlier\n");
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), static_cast<uid_t>(-1), readersGroup), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
        if (lockFileFirst) {
          ASSERT_FALSE(refusalOf(path, 200ms).has_value());
        }
        const ProcessAsUser other(kOrdinaryUser, readerLocking(path, how));
        if (!other.answer()) GTEST_SKIP() << "only root can lock the file as another user";
        ASSERT_EQ(*other.answer(), "held");
        const std::optional<Vb::VbError> refused = refusalOf(path, 10s);
        EXPECT_FALSE(refused.has_value()) << refused->description().toStdString();
        EXPECT_EQ(modeAt(path + QStringLiteral(".lock")), 0600u);
      }
    }
  }
}

// Another writer's lock of the file, on a descriptor of its lock file of its own. It is let go when asked, or by
// itself after a time that only a wait for it would see out.
class HeldElsewhere {
 public:
  explicit HeldElsewhere(const QString& path, std::chrono::milliseconds lettingGoAfter = 2s)
      : m_fd(::open(QFile::encodeName(path + QStringLiteral(".lock")).constData(), O_RDWR | O_CLOEXEC)) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    m_held = m_fd >= 0 && ::fcntl(m_fd, F_OFD_SETLK, &lock) == 0;
    m_letGo = std::thread([this, lettingGoAfter] {
      std::unique_lock guard(m_mutex);
      m_asked.wait_for(guard, lettingGoAfter, [this] { return m_now; });
      ::close(m_fd);
    });
  }
  ~HeldElsewhere() {
    {
      const std::lock_guard guard(m_mutex);
      m_now = true;
    }
    m_asked.notify_all();
    m_letGo.join();
  }
  HeldElsewhere(const HeldElsewhere&) = delete;
  HeldElsewhere& operator=(const HeldElsewhere&) = delete;
  bool held() const { return m_held; }

 private:
  int m_fd;
  bool m_held = false;
  std::mutex m_mutex;
  std::condition_variable m_asked;
  bool m_now = false;
  std::thread m_letGo;
};

// A file written record by record (the log): once a wait of the process has run out, a lock held elsewhere refuses
// the next lock at once instead of costing it the wait again, saying that it did not wait; a lock taken again makes
// the next wait whole. Every lock here may wait far longer than the one that lets go: a refusal tells that it did
// not wait.
TEST(SharedFileLock, AfterAWaitRanOutAHeldLockRefusesAtOnceUntilTheFileIsTakenAgain) {
  TempDir dir;
  const QString path = dir.write("shared.log", "earlier\n");
  ASSERT_FALSE(refusalOf(path, 200ms).has_value());
  constexpr auto NoWait = AfterTimeout::NoWaitUntilTaken;
  {
    const HeldElsewhere writer(path, 30s);
    ASSERT_TRUE(writer.held());
    const std::optional<Vb::VbError> refused = refusalOf(path, 200ms, NoWait);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->description(),
              QStringLiteral("書き込みできません。 (") + path +
                  QStringLiteral(" は、他のプログラムがロックしているため、0.2 秒待っても書き込めません。)"));
  }
  {
    const HeldElsewhere writer(path);
    ASSERT_TRUE(writer.held());
    const std::optional<Vb::VbError> refused = refusalOf(path, 30s, NoWait);
    ASSERT_TRUE(refused.has_value()) << "the lock was waited for";
    EXPECT_EQ(refused->description(),
              QStringLiteral("書き込みできません。 (") + path +
                  QStringLiteral(" は、他のプログラムがロックしているため書き込めません。先に待っても解除されなかったた"
                                 "め、今回は待っていません。)"));
  }
  EXPECT_FALSE(refusalOf(path, 30s, NoWait).has_value()) << "the free file was not taken";
  {
    const HeldElsewhere writer(path, 200ms);
    ASSERT_TRUE(writer.held());
    EXPECT_FALSE(refusalOf(path, 30s, NoWait).has_value()) << "the lock was not waited for once the file was taken";
  }
  // A writer that tries again after a refusal the user read waits again.
  {
    const HeldElsewhere writer(path, 30s);
    ASSERT_TRUE(refusalOf(path, 200ms).has_value());
  }
  const HeldElsewhere writer(path, 200ms);
  EXPECT_FALSE(refusalOf(path, 30s).has_value()) << "the lock was not waited for";
}

}  // namespace
