#include "Common/PosixFile.h"

#include "Platform/Os/SystemError.h"
#include "Platform/Os/WholeFile.h"
#include "Platform/Vb/VbError.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace Common::PosixFile {

namespace {

[[noreturn]] void fail(bool creating) {
  const int error = errno;
  throw SystemError::vbError(SystemError::vbFileNumber(error, creating), error);
}

QByteArray nativePath(const QString& path) { return QFile::encodeName(path); }

// VB's wildcards: "*" any run of characters, "?" one character; everything else stands for itself.
QRegularExpression wildcard(const QString& pattern) {
  QString expression;
  for (QChar c : pattern) {
    if (c == QLatin1Char('*'))
      expression += QStringLiteral(".*");
    else if (c == QLatin1Char('?'))
      expression += QLatin1Char('.');
    else
      expression += QRegularExpression::escape(QString(c));
  }
  return QRegularExpression(QRegularExpression::anchoredPattern(expression));
}

void unlinkFile(const QString& path) {
  if (::unlink(nativePath(path).constData()) != 0) fail(false);
}

}  // namespace

Descriptor::~Descriptor() {
  if (m_fd >= 0) ::close(m_fd);
}

int Descriptor::release() {
  const int fd = m_fd;
  m_fd = -1;
  return fd;
}

int openFile(const QString& path, int flags) {
  const bool creating = (flags & O_CREAT) != 0;
  // A file opened to be written is reached through links as every writer takes them.
  const bool writing = (flags & O_ACCMODE) != O_RDONLY;
  Descriptor fd(writing ? Os::openWrittenFile(path, flags) : ::open(nativePath(path).constData(), flags | O_CLOEXEC));
  if (fd.get() < 0) fail(creating);
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) fail(creating);
  if (S_ISDIR(status.st_mode)) throw Vb::VbError(Vb::ErrPathAccess);
  return fd.release();
}

void copyFile(const QString& source, const QString& destination) {
  // The source is opened first, so a missing source leaves the destination as it was.
  const Descriptor in(openFile(source, O_RDONLY));
  struct stat sourceStatus {};
  if (::fstat(in.get(), &sourceStatus) != 0) fail(false);

  struct stat destinationStatus {};
  if (::stat(nativePath(destination).constData(), &destinationStatus) == 0) {
    if (destinationStatus.st_dev == sourceStatus.st_dev && destinationStatus.st_ino == sourceStatus.st_ino) return;
    if (S_ISDIR(destinationStatus.st_mode)) throw Vb::VbError(Vb::ErrPathAccess);
  }

  // The copy takes the destination's place whole, as every file written whole does.
  Os::WholeFile out(destination);
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(in.get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      fail(false);
    }
    if (got == 0) break;
    out.write(QByteArrayView(buffer, got));
  }
  out.commit();
}

void killFiles(const QString& pathOrPattern) {
  const QFileInfo info(pathOrPattern);
  const QString name = info.fileName();
  if (!name.contains(QLatin1Char('*')) && !name.contains(QLatin1Char('?'))) {
    // Kill deletes files only; a folder of that name counts as no such file.
    struct stat status {};
    if (::lstat(nativePath(pathOrPattern).constData(), &status) == 0 && S_ISDIR(status.st_mode))
      throw Vb::VbError(Vb::ErrFileNotFound);
    unlinkFile(pathOrPattern);
    return;
  }
  const QDir folder = info.dir();
  const QRegularExpression match = wildcard(name);
  bool found = false;
  for (const QString& entry : folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
    if (!match.match(entry).hasMatch()) continue;
    found = true;
    unlinkFile(folder.filePath(entry));
  }
  if (!found) throw Vb::VbError(Vb::ErrFileNotFound);
}

}  // namespace Common::PosixFile
