#include "CsvFormat/CsvLineFile.h"

#include "Platform/Os/SystemError.h"

#include <QFile>
#include <QFileInfo>

#include <unistd.h>

#include <algorithm>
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

void CsvLineFile::writeLine(const QString& line) { endLine(appendEncoded(line, 0, lineRoom(line.size()))); }

void CsvLineFile::writeFields(const QStringList& fields) {
  qsizetype units = fields.size();
  for (const QString& field : fields) units += field.size();
  char* out = lineRoom(units);
  for (qsizetype j = 0; j < fields.size(); ++j) {
    if (j > 0) *out++ = ',';
    out = appendEncoded(fields[j], j + 1, out);
  }
  endLine(out);
}

char* CsvLineFile::lineRoom(qsizetype units) {
  const qsizetype needed = m_pendingBytes + 2 * units + 2;
  if (m_pending.size() < needed) m_pending.resize(std::max(needed, 2 * m_pending.size()));
  return m_pending.data() + m_pendingBytes;
}

char* CsvLineFile::appendEncoded(const QString& text, qsizetype field, char* out) {
  // Code page 932 keeps ASCII as it is; numbers and codes need no table.
  const QStringView units = text;
  qsizetype i = 0;
  for (; i < units.size() && units[i].unicode() < 0x80; ++i) out[i] = static_cast<char>(units[i].unicode());
  if (i == units.size()) return out + i;
  Cp932::Substitutions lost;
  char* const end = Cp932::encodeInto(text, out, &lost);
  if (lost.count == 0) return end;
  if (m_substitutions.count == 0) {
    m_substitutions.first = lost.first;
    m_substitutions.line = m_lines + 1;
    m_substitutions.field = field > 0 ? field : fieldAt(text, lost.firstAt);
  }
  m_substitutions.count += lost.count;
  return end;
}

void CsvLineFile::endLine(char* end) {
  *end++ = '\r';
  *end++ = '\n';
  m_pendingBytes = end - m_pending.constData();
  ++m_lines;
  if (m_pendingBytes >= PendingBytes) writePending();
}

void CsvLineFile::writePending() {
  m_file.write(QByteArrayView(m_pending.constData(), m_pendingBytes));
  m_pendingBytes = 0;
}

QString CsvLineFile::substitutionNote() const {
  if (m_substitutions.count == 0) return {};
  return QStringLiteral(
             "CSVファイル %1 に コードページ932にない文字 %2 文字を「?」で出力しました。最初は %3 行目 %4 列目の %5 です。")
      .arg(QFileInfo(m_path).absoluteFilePath(), QString::number(m_substitutions.count),
           QString::number(m_substitutions.line), QString::number(m_substitutions.field),
           Cp932::codePointName(m_substitutions.first));
}

void CsvLineFile::commit() {
  writePending();
  m_file.commit();
}
