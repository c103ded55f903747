/*
 * Gives the Japanese era and year of a date from ICU's Japanese calendar, and fixed Japanese
 * weekday names. eraYear turns the QDate into an instant at noon UTC and reads the era and year
 * fields from a per-thread calendar kept in GMT. It then looks the era index up in the era names
 * of the same locale's date symbols. eraYearText and the weekday functions build their text from
 * this, and give empty text for an invalid date or any ICU failure.
 */
#include "Platform/Vb/VbJapanese.h"

#include <QDateTime>

#include <unicode/calendar.h>
#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/ucal.h>

#include <array>
#include <memory>

namespace Vb {

namespace {

const icu::Locale& japaneseCalendarLocale() {
  static const icu::Locale locale("ja_JP@calendar=japanese");
  return locale;
}

QString toQString(const icu::UnicodeString& text) {
  // ICU's UTF-16 code units map one-to-one onto QChar, so the buffer is read with its length as it
  // stands.
  return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

}  // namespace

EraYear eraYear(const QDate& date) {
  if (!date.isValid()) return {};
  // ICU converters and calendars are not thread-safe, so every thread keeps its own.
  thread_local const std::unique_ptr<icu::Calendar> calendar = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> c(icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(),
                                                                   japaneseCalendarLocale(), status));
    return U_SUCCESS(status) ? std::move(c) : nullptr;
  }();
  thread_local const std::unique_ptr<icu::DateFormatSymbols> symbols = [] {
    UErrorCode status = U_ZERO_ERROR;
    auto s = std::make_unique<icu::DateFormatSymbols>(japaneseCalendarLocale(), "japanese", status);
    return U_SUCCESS(status) ? std::move(s) : nullptr;
  }();
  // A calendar or symbol table that failed to build stays null for the thread's lifetime, so every
  // later call on that thread gives an empty EraYear.
  if (!calendar || !symbols) return {};

  UErrorCode status = U_ZERO_ERROR;
  // Fields set on this calendar would be era fields, so the day goes in as a point in time (noon UTC).
  calendar->setTime(static_cast<UDate>(QDateTime(date, QTime(12, 0), Qt::UTC).toMSecsSinceEpoch()), status);
  const int era = calendar->get(UCAL_ERA, status);
  const int year = calendar->get(UCAL_YEAR, status);
  if (U_FAILURE(status)) return {};

  int32_t count = 0;
  const icu::UnicodeString* names = symbols->getEraNames(count);
  // An era index outside the name table gives an empty result instead of reading past the array.
  if (era < 0 || era >= count) return {};
  return {toQString(names[era]), year};
}

QString eraYearText(const QDate& date) {
  const EraYear era = eraYear(date);
  if (era.eraName.isEmpty()) return {};
  // The first year of an era is written "元", every later one as its number: year 12 gives "12".
  const QString year = era.year == 1 ? QStringLiteral("元") : QString::number(era.year);
  return era.eraName + year + QStringLiteral("年");
}

QString weekdayShort(const QDate& date) {
  static const std::array<QString, 7> names = {
      QStringLiteral("月"), QStringLiteral("火"), QStringLiteral("水"), QStringLiteral("木"),
      QStringLiteral("金"), QStringLiteral("土"), QStringLiteral("日")};
  if (!date.isValid()) return {};
  // QDate::dayOfWeek runs from 1 for Monday to 7 for Sunday, so index 0 is "月" and index 6 is "日".
  return names[static_cast<size_t>(date.dayOfWeek() - 1)];
}

QString weekdayLong(const QDate& date) {
  if (!date.isValid()) return {};
  return weekdayShort(date) + QStringLiteral("曜日");
}

}  // namespace Vb
