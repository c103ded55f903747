// The display format rules: digit controls per pattern and type, the digit text stored, the display name and
// the rounding options.
#include "romo2/title/EditPtnRules.h"

#include <gtest/gtest.h>

namespace EditPtnRulesTest {

TEST(EditPtnRules, DigitControlsFollowPatternAndType) {
  struct Case {
    int pattern;
    const char* type;
    bool enabled;
    const char* forced;
  } cases[] = {{0, "00", true, ""},   {3, "10", true, ""},   {4, "00", false, ""},  {8, "10", false, ""},
               {0, "20", false, "8"}, {2, "21", false, "8"}, {1, "22", false, "6"}, {5, "22", false, ""}};
  for (const Case& c : cases) {
    const EditPtnRules::DigitControls controls = EditPtnRules::digitControls(c.pattern, QString::fromUtf8(c.type));
    EXPECT_EQ(controls.enabled, c.enabled) << c.pattern << c.type;
    EXPECT_EQ(controls.forcedDigits, QString::fromUtf8(c.forced)) << c.pattern << c.type;
  }
}

TEST(EditPtnRules, StoredDigitsAlwaysFitFiveAndTwoCharacters) {
  struct Case {
    int pattern;
    const char* type;
    const char* digits;
    const char* decimals;
    const char* integer;
    const char* fraction;
  } cases[] = {
      {0, "00", "10", "2", "00010", "02"},     {2, "00", "99999", "5", "99999", "05"},
      {1, "00", "123456", "9", "99999", "05"}, {0, "00", "", "", "00000", "00"},
      {0, "00", "abc", "-3", "00000", "00"},   {4, "00", "12", "3", "00008", "00"},
      {7, "22", "12", "3", "00006", "00"},     {0, "20", "8", "0", "00008", "00"},
  };
  for (const Case& c : cases) {
    const EditPtnRules::Keta keta = EditPtnRules::ketaOf(c.pattern, QString::fromUtf8(c.type),
                                                         QString::fromUtf8(c.digits), QString::fromUtf8(c.decimals));
    EXPECT_EQ(keta.integer, QString::fromUtf8(c.integer)) << c.digits;
    EXPECT_EQ(keta.decimals, QString::fromUtf8(c.fraction)) << c.decimals;
  }
}

TEST(EditPtnRules, DisplayNameEqualToTheCatalogueName) {
  struct Case {
    const char* box;
    const char* stored;
    const char* result;
  } cases[] = {{"売上額", "", ""},   {"売上額", "売上", "売上額"}, {"売上額", "売上額", "売上額"},
               {"金額", "", "金額"}, {"金額", "売上", "金額"},     {"", "売上", ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(EditPtnRules::displayNameAfterSet(QString::fromUtf8(c.box), QStringLiteral("売上額"),
                                                QString::fromUtf8(c.stored)),
              QString::fromUtf8(c.result))
        << c.box << "/" << c.stored;
  }
}

TEST(EditPtnRules, RoundingOptionsAndCodes) {
  for (const auto& [code, option] : {std::pair{3, 0}, {2, 1}, {1, 2}, {0, -1}, {4, -1}}) {
    EXPECT_EQ(EditPtnRules::roundingOption(static_cast<qint16>(code)), option) << code;
  }
  EXPECT_EQ(EditPtnRules::roundingCode(0), "3");
  EXPECT_EQ(EditPtnRules::roundingCode(2), "1");
  EXPECT_EQ(EditPtnRules::roundingCode(-1), "0");
  EXPECT_EQ(EditPtnRules::patternCaptions().size(), 9);
  EXPECT_EQ(EditPtnRules::patternCaptions().at(3), QStringLiteral("\\1,234"));
}

}  // namespace EditPtnRulesTest
