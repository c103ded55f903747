// Section and key names are taken by characters: the second byte of a double-byte character may be the code of
// "]", "[", "\" or an ASCII letter, and is never a bracket, a blank or a letter to fold.
#include "Platform/Ini/IniDocument.h"
#include "Platform/Ini/IniFile.h"
#include "Platform/Text/Cp932.h"
#include "TestSupport/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

bool isAsciiLetter(unsigned char b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }

// Every double-byte character of the code page whose second byte is "]", "[", "\" or an ASCII letter, as its
// bytes: those the code page writes back as the same two bytes.
std::vector<QByteArray> trailByteCharacters() {
  std::vector<QByteArray> found;
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (!Cp932::isLeadByte(static_cast<unsigned char>(lead))) continue;
    for (int trail = 0x40; trail <= 0x7E; ++trail) {
      if (trail != '[' && trail != '\\' && trail != ']' && !isAsciiLetter(static_cast<unsigned char>(trail)))
        continue;
      const QByteArray bytes = QByteArray().append(char(lead)).append(char(trail));
      if (!Cp932::isValid(bytes) || Cp932::encode(Cp932::decode(bytes)) != bytes) continue;
      found.push_back(bytes);
    }
  }
  return found;
}

// Names made of such a character mixed with ASCII, brackets and backslashes included.
QList<QByteArray> namesWith(const QByteArray& c) {
  return {c, "A" + c + "b", c + c + "[x\\", "\\" + c + "[" + c, c + " Ab"};
}

// The bytes with the second byte of the character flipped in case: another character of the code page, or none.
QByteArray trailCaseFlipped(const QByteArray& c) { return QByteArray().append(c[0]).append(char(c[1] ^ 0x20)); }

QString asciiCaseSwapped(const QString& name) {
  QString out = name;
  for (QChar& ch : out) {
    if (ch.unicode() < 0x80 && ch.isLetter()) ch = ch.isUpper() ? ch.toLower() : ch.toUpper();
  }
  return out;
}

TEST(IniCharacterNames, TheReportedCharactersAreAmongThoseTried) {
  const std::vector<QByteArray> all = trailByteCharacters();
  EXPECT_GT(all.size(), size_t(2000));
  for (const QString& reported : {u"江"_s, u"転"_s, u"評"_s, u"望"_s, u"余"_s, u"従"_s, u"曽"_s, u"讃"_s, u"脳"_s,
                                  u"ゾ"_s, u"‐"_s}) {
    EXPECT_NE(std::find(all.begin(), all.end(), Cp932::encode(reported)), all.end()) << reported.toStdString();
  }
}

// A file made elsewhere holds such names: each section and key is found by its name, with its ASCII letters in
// either case, and a name whose second byte differs only in case names another section.
TEST(IniCharacterNames, AFileHoldingSuchNamesIsReadByThem) {
  for (const QByteArray& c : trailByteCharacters()) {
    for (const QByteArray& nameBytes : namesWith(c)) {
      const QString name = Cp932::decode(nameBytes);
      const QByteArray flipped = trailCaseFlipped(c);
      QByteArray file = "[" + nameBytes + "]\r\n" + nameBytes + "=v\r\nk=w\r\n";
      const bool hasSibling = Cp932::isValid(flipped) && Cp932::encode(Cp932::decode(flipped)) == flipped;
      if (hasSibling) file = "[" + flipped + "]\r\nk=other\r\n" + file;
      const Ini::IniDocument document(file);
      const auto section = document.findSection(asciiCaseSwapped(name));
      ASSERT_TRUE(section) << nameBytes.toHex().toStdString();
      EXPECT_EQ(document.sectionName(section->header), nameBytes);
      EXPECT_EQ(Ini::valueIn(document, name, u"K"_s, {}, 256), "w") << nameBytes.toHex().toStdString();
      EXPECT_EQ(Ini::valueIn(document, name, asciiCaseSwapped(name), {}, 256), "v");
      if (hasSibling) {
        EXPECT_EQ(Ini::valueIn(document, Cp932::decode(flipped), u"k"_s, {}, 256), "other");
      }
    }
  }
}

// The writer takes every name its own check takes (none here), and writes it where the reader finds it again:
// a new section, a new key in it, and a value replaced in place.
TEST(IniCharacterNames, WhatTheCheckTakesIsWrittenAndReadBack) {
  for (const QByteArray& c : trailByteCharacters()) {
    for (const QByteArray& nameBytes : namesWith(c)) {
      const QString name = Cp932::decode(nameBytes);
      SCOPED_TRACE(nameBytes.toHex().toStdString());
      EXPECT_EQ(Ini::sectionRefusal(name, u"t.ini"_s), QString());
      EXPECT_EQ(Ini::characterRefusal(name, u"t.ini"_s), QString());
      std::optional<QByteArray> file = Ini::withString("[Other]\r\nk=1\r\n", name, name, "a");
      ASSERT_TRUE(file);
      file = Ini::withString(*file, asciiCaseSwapped(name), u"k"_s, "b");
      ASSERT_TRUE(file);
      file = Ini::withString(*file, name, name, "c");
      ASSERT_TRUE(file);
      EXPECT_EQ(*file, "[Other]\r\nk=1\r\n[" + nameBytes + "]\r\n" + nameBytes + "=c\r\nk=b\r\n");
    }
  }
}

// Through the file, with the texts the callers hold.
TEST(IniCharacterNames, ReportedNamesWriteAndReadThroughTheFile) {
  TempDir dir;
  const QString path = dir.write(u"DBCon.ini"_s, "[DB Connect]\r\nNO1=DEMO\r\n");
  for (const QString& name : {u"江東支店"_s, u"転[評"_s, u"望\\余"_s, u"ゾ‐脳"_s}) {
    QString reason;
    ASSERT_TRUE(Ini::writeText(path, name, u"ServiceName"_s, name, &reason)) << reason.toStdString();
    EXPECT_EQ(Ini::getText(path, name, u"servicename"_s, {}, 256), name);
  }
  EXPECT_EQ(Ini::getText(path, u"DB CONNECT"_s, u"no1"_s, {}, 256), u"DEMO"_s);
}

// A "]" character still ends a section name; its refusal and the writer's agree.
TEST(IniCharacterNames, ABracketCharacterStillEndsASectionName) {
  const Ini::IniDocument document("[a]b]\r\nk=v\r\n[\x8D]\r\nk=w\r\n");
  EXPECT_EQ(document.sectionName(0), "a");
  EXPECT_FALSE(document.sectionName(2));  // 0x8D 0x5D is one character: no "]" closes the name
  EXPECT_FALSE(Ini::withString({}, u"a]b"_s, u"k"_s, "v"));
  EXPECT_FALSE(Ini::withString({}, u"S"_s, u"[k"_s, "]"));
  EXPECT_NE(Ini::sectionRefusal(u"江]"_s, u"t.ini"_s), QString());
}

// Only ASCII letters are folded: a full-width letter names another section than its other case.
TEST(IniCharacterNames, OnlyAsciiLettersCompareWithoutCase) {
  const Ini::IniDocument document(Cp932::encode(u"[Ａ]\r\nk=upper\r\n[ａ]\r\nk=lower\r\n[Demo]\r\nk=demo\r\n"_s));
  EXPECT_EQ(Ini::valueIn(document, u"ａ"_s, u"k"_s, {}, 256), "lower");
  EXPECT_EQ(Ini::valueIn(document, u"DEMO"_s, u"K"_s, {}, 256), "demo");
  EXPECT_TRUE(Ini::sameName(u" demo"_s, u"DEMO"_s));
  EXPECT_FALSE(Ini::sameName(u"ａ"_s, u"Ａ"_s));
}

}  // namespace
