/*
 * Writes a date and time by a date pattern in two passes. readDatePattern splits the pattern's
 * first section into runs of one date letter, with their length, and into literal pieces from
 * quotes, backslashes and other characters. It then turns "m" runs into minutes when an hour or
 * seconds letter is next to them. formatDate walks those tokens and appends text per letter and
 * run length: numbers from QDate and QTime, weekday names from weekdayShort and weekdayLong, and
 * era names and years from eraYear.
 */
#include "Platform/Vb/VbFormatParts.h"

#include "Platform/Vb/VbJapanese.h"

#include <QHash>

#include <vector>

namespace Vb::FormatParts {

namespace {

struct DateToken {
  QChar letter;  // lower case; a null character for literal text
  int count = 0;
  QString text;
};

std::vector<DateToken> readDatePattern(const QString& pattern) {
  std::vector<DateToken> tokens;
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    const QChar c = pattern.at(i);
    // A quote with no closing quote makes the rest of the pattern literal. i lands on the closing
    // quote, so the loop's ++i steps past it.
    if (c == QLatin1Char('"')) {
      const qsizetype close = pattern.indexOf(QLatin1Char('"'), i + 1);
      const qsizetype end = close < 0 ? pattern.size() : close;
      tokens.push_back({QChar(), 0, pattern.mid(i + 1, end - i - 1)});
      i = end;
    } else if (c == QLatin1Char('\\')) {
      if (i + 1 < pattern.size()) tokens.push_back({QChar(), 0, QString(pattern.at(++i))});
    } else if (isDateLetter(c)) {
      const QChar letter = c.toLower();
      int count = 1;
      // Runs compare case-insensitively, so "YyYy" becomes one y token with a count of 4.
      while (i + 1 < pattern.size() && pattern.at(i + 1).toLower() == letter) {
        ++count;
        ++i;
      }
      tokens.push_back({letter, count, {}});
    } else {
      tokens.push_back({QChar(), 0, QString(c)});
    }
  }
  // "m" right after an hour or right before seconds is minutes.
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].letter != QLatin1Char('m') || tokens[i].count > 2) continue;
    // Finds the nearest letter token in each direction, skipping literals, so in "hh:mm" the colon
    // does not hide the hour. Runs of "mmm" and longer are skipped above and always stay months.
    auto neighbour = [&](int step) -> QChar {
      for (auto k = static_cast<std::ptrdiff_t>(i) + step; k >= 0 && k < static_cast<std::ptrdiff_t>(tokens.size());
           k += step) {
        if (!tokens[static_cast<size_t>(k)].letter.isNull()) return tokens[static_cast<size_t>(k)].letter;
      }
      return {};
    };
    if (neighbour(-1) == QLatin1Char('h') || neighbour(1) == QLatin1Char('s')) tokens[i].letter = QLatin1Char('n');
  }
  return tokens;
}

// Pads to two digits but never cuts a longer number, which is why years pass through % 100 before
// they get here.
QString twoDigits(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

QString eraInitial(const QString& eraName) {
  static const QHash<QString, QString> initials = {
      {QStringLiteral("明治"), QStringLiteral("M")}, {QStringLiteral("大正"), QStringLiteral("T")},
      {QStringLiteral("昭和"), QStringLiteral("S")}, {QStringLiteral("平成"), QStringLiteral("H")},
      {QStringLiteral("令和"), QStringLiteral("R")}};
  return initials.value(eraName);
}

}  // namespace

QString formatDate(const QDateTime& value, const QString& pattern) {
  const QDate date = value.date();
  const QTime time = value.time();
  QString out;
  for (const DateToken& t : readDatePattern(sectionsOf(pattern).at(0))) {
    const char letter = t.letter.isNull() ? '\0' : static_cast<char>(t.letter.unicode());
    switch (letter) {
      case 'y':
        // Counts 1 and 3 write the day of the year, and count 3 writes it after the two-digit
        // year. For 1 February 2024, "y" gives "32" and "yyy" gives "2432". Four or more y's pad
        // the year to four digits.
        if (t.count >= 4) out += QString::number(date.year()).rightJustified(4, QLatin1Char('0'));
        else if (t.count >= 2) out += twoDigits(date.year() % 100);
        if (t.count == 1 || t.count == 3) out += QString::number(date.dayOfYear());
        break;
      case 'm':
        out += t.count == 1 ? QString::number(date.month()) : twoDigits(date.month());
        break;
      case 'd':
        if (t.count == 1) out += QString::number(date.day());
        else if (t.count == 2) out += twoDigits(date.day());
        else if (t.count == 3) out += weekdayShort(date);
        else if (t.count == 4) out += weekdayLong(date);
        else if (t.count == 5) out += date.toString(QStringLiteral("yyyy/MM/dd"));
        else out += date.toString(QStringLiteral("yyyy年M月d日"));
        break;
      case 'h':
        out += t.count == 1 ? QString::number(time.hour()) : twoDigits(time.hour());
        break;
      case 'n':
        out += t.count == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
        break;
      case 's':
        out += t.count == 1 ? QString::number(time.second()) : twoDigits(time.second());
        break;
      case 'a':
        if (t.count == 3) out += weekdayShort(date);
        else if (t.count >= 4) out += weekdayLong(date);
        else out += QString(t.count, QLatin1Char('a'));
        break;
      case 'g': {
        const QString era = eraYear(date).eraName;
        if (t.count == 1) out += eraInitial(era);
        else if (t.count == 2) out += era.left(1);
        else out += era;
        break;
      }
      case 'e': {
        const int year = eraYear(date).year;
        out += t.count == 1 ? QString::number(year) : twoDigits(year);
        break;
      }
      default:
        out += t.text;
    }
  }
  return out;
}

}  // namespace Vb::FormatParts
