#pragma once
// The lines of a profile file with the byte offsets that an in-place write needs, and an index of its
// section and key names, so that a lookup does not scan the file.
#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace Ini {

class IniDocument {
 public:
  struct Line {
    qsizetype start = 0;  // first byte of the line
    qsizetype end = 0;    // end of its content: its CR LF or LF, or a NUL before it
    qsizetype next = 0;   // first byte of the following line
  };
  // Lines [first, end) below the header line of a section.
  struct Section {
    int header = 0;
    int first = 0;
    int end = 0;
  };
  // A key line and the bytes of its value (blanks around it excluded).
  struct Key {
    int line = 0;
    qsizetype valueStart = 0;
    qsizetype valueEnd = 0;
  };

  explicit IniDocument(QByteArray bytes);

  const QByteArray& bytes() const { return m_bytes; }
  const Line& line(int index) const { return m_lines[static_cast<size_t>(index)]; }

  // Names compare as the profile functions of a Japanese system compare them: character by character (a lead byte
  // and its trail byte are one), ASCII letters without case, every other character as it is.
  // The first section of that name.
  std::optional<Section> findSection(const QString& name) const;
  // The first key line of that name in the section.
  std::optional<Key> findKey(const Section& section, const QString& key) const;
  // The content of a line with the blanks around it removed.
  QByteArray trimmedLine(int index) const;
  // The line after which a new key of the section goes: its last line that is not blank and not a ";"
  // comment, else its header.
  int lastKeyLine(const Section& section) const;
  // The name of a section header line (between "[" and the first "]" character, blanks around it removed), as
  // the file spells it; nothing for a line that is no header.
  std::optional<QByteArray> sectionName(int index) const;

 private:
  // The bytes before the "=" of a key line, without the blanks around them.
  std::optional<QByteArray> keyName(int index) const;

  // The first section of a name with the first key line of each folded key name in it.
  struct IndexedSection {
    Section lines;
    QHash<QString, int> keys;
  };

  QByteArray m_bytes;
  std::vector<Line> m_lines;
  // In file order.
  std::vector<IndexedSection> m_sections;
  // Folded section name to its place in m_sections.
  QHash<QString, size_t> m_sectionByName;
};

// True when a and b name the same section or key (blanks around them aside).
bool sameName(const QString& a, const QString& b);

// True for the bytes the profile functions take as blanks around names and values.
bool isBlank(char c);
// The text without those blanks around it (a full-width blank stays: the profile functions keep it).
QString trimBlanks(const QString& text);

}  // namespace Ini
