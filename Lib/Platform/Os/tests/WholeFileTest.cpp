#include "Platform/Os/WholeFile.h"

#include "Platform/Os/SystemError.h"
#include "Platform/Vb/VbError.h"
#include "TestSupport/FileModes.h"
#include "TestSupport/LinkedWrites.h"
#include "TestSupport/OtherUser.h"
#include "TestSupport/SpecialFiles.h"
#include "TestSupport/TempDir.h"
#include "TestSupport/UmaskGuard.h"
#include "TestSupport/WriteFailure.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

mode_t modeOf(const QString& path) {
  struct stat status {};
  return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

TEST(WholeFile, GivesEachNewModeAndKeepsTheEarlierFilesModeAndGroup) {
  TempDir dir;
  for (const Os::NewFileMode mode : {Os::NewFileMode::Ordinary, Os::NewFileMode::GroupReadable,
                                     Os::NewFileMode::Private}) {
    const QString base = dir.file(u"kind%1"_s.arg(int(mode)));
    EXPECT_TRUE(writesTheRightModes(base, u"f.ini"_s, mode, "earlier",
                                    [mode](const QString& path) { Os::writeWholeFile(path, "written", mode); }));
  }
}

// Over many earlier modes and umasks: a replaced file keeps its mode, a new ordinary file gets the umask's, and
// the bytes are the ones written.
TEST(WholeFile, ModesOverGeneratedCases) {
  TempDir dir;
  QRandomGenerator random(59);
  const mode_t oldMask = ::umask(0);
  for (int i = 0; i < 300; ++i) {
    // Umasks and modes that leave the owner reading and writing, so the bytes can be looked at; set-ID and sticky
    // bits among the modes, group and others at random.
    const mode_t mask = random.bounded(0200);
    const mode_t earlier = 0600 | random.bounded(010000);
    const QString path = dir.file(u"g%1"_s.arg(i));
    const QByteArray bytes = QByteArray::number(random.generate64());
    const bool replacing = random.bounded(2) == 1;
    if (replacing) {
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.close();
      ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), earlier), 0);
    }
    // Set-user-ID, set-group-ID and sticky bits are never kept.
    const mode_t expected = replacing ? modeOf(path) & 0777 : 0666 & ~mask;
    ::umask(mask);
    Os::writeWholeFile(path, bytes);
    ::umask(0);
    EXPECT_EQ(modeOf(path), expected) << std::oct << "earlier " << earlier << " umask " << mask << " replacing "
                                      << replacing;
    EXPECT_EQ(dir.read(u"g%1"_s.arg(i)), bytes);
  }
  ::umask(oldMask);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 300);
}

TEST(WholeFile, WritesTheFileAtTheEndOfLinksAsAnOpenWould) {
  TempDir dir;
  EXPECT_TRUE(writesThroughLinksAsAnOpenWould(dir.path(), u"out.csv"_s, "earlier",
                                              [](const QString& path) { Os::writeWholeFile(path, "written"); }));
}

// What another program's link, planted where the written file stood after openWrittenFile checked the way to it,
// leads to.
QString linkPlantedBeforeOpen;

void plantLinkBeforeOpen(const QString& path) {
  QFile::remove(path);
  QFile::link(linkPlantedBeforeOpen, path);
}

// A link planted at the file between the check of the way to it and its open is refused, not followed: the file it
// leads to keeps its bytes.
TEST(WholeFile, AnOpenInPlaceRefusesALinkPlantedAfterTheWayWasChecked) {
  TempDir dir;
  const QString written = dir.write(u"written.txt"_s, "earlier");
  linkPlantedBeforeOpen = dir.write(u"elsewhere.txt"_s, "kept");
  Os::setBeforeOpen(plantLinkBeforeOpen);
  const int fd = Os::openWrittenFile(written, O_WRONLY | O_TRUNC);
  const int error = errno;
  Os::setBeforeOpen(nullptr);
  if (fd >= 0) ::close(fd);
  EXPECT_EQ(fd, -1);
  EXPECT_EQ(error, ELOOP);
  EXPECT_EQ(dir.read(u"elsewhere.txt"_s), "kept");
}

// A link in a folder that others may write and that has the sticky bit is followed only when it is the user's own
// or the folder owner's: at the path's own name, at a folder on the way, and in the middle of a chain.
TEST(WholeFile, FollowsAnotherUsersLinkInAStickyFolderOnlyWhenTheFolderIsHis) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can plant a link as another user";
  struct Case {
    const char* what;
    mode_t folderMode;
    bool folderIsTheOthers;
    bool linkIsTheOthers;
    bool refused;
  };
  const Case cases[] = {
      {"another user's link in a sticky folder everyone may write", 01777, false, true, true},
      {"the user's own link there", 01777, false, false, false},
      {"another user's link where the folder is not sticky", 0777, false, true, false},
      {"the folder owner's link", 01777, true, true, false},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const QString target = dir.write(u"important.txt"_s, "earlier");
    const QString open = dir.file(u"open"_s);
    ASSERT_TRUE(QDir().mkdir(open));
    ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), c.folderMode), 0);
    const QString link = open + u"/monthly.csv"_s;
    ASSERT_TRUE(c.linkIsTheOthers ? plantLinkAsOtherUser(target, link) : QFile::link(target, link)) << c.what;
    if (c.folderIsTheOthers) {
      ASSERT_EQ(::chown(QFile::encodeName(open).constData(), OtherUser, OtherUser), 0);
    }
    try {
      Os::writeWholeFile(link, "written");
      EXPECT_FALSE(c.refused) << c.what;
      EXPECT_EQ(dir.read(u"important.txt"_s), "written") << c.what;
    } catch (const Vb::VbError& e) {
      EXPECT_TRUE(c.refused) << c.what << ": " << e.what();
      EXPECT_EQ(e.number(), Vb::ErrPathAccess);
      EXPECT_TRUE(e.description().endsWith(
          u"("_s + link + u" は、他のユーザーも書き込めるフォルダにある、他のユーザーのシンボリックリンクです。)"_s))
          << e.what();
      EXPECT_EQ(dir.read(u"important.txt"_s), "earlier") << c.what;
    }
    EXPECT_TRUE(QFileInfo(link).isSymLink()) << c.what;
  }
}

TEST(WholeFile, RefusesAnotherUsersLinkOnTheWayToTheFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can plant a link as another user";
  TempDir dir;
  const QString own = dir.file(u"own"_s);
  const QString open = dir.file(u"open"_s);
  ASSERT_TRUE(QDir().mkdir(own) && QDir().mkdir(open));
  ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 01777), 0);
  const QString target = dir.write(u"own/important.txt"_s, "earlier");
  // A folder of the path that is another user's link, a chain of the user's own that passes through one, and one
  // that leads nowhere yet (to where that user would read what is written).
  ASSERT_TRUE(plantLinkAsOtherUser(own, open + u"/folder"_s));
  ASSERT_TRUE(plantLinkAsOtherUser(target, open + u"/middle"_s));
  ASSERT_TRUE(QFile::link(open + u"/middle"_s, dir.file(u"chain.csv"_s)));
  ASSERT_TRUE(plantLinkAsOtherUser(dir.file(u"theirs.csv"_s), open + u"/dangling.csv"_s));
  for (const QString& path : {open + u"/folder/important.txt"_s, dir.file(u"chain.csv"_s), open + u"/dangling.csv"_s}) {
    try {
      Os::writeWholeFile(path, "written");
      ADD_FAILURE() << "written through " << path.toStdString();
    } catch (const Vb::VbError& e) {
      EXPECT_TRUE(e.description().contains(u"他のユーザーのシンボリックリンクです。"_s)) << e.what();
    }
    EXPECT_EQ(dir.read(u"own/important.txt"_s), "earlier");
    EXPECT_FALSE(QFileInfo::exists(dir.file(u"theirs.csv"_s)));
  }
}

// A link to a file on another file system writes that file, its work file made beside it.
TEST(WholeFile, WritesThroughALinkToAnotherFileSystem) {
  TempDir dir;
  QTemporaryDir other(u"/dev/shm/wholefile-XXXXXX"_s);
  struct stat here {};
  struct stat there {};
  if (!other.isValid() || ::stat(QFile::encodeName(dir.path()).constData(), &here) != 0 ||
      ::stat(QFile::encodeName(other.path()).constData(), &there) != 0 || here.st_dev == there.st_dev) {
    GTEST_SKIP() << "no second file system at /dev/shm";
  }
  const QString target = other.path() + u"/target.csv"_s;
  const QString link = dir.file(u"link.csv"_s);
  ASSERT_TRUE(QFile::link(target, link));
  Os::writeWholeFile(link, "new");
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  QFile written(target);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(), "new");
}

// A ".." after a link to a folder leads up from the folder the link leads to, as an ordinary open takes it, and the
// file is written there: on the same file system and on another.
TEST(WholeFile, TakesADotDotAfterAFolderLinkAsAnOpenWould) {
  TempDir dir;
  QTemporaryDir other(u"/dev/shm/wholefile-XXXXXX"_s);
  QStringList bases{dir.file(u"far"_s)};
  if (other.isValid()) bases << other.path();
  for (qsizetype i = 0; i < bases.size(); ++i) {
    const QString name = u"out%1.csv"_s.arg(i);
    const QString link = dir.file(u"link%1"_s.arg(i));
    ASSERT_TRUE(QDir().mkpath(bases[i] + u"/sub"_s));
    ASSERT_TRUE(QFile::link(bases[i] + u"/sub"_s, link));
    Os::writeWholeFile(link + u"/../"_s + name, "written");
    QFile written(bases[i] + u'/' + name);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << bases[i].toStdString();
    EXPECT_EQ(written.readAll(), "written");
    EXPECT_FALSE(QFileInfo::exists(dir.file(name))) << bases[i].toStdString();
  }
}

// A written file never has set-user-ID, set-group-ID or sticky bits, and another user's file that a member
// replaces (one he planted, in a folder both may write) lends it no wider mode than a new file gets there.
TEST(WholeFile, TakesNoSetIdBitsNorAnotherUsersWiderMode) {
  TempDir dir;
  ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
  const QString both = dir.file(u"both"_s);
  ASSERT_TRUE(QDir().mkdir(both));
  ASSERT_EQ(::chmod(QFile::encodeName(both).constData(), 0777), 0);
  const QString planted = both + u"/out.csv"_s;
  const std::optional<QByteArray> plant = runAsUser(kOrdinaryUser, [&planted] {
    const int fd = ::open(QFile::encodeName(planted).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    const bool made = fd >= 0 && ::fchmod(fd, 06777) == 0;
    if (fd >= 0) ::close(fd);
    return made ? QByteArray("planted") : QByteArray(std::strerror(errno));
  });
  if (!plant) GTEST_SKIP() << "only root can act as two users";
  ASSERT_EQ(*plant, "planted");
  ASSERT_EQ(modeOf(planted), mode_t(06777));
  const UmaskGuard mask(022);
  // The member who writes may not give a file away: it becomes his.
  const std::optional<QByteArray> written = runAsUser(kNobody, [&both, &planted] {
    try {
      Os::writeWholeFile(both + u"/new.csv"_s, "new");
      Os::writeWholeFile(planted, "written");
      return QByteArray("written");
    } catch (const Vb::VbError& e) {
      return QByteArray(e.what());
    }
  });
  ASSERT_EQ(written, "written");
  EXPECT_EQ(dir.read(u"both/out.csv"_s), "written");
  EXPECT_EQ(modeOf(planted), modeOf(both + u"/new.csv"_s)) << std::oct << modeOf(planted);
  EXPECT_EQ(QFileInfo(planted).ownerId(), kNobody);

  const QString own = dir.write(u"own.csv"_s, "earlier");
  ASSERT_EQ(::chmod(QFile::encodeName(own).constData(), 06775), 0);
  Os::writeWholeFile(own, "written");
  EXPECT_EQ(modeOf(own), mode_t(0775)) << std::oct << modeOf(own);
}

// Root (a run from cron) who rewrites a user's file leaves it his, with its group and the mode he gave it, whatever
// root's umask, for every kind of file and for a finished work file put in its place; never with a set-ID bit, and
// a private file no wider than 0600. A file planted where everyone may write is not given back to its planter.
TEST(WholeFile, RootsRewriteLeavesAnotherUsersFileHis) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can rewrite another user's file as it stands";
  TempDir dir;
  const struct {
    const char* what;
    Os::NewFileMode newMode;
    bool workFile;
    mode_t kept;
  } cases[] = {
      {"ordinary", Os::NewFileMode::Ordinary, false, 0664},
      {"read by the group", Os::NewFileMode::GroupReadable, false, 0664},
      {"private", Os::NewFileMode::Private, false, 0600},
      {"a work file put in place", Os::NewFileMode::Ordinary, true, 0664},
  };
  const UmaskGuard mask(077);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = dir.write(QString::fromLatin1(c.what), "earlier");
    const QByteArray native = QFile::encodeName(path);
    ASSERT_EQ(::chown(native.constData(), kOrdinaryUser, kOrdinaryUser + 1), 0);
    ASSERT_EQ(::chmod(native.constData(), 06664), 0);
    if (c.workFile) {
      Os::placeWorkFile(dir.write(u".work"_s, "written"), path, c.newMode);
    } else {
      Os::writeWholeFile(path, "written", c.newMode);
    }
    EXPECT_EQ(dir.read(QString::fromLatin1(c.what)), "written");
    struct stat status {};
    ASSERT_EQ(::stat(native.constData(), &status), 0);
    EXPECT_EQ(status.st_uid, kOrdinaryUser);
    EXPECT_EQ(status.st_gid, kOrdinaryUser + 1);
    EXPECT_EQ(status.st_mode & 07777, c.kept) << std::oct << (status.st_mode & 07777);
  }

  // A file that another user planted in a folder everyone may write, as /tmp, stays no plant of his: root's file
  // goes in its place, as a new one of root's.
  const QString open = dir.file(u"open"_s);
  ASSERT_TRUE(QDir().mkdir(open));
  ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 01777), 0);
  const QString planted = dir.write(u"open/out.csv"_s, "earlier");
  ASSERT_EQ(::chown(QFile::encodeName(planted).constData(), kOrdinaryUser, kOrdinaryUser), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(planted).constData(), 0666), 0);
  Os::writeWholeFile(planted, "written");
  Os::writeWholeFile(open + u"/new.csv"_s, "new");
  EXPECT_EQ(dir.read(u"open/out.csv"_s), "written");
  EXPECT_EQ(QFileInfo(planted).ownerId(), 0u);
  EXPECT_EQ(modeOf(planted), modeOf(open + u"/new.csv"_s)) << std::oct << modeOf(planted);
}

// A path that names a device or a FIFO is written into as an ordinary open writes it, never replaced by a file:
// the null device takes the bytes, the full device refuses them naming itself (error 61, as a full disk), and a
// FIFO's reader gets them, more than a pipe holds at once included; through a link as well, which stays. A finished
// work file put at such a path is written into it and goes.
TEST(WholeFile, WritesIntoADeviceOrAFifoAsAnOpenWould) {
  TempDir dir;
  const QString null = deviceLike(u"/dev/null"_s, dir.path());
  const QString full = deviceLike(u"/dev/full"_s, dir.path());
  if (null.isEmpty() || full.isEmpty()) GTEST_SKIP() << "root cannot make a device node here";
  const QByteArray bytes = QByteArray("0123456789abcdef").repeated(20000);
  for (const QString& device : {null, full}) {
    const QString link = dir.file(u"link.csv"_s);
    ASSERT_TRUE(QFile::link(device, link));
    const FileKind kind = kindOf(device);
    for (const QString& path : {device, link}) {
      SCOPED_TRACE(path.toStdString());
      try {
        Os::writeWholeFile(path, bytes);
        EXPECT_TRUE(device == null) << "written into the full device";
      } catch (const Vb::VbError& e) {
        EXPECT_TRUE(device == full) << e.what();
        EXPECT_EQ(e.number(), Vb::ErrDiskFull);
        EXPECT_TRUE(e.description().endsWith(
            u"("_s + device + u" は、ディスクの空き容量が不足しているため書き込めません。)"_s))
            << e.what();
      }
      EXPECT_EQ(kindOf(device), kind);
    }
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    QFile::remove(link);
  }

  FifoReader reader(dir.file(u"pipe.csv"_s));
  ASSERT_TRUE(reader.made());
  Os::writeWholeFile(dir.file(u"pipe.csv"_s), bytes);
  EXPECT_EQ(reader.bytes(), bytes);
  FifoReader workReader(dir.file(u"pipe.db"_s));
  ASSERT_TRUE(workReader.made());
  Os::placeWorkFile(dir.write(u".work"_s, bytes), dir.file(u"pipe.db"_s));
  EXPECT_EQ(workReader.bytes(), bytes);
  EXPECT_TRUE(S_ISFIFO(kindOf(dir.file(u"pipe.db"_s)).mode));
  QStringList left{u"pipe.csv"_s, u"pipe.db"_s};
  if (::geteuid() == 0) left = QStringList{u"full"_s, u"null"_s} + left;
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot), left);
}

// A FIFO that no program reads is refused at once, naming it and why, and stays a FIFO: a run from cron would
// otherwise wait for a reader without end. A reader that goes away on the way fails the write with why; it ends no
// program.
TEST(WholeFile, AFifoWithoutAReaderIsRefusedNamingIt) {
  TempDir dir;
  const QString fifo = dir.file(u"pipe.csv"_s);
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  try {
    Os::writeWholeFile(fifo, "written");
    ADD_FAILURE() << "written without a reader";
  } catch (const Vb::VbError& e) {
    EXPECT_EQ(e.number(), Vb::ErrPathAccess);
    EXPECT_TRUE(e.description().endsWith(u"("_s + fifo + u" は、読み出すプログラムのない FIFO のため書き込めません。)"_s))
        << e.what();
  }
  EXPECT_TRUE(S_ISFIFO(kindOf(fifo).mode));

  const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  Os::WholeFile file(fifo);
  ::close(reader);
  try {
    file.write("written");
    file.commit();
    ADD_FAILURE() << "written after the reader went";
  } catch (const Vb::VbError& e) {
    EXPECT_TRUE(e.description().endsWith(u"("_s + fifo + u" は、読み出すプログラムが閉じたため書き込めません。)"_s))
        << e.what();
  }
  EXPECT_TRUE(S_ISFIFO(kindOf(fifo).mode));
}

// A file is given a new name only where no entry stands: a file or a link there, one leading nowhere included,
// keeps the name and is never followed.
TEST(WholeFile, PlacesAFileAsNewOnlyWhereTheNameIsFree) {
  TempDir dir;
  const QString work = dir.write(u".work"_s, "made");
  dir.write(u"file.pdf"_s, "earlier");
  ASSERT_TRUE(QFile::link(dir.file(u"elsewhere.pdf"_s), dir.file(u"dangling.pdf"_s)));
  for (const QString& held : {u"file.pdf"_s, u"dangling.pdf"_s}) {
    EXPECT_FALSE(Os::placeAsNewFile(work, dir.file(held))) << held.toStdString();
  }
  EXPECT_EQ(dir.read(u"file.pdf"_s), "earlier");
  EXPECT_FALSE(QFileInfo::exists(dir.file(u"elsewhere.pdf"_s)));
  EXPECT_TRUE(Os::placeAsNewFile(work, dir.file(u"free.pdf"_s)));
  EXPECT_EQ(dir.read(u"free.pdf"_s), "made");
  EXPECT_FALSE(QFileInfo::exists(work));
}

// A file dropped before its commit leaves nothing, the earlier file as it was.
TEST(WholeFile, ADroppedFileLeavesTheEarlierOne) {
  TempDir dir;
  const QString path = dir.write(u"out.csv"_s, "earlier");
  {
    Os::WholeFile file(path);
    file.write("half");
  }
  EXPECT_EQ(dir.read(u"out.csv"_s), "earlier");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{u"out.csv"_s});
}

// A run that ends on the way (killed) leaves nothing beside the file, which stays as it was.
TEST(WholeFile, ARunEndedOnTheWayLeavesNothing) {
  TempDir dir;
  const QString path = dir.write(u"out.csv"_s, "earlier");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Os::WholeFile file(path);
    file.write("half");
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_EQ(dir.read(u"out.csv"_s), "earlier");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{u"out.csv"_s});
}

// Every reason a file cannot be written is in the user's words: an errno without words of its own is named by its
// number and symbol, never only by a VB error number.
TEST(WholeFile, ReasonsAreJapanese) {
  for (int error = 1; error < 134; ++error) {
    const QString reason = SystemError::fileReason(error);
    EXPECT_TRUE(reason.startsWith(u" は、"_s) && reason.endsWith(u"。"_s)) << error << reason.toStdString();
    EXPECT_FALSE(reason.contains(QString::fromLocal8Bit(std::strerror(error)))) << error << reason.toStdString();
    // The reason on its own and after a file's name have words for the same errno values.
    EXPECT_EQ(SystemError::reason(error).startsWith(u"システムのエラー"_s), reason.contains(u"システムのエラー"_s))
        << error << reason.toStdString();
    // The reason a system error adds to another message is in the same words.
    const QString added = SystemError::vbError(Vb::ErrDeviceIo, error).description();
    EXPECT_FALSE(added.contains(QRegularExpression(u"[A-Za-z]+ [A-Za-z]+"_s))) << error << added.toStdString();
  }
  EXPECT_EQ(SystemError::reason(ENOSPC), u"ディスクの空き容量が不足しています"_s);
  EXPECT_EQ(SystemError::reason(EBUSY), u"システムのエラー 16（EBUSY）"_s);
  EXPECT_EQ(SystemError::fileReason(EBUSY), u" は、システムのエラー 16（EBUSY）のため使用できません。"_s);
  EXPECT_EQ(SystemError::fileReason(ENOSPC), u" は、ディスクの空き容量が不足しているため書き込めません。"_s);
  EXPECT_EQ(SystemError::fileReason(EAGAIN), u" は、他のプロセスが使用中です。"_s);
  EXPECT_EQ(SystemError::readReason(EACCES), u" は、読み込む権限がありません。"_s);
}

class WholeFileFailure : public ::testing::TestWithParam<WriteFailure> {};

TEST_P(WholeFileFailure, NamesTheFileAndWhyAndLeavesTheEarlierFile) {
  TempDir dir;
  WriteFailureScene scene(GetParam(), dir.path(), u"romo2.ini"_s);
  if (scene.skippedAsRoot()) GTEST_SKIP() << "root writes whatever a mode says";
  EXPECT_TRUE(scene.refuses([&] {
    Os::WholeFile file(scene.target());
    scene.diskFull(100);
    file.write(QByteArray(1000, 'x'));
    file.commit();
  }));
  EXPECT_TRUE(scene.unchanged());
}

INSTANTIATE_TEST_SUITE_P(Failures, WholeFileFailure, ::testing::ValuesIn(EveryWriteFailure), writeFailureName);

}  // namespace
