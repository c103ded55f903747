/*
 * Table-driven test of clsCsvFormat::FormatField, in which one shared formatter checks each case
 * against the exact field expected and names the case on failure. Per the table, a field is quoted
 * only for a comma, a double quote (which is doubled), CR, LF, or an ASCII blank or tab at either
 * end.
 */
#include "CsvFormat/clsCsvFormat.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct Case {
  const char* name;
  QString text;
  QString field;
};

TEST(clsCsvFormat, FormatField) {
  // Full-width blanks at the ends, a tab inside, and control characters including NUL all stay
  // unquoted, while a leading tab is quoted.
  const Case cases[] = {
      {"empty text is an empty field", u""_s, u""_s},
      {"plain text stays as it is", u"abc"_s, u"abc"_s},
      {"Japanese text stays as it is", u"東京都ｱｲｳ～"_s, u"東京都ｱｲｳ～"_s},
      {"number keeps its leading zeros", u"007"_s, u"007"_s},
      {"negative decimal", u"-0.5"_s, u"-0.5"_s},
      {"blank inside needs no quotes", u"a b"_s, u"a b"_s},
      {"full-width blank needs no quotes", u"\u3000あ\u3000"_s, u"\u3000あ\u3000"_s},
      {"apostrophe needs no quotes", u"O'Neil"_s, u"O'Neil"_s},
      {"comma", u"1,000"_s, u"\"1,000\""_s},
      {"double quote doubled", u"say \"hi\""_s, u"\"say \"\"hi\"\"\""_s},
      {"lone double quote", u"\""_s, u"\"\"\"\""_s},
      {"line feed", u"a\nb"_s, u"\"a\nb\""_s},
      {"carriage return and line feed", u"a\r\nb"_s, u"\"a\r\nb\""_s},
      {"leading blank", u" a"_s, u"\" a\""_s},
      {"trailing blank", u"a "_s, u"\"a \""_s},
      {"only blanks", u"  "_s, u"\"  \""_s},
      {"leading tab", u"\ta"_s, u"\"\ta\""_s},
      {"blanks inside a longer Japanese text", u"東京都 港区 芝公園 4-2-8"_s, u"東京都 港区 芝公園 4-2-8"_s},
      {"controls and half-width kana", u"ｱ\x01ｲ\tｳ\0ｴ"_s, u"ｱ\x01ｲ\tｳ\0ｴ"_s},
      {"comma among half-width kana", u"ｱｲｳ,ｴｵ"_s, u"\"ｱｲｳ,ｴｵ\""_s},
      {"comma after eight", u"abcdefgh,"_s, u"\"abcdefgh,\""_s},
      {"double quote after four", u"abcd\"efgh"_s, u"\"abcd\"\"efgh\""_s},
      {"carriage return after seven", u"abcdefg\rh"_s, u"\"abcdefg\rh\""_s},
      {"line feed after nine", u"abcdefghi\n0"_s, u"\"abcdefghi\n0\""_s},
  };
  const clsCsvFormat format;
  // EXPECT_EQ lets every failing row report, not just the first.
  for (const Case& c : cases) EXPECT_EQ(format.FormatField(c.text), c.field) << c.name;
}

}  // namespace
