/*
 * Table-driven tests for the modFunc helpers. They cover command-line splitting, INI reads, name
 * quoting by database kind, conversions of variants to numbers and text with a default, SQL text
 * of values and LIKE escaping. Each case table runs through one loop, and every expectation
 * streams its case so that a failure names the input. Overflow cases are checked through
 * errorNumberOf, which reports the Vb error number a call raised.
 */
#include "TestSupport/TempDir.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Vb/VbVariant.h"
#include "ModFunc/modFunc.h"
#include "TestSupport/VbErrorNumber.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Only half-width blanks and tabs separate arguments, and a run of them counts as one separator.
// Quotes do not group words, and at most maxCount arguments come back, so with maxCount 10 the
// twelve numbers give "1" to "10" and the rest are dropped.
TEST(modFunc, CommandLineSplitsAtBlanksAndTabsOnly) {
  struct Case {
    QString line;
    int maxCount;
    QStringList arguments;
  };
  // A null line and a line of blanks and tabs only both give an empty list rather than one empty
  // argument.
  const Case cases[] = {
      {u"one  two\tthree"_s, 10, {u"one"_s, u"two"_s, u"three"_s}},
      {u"  \t lead and trail \t "_s, 10, {u"lead"_s, u"and"_s, u"trail"_s}},
      {u"1 2 3 4 5 6 7 8 9 10 11 12"_s,
       10,
       {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s, u"9"_s, u"10"_s}},
      {u"a b c"_s, 2, {u"a"_s, u"b"_s}},
      {u"\"quoted text\" /cMain"_s, 10, {u"\"quoted"_s, u"text\""_s, u"/cMain"_s}},
      {u"全角　空白"_s, 10, {u"全角　空白"_s}},  // a full-width blank separates nothing
      {QString(), 10, {}},
      {u" \t "_s, 10, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(modFunc::pfGetCmdLineArgs(c.line, c.maxCount), c.arguments) << c.line.toStdString();
}

// commandLine drops the first element, the program path, and joins the rest with single blanks.
// Splitting that line again turns the one argument "/uuser name" into two.
TEST(modFunc, CommandLineFromTheProcessArguments) {
  const QStringList argv{u"/opt/romo2/Rowkeep"_s, u"/cMain"_s, u"/uuser name"_s, u"/p"_s};
  EXPECT_EQ(modFunc::commandLine(argv), u"/cMain /uuser name /p"_s);
  EXPECT_EQ(modFunc::pfGetCmdLineArgs(argv), (QStringList{u"/cMain"_s, u"/uuser"_s, u"name"_s, u"/p"_s}));
  // With only the program path there is nothing to join, so the line is empty.
  EXPECT_TRUE(modFunc::commandLine({u"/opt/romo2/Carryall"_s}).isEmpty());
}

// The INI file has CRLF line ends. The 600-character Long value comes back as 511 characters, the
// buffer's 512 less one.
TEST(modFunc, IniStringThroughA512CharacterBuffer) {
  TempDir dir;
  const QString file =
      dir.write("romo2.ini", "[Base Information]\r\nEmpty=\r\nPadded=  value  \r\nLong=" + QByteArray(600, 'x') +
                                 "\r\nKanji=" + QByteArray(510, 'x') + "\x8A\xBF\r\n");
  struct Case {
    const char* key;
    bool found;
    QString value;
  };
  // A key with an empty value reports not found, the same as a missing key. Blanks around a value
  // are trimmed.
  const Case cases[] = {
      {"Empty", false, {}},
      {"Missing", false, {}},
      {"Padded", true, u"value"_s},
      {"Long", true, QString(511, u'x')},
      {"Kanji", true, QString(510, u'x')},  // the double-byte character at bytes 511-512 is not split
  };
  for (const Case& c : cases) {
    // The output starts as "before" so each case proves the function overwrites it, with the empty
    // text when nothing is found.
    QString value = u"before"_s;
    EXPECT_EQ(modFunc::pfGetIniString(file, u"Base Information"_s, QString::fromLatin1(c.key), value), c.found)
        << c.key;
    EXPECT_EQ(value, c.value) << c.key;
  }
  QString value = u"before"_s;
  // A missing file gives false and also clears the output.
  EXPECT_FALSE(modFunc::pfGetIniString(dir.file("none.ini"), u"Base Information"_s, u"Padded"_s, value));
  EXPECT_TRUE(value.isEmpty());
}

// Mode 0 wraps the name in double quotes and doubles any double quote inside it. Mode 1 wraps it
// in brackets and doubles only "]". Any other mode, here 2 and -1, gives the null text.
TEST(modFunc, QuoteNameByDatabaseKind) {
  struct Case {
    QString name;
    int dbMode;
    QString quoted;
  };
  const Case cases[] = {
      {u"顧客名"_s, 0, u"\"顧客名\""_s},
      {u"a\"b"_s, 0, u"\"a\"\"b\""_s},
      {u"a]b"_s, 0, u"\"a]b\""_s},
      {u"顧客名"_s, 1, u"[顧客名]"_s},
      // The closing bracket is doubled, so a name cannot end the quoting early.
      {u"a]b"_s, 1, u"[a]]b]"_s},
      {u"a]; drop table x; --"_s, 1, u"[a]]; drop table x; --]"_s},
      {u"a\"b"_s, 1, u"[a\"b]"_s},
      {u"name"_s, 2, QString()},
      {u"name"_s, -1, QString()},
  };
  for (const Case& c : cases) EXPECT_EQ(modFunc::pfQuoteName(c.name, c.dbMode), c.quoted) << c.name.toStdString();
  // The Oracle form always uses double quotes, doubling embedded ones.
  EXPECT_EQ(modFunc::pfQuoteNameOra(u"OWNER\"X"_s), u"\"OWNER\"\"X\""_s);
}

TEST(modFunc, IntegerConversionsWithDefault) {
  struct Case {
    const char* what;
    QVariant value;
    qint32 expected;
  };
  const Case cases[] = {
      {"digits with blanks around", u" 12 "_s, 12},
      {"half rounds to even, down", u"2.5"_s, 2},
      {"half rounds to even, up", u"3.5"_s, 4},
      {"negative half", u"-2.5"_s, -2},
      {"digit groups", u"1,234"_s, 1234},
      {"hexadecimal", u"&H10"_s, 16},
      {"zero-length text", u""_s, 99},
      {"blank text", u"   "_s, 99},
      {"letters", u"abc"_s, 99},
      {"Null", Vb::null(), 99},
      {"Empty", QVariant(), 99},
      {"double", 3.5, 4},
      {"Boolean true", true, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(modFunc::pfNvlInt(c.value, 99), c.expected) << c.what;
    EXPECT_EQ(modFunc::pfNvlLng(c.value, 99), c.expected) << c.what;
  }
  // 40000 fits the Lng conversion, while the next test shows it overflows the Int one.
  EXPECT_EQ(modFunc::pfNvlLng(u"40000"_s, 0), 40000);
  EXPECT_EQ(modFunc::pfNvlLng(QDate(1900, 1, 1), 0), 2);  // a date converts directly, to its serial number
}

// An out-of-range value raises Overflow instead of falling back to the default. 40000 is above
// 32767, from text or from a number, and 3000000000 is above 2147483647.
TEST(modFunc, ConversionsOutOfRangeRaiseOverflow) {
  EXPECT_EQ(errorNumberOf([] { modFunc::pfNvlInt(u"40000"_s, 0); }), Vb::ErrOverflow);
  EXPECT_EQ(errorNumberOf([] { modFunc::pfNvlInt(40000, 0); }), Vb::ErrOverflow);
  EXPECT_EQ(errorNumberOf([] { modFunc::pfNvlLng(u"3000000000"_s, 0); }), Vb::ErrOverflow);
}

// pfNvlDec keeps decimal digits exactly, so 0.1 plus 0.2 equals 0.3. pfNvlCur rounds to four
// places with halves to even: 1.23455 goes up to 1.2346, and 1.23465 stays at 1.2346.
TEST(modFunc, DecimalAndCurrencyConversionsWithDefault) {
  EXPECT_EQ(modFunc::pfNvlDec(u" 12.345 "_s, 0).toString(), u"12.345"_s);
  EXPECT_EQ(modFunc::pfNvlDec(u"0.1"_s, 0) + modFunc::pfNvlDec(u"0.2"_s, 0), Vb::Decimal::fromString(u"0.3"_s));
  EXPECT_EQ(modFunc::pfNvlDec(Vb::null(), 7).toString(), u"7"_s);
  EXPECT_EQ(modFunc::pfNvlDec(u"x"_s, 7).toString(), u"7"_s);
  EXPECT_EQ(modFunc::pfNvlCur(u"1.23455"_s, {}).toString(), u"1.2346"_s);
  EXPECT_EQ(modFunc::pfNvlCur(u"1.23465"_s, {}).toString(), u"1.2346"_s);  // halves to even
  // Empty text gives the default Currency, checked through its raw value 5.
  EXPECT_EQ(modFunc::pfNvlCur(u""_s, Vb::Currency::fromRaw(5)).raw(), 5);
}

// pfNullOrValue returns a value's text unchanged, or "null" for zero-length text, Null and Empty.
// pfSqlString wraps the same text in apostrophes, doubling any inside, and keeps "null" bare.
TEST(modFunc, SqlTextOfValues) {
  struct Case {
    const char* what;
    QVariant value;
    QString nullOrValue;
    QString sqlString;
  };
  const Case cases[] = {
      {"number 0", 0, u"0"_s, u"'0'"_s},
      {"double", 1.5, u"1.5"_s, u"'1.5'"_s},
      {"text with blanks", u" 12 "_s, u" 12 "_s, u"' 12 '"_s},
      {"text with apostrophe", u"O'Brien"_s, u"O'Brien"_s, u"'O''Brien'"_s},
      {"zero-length text", u""_s, u"null"_s, u"null"_s},
      {"Null", Vb::null(), u"null"_s, u"null"_s},
      {"Empty", QVariant(), u"null"_s, u"null"_s},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(modFunc::pfNullOrValue(c.value), c.nullOrValue) << c.what;
    EXPECT_EQ(modFunc::pfSqlString(c.value, Db::Dialect::Oracle), c.sqlString) << c.what;
  }
}

// Null and Empty give the empty text. With the second argument true, trailing half-width blanks
// are cut, so " ab  " becomes " ab" and the leading blank stays.
TEST(modFunc, TextOfValues) {
  EXPECT_EQ(modFunc::pfNvlStr(Vb::null()), QString());
  EXPECT_EQ(modFunc::pfNvlStr(QVariant()), QString());
  EXPECT_EQ(modFunc::pfNvlStr(u" ab  "_s), u" ab  "_s);
  EXPECT_EQ(modFunc::pfNvlStr(u" ab  "_s, true), u" ab"_s);
  EXPECT_EQ(modFunc::pfNvlStr(u"ab　"_s, true), u"ab　"_s);  // only half-width blanks are trimmed
  EXPECT_EQ(modFunc::pfNvlStr(12.5), u"12.5"_s);
}

// The backslash is escaped before "%" and "_", so the backslashes added for them are not doubled
// again: "100%_\" becomes "100\%\_\\".
TEST(modFunc, EscapeLikeEscapesTheBackslashFirst) {
  EXPECT_EQ(modFunc::pfEscapeLike(u"100%_\\"_s), u"100\\%\\_\\\\"_s);
  EXPECT_EQ(modFunc::pfEscapeLike(u"plain"_s), u"plain"_s);
}
