#include "TestSupport/OtherUser.h"

#include <QFile>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace {

bool becomeUser(uid_t uid) {
  const passwd* entry = ::getpwuid(uid);
  return entry != nullptr && ::setgroups(0, nullptr) == 0 && ::setgid(entry->pw_gid) == 0 && ::setuid(uid) == 0;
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

ProcessAsUser::ProcessAsUser(uid_t uid, const std::function<QByteArray()>& body) {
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
    if (!becomeUser(uid)) ::_exit(125);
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

std::optional<QByteArray> runAsUser(uid_t uid, const std::function<QByteArray()>& body) {
  return ProcessAsUser(uid, body).answer();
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
