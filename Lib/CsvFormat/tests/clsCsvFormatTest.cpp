#include "CsvFormat/clsCsvFormat.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* name;
  QString text;
  QString field;
};

TEST(clsCsvFormat, FormatField) {
  const Case cases[] = {
      {"empty text is an empty field", u""_qs, u""_qs},
      {"plain text stays as it is", u"abc"_qs, u"abc"_qs},
      {"Japanese text stays as it is", u"東京都ｱｲｳ～"_qs, u"東京都ｱｲｳ～"_qs},
      {"number keeps its leading zeros", u"007"_qs, u"007"_qs},
      {"negative decimal", u"-0.5"_qs, u"-0.5"_qs},
      {"blank inside needs no quotes", u"a b"_qs, u"a b"_qs},
      {"full-width blank needs no quotes", u"\u3000あ\u3000"_qs, u"\u3000あ\u3000"_qs},
      {"apostrophe needs no quotes", u"O'Neil"_qs, u"O'Neil"_qs},
      {"comma", u"1,000"_qs, u"\"1,000\""_qs},
      {"double quote doubled", u"say \"hi\""_qs, u"\"say \"\"hi\"\"\""_qs},
      {"lone double quote", u"\""_qs, u"\"\"\"\""_qs},
      {"line feed", u"a\nb"_qs, u"\"a\nb\""_qs},
      {"carriage return and line feed", u"a\r\nb"_qs, u"\"a\r\nb\""_qs},
      {"leading blank", u" a"_qs, u"\" a\""_qs},
      {"trailing blank", u"a "_qs, u"\"a \""_qs},
      {"only blanks", u"  "_qs, u"\"  \""_qs},
      {"leading tab", u"\ta"_qs, u"\"\ta\""_qs},
  };
  const clsCsvFormat format;
  for (const Case& c : cases) EXPECT_EQ(format.FormatField(c.text), c.field) << c.name;
}

}  // namespace
