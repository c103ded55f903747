/*
 * Splits a Format pattern into its ";" sections and decides whether a pattern formats dates. Both
 * functions scan the text once and flip a quoted state at each double quote, so that separators,
 * digit places and date letters inside quotes count for nothing. A backslash escapes the character
 * after it.
 */
#include "Platform/Vb/VbFormatParts.h"

namespace Vb::FormatParts {

QStringList sectionsOf(const QString& pattern) {
  // Starts with one empty section, so an empty pattern gives one empty section and "a;" gives "a"
  // and "". Quotes and backslashes stay in the section text.
  QStringList sections{QString()};
  bool quoted = false;
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    const QChar c = pattern.at(i);
    if (c == QLatin1Char('"')) {
      quoted = !quoted;
    } else if (!quoted && c == QLatin1Char('\\') && i + 1 < pattern.size()) {
      sections.last() += c;
      ++i;
      sections.last() += pattern.at(i);
      continue;
    } else if (!quoted && c == QLatin1Char(';')) {
      sections.append(QString());
      continue;
    }
    sections.last() += c;
  }
  return sections;
}

bool isDateLetter(QChar c) { return QStringLiteral("ymdhnsageYMDHNSAGE").contains(c); }

bool isDatePattern(const QString& pattern) {
  bool dateLetter = false;
  bool quoted = false;
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    const QChar c = pattern.at(i);
    if (c == QLatin1Char('"')) {
      quoted = !quoted;
    } else if (quoted) {
      continue;
    } else if (c == QLatin1Char('\\')) {
      // Together with the loop's own step, this skips the escaped character, so "\0" is no digit
      // place.
      ++i;
    } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
      // The first unquoted 0 or # decides the pattern, even after date letters: "yy0" is a number
      // pattern.
      return false;
    } else if (isDateLetter(c)) {
      dateLetter = true;
    }
  }
  return dateLetter;
}

}  // namespace Vb::FormatParts
