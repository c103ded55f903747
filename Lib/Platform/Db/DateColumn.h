#pragma once
// What a date column holds on each server, by the type it was declared with: the first and last moment, and the
// type a value is cast to for it.
#include "Platform/Db/SqlText.h"

#include <QDate>
#include <QString>
#include <QStringView>
#include <QTime>

#include <optional>

namespace Db {

struct DateSpan {
  // The column holds first 00:00:00 to last lastTime and any fraction of its second (a time already rounded as the
  // column rounds it).
  QDate first;
  QDate last;
  QTime lastTime{23, 59, 59};

  bool holds(QDate date, QTime time) const {
    const QTime second(time.hour(), time.minute(), time.second());
    return date >= first && (date < last || (date == last && second <= lastTime));
  }
};

// The span of a column declared as declaredType ("DATE", "datetime", "SMALLDATETIME", "DATETIME2(3)", Oracle's
// "TIMESTAMP(6)"), in any case and whatever its arguments; nothing for a type that is not one of the dialect's
// date types. SQL Server's DATETIME holds 1753 to 9999, SMALLDATETIME 1900 to 2079-06-06 (to 23:59:29, which
// rounds down to the last minute), DATE, DATETIME2 and DATETIMEOFFSET the years 1 to 9999; Oracle's DATE and
// TIMESTAMP 4712 BC to 9999.
std::optional<DateSpan> dateSpan(QStringView declaredType, Dialect dialect);

// The SQL Server type a text becomes for a column declared as declaredType, as CAST names it: "datetime",
// "smalldatetime", "datetime2" or "datetimeoffset", and for DATE "datetime2", which holds its years and keeps the
// time that such a column of a file made before holds (a CAST to date drops it); nothing for any other type.
std::optional<QString> sqlServerDateCast(QStringView declaredType);

}  // namespace Db
