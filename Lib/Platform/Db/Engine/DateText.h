#pragma once
// The one stored form of dates and times in the engine's file: text "YYYY-MM-DD HH:MM:SS" (local time), followed by
// the fraction of the second where the column's type keeps one and it is not zero, without trailing zeros
// ("...:00.5"). One instant has one text, and such texts sort and compare in time order ("...:00" < "...:00.5" <
// "...:01"). Demo data and fixtures write dates in this form.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTime>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Db::Engine {

// A wall-clock date and time as the texts hold it: no time zone is involved in reading or writing one, so
// formatting a stored date never consults the local zone.
struct DateTimeValue {
  QDate date;
  QTime time;           // to the second; its milliseconds are not read
  int nanoseconds = 0;  // the fraction of the second
  int digits = 0;       // of the fraction as a text wrote it, the ones cut off included
};

// Reads a date text as the servers convert one implicitly: 'yyyy-mm-dd', 'yyyy/mm/dd', 'yyyy.mm.dd' (one- or
// two-digit month and day), 'yyyymmdd', each optionally followed by a time 'hh:mm[:ss[.fff]]' (after a blank
// or T), and 'yyyymmddhhmmss'. A fraction of a second is read to the nanosecond (Oracle's finest), its further
// digits cut off. Nothing for any other text or an invalid date.
std::optional<DateTimeValue> parseDateText(std::string_view text);

// The stored form, as UTF-8, with the value's fraction.
QByteArray storedDateText(const DateTimeValue& value);

// The value with its fraction rounded half up to digits places (0 to 9), which may carry into the next day.
DateTimeValue roundedFraction(const DateTimeValue& value, int digits);

// An Oracle date format model (YYYY, YY, MM, DD, HH24, HH12, HH, MI, SS, "quoted text" and punctuation),
// translated once so that a statement formats or reads each row without looking at the model again.
class DateFormat {
 public:
  // Nothing when the model holds an element outside the supported ones. FF3, the milliseconds cut, is read only
  // for SQL Server's styles: Oracle's DATE has no fraction for it to write.
  static std::optional<DateFormat> fromModel(QStringView model, bool milliseconds = false);

  std::string format(const DateTimeValue& value) const;
  // Reads text written in this format, blanks around it aside; fields the format lacks are those of
  // 1900-01-01 00:00:00.
  std::optional<DateTimeValue> read(std::string_view text) const;

 private:
  enum class Field { Literal, Year4, Year2, Month, Day, Hour24, Hour12, Minute, Second, Milliseconds };
  struct Piece {
    Field field;
    QByteArray literal;
  };
  // The digits a field writes (and reads at most).
  static int width(Field field);
  std::vector<Piece> m_pieces;
};

}  // namespace Db::Engine
