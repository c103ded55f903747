#include "CsvFormat/clsCsvFormat.h"

#include <cstring>

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

bool isQuoted(char16_t c) { return c == u',' || c == u'"' || c == u'\r' || c == u'\n'; }

// True when a unit of the four in block is at or below the comma, as each that needs quotes is and most others are
// not: a block of none needs no closer look.
bool anyAtOrBelowComma(quint64 block) {
  constexpr quint64 lanes = 0x0001000100010001;
  return ((block - lanes * (u',' + 1)) & ~block & lanes * 0x8000) != 0;
}

bool needsQuotes(const QString& text) {
  if (text.isEmpty()) return false;
  if (isBlank(text.front()) || isBlank(text.back())) return true;
  const char16_t* const units = QStringView(text).utf16();
  const qsizetype size = text.size();
  qsizetype i = 0;
  for (; i + 4 <= size; i += 4) {
    quint64 block;
    std::memcpy(&block, units + i, sizeof block);
    if (anyAtOrBelowComma(block) &&
        (isQuoted(units[i]) || isQuoted(units[i + 1]) || isQuoted(units[i + 2]) || isQuoted(units[i + 3]))) {
      return true;
    }
  }
  for (; i < size; ++i) {
    if (isQuoted(units[i])) return true;
  }
  return false;
}

}  // namespace

QString clsCsvFormat::FormatField(const QString& text) const {
  if (!needsQuotes(text)) return text;
  QString field = text;
  field.replace(u'"', QStringLiteral("\"\""));
  return u'"' + field + u'"';
}
