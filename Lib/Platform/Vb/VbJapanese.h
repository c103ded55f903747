#pragma once
// Japanese weekday names and era dates, from ICU's Japanese calendar.
#include <QDate>
#include <QString>

namespace Vb {

// Era of a date: the era name (令和, 平成, 昭和, 大正, 明治) and the year in the era (1 for the first year).
struct EraYear {
  QString eraName;
  int year = 0;
};

// The era of a date as ICU's Japanese calendar names it. An invalid date gives an empty name and year 0.
EraYear eraYear(const QDate& date);

// The era name followed by the era year and "年", the first year written "元": "令和元年", "平成12年".
QString eraYearText(const QDate& date);

// "日" .. "土" (Format "aaa") and "日曜日" .. "土曜日" (Format "aaaa").
QString weekdayShort(const QDate& date);
QString weekdayLong(const QDate& date);

}  // namespace Vb
