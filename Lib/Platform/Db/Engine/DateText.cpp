/*
 * Reads and writes date-time text for the engine. parseDateText accepts year, month and day with
 * '-', '/' or '.' between them or run together as eight digits, optionally followed by a clock
 * time, and returns a range-checked DateTimeValue with the count of fraction digits read.
 * storedDateText writes the "YYYY-MM-DD HH:MM:SS" form with a trimmed fraction, and
 * roundedFraction rounds the fraction to some digits. DateFormat turns a model such as "YYYY/MM/DD
 * HH24:MI" into field and literal pieces, which format writes and read parses back.
 */
#include "Platform/Db/Engine/DateText.h"

#include <algorithm>

namespace Db::Engine {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Reads between min and max digits at pos; -1 when fewer than min are there.
int digits(std::string_view s, size_t& pos, int min, int max) {
  int value = 0;
  int n = 0;
  // Stopping at max lets fields run together: with min and max 2, "0305" reads 3, then 5.
  while (n < max && pos < s.size() && isDigit(s[pos])) {
    value = value * 10 + (s[pos] - '0');
    ++pos;
    ++n;
  }
  return n < min ? -1 : value;
}

constexpr int kNanosecondsPerSecond = 1000000000;

// The nanoseconds of the fraction of a second at pos, its digits past the ninth cut off; -1 for no digit. count
// is the number of its digits.
int nanoseconds(std::string_view s, size_t& pos, int& count) {
  const size_t start = pos;
  int ns = 0;
  // scale falls tenfold per digit and reaches 0 after the ninth, so later digits are consumed but
  // add nothing: ".5" gives 500000000, and twelve digits give count 12.
  for (int scale = kNanosecondsPerSecond / 10; pos < s.size() && isDigit(s[pos]); ++pos, scale /= 10) {
    ns += (s[pos] - '0') * scale;
  }
  count = int(pos - start);
  return pos == start ? -1 : ns;
}

// The time after a date: 'hh:mm[:ss[.fffffffff]]'.
bool readClock(std::string_view s, size_t& pos, int& h, int& m, int& sec, int& ns, int& count) {
  // Hours take one or two digits, minutes and seconds exactly two; without seconds both seconds
  // and nanoseconds are 0, and count keeps the caller's value.
  h = digits(s, pos, 1, 2);
  if (h < 0 || pos >= s.size() || s[pos] != ':') return false;
  ++pos;
  m = digits(s, pos, 2, 2);
  if (m < 0) return false;
  sec = 0;
  ns = 0;
  if (pos < s.size() && s[pos] == ':') {
    ++pos;
    sec = digits(s, pos, 2, 2);
    if (sec < 0) return false;
    if (pos < s.size() && s[pos] == '.') {
      ++pos;
      ns = nanoseconds(s, pos, count);
      if (ns < 0) return false;
    }
  }
  return true;
}

std::optional<DateTimeValue> valid(int year, int month, int day, int hour, int minute, int second, int ns = 0) {
  const QDate date(year, month, day);
  const QTime time(hour, minute, second);
  // QDate and QTime reject impossible values such as 30 February or hour 24.
  if (!date.isValid() || !time.isValid()) return std::nullopt;
  return DateTimeValue{date, time, ns};
}

// Writes the number's last width digits at out, zeros in front; where they end.
char* put(char* out, int value, int width) {
  // Fills from the right: put(out, 7, 2) writes "07", and put(out, 2024, 2) writes "24".
  for (int i = width - 1; i >= 0; --i, value /= 10) out[i] = char('0' + value % 10);
  return out + width;
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

std::optional<DateTimeValue> parseDateText(std::string_view text) {
  const std::string_view s = trimmed(text);
  size_t pos = 0;
  const int year = digits(s, pos, 4, 4);
  if (year < 0 || pos >= s.size()) return std::nullopt;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int ns = 0;
  int count = 0;
  const char separator = s[pos];
  if (separator == '-' || separator == '/' || separator == '.') {
    ++pos;
    month = digits(s, pos, 1, 2);
    // The two separators need not match: "2024/3.5" reads as 5 March 2024.
    if (month < 0 || pos >= s.size() || (s[pos] != '-' && s[pos] != '/' && s[pos] != '.')) return std::nullopt;
    ++pos;
    day = digits(s, pos, 1, 2);
    if (day < 0) return std::nullopt;
    if (pos < s.size()) {
      if (s[pos] != ' ' && s[pos] != 'T') return std::nullopt;
      while (pos < s.size() && (s[pos] == ' ' || s[pos] == 'T')) ++pos;
      if (!readClock(s, pos, hour, minute, second, ns, count)) return std::nullopt;
    }
  } else {
    month = digits(s, pos, 2, 2);
    day = digits(s, pos, 2, 2);
    if (month < 0 || day < 0) return std::nullopt;
    if (pos < s.size() && s[pos] == ' ') {
      while (pos < s.size() && s[pos] == ' ') ++pos;
      if (!readClock(s, pos, hour, minute, second, ns, count)) return std::nullopt;
    } else if (pos < s.size()) {
      // A compact time follows a compact date directly: "20240305134507" is 13:45:07, and all
      // three of its fields are required.
      hour = digits(s, pos, 2, 2);
      minute = digits(s, pos, 2, 2);
      second = digits(s, pos, 2, 2);
      if (hour < 0 || minute < 0 || second < 0) return std::nullopt;
    }
  }
  if (pos != s.size()) return std::nullopt;
  std::optional<DateTimeValue> value = valid(year, month, day, hour, minute, second, ns);
  // The count of fraction digits the text gave, 0 when it gave none.
  if (value) value->digits = count;
  return value;
}

QByteArray storedDateText(const DateTimeValue& value) {
  // 29 bytes is the longest form: 19 for date and time, one '.', nine fraction digits.
  QByteArray out(29, Qt::Uninitialized);
  char* at = put(out.data(), value.date.year(), 4);
  *at++ = '-';
  at = put(at, value.date.month(), 2);
  *at++ = '-';
  at = put(at, value.date.day(), 2);
  *at++ = ' ';
  at = put(at, value.time.hour(), 2);
  *at++ = ':';
  at = put(at, value.time.minute(), 2);
  *at++ = ':';
  at = put(at, value.time.second(), 2);
  if (value.nanoseconds > 0) {
    int fraction = value.nanoseconds;
    int width = 9;
    // Trailing zeros are dropped: 250000000 is written ".25"; the loop ends because the value is
    // above 0.
    for (; fraction % 10 == 0; fraction /= 10) --width;
    *at++ = '.';
    at = put(at, fraction, width);
  }
  out.truncate(at - out.constData());
  return out;
}

DateTimeValue roundedFraction(const DateTimeValue& value, int digits) {
  int step = kNanosecondsPerSecond;
  for (int i = 0; i < digits; ++i) step /= 10;
  // Rounds half up to a multiple of step: with digits 3, step is 1000000 and 123456789 becomes
  // 123000000.
  const int rounded = (value.nanoseconds + step / 2) / step * step;
  if (rounded < kNanosecondsPerSecond) return {value.date, value.time, rounded};
  // A fraction that rounds up to a whole second, e.g. 999600000 at 3 digits, moves to the next
  // second; past midnight the time wraps and the date moves on a day.
  const QTime next = value.time.addSecs(1);
  return {next < value.time ? value.date.addDays(1) : value.date, next, 0};
}

std::optional<DateFormat> DateFormat::fromModel(QStringView model, bool milliseconds) {
  // Longest first, so that HH24 is not read as HH.
  static const struct {
    QLatin1StringView name;
    Field field;
  } elements[] = {{QLatin1StringView("YYYY"), Field::Year4}, {QLatin1StringView("HH24"), Field::Hour24},
                  {QLatin1StringView("HH12"), Field::Hour12}, {QLatin1StringView("YY"), Field::Year2},
                  {QLatin1StringView("MM"), Field::Month},    {QLatin1StringView("DD"), Field::Day},
                  {QLatin1StringView("HH"), Field::Hour12},   {QLatin1StringView("MI"), Field::Minute},
                  {QLatin1StringView("SS"), Field::Second}};
  DateFormat f;
  auto literal = [&f](QStringView text) {
    if (f.m_pieces.empty() || f.m_pieces.back().field != Field::Literal) f.m_pieces.push_back({Field::Literal, {}});
    f.m_pieces.back().literal += text.toUtf8();
  };
  qsizetype i = 0;
  while (i < model.size()) {
    const QChar c = model[i];
    // Quoted text is a literal without its quotes; an unclosed quote rejects the model.
    if (c == u'"') {
      const qsizetype end = model.indexOf(u'"', i + 1);
      if (end < 0) return std::nullopt;
      literal(model.mid(i + 1, end - i - 1));
      i = end + 1;
    } else if (c.isLetterOrNumber()) {
      bool found = false;
      // FF3 counts only when milliseconds are asked for; otherwise its letters match no element
      // and the model is refused.
      if (milliseconds && model.mid(i, 3).compare(QLatin1StringView("FF3"), Qt::CaseInsensitive) == 0) {
        f.m_pieces.push_back({Field::Milliseconds, {}});
        i += 3;
        continue;
      }
      for (const auto& e : elements) {
        if (model.mid(i, e.name.size()).compare(e.name, Qt::CaseInsensitive) == 0) {
          f.m_pieces.push_back({e.field, {}});
          i += e.name.size();
          found = true;
          break;
        }
      }
      // Letters or digits that start no known field, such as a lone "M", reject the model.
      if (!found) return std::nullopt;
    } else {
      literal(model.mid(i, 1));
      ++i;
    }
  }
  return f;
}

int DateFormat::width(Field field) { return field == Field::Year4 ? 4 : field == Field::Milliseconds ? 3 : 2; }

std::string DateFormat::format(const DateTimeValue& value) const {
  int year = 0;
  int month = 0;
  int day = 0;
  value.date.getDate(&year, &month, &day);
  // Each field has its width, so the text is made at its length once; the usual models fit in the text's own
  // room, and a row's text costs no allocation.
  size_t length = 0;
  for (const Piece& p : m_pieces) {
    // Literals count their bytes and fields their fixed width, so out is sized exactly once before
    // writing.
    length += p.field == Field::Literal ? size_t(p.literal.size()) : size_t(width(p.field));
  }
  std::string out(length, '0');
  char* at = out.data();
  for (const Piece& p : m_pieces) {
    switch (p.field) {
      case Field::Literal: at = std::copy(p.literal.cbegin(), p.literal.cend(), at); break;
      case Field::Year4: at = put(at, year, 4); break;
      case Field::Year2: at = put(at, year % 100, 2); break;
      case Field::Month: at = put(at, month, 2); break;
      case Field::Day: at = put(at, day, 2); break;
      case Field::Hour24: at = put(at, value.time.hour(), 2); break;
      // Maps hour 0 to 12, 13 to 1 and 12 to 12.
      case Field::Hour12: at = put(at, (value.time.hour() + 11) % 12 + 1, 2); break;
      case Field::Minute: at = put(at, value.time.minute(), 2); break;
      case Field::Second: at = put(at, value.time.second(), 2); break;
      case Field::Milliseconds: at = put(at, value.nanoseconds / 1000000, 3); break;
    }
  }
  return out;
}

std::optional<DateTimeValue> DateFormat::read(std::string_view untrimmed) const {
  const std::string_view text = trimmed(untrimmed);
  // Fields the model lacks keep these values: 1900-01-01 00:00:00.
  int year = 1900;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int ns = 0;
  size_t pos = 0;
  for (const Piece& p : m_pieces) {
    if (p.field == Field::Literal) {
      const std::string_view expected(p.literal.constData(), size_t(p.literal.size()));
      if (text.substr(pos, expected.size()) != expected) return std::nullopt;
      pos += expected.size();
      continue;
    }
    // Fields take one digit up to their width, so "YYYY/MM/DD" also reads "2024/3/5"; milliseconds
    // need exactly three digits.
    const int value = digits(text, pos, p.field == Field::Milliseconds ? 3 : 1, width(p.field));
    if (value < 0) return std::nullopt;
    switch (p.field) {
      case Field::Year4: year = value; break;
      // Two-digit years fall in this century.
      case Field::Year2: year = 2000 + value; break;
      case Field::Month: month = value; break;
      case Field::Day: day = value; break;
      case Field::Hour24: hour = value; break;
      case Field::Hour12:
        if (value < 1 || value > 12) return std::nullopt;
        // There is no AM/PM field, so 12 reads as hour 0 and 1 to 11 as themselves.
        hour = value % 12;
        break;
      case Field::Minute: minute = value; break;
      case Field::Second: second = value; break;
      case Field::Milliseconds: ns = value * 1000000; break;
      case Field::Literal: break;
    }
  }
  // Text left after the last piece rejects the value, and valid then checks the ranges.
  if (pos != text.size()) return std::nullopt;
  return valid(year, month, day, hour, minute, second, ns);
}

}  // namespace Db::Engine
