#include "Platform/Os/PrivateFolder.h"

#include "Platform/Os/SystemError.h"
#include "Platform/Os/UserName.h"
#include "Platform/Vb/VbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace Os {

namespace {

// Why a folder cannot be used, as it follows the folder's name.
const QString NoFolder = u" は、フォルダではありません。"_s;
const QString AnotherUsers = u" は、他のユーザーのフォルダです。"_s;
const QString OthersMayWrite = u" は、他のユーザーも書き込めるフォルダです。"_s;
const QString AnotherUsersLink = u" は、他のユーザーのシンボリックリンクです。"_s;
const QString NoHome = u"このユーザーのホームフォルダが、ユーザーの情報にありません。"_s;
const QString Unusable = u" を使えません。"_s;

// Makes the folder private to this user; refuses one that someone else could have prepared. Nothing when the
// folder can be used, else the folder and why not.
std::optional<QString> refusalOfPrivate(const QString& path) {
  const QByteArray native = QFile::encodeName(path);
  const auto failed = [&path](int error) { return path + SystemError::fileReason(error); };
  if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) return failed(errno);
  struct stat st {};
  if (::lstat(native.constData(), &st) != 0) return failed(errno);
  if (!S_ISDIR(st.st_mode)) return path + NoFolder;
  if (st.st_uid != ::geteuid()) return path + AnotherUsers;
  if ((st.st_mode & 077) != 0 && ::chmod(native.constData(), 0700) != 0) return failed(errno);
  return std::nullopt;
}

// Whether a folder that others may write to can still hold what is private to this user. A temp folder such as
// /tmp can, where the sticky bit keeps each entry its maker's; a home cannot, where another user could make the
// names that the user's programs look for before they do.
enum class OthersWriting { Refused, StickyServes };

// Whether the folder at path may hold what is private to this user: a folder (no link) of his own, or of root's
// where root is allowed, that neither its group nor others may write to (but under the sticky bit, where that
// serves); any other lets someone else swap what stands in it. Nothing when it may, else the folder and why not.
std::optional<QString> refusalOfOwnFolder(const QString& path, bool rootsToo, OthersWriting othersWriting) {
  struct stat st {};
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return path + SystemError::fileReason(errno);
  if (!S_ISDIR(st.st_mode)) return path + NoFolder;
  if (st.st_uid != ::geteuid() && !(rootsToo && st.st_uid == 0)) return path + AnotherUsers;
  const bool sticky = othersWriting == OthersWriting::StickyServes && (st.st_mode & S_ISVTX) != 0;
  if ((st.st_mode & 022) != 0 && !sticky) return path + OthersMayWrite;
  return std::nullopt;
}

// As many links as the kernel follows in one path.
constexpr int MaxLinks = 40;

// Whether the folder at path, a home or the temp folder that the environment names, may hold what is private to
// this user, as refusalOfOwnFolder with root's allowed. An administrator puts many homes elsewhere behind a link
// (/home/u -> /export/home/u): a link of root's or the user's own, which no one else can change, stands for the
// folder it leads to, and that folder must serve by the same rule; a link of another user could lead anywhere he
// likes.
std::optional<QString> refusalOfReached(const QString& path, OthersWriting othersWriting) {
  QString reached = path;
  for (int links = 0;; ++links) {
    const QByteArray native = QFile::encodeName(reached);
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0) return reached + SystemError::fileReason(errno);
    if (!S_ISLNK(st.st_mode)) return refusalOfOwnFolder(reached, true, othersWriting);
    if (st.st_uid != ::geteuid() && st.st_uid != 0) return reached + AnotherUsersLink;
    if (links == MaxLinks) return path + SystemError::fileReason(ELOOP);
    QByteArray target(PATH_MAX, Qt::Uninitialized);
    const ssize_t length = ::readlink(native.constData(), target.data(), static_cast<size_t>(target.size()));
    if (length < 0) return reached + SystemError::fileReason(errno);
    if (length == target.size()) return reached + SystemError::fileReason(ENAMETOOLONG);
    target.truncate(length);
    // A relative target goes on from the link's folder; a ".." in it leads up as the kernel takes it.
    const QString named = QFile::decodeName(target);
    reached = named.startsWith(u'/') ? named : reached.left(reached.lastIndexOf(u'/') + 1) + named;
  }
}

[[noreturn]] void refuse(const QString& why) {
  throw Vb::VbError(Vb::ErrPathAccess, Vb::errorText(Vb::ErrPathAccess) + u" ("_s + why + u')');
}

QString userFolderName() { return u"romo-"_s + QString::number(::geteuid()); }

// The folder TMPDIR names when it is an absolute path to a folder that serves as a home does, a sticky one such
// as /tmp included, else the system's: a relative or missing one would put the private folder wherever a program
// was started, and in another user's folder, or behind his link (su keeps the TMPDIR of the user before), he
// could rename the private folder and put one of his own in its place.
QString tempFolder() {
  const QString named = qEnvironmentVariable("TMPDIR");
  if (QDir::isAbsolutePath(named) && !refusalOfReached(named, OthersWriting::StickyServes)) {
    const QString folder = QFileInfo(named).canonicalFilePath();
    if (!folder.isEmpty()) return folder;
  }
  return u"/tmp"_s;
}

QString tempFolderPath() { return QDir(tempFolder()).filePath(userFolderName()); }

// A private folder at path, or the error naming it and why not.
QString privateFolder(const QString& path) {
  if (const std::optional<QString> why = refusalOfPrivate(path)) refuse(*why);
  return path;
}

// Whether something that is no folder of this user's stands at path: in a folder that all may write to, another
// user can put it there and this user cannot take it away.
bool takenByOthers(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid());
}

// A private folder beside taken whose name no one could take ahead of this user: one he made before (so that
// the leftovers of killed runs are still found), else a new one. Throws naming taken and why when none can be
// made.
QString folderInsteadOf(const QString& taken, const QString& why) {
  const QFileInfo info(taken);
  const QDir parent = info.dir();
  const QStringList earlier = parent.entryList({info.fileName() + u"-??????"_s},
                                               QDir::Dirs | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
  for (const QString& name : earlier) {
    if (!refusalOfPrivate(parent.filePath(name))) return parent.filePath(name);
  }
  QByteArray pattern = QFile::encodeName(taken + u"-XXXXXX"_s);
  if (::mkdtemp(pattern.data()) == nullptr) refuse(why + u' ' + parent.path() + SystemError::fileReason(errno));
  return QFile::decodeName(pattern);
}

// The private temp folder, or the one instead of it; a refusal names first why an earlier folder would not do,
// when there was one.
QString tempFolderAfter(const QString& earlierRefusal) {
  const QString path = tempFolderPath();
  const std::optional<QString> why = refusalOfPrivate(path);
  if (!why) return path;
  const QString named = earlierRefusal.isEmpty() ? *why : earlierRefusal + u' ' + *why;
  if (!takenByOthers(path)) refuse(named);
  return folderInsteadOf(path, named);
}

// The folder for this host's marks in the user's home: a home folder may be shared between hosts, and a copy on
// another host is no copy running here.
QString homeMarkFolder() {
  QString host = QSysInfo::machineHostName().replace(u'/', u'_');
  if (host.isEmpty() || host.startsWith(u'.')) host.prepend(u'_');
  const QString folder = pathInHome(u".romo/"_s + host);
  return privateFolder(QDir(privateFolder(QFileInfo(folder).path())).filePath(host));
}

}  // namespace

QString privateTempFolder() { return tempFolderAfter({}); }

QString pathInHome(const QString& inHome) {
  const QString home = homeFolder();
  if (!QDir::isAbsolutePath(home)) refuse(NoHome);
  const QString path = QDir(home).filePath(inHome);
  if (const std::optional<QString> why = refusalOfReached(home, OthersWriting::Refused)) refuse(path + Unusable + *why);
  return path;
}

QString markFolder() {
  const QString forTests = qEnvironmentVariable("ROMO_MARK_FOLDER");
  return forTests.isEmpty() ? homeMarkFolder() : privateFolder(forTests);
}

QString runtimeFolder() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (runtime.isEmpty()) return privateTempFolder();
  const QString path = QDir(runtime).filePath(u"romo"_s);
  std::optional<QString> runtimeRefusal = refusalOfOwnFolder(runtime, false, OthersWriting::Refused);
  if (!runtimeRefusal) runtimeRefusal = refusalOfPrivate(path);
  if (!runtimeRefusal) return path;
  return tempFolderAfter(*runtimeRefusal);
}

}  // namespace Os
