#include "CsvFormat/CsvLineFile.h"

#include "Platform/Os/SystemError.h"

#include <QFile>
#include <QFileInfo>

#include <unistd.h>

#include <cerrno>

namespace {

constexpr qsizetype PendingBytes = 1 << 16;

// A name longer than the folder takes would only fail when the finished file is put in place; it is refused
// before the file is opened. The folder and the name are those of the file the writer puts in place: a link, or a
// ".." after one, leads elsewhere than the path's text says.
QString checkedName(const QString& path) {
  const QString written = Os::writtenFile(path);
  const QFileInfo file(written);
  const QString folder = file.absolutePath();
  if (!QFileInfo(folder).isDir()) throw SystemError::fileError(ENOENT, written, true);
  const long nameMax = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
  if (nameMax > 0 && QFile::encodeName(file.fileName()).size() > nameMax) {
    throw SystemError::fileError(ENAMETOOLONG, written);
  }
  return written;
}

// The field (from 1) of a joined line that holds the character at index: commas outside double quotes part
// the fields.
qsizetype fieldAt(const QString& line, qsizetype index) {
  qsizetype field = 1;
  bool quoted = false;
  for (qsizetype i = 0; i < index; ++i) {
    if (line.at(i) == u'"') quoted = !quoted;
    if (line.at(i) == u',' && !quoted) ++field;
  }
  return field;
}

}  // namespace

CsvLineFile::CsvLineFile(const QString& path) : m_path(path), m_file(checkedName(path)) {}

void CsvLineFile::writeLine(const QString& line) {
  m_line.resize(0);
  appendEncoded(line, 0);
  flushLine();
}

void CsvLineFile::writeFields(const QStringList& fields) {
  m_line.resize(0);
  for (qsizetype j = 0; j < fields.size(); ++j) {
    if (j > 0) m_line.append(',');
    appendEncoded(fields[j], j + 1);
  }
  flushLine();
}

void CsvLineFile::appendEncoded(const QString& text, qsizetype field) {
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
    Encoded encoded;
    encoded.bytes = Cp932::encode(text, &encoded.lost);
    found = m_encoded.insert(text, encoded);
  }
  m_line.append(found->bytes);
  if (found->lost.count == 0) return;
  if (m_substitutions.count == 0) {
    m_substitutions.first = found->lost.first;
    m_substitutions.line = m_lines + 1;
    m_substitutions.field = field > 0 ? field : fieldAt(text, found->lost.firstAt);
  }
  m_substitutions.count += found->lost.count;
}

QString CsvLineFile::substitutionNote() const {
  if (m_substitutions.count == 0) return {};
  return QStringLiteral(
             "CSVファイル %1 に コードページ932にない文字 %2 文字を「?」で出力しました。最初は %3 行目 %4 列目の %5 です。")
      .arg(QFileInfo(m_path).absoluteFilePath(), QString::number(m_substitutions.count),
           QString::number(m_substitutions.line), QString::number(m_substitutions.field),
           Cp932::codePointName(m_substitutions.first));
}

void CsvLineFile::flushLine() {
  m_line.append("\r\n", 2);
  m_pending.append(m_line);
  ++m_lines;
  if (m_pending.size() < PendingBytes) return;
  m_file.write(m_pending);
  m_pending.resize(0);
}

void CsvLineFile::commit() {
  m_file.write(m_pending);
  m_pending.resize(0);
  m_file.commit();
}
