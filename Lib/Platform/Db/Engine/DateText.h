#pragma once
// The one stored form of dates and times in the engine's file: text "YYYY-MM-DD HH:MM:SS" (local time, whole
// seconds). Such texts sort and compare in time order. Demo data and fixtures write dates in this form.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTime>

#include <optional>
#include <string_view>
#include <vector>

namespace Db::Engine {

// A wall-clock date and time as the texts hold it: no time zone is involved in reading or writing one, so
// formatting a stored date never consults the local zone.
struct DateTimeValue {
  QDate date;
  QTime time;
};

// Reads a date text as the servers convert one implicitly: 'yyyy-mm-dd', 'yyyy/mm/dd', 'yyyy.mm.dd' (one- or
// two-digit month and day), 'yyyymmdd', each optionally followed by a time 'hh:mm[:ss[.fff]]' (after a blank
// or T), and 'yyyymmddhhmmss'. A fraction of a second is read to the millisecond, its further digits cut off; the
// stored form drops it. Nothing for any other text or an invalid date.
std::optional<DateTimeValue> parseDateText(std::string_view text);

// The stored form, as UTF-8.
QByteArray storedDateText(const DateTimeValue& value);

// An Oracle date format model (YYYY, YY, MM, DD, HH24, HH12, HH, MI, SS, "quoted text" and punctuation),
// translated once so that a statement formats or reads each row without looking at the model again.
class DateFormat {
 public:
  // Nothing when the model holds an element outside the supported ones.
  static std::optional<DateFormat> fromModel(QStringView model);

  QByteArray format(const DateTimeValue& value) const;
  // Reads text written in this format, blanks around it aside; fields the format lacks are those of
  // 1900-01-01 00:00:00.
  std::optional<DateTimeValue> read(std::string_view text) const;

 private:
  enum class Field { Literal, Year4, Year2, Month, Day, Hour24, Hour12, Minute, Second };
  struct Piece {
    Field field;
    QByteArray literal;
  };
  std::vector<Piece> m_pieces;
};

}  // namespace Db::Engine
