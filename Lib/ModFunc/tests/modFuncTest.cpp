#include "TestSupport/TempDir.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Vb/VbVariant.h"
#include "ModFunc/modFunc.h"
#include "TestSupport/VbErrorNumber.h"

#include <QDate>

#include <gtest/gtest.h>


TEST(modFunc, CommandLineSplitsAtBlanksAndTabsOnly) {
  struct Case {
    QString line;
    int maxCount;
    QStringList arguments;
  };
  const Case cases[] = {
      {u"one  two\tthree"_qs, 10, {u"one"_qs, u"two"_qs, u"three"_qs}},
      {u"  \t lead and trail \t "_qs, 10, {u"lead"_qs, u"and"_qs, u"trail"_qs}},
      {u"1 2 3 4 5 6 7 8 9 10 11 12"_qs,
       10,
       {u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs, u"5"_qs, u"6"_qs, u"7"_qs, u"8"_qs, u"9"_qs, u"10"_qs}},
      {u"a b c"_qs, 2, {u"a"_qs, u"b"_qs}},
      {u"\"quoted text\" /cMain"_qs, 10, {u"\"quoted"_qs, u"text\""_qs, u"/cMain"_qs}},
      {u"全角　空白"_qs, 10, {u"全角　空白"_qs}},  // a full-width blank separates nothing
      {QString(), 10, {}},
      {u" \t "_qs, 10, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(modFunc::pfGetCmdLineArgs(c.line, c.maxCount), c.arguments) << c.line.toStdString();
}

TEST(modFunc, CommandLineFromTheProcessArguments) {
  const QStringList argv{u"/opt/romo2/Rowkeep"_qs, u"/cMain"_qs, u"/uuser name"_qs, u"/p"_qs};
  EXPECT_EQ(modFunc::commandLine(argv), u"/cMain /uuser name /p"_qs);
  EXPECT_EQ(modFunc::pfGetCmdLineArgs(argv), (QStringList{u"/cMain"_qs, u"/uuser"_qs, u"name"_qs, u"/p"_qs}));
  EXPECT_TRUE(modFunc::commandLine({u"/opt/romo2/Carryall"_qs}).isEmpty());
}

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
  const Case cases[] = {
      {"Empty", false, {}},
      {"Missing", false, {}},
      {"Padded", true, u"value"_qs},
      {"Long", true, QString(511, u'x')},
      {"Kanji", true, QString(510, u'x')},  // the double-byte character at bytes 511-512 is not split
  };
  for (const Case& c : cases) {
    QString value = u"before"_qs;
    EXPECT_EQ(modFunc::pfGetIniString(file, u"Base Information"_qs, QString::fromLatin1(c.key), value), c.found)
        << c.key;
    EXPECT_EQ(value, c.value) << c.key;
  }
  QString value = u"before"_qs;
  EXPECT_FALSE(modFunc::pfGetIniString(dir.file("none.ini"), u"Base Information"_qs, u"Padded"_qs, value));
  EXPECT_TRUE(value.isEmpty());
}

TEST(modFunc, QuoteNameByDatabaseKind) {
  struct Case {
    QString name;
    int dbMode;
    QString quoted;
  };
  const Case cases[] = {
      {u"顧客名"_qs, 0, u"\"顧客名\""_qs},
      {u"a\"b"_qs, 0, u"\"a\"\"b\""_qs},
      {u"a]b"_qs, 0, u"\"a]b\""_qs},
      {u"顧客名"_qs, 1, u"[顧客名]"_qs},
      // The closing bracket is doubled, so a name cannot end the quoting early.
      {u"a]b"_qs, 1, u"[a]]b]"_qs},
      {u"a]; drop table x; --"_qs, 1, u"[a]]; drop table x; --]"_qs},
      {u"a\"b"_qs, 1, u"[a\"b]"_qs},
      {u"name"_qs, 2, QString()},
      {u"name"_qs, -1, QString()},
  };
  for (const Case& c : cases) EXPECT_EQ(modFunc::pfQuoteName(c.name, c.dbMode), c.quoted) << c.name.toStdString();
  EXPECT_EQ(modFunc::pfQuoteNameOra(u"OWNER\"X"_qs), u"\"OWNER\"\"X\""_qs);
}

TEST(modFunc, IntegerConversionsWithDefault) {
  struct Case {
    const char* what;
    QVariant value;
    qint32 expected;
  };
  const Case cases[] = {
      {"digits with blanks around", u" 12 "_qs, 12},
      {"half rounds to even, down", u"2.5"_qs, 2},
      {"half rounds to even, up", u"3.5"_qs, 4},
      {"negative half", u"-2.5"_qs, -2},
      {"digit groups", u"1,234"_qs, 1234},
      {"hexadecimal", u"&H10"_qs, 16},
      {"zero-length text", u""_qs, 99},
      {"blank text", u"   "_qs, 99},
      {"letters", u"abc"_qs, 99},
      {"Null", Vb::null(), 99},
      {"Empty", QVariant(), 99},
      {"double", 3.5, 4},
      {"Boolean true", true, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(modFunc::pfNvlInt(c.value, 99), c.expected) << c.what;
    EXPECT_EQ(modFunc::pfNvlLng(c.value, 99), c.expected) << c.what;
  }
  EXPECT_EQ(modFunc::pfNvlLng(u"40000"_qs, 0), 40000);
  EXPECT_EQ(modFunc::pfNvlLng(QDate(1900, 1, 1), 0), 2);  // a date converts directly, to its serial number
}

TEST(modFunc, ConversionsOutOfRangeRaiseOverflow) {
  EXPECT_EQ(errorNumberOf([] { modFunc::pfNvlInt(u"40000"_qs, 0); }), Vb::ErrOverflow);
  EXPECT_EQ(errorNumberOf([] { modFunc::pfNvlInt(40000, 0); }), Vb::ErrOverflow);
  EXPECT_EQ(errorNumberOf([] { modFunc::pfNvlLng(u"3000000000"_qs, 0); }), Vb::ErrOverflow);
}

TEST(modFunc, DecimalAndCurrencyConversionsWithDefault) {
  EXPECT_EQ(modFunc::pfNvlDec(u" 12.345 "_qs, 0).toString(), u"12.345"_qs);
  EXPECT_EQ(modFunc::pfNvlDec(u"0.1"_qs, 0) + modFunc::pfNvlDec(u"0.2"_qs, 0), Vb::Decimal::fromString(u"0.3"_qs));
  EXPECT_EQ(modFunc::pfNvlDec(Vb::null(), 7).toString(), u"7"_qs);
  EXPECT_EQ(modFunc::pfNvlDec(u"x"_qs, 7).toString(), u"7"_qs);
  EXPECT_EQ(modFunc::pfNvlCur(u"1.23455"_qs, {}).toString(), u"1.2346"_qs);
  EXPECT_EQ(modFunc::pfNvlCur(u"1.23465"_qs, {}).toString(), u"1.2346"_qs);  // halves to even
  EXPECT_EQ(modFunc::pfNvlCur(u""_qs, Vb::Currency::fromRaw(5)).raw(), 5);
}

TEST(modFunc, SqlTextOfValues) {
  struct Case {
    const char* what;
    QVariant value;
    QString nullOrValue;
    QString sqlString;
  };
  const Case cases[] = {
      {"number 0", 0, u"0"_qs, u"'0'"_qs},
      {"double", 1.5, u"1.5"_qs, u"'1.5'"_qs},
      {"text with blanks", u" 12 "_qs, u" 12 "_qs, u"' 12 '"_qs},
      {"text with apostrophe", u"O'Brien"_qs, u"O'Brien"_qs, u"'O''Brien'"_qs},
      {"zero-length text", u""_qs, u"null"_qs, u"null"_qs},
      {"Null", Vb::null(), u"null"_qs, u"null"_qs},
      {"Empty", QVariant(), u"null"_qs, u"null"_qs},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(modFunc::pfNullOrValue(c.value), c.nullOrValue) << c.what;
    EXPECT_EQ(modFunc::pfSqlString(c.value), c.sqlString) << c.what;
  }
}

TEST(modFunc, TextOfValues) {
  EXPECT_EQ(modFunc::pfNvlStr(Vb::null()), QString());
  EXPECT_EQ(modFunc::pfNvlStr(QVariant()), QString());
  EXPECT_EQ(modFunc::pfNvlStr(u" ab  "_qs), u" ab  "_qs);
  EXPECT_EQ(modFunc::pfNvlStr(u" ab  "_qs, true), u" ab"_qs);
  EXPECT_EQ(modFunc::pfNvlStr(u"ab　"_qs, true), u"ab　"_qs);  // only half-width blanks are trimmed
  EXPECT_EQ(modFunc::pfNvlStr(12.5), u"12.5"_qs);
}

TEST(modFunc, EscapeLikeEscapesTheBackslashFirst) {
  EXPECT_EQ(modFunc::pfEscapeLike(u"100%_\\"_qs), u"100\\%\\_\\\\"_qs);
  EXPECT_EQ(modFunc::pfEscapeLike(u"plain"_qs), u"plain"_qs);
}
