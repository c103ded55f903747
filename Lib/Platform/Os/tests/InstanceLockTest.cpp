#include "TestSupport/EnvGuard.h"
#include "Platform/Os/InstanceLock.h"
#include "Platform/Os/PrivateFolder.h"
#include "Platform/Vb/VbError.h"
#include "TestSupport/LockstepPrograms.h"
#include "TestSupport/OtherUser.h"
#include "TestSupport/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray lineOf(QProcess& program) {
  while (!program.canReadLine() && program.waitForReadyRead()) {
  }
  return program.readLine().trimmed();
}

class InstanceLockTest : public ::testing::Test {
 protected:
  TempDir marks;
  EnvGuard env{"ROMO_MARK_FOLDER", QFile::encodeName(marks.file(u"marks"_s))};
};

// A copy alone beside another copy of each kind, in another process, and after that copy has let go or died.
TEST_F(InstanceLockTest, ACopyRunsAloneOnlyWhileNoOtherCopyOfTheSameProgramRuns) {
  for (const char* kind : {"beside", "alone"}) {
    SCOPED_TRACE(kind);
    LockstepPrograms other;
    ASSERT_TRUE(other.start(QStringLiteral(ROMO_TEST_HOLDER), {{u"romo2"_s, QString::fromLatin1(kind)}}));
    EXPECT_EQ(other.step(), QStringList{u"held"_s});
    EXPECT_EQ(Os::InstanceLock::alone(u"romo2"_s), nullptr);
    EXPECT_NE(Os::InstanceLock::alone(u"Rowkeep"_s), nullptr);
    // A copy beside others starts whatever runs.
    EXPECT_NO_THROW(Os::InstanceLock(u"romo2"_s));
    EXPECT_EQ(other.step(), QStringList{u"released"_s});
    EXPECT_NE(Os::InstanceLock::alone(u"romo2"_s), nullptr);
    ASSERT_TRUE(other.finish());
  }

  QProcess killed;
  killed.start(QStringLiteral(ROMO_TEST_HOLDER), {u"romo2"_s, u"beside"_s});
  ASSERT_EQ(lineOf(killed), "READY");
  killed.write("\n");
  ASSERT_EQ(lineOf(killed), "held");
  EXPECT_EQ(Os::InstanceLock::alone(u"romo2"_s), nullptr);
  killed.kill();
  ASSERT_TRUE(killed.waitForFinished());
  EXPECT_NE(Os::InstanceLock::alone(u"romo2"_s), nullptr);
}

TEST_F(InstanceLockTest, AMarkInTheSameProcessCountsAsAnotherCopyAndAloneStaysAMarkForOthers) {
  {
    const Os::InstanceLock beside(u"romo2"_s);
    EXPECT_EQ(Os::InstanceLock::alone(u"romo2"_s), nullptr);
  }
  const std::unique_ptr<Os::InstanceLock> first = Os::InstanceLock::alone(u"romo2"_s);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Os::InstanceLock::alone(u"romo2"_s), nullptr);
  EXPECT_NO_THROW(Os::InstanceLock(u"romo2"_s));
}

// Two copies that each must run alone try at the same moment, many times: exactly one gets its mark each time.
TEST_F(InstanceLockTest, OfTwoCopiesTryingAloneAtOnceExactlyOneStarts) {
  LockstepPrograms copies;
  ASSERT_TRUE(copies.start(QStringLiteral(ROMO_TEST_HOLDER), {{u"romo2"_s, u"alone"_s}, {u"romo2"_s, u"alone"_s}}));
  for (int round = 0; round < 200; ++round) {
    const QStringList taken = copies.step();
    ASSERT_EQ(taken.count(u"held"_s), 1) << round << ": " << taken.join(u' ').toStdString();
    ASSERT_EQ(taken.count(u"refused"_s), 1) << round << ": " << taken.join(u' ').toStdString();
    copies.step();
  }
  ASSERT_TRUE(copies.finish());
}

TEST_F(InstanceLockTest, TheFolderIsPrivate) {
  const Os::InstanceLock self(u"romo2"_s);
  const QDir folder(marks.file(u"marks"_s));
  EXPECT_EQ(folder.entryList(QDir::Files), QStringList{u"romo2.lock"_s});
  EXPECT_EQ(QFile::permissions(folder.path()) & 0x0077, QFileDevice::Permissions());
}

// A process that keeps its start's mark sees, when it starts again under another mark folder, the copies that
// run there.
TEST_F(InstanceLockTest, TheMarkForTheProcessIsTheOneOfTheMarkFolderItStartsUnder) {
  EXPECT_TRUE(Os::InstanceLock::holdAloneForProcess(u"Tunedesk"_s));
  EXPECT_TRUE(Os::InstanceLock::holdAloneForProcess(u"Tunedesk"_s));
  TempDir elsewhere;
  const EnvGuard folder("ROMO_MARK_FOLDER", QFile::encodeName(elsewhere.path()));
  LockstepPrograms other;
  ASSERT_TRUE(other.start(QStringLiteral(ROMO_TEST_HOLDER), {{u"Tunedesk"_s, u"alone"_s}}));
  EXPECT_EQ(other.step(), QStringList{u"held"_s});
  EXPECT_FALSE(Os::InstanceLock::holdAloneForProcess(u"Tunedesk"_s));
  EXPECT_EQ(other.step(), QStringList{u"released"_s});
  ASSERT_TRUE(other.finish());
}

// The folders that the environment of one start names: a desktop's runtime folder, another session's, a runtime
// folder of another user (as su leaves it), none (cron), and a temporary folder of the user's choosing.
struct StartEnvironment {
  const char* name;
  bool runtimeFolder;  // XDG_RUNTIME_DIR is set
  bool ownRuntime;     // ...to a folder of this user's, or to one of another user
  bool tempFolder;     // TMPDIR is set
};

const StartEnvironment kStarts[] = {
    {"desktop", true, true, false},
    {"other session with TMPDIR", true, true, true},
    {"su", true, false, false},
    {"cron", false, false, false},
    {"cron with TMPDIR", false, false, true},
};

// Sets the environment of a start for as long as the object lives; each start gets folders of its own.
class StartedAs {
 public:
  explicit StartedAs(const StartEnvironment& start)
      : m_runtime("XDG_RUNTIME_DIR", runtimeFolder(start)),
        m_temp("TMPDIR", start.tempFolder ? QFile::encodeName(m_folders.file(u"tmp"_s)) : qgetenv("TMPDIR")) {
    QDir().mkdir(m_folders.file(u"tmp"_s));
    if (!start.runtimeFolder) qunsetenv("XDG_RUNTIME_DIR");
  }

 private:
  QByteArray runtimeFolder(const StartEnvironment& start) const {
    const QString folder = m_folders.file(u"run"_s);
    QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // An ordinary user owns no folder of another user's; the root folder is one.
    if (!start.ownRuntime && ::geteuid() != 0) return "/";
    if (!start.ownRuntime) {
      EXPECT_EQ(::chown(QFile::encodeName(folder).constData(), 65534, 65534), 0);
    }
    return QFile::encodeName(folder);
  }

  TempDir m_folders;
  EnvGuard m_runtime;
  EnvGuard m_temp;
};

// Every start of one user meets every other: a copy that must run alone sees a copy started in any other way.
TEST(MarkFolderTest, StartsOfOneUserMeetWhateverTheirEnvironment) {
  TempDir marks;
  const EnvGuard folder("ROMO_MARK_FOLDER", QFile::encodeName(marks.file(u"marks"_s)));
  for (const StartEnvironment& first : kStarts) {
    for (const StartEnvironment& second : kStarts) {
      SCOPED_TRACE(std::string(first.name) + " / " + second.name);
      LockstepPrograms other;
      {
        const StartedAs started(first);
        ASSERT_TRUE(other.start(QStringLiteral(ROMO_TEST_HOLDER), {{u"romo2"_s, u"alone"_s}}));
      }
      EXPECT_EQ(other.step(), QStringList{u"held"_s});
      {
        const StartedAs started(second);
        EXPECT_EQ(Os::InstanceLock::alone(u"romo2"_s), nullptr);
      }
      EXPECT_EQ(other.step(), QStringList{u"released"_s});
      ASSERT_TRUE(other.finish());
    }
  }
}

QString homeOf(uid_t uid) {
  const passwd* entry = ::getpwuid(uid);
  return entry != nullptr ? QFile::decodeName(entry->pw_dir) : QString();
}

QString homeMarkFolder(const QString& home) { return home + u"/.romo/"_s + QSysInfo::machineHostName(); }

TEST(MarkFolderTest, IsTheUsersFolderInHisHomeWhateverTheEnvironmentSays) {
  const QString home = homeOf(::geteuid());
  if (!QFileInfo(home).isDir() || !QFileInfo(home).isWritable()) GTEST_SKIP() << "the user has no home to mark in";
  const QString expected = homeMarkFolder(home);
  TempDir elsewhere;
  const EnvGuard decoy("HOME", QFile::encodeName(elsewhere.path()));
  for (const StartEnvironment& start : kStarts) {
    SCOPED_TRACE(start.name);
    const StartedAs started(start);
    const EnvGuard unset("ROMO_MARK_FOLDER", {});
    EXPECT_EQ(Os::markFolder(), expected);
  }
}

// The folders a user's start takes as he runs it, with what another user planted in the temporary folder they
// share: his mark folder, his private temp folder (twice: the second start finds the first's), his runtime
// folder without a session, and the mark of a copy alone; or the error of the first that failed.
QByteArray foldersOfAStart(const QString& temp) {
  qputenv("TMPDIR", QFile::encodeName(temp));
  qputenv("HOME", QFile::encodeName(temp));
  qunsetenv("XDG_RUNTIME_DIR");
  qunsetenv("ROMO_MARK_FOLDER");
  try {
    const QString privateTemp = Os::privateTempFolder();
    const bool again = Os::privateTempFolder() == privateTemp;
    const QStringList folders{Os::markFolder(), privateTemp, again ? u"again"_s : u"another"_s, Os::runtimeFolder(),
                              Os::InstanceLock::alone(u"romo2"_s) ? u"held"_s : u"refused"_s};
    return folders.join(u'\n').toUtf8();
  } catch (const Vb::VbError& e) {
    return e.description().toUtf8();
  }
}

// Another user plants a folder where the user's private temp folder belongs, in a temporary folder all may write
// to (sticky, as /tmp): none of the user's starts is stopped or shares a folder with him, and the marks stand in
// the home folder the password database gives the user, where no one else can make them.
TEST(MarkFolderTest, AFolderAnotherUserPlantedStopsNoneOfTheUsersStarts) {
  const QString home = homeOf(kOrdinaryUser);
  if (home.isEmpty() || !QFileInfo(home).isDir()) GTEST_SKIP() << "the host has no ordinary user with a home";
  TempDir dir;
  ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
  const QString temp = dir.file(u"tmp"_s);
  ASSERT_TRUE(QDir().mkdir(temp));
  ASSERT_EQ(::chmod(QFile::encodeName(temp).constData(), 01777), 0);
  const QString planted = temp + u"/romo-"_s + QString::number(kOrdinaryUser);
  const std::optional<QByteArray> plant = runAsUser(kNobody, [&planted] {
    return QByteArray::number(::mkdir(QFile::encodeName(planted).constData(), 0777));
  });
  if (!plant) GTEST_SKIP() << "only root can act as two users";
  ASSERT_EQ(*plant, "0");

  const bool hadMarks = QFileInfo::exists(home + u"/.romo"_s);
  const std::optional<QByteArray> started = runAsUser(kOrdinaryUser, [&temp] { return foldersOfAStart(temp); });
  if (!hadMarks) QDir(home + u"/.romo"_s).removeRecursively();
  ASSERT_TRUE(started);
  const QStringList folders = QString::fromUtf8(*started).split(u'\n');
  ASSERT_EQ(folders.size(), 5) << started->toStdString();
  EXPECT_EQ(folders[0], homeMarkFolder(home));
  EXPECT_TRUE(folders[1].startsWith(planted + u'-')) << folders[1].toStdString();
  const QFileInfo privateTemp(folders[1]);
  EXPECT_EQ(privateTemp.ownerId(), kOrdinaryUser);
  EXPECT_FALSE(privateTemp.isSymLink());
  EXPECT_EQ(folders.mid(2), (QStringList{u"again"_s, folders[1], u"held"_s}));
  EXPECT_EQ(QFileInfo(planted).ownerId(), kNobody);
  EXPECT_TRUE(QDir(planted).isEmpty());

  // A user whose home folder is missing (a service account's) is refused a mark, the folder named, in Japanese.
  const std::optional<QByteArray> nobody = runAsUser(kNobody, [&temp] { return foldersOfAStart(temp); });
  ASSERT_TRUE(nobody);
  const QString missing = homeOf(kNobody);
  if (QFileInfo::exists(missing)) GTEST_SKIP() << "nobody has a home folder on this host";
  EXPECT_EQ(QString::fromUtf8(*nobody),
            Vb::errorText(Vb::ErrPathAccess) + u" ("_s + homeMarkFolder(missing) + u" を使えません。"_s + missing +
                u" は、見つかりません。)"_s);
}

// Where the user's mark folder was once open to others, another user may have left a lock file there and hold it
// locked: it is never taken for a running copy of the user's, and the error names it.
TEST(MarkFolderTest, ALockFileOfAnotherUserIsNeverTakenForTheUsersOwn) {
  TempDir dir;
  const QString folder = dir.file(u"marks"_s);
  ASSERT_TRUE(QDir().mkdir(folder));
  ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
  const QString lockFile = folder + u"/Rowkeep.lock"_s;
  const ProcessAsUser planter(kNobody, plantHeldLockFile(lockFile));
  if (!planter.answer()) GTEST_SKIP() << "only root can act as two users";
  ASSERT_EQ(*planter.answer(), "held");

  const EnvGuard marks("ROMO_MARK_FOLDER", QFile::encodeName(folder));
  const QString refusal =
      Vb::errorText(Vb::ErrPathAccess) + u" ("_s + lockFile + u" は、他のユーザーのファイルです。)"_s;
  // Each copy tries in a process of its own: one that took the file for the user's would wait on the other user's
  // lock for as long as he holds it, and the test would never end.
  for (const char* kind : {"alone", "beside"}) {
    SCOPED_TRACE(kind);
    LockstepPrograms copy;
    ASSERT_TRUE(copy.start(QStringLiteral(ROMO_TEST_HOLDER), {{u"Rowkeep"_s, QString::fromLatin1(kind)}}));
    EXPECT_EQ(copy.step(), QStringList{u"error "_s + refusal});
    EXPECT_TRUE(copy.finish());
  }
  // Once the user has removed it, his own copy marks itself.
  ASSERT_TRUE(QFile::remove(lockFile));
  EXPECT_NE(Os::InstanceLock::alone(u"Rowkeep"_s), nullptr);
}

// Where the file system cannot lock (a home folder over NFS without its lock service) a copy is refused, and
// the error names the lock file and why.
TEST(MarkFolderTest, ALockTheFileSystemCannotTakeIsNamedWithWhy) {
  TempDir dir;
  const QString folder = dir.file(u"marks"_s);
  const EnvGuard marks("ROMO_MARK_FOLDER", QFile::encodeName(folder));
  const EnvGuard noLocks("LD_PRELOAD", ROMO_TEST_NO_LOCK_SERVICE);
  const QString refusal = Vb::errorText(Vb::ErrPathAccess) + u" ("_s + folder +
                          u"/romo2.lock は、ファイルシステムがロックを扱えないため使用できません。)"_s;
  for (const char* kind : {"alone", "beside"}) {
    SCOPED_TRACE(kind);
    LockstepPrograms copy;
    ASSERT_TRUE(copy.start(QStringLiteral(ROMO_TEST_HOLDER), {{u"romo2"_s, QString::fromLatin1(kind)}}));
    EXPECT_EQ(copy.step(), QStringList{u"error "_s + refusal});
    EXPECT_TRUE(copy.finish());
  }
}

unsigned folderMode(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0xFFFF;
}

// A folder open to others is made private; one that is no folder of the user's is refused, named, with why.
TEST(MarkFolderTest, TakesOnlyAFolderOfTheUsersOwn) {
  TempDir dir;
  const QString folder = dir.file(u"marks"_s);
  const EnvGuard env("ROMO_MARK_FOLDER", QFile::encodeName(folder));
  ASSERT_TRUE(QDir().mkdir(folder));
  ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
  EXPECT_EQ(Os::markFolder(), folder);
  EXPECT_EQ(folderMode(folder), 0700u);
  ASSERT_TRUE(QDir(folder).removeRecursively());

  const struct {
    const char* name;
    bool (*take)(const QString& folder);
    QString why;
  } cases[] = {
      {"another user's folder",
       [](const QString& f) {
         return ::geteuid() == 0 && QDir().mkdir(f) && ::chown(QFile::encodeName(f).constData(), 65534, 65534) == 0;
       },
       u" は、他のユーザーのフォルダです。"_s},
      {"a file", [](const QString& f) { return QFile(f).open(QIODevice::WriteOnly); },
       u" は、フォルダではありません。"_s},
      {"a link to a folder of the user's",
       [](const QString& f) { return QDir().mkdir(f + u"-real"_s) && QFile::link(f + u"-real"_s, f); },
       u" は、フォルダではありません。"_s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.take(folder)) {
      EXPECT_NE(::geteuid(), 0u) << "only an ordinary user cannot give a folder away";
      continue;
    }
    try {
      Os::InstanceLock(u"romo2"_s);
      ADD_FAILURE() << "a mark in a folder that is not the user's";
    } catch (const Vb::VbError& e) {
      EXPECT_EQ(e.number(), Vb::ErrPathAccess);
      EXPECT_EQ(e.description(), Vb::errorText(Vb::ErrPathAccess) + u" ("_s + folder + c.why + u')');
    }
    QFile::remove(folder);
    QDir(folder).removeRecursively();
    QDir(folder + u"-real"_s).removeRecursively();
  }
}

// Sets the mode and owner of a folder for as long as the object lives.
class FolderChanged {
 public:
  FolderChanged(const QString& path, mode_t mode, uid_t owner) : m_path(QFile::encodeName(path)) {
    struct stat st {};
    m_saved = ::stat(m_path.constData(), &st) == 0;
    m_mode = st.st_mode & 07777;
    m_owner = st.st_uid;
    m_group = st.st_gid;
    m_changed = m_saved && ::chown(m_path.constData(), owner, m_group) == 0 && ::chmod(m_path.constData(), mode) == 0;
  }
  ~FolderChanged() {
    if (!m_saved) return;
    EXPECT_EQ(::chown(m_path.constData(), m_owner, m_group), 0);
    EXPECT_EQ(::chmod(m_path.constData(), m_mode), 0);
  }
  FolderChanged(const FolderChanged&) = delete;
  FolderChanged& operator=(const FolderChanged&) = delete;
  bool changed() const { return m_changed; }

 private:
  QByteArray m_path;
  bool m_saved = false;
  bool m_changed = false;
  mode_t m_mode = 0;
  uid_t m_owner = 0;
  gid_t m_group = 0;
};

// The mark folder of the user, or the error of the start that looks for it.
QByteArray markFolderOrError() {
  qunsetenv("ROMO_MARK_FOLDER");
  try {
    return Os::markFolder().toUtf8();
  } catch (const Vb::VbError& e) {
    return e.description().toUtf8();
  }
}

// A home folder that another user may change is no place for the marks: he could rename .romo and put his own in
// its place, and every start of the owner's that must run alone would be refused. A home of root's that the user
// may not write is refused as a home he may not write always was.
TEST(MarkFolderTest, AHomeFolderOthersMayChangeHoldsNoMarks) {
  const QString home = homeOf(kOrdinaryUser);
  if (home.isEmpty() || !QFileInfo(home).isDir()) GTEST_SKIP() << "the host has no ordinary user with a home";
  if (::geteuid() != 0) GTEST_SKIP() << "only root can change another user's home folder";
  const QString marks = homeMarkFolder(home);
  const auto refused = [&](const QString& why) {
    return Vb::errorText(Vb::ErrPathAccess) + u" ("_s + marks + u" を使えません。"_s + home + why + u')';
  };
  const bool hadMarks = QFileInfo::exists(home + u"/.romo"_s);
  const struct {
    const char* name;
    mode_t add;
    uid_t owner;
    QString expected;
  } cases[] = {
      {"his group may write", 020, kOrdinaryUser, refused(u" は、他のユーザーも書き込めるフォルダです。"_s)},
      {"others may write", 002, kOrdinaryUser, refused(u" は、他のユーザーも書き込めるフォルダです。"_s)},
      {"another user's", 0, kNobody, refused(u" は、他のユーザーのフォルダです。"_s)},
      // As a home he may not write always was: refused when .romo is not there yet, for that reason.
      {"root's", 0, 0, {}},
      {"his own", 0, kOrdinaryUser, marks},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(home).constData(), &st), 0);
    const FolderChanged changed(home, (st.st_mode & 07777 & ~022) | c.add, c.owner);
    ASSERT_TRUE(changed.changed());
    const std::optional<QByteArray> found = runAsUser(kOrdinaryUser, markFolderOrError);
    ASSERT_TRUE(found);
    if (c.expected.isEmpty()) {
      EXPECT_FALSE(QString::fromUtf8(*found).contains(u"を使えません"_s)) << found->toStdString();
    } else {
      EXPECT_EQ(QString::fromUtf8(*found), c.expected);
    }
  }
  if (!hadMarks) QDir(home + u"/.romo"_s).removeRecursively();
}

// What pathInHome gives the user who runs it, or the error it refuses with.
QByteArray pathInHomeOrError() {
  try {
    return Os::pathInHome(u"x"_s).toUtf8();
  } catch (const Vb::VbError& e) {
    return e.description().toUtf8();
  }
}

// A home that stands elsewhere behind a link, as administrators place them, serves when the link is root's or the
// user's own and the folder it leads to serves; any other link could be turned by its owner to a folder of his.
// Each scene is built on a file system of its own over the homes' folder, seen only by this test's processes.
TEST(HomeFolderTest, ALinkOfRootsOrHisOwnStandsForTheFolderItLeadsTo) {
  const QString home = homeOf(kOrdinaryUser);
  const QString homes = QFileInfo(home).path();
  if (home.isEmpty() || homes == u"/"_s) GTEST_SKIP() << "the host has no ordinary user with a home in a folder";
  const auto at = [&homes](const char* name) { return homes + u'/' + QLatin1StringView(name); };
  const auto refused = [&home](const QString& why) {
    return Vb::errorText(Vb::ErrPathAccess) + u" ("_s + home + u"/x を使えません。"_s + why + u')';
  };
  const struct {
    const char* name;
    const char* target;    // of the home's link, which root makes
    uid_t linkOwner;
    std::optional<uid_t> hopOwner;  // of a second link "hop" to "own", when the home's link leads to it
    QString expected;
  } cases[] = {
      {"root's link to his own folder", "own", 0, {}, home + u"/x"_s},
      {"his own link to his own folder, by its full path", nullptr, kOrdinaryUser, {}, home + u"/x"_s},
      {"root's link through his own link", "hop", 0, kOrdinaryUser, home + u"/x"_s},
      {"another user's link", "own", kNobody, {}, refused(home + u" は、他のユーザーのシンボリックリンクです。"_s)},
      {"root's link through another user's link", "hop", 0, kNobody,
       refused(at("hop") + u" は、他のユーザーのシンボリックリンクです。"_s)},
      {"root's link to a folder his group may write", "shared", 0, {},
       refused(at("shared") + u" は、他のユーザーも書き込めるフォルダです。"_s)},
      {"root's link to another user's folder", "nobody", 0, {},
       refused(at("nobody") + u" は、他のユーザーのフォルダです。"_s)},
  };

  const std::optional<QByteArray> answers = runAsUser(0, [&] {
    const QByteArray folder = QFile::encodeName(homes);
    if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", folder.constData(), "tmpfs", 0, "mode=0755") != 0) {
      return QByteArray("-");
    }
    const auto made = [](const QString& path, mode_t mode, uid_t owner) {
      const QByteArray native = QFile::encodeName(path);
      return ::mkdir(native.constData(), mode) == 0 && ::chmod(native.constData(), mode) == 0 &&
             ::chown(native.constData(), owner, static_cast<gid_t>(-1)) == 0;
    };
    const auto linked = [](const QString& link, const QString& target, uid_t owner) {
      const QByteArray native = QFile::encodeName(link);
      ::unlink(native.constData());
      return ::symlink(QFile::encodeName(target).constData(), native.constData()) == 0 &&
             ::lchown(native.constData(), owner, static_cast<gid_t>(-1)) == 0;
    };
    if (!made(at("own"), 0755, kOrdinaryUser) || !made(at("shared"), 0775, kOrdinaryUser) ||
        !made(at("nobody"), 0755, kNobody)) {
      return QByteArray("the folders could not be made");
    }
    QByteArray found;
    for (const auto& c : cases) {
      const QString target = c.target != nullptr ? QLatin1StringView(c.target) : at("own");
      const bool ready = (!c.hopOwner || linked(at("hop"), u"own"_s, *c.hopOwner)) && linked(home, target, c.linkOwner);
      const std::optional<QByteArray> answer = ready ? runAsUser(kOrdinaryUser, pathInHomeOrError) : "not linked";
      found += answer.value_or("not run") + '\n';
    }
    return found;
  });
  if (!answers) GTEST_SKIP() << "only root can make another user's home a link";
  if (*answers == "-") GTEST_SKIP() << "no file system of its own can be mounted over " << homes.toStdString();
  const QList<QByteArray> found = answers->split('\n');
  ASSERT_EQ(found.size(), std::size(cases) + 1) << answers->toStdString();
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(found[qsizetype(i)].toStdString(), cases[i].expected.toStdString());
  }
}

// A TMPDIR that names no folder by an absolute path leaves the private folder in the system's temp folder: never
// in the folder a program was started in, where a second program started elsewhere would not find what the
// first handed over.
TEST(PrivateTempFolderTest, ATempFolderThatIsNoFolderIsTheSystemOne) {
  TempDir work;
  const QString file = work.write(u"a-file"_s, "x");
  const QString started = work.file(u"started"_s);
  ASSERT_TRUE(QDir().mkdir(started));
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(started));
  const QString system = u"/tmp/romo-"_s + QString::number(::geteuid());
  const struct {
    const char* name;
    std::optional<QByteArray> value;
  } cases[] = {
      {"unset", std::nullopt},
      {"empty", QByteArray()},
      {"relative", QByteArray("tmp")},
      {"missing", QFile::encodeName(work.file(u"missing"_s))},
      {"a file", QFile::encodeName(file)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const EnvGuard tmp("TMPDIR", c.value.value_or(QByteArray()));
    if (!c.value) qunsetenv("TMPDIR");
    const QString folder = Os::privateTempFolder();
    EXPECT_TRUE(folder == system || folder.startsWith(system + u'-')) << folder.toStdString();
    EXPECT_EQ(QDir::currentPath(), started);
    EXPECT_TRUE(QDir(started).isEmpty()) << QDir(started).entryList().join(u' ').toStdString();
  }
  QDir::setCurrent(previous);
}

// A TMPDIR that another user could change, his folder or his link (su keeps the TMPDIR of the user before), or one
// that others may write to without the sticky bit, is passed by for the system's temp folder, as such a home is;
// a folder of the user's own, also through a link of his, and a sticky folder that all may write to serve.
TEST(PrivateTempFolderTest, ATempFolderThatAnotherUserCouldChangeIsPassedBy) {
  TempDir work;
  const QString system = u"/tmp/romo-"_s + QString::number(::geteuid());
  const uid_t self = ::geteuid();
  const struct {
    const char* name;
    mode_t mode;
    uid_t owner;
    std::optional<uid_t> linkOwner;  // TMPDIR names a link of his to the folder
    bool serves;
  } cases[] = {
      {"the user's own folder", 0700, self, std::nullopt, true},
      {"through the user's own link", 0700, self, self, true},
      {"a sticky folder all may write to", 01777, self, std::nullopt, true},
      {"a folder its group may write to", 0770, self, std::nullopt, false},
      {"a folder all may write to", 0777, self, std::nullopt, false},
      {"another user's folder", 0755, kNobody, std::nullopt, false},
      {"another user's sticky folder", 01777, kNobody, std::nullopt, false},
      {"through another user's link", 0700, self, kNobody, false},
  };
  int made = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if ((c.owner != self || c.linkOwner.value_or(self) != self) && self != 0) continue;
    const QString folder = work.file(QString::number(++made));
    const QByteArray native = QFile::encodeName(folder);
    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_EQ(::chmod(native.constData(), c.mode), 0);
    ASSERT_EQ(::chown(native.constData(), c.owner, static_cast<gid_t>(-1)), 0);
    QString named = folder;
    if (c.linkOwner) {
      named = folder + u"-link"_s;
      ASSERT_TRUE(QFile::link(folder, named));
      ASSERT_EQ(::lchown(QFile::encodeName(named).constData(), *c.linkOwner, static_cast<gid_t>(-1)), 0);
    }
    const EnvGuard tmp("TMPDIR", QFile::encodeName(named));
    const QString found = Os::privateTempFolder();
    if (c.serves) {
      EXPECT_EQ(found, folder + u"/romo-"_s + QString::number(self));
    } else {
      EXPECT_TRUE(found == system || found.startsWith(system + u'-')) << found.toStdString();
      EXPECT_TRUE(QDir(folder).isEmpty());
    }
  }
}

// What leaves the user a runtime folder he cannot use: su keeps another user's, one that others may write to, a
// file or another user's folder where its romo folder belongs, or it is gone.
struct UnusableRuntime {
  const char* name;
  // Spoils the folder runtime, made for the case; the folder XDG_RUNTIME_DIR is then to name, or nothing when
  // this user cannot make the case.
  QString (*spoil)(const QString& runtime);
};

QString anotherUsersRuntimeFolder(const QString& runtime) {
  if (::geteuid() == 0) return ::chown(QFile::encodeName(runtime).constData(), 65534, 65534) == 0 ? runtime : QString();
  // An ordinary user owns no folder of another user's; the root folder is one.
  return QFileInfo(QDir::rootPath()).ownerId() != ::geteuid() ? QDir::rootPath() : QString();
}

const UnusableRuntime kUnusableRuntimes[] = {
    {"AnotherUsersRuntimeFolder", anotherUsersRuntimeFolder},
    {"OthersMayWriteToIt",
     [](const QString& runtime) {
       return ::chmod(QFile::encodeName(runtime).constData(), 0770) == 0 ? runtime : QString();
     }},
    {"FileInItsPlace",
     [](const QString& runtime) {
       QFile file(runtime + u"/romo"_s);
       return file.open(QIODevice::WriteOnly) ? runtime : QString();
     }},
    {"AnotherUsersFolderInItsPlace",
     [](const QString& runtime) {
       const QString romo = runtime + u"/romo"_s;
       return QDir().mkdir(romo) && ::chown(QFile::encodeName(romo).constData(), 65534, 65534) == 0 ? runtime
                                                                                                     : QString();
     }},
    {"FolderGone", [](const QString& runtime) { return QDir(runtime).removeRecursively() ? runtime : QString(); }},
};

void PrintTo(const UnusableRuntime& c, std::ostream* os) { *os << c.name; }

class UnusableRuntimeTest : public ::testing::TestWithParam<UnusableRuntime> {};

// Programs of one user that meet an unusable runtime folder all fall back to his private temporary folder for
// the files they hand over.
TEST_P(UnusableRuntimeTest, FallsBackToThePrivateTempFolder) {
  TempDir temp;
  const EnvGuard tmp("TMPDIR", QFile::encodeName(temp.path()));
  TempDir spoiled;
  const QString runtime = GetParam().spoil(spoiled.path());
  if (runtime.isEmpty()) GTEST_SKIP() << "this user cannot make the case";
  const EnvGuard xdg("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
  EXPECT_EQ(Os::runtimeFolder(), temp.file(u"romo-"_s + QString::number(::geteuid())));
}

INSTANTIATE_TEST_SUITE_P(Cases, UnusableRuntimeTest, ::testing::ValuesIn(kUnusableRuntimes),
                         [](const auto& info) { return std::string(info.param.name); });

// Where the temporary folder cannot be used either (no folder can be made there, not even by root: sysfs), the
// error names both folders and why, in the user's words.
TEST(RuntimeFolderTest, WithNoFolderToUseTheErrorNamesTheFolders) {
  if (!QFileInfo(u"/sys/kernel"_s).isDir()) GTEST_SKIP() << "no sysfs";
  TempDir runtime;
  const EnvGuard xdg("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
  const EnvGuard tmp("TMPDIR", "/sys");
  const QString fallback = u"/sys/romo-"_s + QString::number(::geteuid());
  ASSERT_EQ(::chmod(QFile::encodeName(runtime.path()).constData(), 0777), 0);
  try {
    Os::runtimeFolder();
    ADD_FAILURE() << "a runtime folder that cannot be used";
  } catch (const Vb::VbError& e) {
    EXPECT_EQ(e.number(), Vb::ErrPathAccess);
    EXPECT_EQ(e.description(), Vb::errorText(Vb::ErrPathAccess) + u" ("_s + runtime.path() +
                                   u" は、他のユーザーも書き込めるフォルダです。 "_s + fallback +
                                   u" は、書き込む権限がありません。)"_s);
  }
}

}  // namespace
