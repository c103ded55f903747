/*
 * Implements VB text helpers. Trimming removes only U+0020, and wide conversion maps printable
 * ASCII to full width. Byte lengths and byte prefixes are measured through Cp932.
 */
#include "Platform/Vb/VbString.h"

#include "Platform/Text/Cp932.h"
#include "Platform/Vb/VbError.h"

namespace Vb {

QString ltrim(const QString& text) {
  qsizetype start = 0;
  while (start < text.size() && text.at(start) == QLatin1Char(' ')) ++start;
  return text.mid(start);
}

QString rtrim(const QString& text) {
  qsizetype end = text.size();
  while (end > 0 && text.at(end - 1) == QLatin1Char(' ')) --end;
  return text.left(end);
}

// Trims the left first and then the right; the order does not change the result.
QString trim(const QString& text) { return rtrim(ltrim(text)); }

QString strConvWide(const QString& text) {
  QString wide = text;
  for (QChar& c : wide) {
    if (c == u' ') {
      c = QChar(0x3000);
    } else if (c.unicode() >= 0x21 && c.unicode() <= 0x7E) {
      // Adds the same 0xFEE0 offset that number reading removes: 'A' U+0041 becomes U+FF21.
      c = QChar(static_cast<char16_t>(c.unicode() + 0xFEE0));
    }
  }
  return wide;
}

int lenB(const QString& text) { return Cp932::byteLength(text); }

QString leftB(const QString& text, int bytes) {
  if (bytes < 0) throw VbError(ErrInvalidCall);
  int used = 0;
  qsizetype i = 0;
  while (i < text.size()) {
    // A surrogate pair is one character, which code page 932 lacks: one byte ("?").
    const qsizetype width = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    const int cost = width == 1 && Cp932::isDoubleByte(text.at(i)) ? 2 : 1;
    // Stops at the first character that no longer fits. With a limit of 2, a one-byte character
    // followed by a double-byte one gives 1 + 2 > 2, so only the first is kept.
    if (used + cost > bytes) break;
    used += cost;
    i += width;
  }
  return text.left(i);
}

}  // namespace Vb
