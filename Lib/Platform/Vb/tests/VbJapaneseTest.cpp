/*
 * Checks the Japanese era and year of dates, with the first year written 元年 by eraYearText, and
 * the Japanese weekday names; an invalid date gives empty text.
 */
#include "Platform/Vb/VbJapanese.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct EraCase {
  QDate date;
  const char* era;
  int year;
  const char* text;
};

void PrintTo(const EraCase& c, std::ostream* os) { *os << c.date.toString(Qt::ISODate).toStdString(); }

class EraTest : public ::testing::TestWithParam<EraCase> {};

TEST_P(EraTest, ComesFromTheJapaneseCalendar) {
  const EraCase& c = GetParam();
  const Vb::EraYear era = Vb::eraYear(c.date);
  EXPECT_EQ(era.eraName, QString::fromUtf8(c.era));
  EXPECT_EQ(era.year, c.year);
  EXPECT_EQ(Vb::eraYearText(c.date), QString::fromUtf8(c.text));
}

// Each era's first day is paired with the day before it, so a switch a day early or late fails:
// 1989-01-07 is still 昭和64 and 1989-01-08 is 平成1.
INSTANTIATE_TEST_SUITE_P(
    Dates, EraTest,
    ::testing::Values(EraCase{QDate(2019, 5, 1), "令和", 1, "令和元年"},
                      EraCase{QDate(2019, 4, 30), "平成", 31, "平成31年"},
                      EraCase{QDate(2000, 3, 5), "平成", 12, "平成12年"},
                      EraCase{QDate(1989, 1, 8), "平成", 1, "平成元年"},
                      EraCase{QDate(1989, 1, 7), "昭和", 64, "昭和64年"},
                      EraCase{QDate(1926, 12, 25), "昭和", 1, "昭和元年"},
                      EraCase{QDate(1926, 12, 24), "大正", 15, "大正15年"},
                      EraCase{QDate(1912, 7, 30), "大正", 1, "大正元年"},
                      EraCase{QDate(1912, 7, 29), "明治", 45, "明治45年"},
                      EraCase{QDate(2024, 12, 31), "令和", 6, "令和6年"}));

TEST(EraTest, InvalidDateHasNoEra) {
  EXPECT_TRUE(Vb::eraYear(QDate()).eraName.isEmpty());
  EXPECT_TRUE(Vb::eraYearText(QDate()).isEmpty());
}

// Starts from a known Sunday and steps one day at a time, so the names run Sunday to Saturday; the
// long name adds 曜日.
TEST(WeekdayTest, NamesTheDaysInJapanese) {
  const char* const shortNames[] = {"日", "月", "火", "水", "木", "金", "土"};
  const QDate sunday(2024, 6, 2);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(Vb::weekdayShort(sunday.addDays(i)), QString::fromUtf8(shortNames[i]));
    EXPECT_EQ(Vb::weekdayLong(sunday.addDays(i)), QString::fromUtf8(shortNames[i]) + QStringLiteral("曜日"));
  }
  EXPECT_TRUE(Vb::weekdayShort(QDate()).isEmpty());
}

}  // namespace
