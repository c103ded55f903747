/*
 * Keeps the per-user secretbox key in a file of exactly KeySize bytes. loadKey initialises
 * libsodium, takes the path from keyFilePath and reads it through readKeyFile, which checks type,
 * owner, mode and size on the opened descriptor. With create, a missing file is made by
 * createKeyFile and then read back through the same checks. Failures leave through refuse as a
 * Vb::VbError with the reason and the path, and Fd closes descriptors on those throws too.
 */
#include "Platform/Protect/SecretKeyFile.h"

#include "Platform/Os/PrivateFolder.h"
#include "Platform/Vb/VbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sodium.h>

#include <cerrno>
#include <cstdlib>
#include <utility>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Protect {

// Key buffers are sized by KeySize, so it must match crypto_secretbox.
static_assert(KeySize == crypto_secretbox_KEYBYTES);

namespace {

[[noreturn]] void refuse(const QString& path, const QString& reason) {
  throw Vb::VbError(Vb::ErrPathAccess,
                    QStringLiteral("パスワード保護の鍵ファイルを使えません（%1）。\r\n%2").arg(reason, path));
}

class Fd {
 public:
  explicit Fd(int fd) : m_fd(fd) {}
  ~Fd() {
    if (m_fd >= 0) ::close(m_fd);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return m_fd; }
  // Lets the caller close the descriptor and check the result; the destructor then skips it.
  int release() { return std::exchange(m_fd, -1); }

 private:
  int m_fd;
};

bool writeAll(int fd, const unsigned char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    // A call cut short by a signal is retried; writing zero bytes counts as failure, so the loop
    // cannot spin.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool readAll(int fd, unsigned char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::read(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    // Zero means end of file, so a file shorter than the requested size fails.
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// False when there is no file at the path; every other trouble is refused. The checks are made on the open
// file, so a file swapped in after a check cannot slip through.
bool readKeyFile(const QString& path, SecretKey& key) {
  const QByteArray native = QFile::encodeName(path);
  // O_NOFOLLOW makes a symbolic link fail with ELOOP; O_NONBLOCK keeps a FIFO from blocking before
  // the S_ISREG check.
  Fd fd(::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) {
    if (errno == ENOENT) return false;
    if (errno == ELOOP) refuse(path, QStringLiteral("シンボリックリンクです"));
    refuse(path, QStringLiteral("読めません"));
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) refuse(path, QStringLiteral("読めません"));
  if (!S_ISREG(st.st_mode)) refuse(path, QStringLiteral("通常のファイルではありません"));
  if (st.st_uid != ::geteuid()) refuse(path, QStringLiteral("所有者が違います"));
  // Any group or other bit is refused: 0600 and 0400 pass, 0640 does not.
  if ((st.st_mode & 077) != 0) refuse(path, QStringLiteral("他のユーザーに開かれています"));
  if (st.st_size != static_cast<off_t>(KeySize)) refuse(path, QStringLiteral("長さが違います"));
  if (!readAll(fd.get(), key.data(), KeySize)) refuse(path, QStringLiteral("読めません"));
  return true;
}

void makeFolder(const QString& path, const QString& folder) {
  if (QFileInfo(folder).isDir()) return;
  const QString parent = QFileInfo(folder).absolutePath();
  if (!QDir().mkpath(parent)) refuse(path, QStringLiteral("フォルダを作れません"));
  // Only the last folder gets 0700; allowing EEXIST covers another process making it meanwhile.
  if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST)
    refuse(path, QStringLiteral("フォルダを作れません"));
}

// The key is written whole into a private file of its own and then linked to its name, so a reader never sees
// a part-written key, and of two programs making the key at once the first one's key stays.
void createKeyFile(const QString& path) {
  const QString folder = QFileInfo(path).absolutePath();
  makeFolder(path, folder);
  // The temporary file is made beside the key because a hard link cannot cross file systems.
  QByteArray pattern = QFile::encodeName(QDir(folder).filePath(QStringLiteral(".secret-key-XXXXXX")));
  Fd fd(::mkstemp(pattern.data()));
  if (fd.get() < 0) refuse(path, QStringLiteral("作れません"));
  SecretKey key;
  crypto_secretbox_keygen(key.data());
  // fsync comes before the link, so the name never shows unwritten bytes.
  const bool written = ::fchmod(fd.get(), 0600) == 0 && writeAll(fd.get(), key.data(), KeySize) &&
                       ::fsync(fd.get()) == 0 && ::close(fd.release()) == 0;
  // EEXIST means another process linked its key first, and that key stays. The temporary name is
  // then removed on every path, leaving only the key in the folder.
  const bool linked = written && (::link(pattern.constData(), QFile::encodeName(path).constData()) == 0 ||
                                  errno == EEXIST);
  ::unlink(pattern.constData());
  if (!linked) refuse(path, QStringLiteral("作れません"));
}

}  // namespace

SecretKey::SecretKey() : m_bytes{} {}

SecretKey::~SecretKey() { sodium_memzero(m_bytes.data(), m_bytes.size()); }

QString keyFilePath() {
  const QString overridden = qEnvironmentVariable("ROMO_SECRET_KEY_FILE");
  // An empty variable counts as unset.
  if (!overridden.isEmpty()) return overridden;
  return Os::pathInHome(QStringLiteral(".config/romo/secret.key"));
}

void loadKey(SecretKey& key, bool create) {
  if (sodium_init() < 0) throw Vb::VbError(Vb::ErrPathAccess, QStringLiteral("暗号ライブラリを初期化できません。"));
  const QString path = keyFilePath();
  if (readKeyFile(path, key)) return;
  if (!create) refuse(path, QStringLiteral("ありません"));
  createKeyFile(path);
  // Returns the key as read from the file after the full checks; if another process won the link,
  // this is that process's key.
  if (!readKeyFile(path, key)) refuse(path, QStringLiteral("作れません"));
}

}  // namespace Protect
