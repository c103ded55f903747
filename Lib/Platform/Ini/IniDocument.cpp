#include "Platform/Ini/IniDocument.h"

#include "Platform/Text/Cp932.h"

#include <utility>

namespace Ini {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

namespace {

// [begin, end) narrowed to its non-blank bytes.
std::pair<qsizetype, qsizetype> trimRange(const QByteArray& bytes, qsizetype begin, qsizetype end) {
  while (begin < end && isBlank(bytes[begin])) ++begin;
  while (end > begin && isBlank(bytes[end - 1])) --end;
  return {begin, end};
}

bool sameName(const QByteArray& fileBytes, const QString& name) {
  return QString::compare(Cp932::decode(fileBytes), trimBlanks(name), Qt::CaseInsensitive) == 0;
}

}  // namespace

QString trimBlanks(const QString& text) {
  qsizetype b = 0;
  qsizetype e = text.size();
  while (b < e && text[b].unicode() < 0x80 && isBlank(char(text[b].unicode()))) ++b;
  while (e > b && text[e - 1].unicode() < 0x80 && isBlank(char(text[e - 1].unicode()))) --e;
  return text.mid(b, e - b);
}

IniDocument::IniDocument(QByteArray bytes) : m_bytes(std::move(bytes)) {
  qsizetype pos = 0;
  const qsizetype size = m_bytes.size();
  while (pos < size) {
    qsizetype lf = m_bytes.indexOf('\n', pos);
    const qsizetype next = lf < 0 ? size : lf + 1;
    if (lf < 0) lf = size;
    const qsizetype lineEnd = lf > pos && m_bytes[lf - 1] == '\r' ? lf - 1 : lf;
    qsizetype end = m_bytes.indexOf('\0', pos);
    if (end < 0 || end > lineEnd) end = lineEnd;
    m_lines.push_back({pos, end, next});
    pos = next;
  }
}

QByteArray IniDocument::trimmedLine(int index) const {
  const Line& l = line(index);
  const auto [b, e] = trimRange(m_bytes, l.start, l.end);
  return m_bytes.mid(b, e - b);
}

std::optional<QByteArray> IniDocument::sectionName(int index) const {
  const QByteArray text = trimmedLine(index);
  if (!text.startsWith('[')) return std::nullopt;
  const qsizetype close = text.indexOf(']');
  if (close < 0) return std::nullopt;
  return text.mid(1, close - 1).trimmed();
}

std::optional<IniDocument::Section> IniDocument::findSection(const QString& name) const {
  const int count = static_cast<int>(m_lines.size());
  for (int i = 0; i < count; ++i) {
    const std::optional<QByteArray> found = sectionName(i);
    if (!found || !sameName(*found, name)) continue;
    int end = i + 1;
    while (end < count && !sectionName(end)) ++end;
    return Section{i, i + 1, end};
  }
  return std::nullopt;
}

std::optional<IniDocument::Key> IniDocument::findKey(const Section& section, const QString& key) const {
  for (int i = section.first; i < section.end; ++i) {
    const Line& l = line(i);
    const qsizetype eq = m_bytes.indexOf('=', l.start);
    if (eq < 0 || eq >= l.end) continue;
    const auto [kb, ke] = trimRange(m_bytes, l.start, eq);
    if (!sameName(m_bytes.mid(kb, ke - kb), key)) continue;
    const auto [vb, ve] = trimRange(m_bytes, eq + 1, l.end);
    return Key{i, vb, ve};
  }
  return std::nullopt;
}

int IniDocument::lastKeyLine(const Section& section) const {
  for (int i = section.end - 1; i >= section.first; --i) {
    const QByteArray text = trimmedLine(i);
    if (!text.isEmpty() && !text.startsWith(';')) return i;
  }
  return section.header;
}

}  // namespace Ini
