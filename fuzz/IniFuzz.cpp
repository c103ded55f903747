// The profile file reader on any file: no crash, a value written into a file reads back under any section name the
// check takes, and a text is stored in a form that reads back or refused.
#include "Platform/Ini/IniDocument.h"
#include "Platform/Ini/IniFile.h"
#include "Platform/Text/Cp932.h"
#include "fuzz/FuzzSupport.h"

#include <iterator>

namespace {

// Names the tests' files use, so that seeds from them reach their sections and keys.
const char16_t* const kSections[] = {u"S", u"A", u"B", u"Base Information", u"Batch Information", u"DB Connect"};
const char16_t* const kKeys[] = {u"k", u"K", u"j", u"Log", u"LogFile", u"DbName", u"NO1"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes = Fuzz::bytes(data, size);
  const QString path = Fuzz::writeFile(QStringLiteral("t.ini"), bytes);
  // The buffer sizes cut values at every length, double-byte characters included.
  const int bufferSize = 1 + int(size % 300);

  const Ini::IniDocument document(bytes);
  for (const char16_t* sectionName : kSections) {
    const QString section = QString::fromUtf16(sectionName);
    if (const auto found = document.findSection(section)) {
      document.lastKeyLine(*found);
      for (int line = found->first; line < found->end; ++line) document.trimmedLine(line);
      for (const char16_t* key : kKeys) document.findKey(*found, QString::fromUtf16(key));
    }
  }
  // Each profile call reads the file again: one section and one key of the lists per input keeps runs fast.
  const QString section = QString::fromUtf16(kSections[size % std::size(kSections)]);
  const QString key = QString::fromUtf16(kKeys[size % std::size(kKeys)]);
  Ini::getSection(path, section, bufferSize);
  Ini::getString(path, section, key, "d", bufferSize);
  Ini::getText(path, section, key, QString(), bufferSize);

  // A write replaces the value the reader finds, or adds a line it finds.
  const QByteArray value = "w" + QByteArray::number(qulonglong(size));
  if (!Ini::writeString(path, QStringLiteral("S"), QStringLiteral("k"), value))
    Fuzz::fail(QStringLiteral("write refused"));
  const QByteArray read = Ini::getString(path, QStringLiteral("S"), QStringLiteral("k"), "", 256);
  if (read != value)
    Fuzz::fail(QStringLiteral("wrote %1, read %2").arg(QString::fromLatin1(value), QString::fromLatin1(read)));

  // A section name the check takes is written where the reader finds it again, whatever the bytes of its
  // characters ("]", "[" or "\\" as a second byte included).
  const QString name = Ini::trimBlanks(Cp932::decode(bytes.left(8)));
  if (!name.isEmpty() && Ini::sectionRefusal(name, QStringLiteral("x")).isEmpty()) {
    if (!Ini::writeString(path, name, QStringLiteral("k"), value))
      Fuzz::fail(QStringLiteral("section %1 refused").arg(name));
    if (Ini::getString(path, name, QStringLiteral("k"), "", 256) != value)
      Fuzz::fail(QStringLiteral("section %1 not read back").arg(name));
  }

  // A text is stored in a form the reader gives back whole, or refused with the reason.
  const QString text = Cp932::decode(bytes.left(bufferSize + 2));
  const Ini::StoredText stored = Ini::storedText(text, QStringLiteral("x"), bufferSize);
  if (!stored.refusal.isEmpty()) return 0;
  if (!Ini::writeString(path, QStringLiteral("S"), QStringLiteral("t"), stored.bytes))
    Fuzz::fail(QStringLiteral("stored form refused"));
  if (Ini::getText(path, QStringLiteral("S"), QStringLiteral("t"), QString(), bufferSize) != text)
    Fuzz::fail(QStringLiteral("stored %1, read another").arg(text));
  return 0;
}
