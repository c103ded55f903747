#include "romo2/run/ModGetKenData.h"
#include "Platform/Vb/VbError.h"
#include "TestSupport/TitleRecords.h"
#include "TestSupport/VbErrorNumber.h"
#include "Platform/Vb/VbVariant.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace ModGetKenDataValuesTest {

using ModGetKenData::roundValue;
using Vb::Decimal;

Decimal dec(const char* text) { return *Decimal::fromString(QString::fromLatin1(text)); }

struct RoundCase {
  const char* value;
  int decimals;
  qint16 kind;
  const char* expected;
};

// Truncation goes towards minus infinity, rounding up away from zero, half up towards plus infinity; all exact
// in decimal, so 0.29 stays 0.29 and 1.005 rounds to 1.01 where binary doubles would drift.
TEST(TotalRounding, KindsAndSignsAsTheReportDefinesThem) {
  const RoundCase cases[] = {{"2.38", 1, 1, "2.3"},   {"-2.38", 1, 1, "-2.4"}, {"-1.55", 1, 1, "-1.6"},
                             {"0.29", 2, 1, "0.29"},  {"7", 0, 1, "7"},        {"-0.5", 0, 1, "-1"},
                             {"1.21", 1, 2, "1.3"},   {"-1.21", 1, 2, "-1.3"}, {"1.2", 1, 2, "1.2"},
                             {"0.001", 2, 2, "0.01"}, {"1.25", 1, 3, "1.3"},   {"-1.25", 1, 3, "-1.2"},
                             {"-1.26", 1, 3, "-1.3"}, {"1.005", 2, 3, "1.01"}, {"2.5", 0, 3, "3"},
                             {"-2.5", 0, 3, "-2"},    {"2.38", 1, 0, "2.38"},  {"-2.38", 1, 9, "-2.38"}};
  for (const RoundCase& c : cases) {
    EXPECT_EQ(roundValue(dec(c.value), c.decimals, c.kind).toString(), QString::fromLatin1(c.expected))
        << c.value << " decimals " << c.decimals << " kind " << c.kind;
  }
}

TEST(TotalRounding, DecimalsBeyondALongPowerOfTenOverflow) {
  EXPECT_EQ(errorNumberOf([&] { roundValue(dec("1.5"), 10, 0); }), Vb::ErrOverflow);
  EXPECT_EQ(errorNumberOf([&] { roundValue(dec("1.5"), -1, 1); }), Vb::ErrDivisionByZero);
  EXPECT_EQ(roundValue(dec("1.5"), -1, 0).toString(), "1.5");
}

TEST(TotalText, ExactUpToFifteenDigitsThenAsADouble) {
  EXPECT_EQ(ModGetKenData::totalText(dec("2.5")), "2.5");
  EXPECT_EQ(ModGetKenData::totalText(dec("-0.1")), "-0.1");
  EXPECT_EQ(ModGetKenData::totalText(dec("0")), "0");
  EXPECT_EQ(ModGetKenData::totalText(dec("123456789012.345")), "123456789012.345");
  EXPECT_EQ(ModGetKenData::totalText(Decimal(10) / Decimal(3)), "3.33333333333333");
  EXPECT_EQ(ModGetKenData::totalText(dec("12345678901234.56")), "12345678901234.6");
}

TEST(CalculatedTotal, ReferencesAreWorthTheLineTextsOfTheirItems) {
  PtnData ptn;
  for (const qint32 seq : {3, 5, 12}) ptn.SelFldTbl.append(TitleRecords::calcField(seq, QString()));
  const std::vector<QString> texts = {u"10"_s, u"-4"_s, QString()};
  const auto value = [&](const QString& expression) {
    return ModGetKenData::setCalExpValues(ptn, expression, texts).toString();
  };
  EXPECT_EQ(value("V3/V5"), "-2.5");
  EXPECT_EQ(value("(V3-1.5)*V1"), "0") << "an item the title lacks is worth 0";
  EXPECT_EQ(value("-V5*V3+1"), "41");
  EXPECT_EQ(errorNumberOf([&] { value("V12+V3"); }), Vb::ErrInvalidCall) << "an item without a value text";
  EXPECT_EQ(errorNumberOf([&] { value("V3/(V5+4)"); }), Vb::ErrDivisionByZero);
  for (const QString& text :
       {u"V3 V5"_s, u"abs(V3)"_s, u""_s, QString(10000, u'(') + u"V3"_s + QString(10000, u')')}) {
    EXPECT_EQ(errorNumberOf([&] { value(text); }), Vb::ErrInvalidCall) << text.left(20).toStdString();
  }
}

TEST(ValueTexts, NumberTextsAreDigitsAndPointsOnly) {
  struct Case {
    QVariant value;
    bool expected;
  };
  const Case cases[] = {{QVariant(u"12.5"_s), true},
                        {QVariant(u"-.5"_s), true},
                        {QVariant(42), true},
                        {QVariant(qint64(0)), true},
                        {QVariant(std::numeric_limits<qint64>::min()), true},
                        {QVariant(-2.25), true},
                        {QVariant(u"1,234"_s), false},
                        {QVariant(u"1e3"_s), false},
                        {QVariant(u"+1"_s), false},
                        {QVariant(u" 1"_s), false},
                        {QVariant(u"abc"_s), false},
                        {QVariant(u""_s), false},
                        {Vb::null(), false},
                        {QVariant(1e20), false}};
  for (const Case& c : cases)
    EXPECT_EQ(ModGetKenData::isNumText(c.value), c.expected) << c.value.toString().toStdString();
}

TEST(ValueTexts, APointGetsAZeroInNumberItemsOnly) {
  const SelFldRec number = TitleRecords::tableField(1, u"01"_s, u"T"_s, u"N"_s, u"00"_s);
  const SelFldRec calculated = TitleRecords::calcField(2, u"V1"_s);
  const SelFldRec text = TitleRecords::tableField(3, u"01"_s, u"T"_s, u"S"_s, u"10"_s);
  EXPECT_EQ(ModGetKenData::valueText(number, QVariant(u".25"_s)), "0.25");
  EXPECT_EQ(ModGetKenData::valueText(calculated, QVariant(u".25"_s)), "0.25");
  EXPECT_EQ(ModGetKenData::valueText(number, QVariant(u"-.5"_s)), "-.5");
  EXPECT_EQ(ModGetKenData::valueText(text, QVariant(u".25"_s)), ".25");
  EXPECT_EQ(ModGetKenData::valueText(number, Vb::null()), "");
  EXPECT_EQ(ModGetKenData::valueText(number, QVariant(1234.5)), "1234.5");
}

}  // namespace ModGetKenDataValuesTest
