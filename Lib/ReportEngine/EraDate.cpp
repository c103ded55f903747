/*
 * Builds the era-date texts of the report: yearMonthDay extends yearMonth with the day, and
 * blankPadded sets each month and day in two characters.
 */
#include "ReportEngine/EraDate.h"

#include "Platform/Vb/VbJapanese.h"

namespace EraDate {

QString blankPadded(int value) {
  // Values of three or more digits are not cut: 123 stays "123".
  return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char(' '));
}

QString yearMonth(const QDate& date) {
  if (!date.isValid()) return {};
  const Vb::EraYear era = Vb::eraYear(date);
  return era.eraName + blankPadded(era.year) + QStringLiteral("年") + blankPadded(date.month()) +
         QStringLiteral("月");
}

QString monthDay(const QDate& date) {
  if (!date.isValid()) return {};
  return blankPadded(date.month()) + QStringLiteral("月") + blankPadded(date.day()) + QStringLiteral("日");
}

QString yearMonthDay(const QDate& date) {
  if (!date.isValid()) return {};
  return yearMonth(date) + blankPadded(date.day()) + QStringLiteral("日");
}

}  // namespace EraDate
