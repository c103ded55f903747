#include "Platform/Ini/IniDocument.h"

#include "Platform/Text/Cp932.h"

#include <algorithm>
#include <cstring>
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

// The name with its ASCII letters in lower case, as the profile functions of a Japanese system compare names: a
// full-width letter or any other character stays as it is, and a trail byte, which the text holds inside its
// character, is never taken for a letter.
QString folded(const QString& name) {
  QString out = name;
  for (QChar& c : out) {
    if (c >= u'A' && c <= u'Z') c = QChar(static_cast<char16_t>(c.unicode() + (u'a' - u'A')));
  }
  return out;
}

QString foldedFileName(const QByteArray& fileBytes) { return folded(Cp932::decode(fileBytes)); }

// The first byte c in [begin, end), or end.
qsizetype find(const QByteArray& bytes, char c, qsizetype begin, qsizetype end) {
  const void* hit = std::memchr(bytes.constData() + begin, c, static_cast<size_t>(end - begin));
  return hit ? static_cast<const char*>(hit) - bytes.constData() : end;
}

}  // namespace

QString trimBlanks(const QString& text) {
  qsizetype b = 0;
  qsizetype e = text.size();
  while (b < e && text[b].unicode() < 0x80 && isBlank(char(text[b].unicode()))) ++b;
  while (e > b && text[e - 1].unicode() < 0x80 && isBlank(char(text[e - 1].unicode()))) --e;
  return text.mid(b, e - b);
}

bool sameName(const QString& a, const QString& b) { return folded(trimBlanks(a)) == folded(trimBlanks(b)); }

IniDocument::IniDocument(QByteArray bytes) : m_bytes(std::move(bytes)) {
  qsizetype pos = 0;
  const qsizetype size = m_bytes.size();
  while (pos < size) {
    const qsizetype lf = find(m_bytes, '\n', pos, size);
    const qsizetype next = lf < size ? lf + 1 : size;
    const qsizetype lineEnd = lf > pos && m_bytes[lf - 1] == '\r' ? lf - 1 : lf;
    m_lines.push_back({pos, find(m_bytes, '\0', pos, lineEnd), next});
    pos = next;
  }
  const int count = static_cast<int>(m_lines.size());
  // Keys count only in the first section of a name; a later one of that name is skipped whole.
  IndexedSection* current = nullptr;
  for (int i = 0; i < count; ++i) {
    if (const std::optional<QByteArray> section = sectionName(i)) {
      if (current) current->lines.end = i;
      current = nullptr;
      const QString name = foldedFileName(*section);
      if (m_sectionByName.contains(name)) continue;
      m_sectionByName.insert(name, m_sections.size());
      current = &m_sections.emplace_back(IndexedSection{Section{i, i + 1, count}, {}});
    } else if (current) {
      const std::optional<QByteArray> key = keyName(i);
      if (!key) continue;
      const QString name = foldedFileName(*key);
      if (!current->keys.contains(name)) current->keys.insert(name, i);
    }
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
  // The name ends at the first "]" character: the same byte as the second of a double-byte character (江 is
  // 0x8D 0x5D) is part of that character.
  for (qsizetype i = 1; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == ']') return text.mid(1, i - 1).trimmed();
    if (Cp932::isLeadByte(byte)) ++i;
  }
  return std::nullopt;
}

std::optional<QByteArray> IniDocument::keyName(int index) const {
  const Line& l = line(index);
  const qsizetype eq = find(m_bytes, '=', l.start, l.end);
  if (eq == l.end) return std::nullopt;
  const auto [b, e] = trimRange(m_bytes, l.start, eq);
  return m_bytes.mid(b, e - b);
}

std::optional<IniDocument::Section> IniDocument::findSection(const QString& name) const {
  const auto found = m_sectionByName.constFind(folded(trimBlanks(name)));
  if (found == m_sectionByName.cend()) return std::nullopt;
  return m_sections[*found].lines;
}

std::optional<IniDocument::Key> IniDocument::findKey(const Section& section, const QString& key) const {
  const auto indexed = std::lower_bound(m_sections.begin(), m_sections.end(), section.header,
                                        [](const IndexedSection& s, int header) { return s.lines.header < header; });
  if (indexed == m_sections.end() || indexed->lines.header != section.header) return std::nullopt;
  const auto found = indexed->keys.constFind(folded(trimBlanks(key)));
  if (found == indexed->keys.cend()) return std::nullopt;
  const Line& l = line(*found);
  const auto [vb, ve] = trimRange(m_bytes, find(m_bytes, '=', l.start, l.end) + 1, l.end);
  return Key{*found, vb, ve};
}

int IniDocument::lastKeyLine(const Section& section) const {
  for (int i = section.end - 1; i >= section.first; --i) {
    const QByteArray text = trimmedLine(i);
    if (!text.isEmpty() && !text.startsWith(';')) return i;
  }
  return section.header;
}

}  // namespace Ini
