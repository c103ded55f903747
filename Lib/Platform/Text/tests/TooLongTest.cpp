#include "Platform/Text/TooLong.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct LimitCase {
  const char* name;
  QString text;
  int limit;
  std::optional<Cp932::TooLong> expected;
};

// The column counts code page bytes: a full-width character two, a half-width kana one, a character the code page
// lacks one (it is stored as "?"), the Linux desk's own forms as the code page's characters, two each.
TEST(TooLong, CountsTheColumnsBytes) {
  const QString twenty = QString(20, QChar(u'あ'));
  const LimitCase cases[] = {
      {"full-width up to the limit", twenty, 40, std::nullopt},
      {"one full-width character over", twenty + u"い"_s, 40, Cp932::TooLong{40, 42}},
      {"one half-width character over", twenty + u"a"_s, 40, Cp932::TooLong{40, 41}},
      {"half-width kana take one byte", QString(40, QChar(u'ｱ')), 40, std::nullopt},
      {"forty half-width letters", QString(40, QChar(u'a')), 40, std::nullopt},
      {"a character the code page lacks is one byte", QString(19, QChar(u'あ')) + u"\U00020BB7\U00020BB7"_s, 40,
       std::nullopt},
      {"the Linux desk's wave dash takes two", QString(20, QChar(u'〜')), 39, Cp932::TooLong{39, 40}},
      {"an odd limit", u"あいう"_s, 5, Cp932::TooLong{5, 6}},
      {"no limit", QString(300, QChar(u'あ')), 0, std::nullopt},
      {"empty", QString(), 1, std::nullopt},
  };
  for (const LimitCase& c : cases) EXPECT_EQ(Cp932::tooLong(c.text, c.limit), c.expected) << c.name;
}

TEST(TooLong, SaysTheLimitInBothWidthsAndTheSize) {
  EXPECT_EQ(Cp932::TooLong({40, 42}).message(u"項目「顧客名」"_s),
            u"項目「顧客名」が長すぎます。半角40文字（全角20文字）までですが、半角42文字分あります。短くしてください。"_s);
  EXPECT_EQ(Cp932::TooLong({5, 6}).message(u"「説明」"_s, u"短くしてから登録してください。"_s),
            u"「説明」が長すぎます。半角5文字（全角2文字）までですが、半角6文字分あります。短くしてから登録してください。"_s);
}

}  // namespace
