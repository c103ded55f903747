#pragma once
// The one stored form of dates and times in the engine's file: text "YYYY-MM-DD HH:MM:SS" (local time, whole
// seconds). Such texts sort and compare in time order. Demo data and fixtures write dates in this form.
#include <QDateTime>
#include <QString>

#include <optional>

namespace Db::Engine {

// Reads a date text as the servers convert one implicitly: 'yyyy-mm-dd', 'yyyy/mm/dd', 'yyyy.mm.dd' (one- or
// two-digit month and day), 'yyyymmdd', each optionally followed by a time 'hh:mm[:ss[.fff]]' (after a blank
// or T), and 'yyyymmddhhmmss'. Fractions of a second are dropped. Nothing for any other text or an invalid date.
std::optional<QDateTime> parseDateText(const QString& text);

// The stored form.
QString storedDateText(const QDateTime& value);

}  // namespace Db::Engine
