#include "romo2/CsvLineFile.h"

#include "Platform/Text/Cp932.h"
#include "Platform/Vb/VbError.h"

#include <QFileInfo>

#include <sys/stat.h>

namespace {

[[noreturn]] void fail(int number, const QFileDevice& file) {
  throw Vb::VbError(number, Vb::errorText(number) + QStringLiteral(" (") + file.errorString() + u')');
}

}  // namespace

CsvLineFile::CsvLineFile(const QString& path) : m_file(path) {
  if (!QFileInfo(QFileInfo(path).absolutePath()).isDir()) {
    throw Vb::VbError(Vb::ErrPathNotFound, Vb::errorText(Vb::ErrPathNotFound) + QStringLiteral(" (") + path + u')');
  }
  // No fallback to writing the target in place: a run that fails must not leave a half file there.
  m_file.setDirectWriteFallback(false);
  if (!m_file.open(QIODevice::WriteOnly)) fail(Vb::ErrPathAccess, m_file);
}

namespace {

bool isAscii(const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() >= 0x80) return false;
  }
  return true;
}

}  // namespace

void CsvLineFile::writeLine(const QString& line) {
  // Code page 932 keeps ASCII as it is; most lines of numbers and codes need no converter.
  m_line = isAscii(line) ? line.toLatin1() : Cp932::encode(line);
  m_line.append("\r\n", 2);
  if (m_file.write(m_line) != m_line.size()) fail(Vb::ErrPathAccess, m_file);
}

void CsvLineFile::commit() {
  // The temporary file is private (0600); the result gets the mode any new file of the user gets.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  if (::fchmod(m_file.handle(), 0666 & ~mask) != 0 || !m_file.commit()) fail(Vb::ErrPathAccess, m_file);
}
