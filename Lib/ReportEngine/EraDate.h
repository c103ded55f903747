#pragma once
// Japanese era dates as the report prints them: era name, era year, month and day with a leading zero of each
// two-place part shown as one blank ("平成12年 3月 5日"), so that the text keeps its width.
#include <QDate>
#include <QString>

namespace EraDate {

// A whole number of at most two places in two characters, a leading zero shown as a blank: " 5", "12".
QString blankPadded(int value);

// "平成12年 3月 5日"; empty for an invalid date.
QString yearMonthDay(const QDate& date);
// "平成12年 3月"; empty for an invalid date.
QString yearMonth(const QDate& date);
// " 3月 5日"; empty for an invalid date.
QString monthDay(const QDate& date);

}  // namespace EraDate
