#include "Platform/Ini/IniFile.h"

#include "Platform/Text/Cp932.h"
#include "Platform/Ini/IniDocument.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>

namespace Ini {

namespace {

// The file's bytes; nothing when it is missing or cannot be read.
std::optional<QByteArray> readFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray bytes = f.readAll();
  if (f.error() != QFileDevice::NoError) return std::nullopt;
  return bytes;
}

IniDocument load(const QString& path) { return IniDocument(readFile(path).value_or(QByteArray())); }

QByteArray stripQuotes(const QByteArray& value) {
  if (value.size() >= 2 && (value.front() == '\'' || value.front() == '"') && value.back() == value.front())
    return value.mid(1, value.size() - 2);
  return value;
}

QByteArray trimRight(QByteArray value) {
  while (!value.isEmpty() && isBlank(value.back())) value.chop(1);
  return value;
}

// The first maxBytes bytes, without the lead byte of a double-byte character that would be cut in two.
QByteArray cutBytes(const QByteArray& value, qsizetype maxBytes) {
  if (value.size() <= maxBytes) return value;
  qsizetype i = 0;
  while (i < maxBytes) {
    const qsizetype width = Cp932::isLeadByte(static_cast<unsigned char>(value[i])) ? 2 : 1;
    if (i + width > maxBytes) break;
    i += width;
  }
  return value.left(i);
}

bool lineCanCarry(const QByteArray& bytes) {
  return !bytes.contains('\0') && !bytes.contains('\r') && !bytes.contains('\n');
}

// The new file content, or nothing when the names or the value cannot stand in a line.
std::optional<QByteArray> withValue(const IniDocument& doc, const QString& section, const QString& key,
                                    const QByteArray& value) {
  const QByteArray sectionBytes = Cp932::encode(trimBlanks(section));
  const QByteArray keyBytes = Cp932::encode(trimBlanks(key));
  if (sectionBytes.isEmpty() || keyBytes.isEmpty() || !lineCanCarry(sectionBytes) || !lineCanCarry(keyBytes) ||
      !lineCanCarry(value) || sectionBytes.contains(']') || keyBytes.contains('=') || keyBytes.startsWith('['))
    return std::nullopt;

  QByteArray out = doc.bytes();
  const QByteArray keyLine = keyBytes + '=' + value;
  const std::optional<IniDocument::Section> found = doc.findSection(section);
  if (!found) {
    if (!out.isEmpty() && !out.endsWith('\n')) out += "\r\n";
    out += '[' + sectionBytes + "]\r\n" + keyLine + "\r\n";
    return out;
  }
  if (const std::optional<IniDocument::Key> k = doc.findKey(*found, key)) {
    out.replace(k->valueStart, k->valueEnd - k->valueStart, value);
    return out;
  }
  const IniDocument::Line& after = doc.line(doc.lastKeyLine(*found));
  const bool terminated = doc.bytes()[after.next - 1] == '\n';
  out.insert(after.next, terminated ? keyLine + "\r\n" : "\r\n" + keyLine + "\r\n");
  return out;
}

bool saveFile(const QString& path, const QByteArray& bytes) {
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  if (f.write(bytes) != bytes.size()) {
    f.cancelWriting();
    return false;
  }
  return f.commit();
}

}  // namespace

QByteArray getString(const QString& file, const QString& section, const QString& key,
                     const QByteArray& defaultValue, int bufferSize) {
  if (bufferSize <= 0) return {};
  const IniDocument doc = load(file);
  QByteArray value = trimRight(defaultValue);
  if (const std::optional<IniDocument::Section> s = doc.findSection(section)) {
    if (const std::optional<IniDocument::Key> k = doc.findKey(*s, key))
      value = stripQuotes(doc.bytes().mid(k->valueStart, k->valueEnd - k->valueStart));
  }
  return cutBytes(value, bufferSize - 1);
}

QByteArray getSection(const QString& file, const QString& section, int bufferSize) {
  const IniDocument doc = load(file);
  const std::optional<IniDocument::Section> s = doc.findSection(section);
  QByteArray out;
  if (!s) return out;
  for (int i = s->first; i < s->end; ++i) {
    const QByteArray text = doc.trimmedLine(i);
    if (text.isEmpty()) continue;
    if (out.size() + text.size() + 1 > bufferSize - 1) break;
    out += text;
    out += '\0';
  }
  return out;
}

bool writeString(const QString& file, const QString& section, const QString& key, const QByteArray& value) {
  std::optional<QByteArray> bytes;
  if (QFileInfo::exists(file)) {
    bytes = readFile(file);
    if (!bytes) return false;  // never replace a file we could not read
  } else {
    bytes = QByteArray();
  }
  const std::optional<QByteArray> updated = withValue(IniDocument(*bytes), section, key, value);
  return updated && saveFile(file, *updated);
}

QString getText(const QString& file, const QString& section, const QString& key, const QString& defaultValue,
                int bufferSize) {
  return Cp932::decode(getString(file, section, key, Cp932::encode(defaultValue), bufferSize));
}

bool writeText(const QString& file, const QString& section, const QString& key, const QString& value) {
  return writeString(file, section, key, Cp932::encode(value));
}

}  // namespace Ini
