/*
 * Checks the text rules in a table: each case pairs a rule set with a text and the verdict accepts
 * should give, and its name doubles as the test's name. A last test drives the validator built on
 * the same rules, which may rewrite what is typed.
 */
#include <gtest/gtest.h>

#include "Platform/Controls/TextRules.h"

namespace TextRulesTest {

using namespace Controls;

// One row of the table; rules is brace-built as character limit (0 for none), kinds and case, and
// in the byte cases a fourth value of 6.
struct RuleCase {
  const char* name;
  TextRules rules;
  QString text;
  bool accepted;
};

class TextRulesCases : public testing::TestWithParam<RuleCase> {};

TEST_P(TextRulesCases, AcceptsOnlyTextWithinTheRules) {
  const RuleCase& c = GetParam();
  EXPECT_EQ(accepts(c.rules, c.text), c.accepted) << c.name;
}

// The byte cases show full-width characters counting two and half-width kana or ASCII one: "ab漢字c"
// is 1+1+2+2+1 = 7, over 6, though its five characters fit the character limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextRulesCases,
    testing::Values(
        RuleCase{"full-width characters count one each", {3, CharKinds::Any, CharCase::Unchanged}, QStringLiteral("あいう"), true},
        RuleCase{"one character too many", {3, CharKinds::Any, CharCase::Unchanged}, QStringLiteral("あいうえ"), false},
        RuleCase{"a surrogate pair is one character", {2, CharKinds::Any, CharCase::Unchanged}, QStringLiteral("𠮷a"), true},
        RuleCase{"no limit", {0, CharKinds::Any, CharCase::Unchanged}, QString(2000, QLatin1Char('x')), true},
        RuleCase{"digits take half-width digits", {0, CharKinds::Digits, CharCase::Unchanged}, QStringLiteral("0123"), true},
        RuleCase{"digits refuse full-width digits", {0, CharKinds::Digits, CharCase::Unchanged}, QStringLiteral("１"), false},
        RuleCase{"digits refuse a sign", {0, CharKinds::Digits, CharCase::Unchanged}, QStringLiteral("-1"), false},
        RuleCase{"alphanumerics take letters and digits", {15, CharKinds::Alphanumeric, CharCase::Unchanged}, QStringLiteral("User01"), true},
        RuleCase{"alphanumerics refuse a blank", {15, CharKinds::Alphanumeric, CharCase::Unchanged}, QStringLiteral("a b"), false},
        RuleCase{"alphanumerics refuse half-width kana", {15, CharKinds::Alphanumeric, CharCase::Unchanged}, QStringLiteral("ｱ"), false},
        RuleCase{"ascii takes symbols", {0, CharKinds::Ascii, CharCase::Unchanged}, QStringLiteral("a-b_c!"), true},
        RuleCase{"ascii refuses full width", {0, CharKinds::Ascii, CharCase::Unchanged}, QStringLiteral("ａ"), false},
        RuleCase{"alpha refuses digits", {0, CharKinds::Alpha, CharCase::Unchanged}, QStringLiteral("ab1"), false},
        RuleCase{"bytes: three full-width characters fill six", {6, CharKinds::Any, CharCase::Unchanged, 6}, QStringLiteral("あいう"), true},
        RuleCase{"bytes: a fourth is refused within the characters", {6, CharKinds::Any, CharCase::Unchanged, 6}, QStringLiteral("あいうえ"), false},
        RuleCase{"bytes: half-width kana take one each", {6, CharKinds::Any, CharCase::Unchanged, 6}, QStringLiteral("ｱｲｳｴｵｶ"), true},
        RuleCase{"bytes: mixed widths over the limit", {6, CharKinds::Any, CharCase::Unchanged, 6}, QStringLiteral("ab漢字c"), false}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so every other character becomes
      // '_', e.g. "no limit" gives "no_limit"; the unsigned char cast keeps isalnum defined for
      // bytes of non-ASCII names.
      std::string name = info.param.name;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST(TextRulesValidator, UpperCaseRuleConvertsWhatIsTyped) {
  TextRulesValidator validator({5, CharKinds::Alpha, CharCase::Upper});
  QString input = QStringLiteral("abc");
  int pos = 3;
  // validate rewrites input in place: the Upper rule turns "abc" into "ABC" before it is judged.
  EXPECT_EQ(validator.validate(input, pos), QValidator::Acceptable);
  EXPECT_EQ(input, QStringLiteral("ABC"));
  // Six letters exceed the limit of five, so the same validator returns Invalid.
  input = QStringLiteral("abcdef");
  EXPECT_EQ(validator.validate(input, pos), QValidator::Invalid);
}

}  // namespace TextRulesTest
