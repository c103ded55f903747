#include "TestSupport/OtherUser.h"

#include "Platform/Os/UnplacedFile.h"

#include <QFile>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace {

bool becomeUser(uid_t uid, gid_t alsoIn) {
  const passwd* entry = ::getpwuid(uid);
  const bool other = alsoIn != kNoOtherGroup;
  return entry != nullptr && ::setgroups(other ? 1 : 0, &alsoIn) == 0 && ::setgid(entry->pw_gid) == 0 &&
         ::setuid(uid) == 0;
}

// Where the child of killedAsUserBeforePlacing is killed.
QString killedAt;

void killAtPlacing(const QString& path) {
  if (path == killedAt) ::raise(SIGKILL);
}

bool writeAll(int fd, const QByteArray& bytes) {
  for (qsizetype done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += n;
  }
  return true;
}

}  // namespace

ProcessAsUser::ProcessAsUser(uid_t uid, const std::function<QByteArray()>& body, gid_t alsoIn) {
  if (::geteuid() != 0) return;
  int answer[2];
  int keep[2] = {-1, -1};
  // Neither end passes to a program the test starts meanwhile: a copy of the keeping end would keep the child.
  if (::pipe2(answer, O_CLOEXEC) != 0) return;
  if (::pipe2(keep, O_CLOEXEC) != 0 || (m_pid = ::fork()) < 0) {
    for (const int fd : {answer[0], answer[1], keep[0], keep[1]}) ::close(fd);
    return;
  }
  if (m_pid == 0) {
    ::close(answer[0]);
    ::close(keep[1]);
    if (!becomeUser(uid, alsoIn)) ::_exit(125);
    // A leading byte tells an answer, even an empty one, from a child that could not become the user.
    if (!writeAll(answer[1], QByteArray(1, '+') + body())) ::_exit(124);
    ::close(answer[1]);
    char c = 0;
    while (::read(keep[0], &c, 1) < 0 && errno == EINTR) {
    }
    ::_exit(0);
  }
  ::close(answer[1]);
  ::close(keep[0]);
  m_keep = keep[1];
  QByteArray got;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(answer[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got.append(buffer, n);
  }
  ::close(answer[0]);
  if (got.startsWith('+')) m_answer = got.mid(1);
}

ProcessAsUser::~ProcessAsUser() {
  if (m_keep >= 0) ::close(m_keep);
  if (m_pid > 0) {
    int status = 0;
    while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
}

std::optional<QByteArray> runAsUser(uid_t uid, const std::function<QByteArray()>& body, gid_t alsoIn) {
  return ProcessAsUser(uid, body, alsoIn).answer();
}

std::optional<QByteArray> killedAsUserBeforePlacing(uid_t uid, gid_t alsoIn, const QString& path,
                                                    const std::function<void()>& body) {
  return runAsUser(
      uid,
      [&path, &body] {
        const pid_t run = ::fork();
        if (run == 0) {
          killedAt = path;
          Os::setBeforePlacing(killAtPlacing);
          body();
          ::_exit(0);
        }
        int status = 0;
        while (run > 0 && ::waitpid(run, &status, 0) < 0 && errno == EINTR) {
        }
        return QByteArray(run > 0 && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL ? "killed" : "not killed");
      },
      alsoIn);
}

const char* nameOf(ReaderLock how) {
  switch (how) {
    case ReaderLock::Flock:
      return "flock";
    case ReaderLock::WholeFile:
      return "read lock of the whole file";
    case ReaderLock::SqliteByte:
      return "read lock of SQLite's pending byte";
    case ReaderLock::SqliteByteOfOpenFile:
      return "read lock of SQLite's pending byte, of the open file description";
  }
  return "";
}

std::function<QByteArray()> lockAsReader(const QString& path, ReaderLock how) {
  return [file = QFile::encodeName(path), how] {
    const int fd = ::open(file.constData(), O_RDONLY);
    struct flock range {};
    range.l_type = F_RDLCK;
    range.l_whence = SEEK_SET;
    if (how == ReaderLock::SqliteByte || how == ReaderLock::SqliteByteOfOpenFile) {
      range.l_start = 0x40000000;
      range.l_len = 1;
    }
    const int locked = fd < 0                                   ? -1
                       : how == ReaderLock::Flock               ? ::flock(fd, LOCK_EX)
                       : how == ReaderLock::SqliteByteOfOpenFile ? ::fcntl(fd, F_OFD_SETLK, &range)
                                                                : ::fcntl(fd, F_SETLK, &range);
    return QByteArray(locked == 0 ? "held" : "failed");
  };
}

std::function<QByteArray()> plantHeldLockFile(const QString& lockFile) {
  return [path = QFile::encodeName(lockFile)] {
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL, 0666);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    const bool held = fd >= 0 && ::fchmod(fd, 0666) == 0 && ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
    return QByteArray(held ? "held" : "failed");
  };
}

bool makeFolderOf(uid_t uid, const QString& path) {
  const passwd* entry = ::getpwuid(uid);
  const QByteArray native = QFile::encodeName(path);
  return entry != nullptr && ::mkdir(native.constData(), 0755) == 0 &&
         ::chown(native.constData(), uid, entry->pw_gid) == 0 && ::chmod(native.constData(), 0755) == 0;
}
