#include "CsvFormat/CsvLineFile.h"

#include "Platform/Os/ReplacedFile.h"
#include "Platform/Os/SystemError.h"
#include "Platform/Text/Cp932.h"
#include "Platform/Vb/FileError.h"
#include "Platform/Vb/VbError.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// The file device forgets why a buffered write failed ("Unknown error"); the system's reason is still in errno.
// The message names the file, or the folder that kept it from being made.
[[noreturn]] void fail(const QFileDevice& file, bool creating = false) {
  const int error = errno;
  if (error != 0) throw SystemError::fileError(error, file.fileName(), creating);
  throw Vb::fileError(Vb::ErrPathAccess, file.fileName(),
                      QStringLiteral(" は、書き込めません。（") + file.errorString() + QStringLiteral("）"));
}

}  // namespace

CsvLineFile::CsvLineFile(const QString& path) : m_file(path) {
  if (!QFileInfo(QFileInfo(path).absolutePath()).isDir()) throw SystemError::fileError(ENOENT, path, true);
  // A name longer than the folder takes would only fail when the finished file is put in place; it is
  // refused here, where the file is opened.
  const long nameMax = pathconf(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), _PC_NAME_MAX);
  if (nameMax > 0 && QFile::encodeName(QFileInfo(path).fileName()).size() > nameMax) {
    throw SystemError::fileError(ENAMETOOLONG, path);
  }
  Os::refuseReplacing(path);
  // No fallback to writing the target in place: a run that fails must not leave a half file there.
  m_file.setDirectWriteFallback(false);
  errno = 0;
  if (!m_file.open(QIODevice::WriteOnly)) fail(m_file, true);
}

void CsvLineFile::writeLine(const QString& line) {
  m_line.resize(0);
  appendEncoded(line);
  flushLine();
}

void CsvLineFile::writeFields(const QStringList& fields) {
  m_line.resize(0);
  for (qsizetype j = 0; j < fields.size(); ++j) {
    if (j > 0) m_line.append(',');
    appendEncoded(fields[j]);
  }
  flushLine();
}

void CsvLineFile::appendEncoded(const QString& text) {
  // Code page 932 keeps ASCII as it is; numbers and codes need no converter.
  const qsizetype start = m_line.size();
  m_line.resize(start + text.size());
  char* out = m_line.data() + start;
  bool ascii = true;
  for (const QChar c : text) {
    if (c.unicode() >= 0x80) {
      ascii = false;
      break;
    }
    *out++ = static_cast<char>(c.unicode());
  }
  if (ascii) return;
  m_line.resize(start);
  auto found = m_encoded.constFind(text);
  if (found == m_encoded.constEnd()) {
    // Free texts (remarks, say) would grow the table without end; start it afresh instead.
    if (m_encoded.size() >= 4096) m_encoded.clear();
    found = m_encoded.insert(text, Cp932::encode(text));
  }
  m_line.append(*found);
}

void CsvLineFile::flushLine() {
  m_line.append("\r\n", 2);
  errno = 0;
  if (m_file.write(m_line) != m_line.size()) fail(m_file);
  m_written += m_line.size();
}

void CsvLineFile::commit() {
  // The temporary file is private (0600); the result gets the mode any new file of the user gets.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  errno = 0;
  // A write the file system cut short (a full disk, a file size limit) can pass the buffered writes unnoticed:
  // the file on disk must hold every byte before it takes the target's place.
  if (!m_file.flush() || m_file.size() != m_written) fail(m_file);
  if (::fchmod(m_file.handle(), 0666 & ~mask) != 0) fail(m_file);
  // A program may have taken the target since the file was opened: the check stands again at the rename.
  Os::refuseReplacing(m_file.fileName());
  errno = 0;
  if (!m_file.commit()) fail(m_file);
}
