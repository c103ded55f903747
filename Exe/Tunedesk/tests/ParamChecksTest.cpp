// The checks of the parameter screen on plain values: types, security strings, digits and a field row.
#include "Tunedesk/ParamChecks.h"

#include <gtest/gtest.h>

#include <functional>

#include <QStringList>

namespace ParamChecksTest {

using namespace ParamChecks;

TEST(ParamChecksTest, TypeIndexesAndTheAllowedChanges) {
  EXPECT_EQ(lfTypeIndex("21"), 4);
  EXPECT_EQ(lfTypeIndex("20"), 5);
  EXPECT_EQ(lfTypeIndex(" 10"), -1);
  EXPECT_EQ(lfTypeIndex("99"), -1);
  const QStringList codes = {"00", "10", "11", "12", "20", "21", "22"};
  // Text of variable length and the two date texts change into one another; every code keeps itself.
  const QStringList allowed = {"00>00", "10>10", "10>20", "10>22", "11>11", "12>12", "20>10", "20>20",
                               "20>22", "21>21", "22>10", "22>20", "22>22"};
  const TypeMatrix matrix = lsInitTypeMatrix();
  for (const QString& from : codes) {
    for (const QString& to : codes) {
      EXPECT_EQ(lfChkType(matrix, from, to), allowed.contains(from + u'>' + to)) << from.toStdString() << ">" << to.toStdString();
    }
  }
  EXPECT_FALSE(lfChkType(matrix, "10", "99"));
  EXPECT_FALSE(lfChkType(matrix, "", "10"));
}

TEST(ParamChecksTest, SecurityStringsArePlainDigitsZeroToTwo) {
  for (const char* good : {"2222", "0122", "0000"}) EXPECT_TRUE(isSecurityString(good)) << good;
  for (const char* bad : {"0003", "abcd", "012", "01.2", "", "-012", "+122", "1,22", " 0122", "01220", "12  "}) {
    EXPECT_FALSE(isSecurityString(bad)) << bad;
  }
}

TEST(ParamChecksTest, DigitsOfADateTextTurnedIntoText) {
  struct Case {
    const char* loaded;
    const char* entered;
    const char* keta;
    const char* after;
  };
  const Case cases[] = {{"20", "10", "0000000", "0000800"}, {"22", "10", "", "0000600"},
                        {"20", "10", "0001000", "0001000"}, {"10", "22", "0000000", "0000000"},
                        {"10", "10", "", ""},               {"22", "10", "abc", "0000600"}};
  for (const Case& c : cases) {
    FieldRow row;
    row.loadedType = c.loaded;
    row.type = c.entered;
    row.keta = c.keta;
    lsSetDefaultKeta(row);
    EXPECT_EQ(row.keta, QString(c.after)) << c.loaded << ">" << c.entered;
  }
}

TEST(ParamChecksTest, WhatThePickersOpenOn) {
  const char* const header[][2] = {{"0122", "0122"}, {"12", "1200"}, {"1239", "1200"},
                                   {"", "0000"},     {"ab", "0000"}, {" 21 ", "2100"}};
  for (const auto& c : header) EXPECT_EQ(headerSecurityForPicker(c[0]), QString(c[1])) << c[0];
  EXPECT_EQ(gridSecurityForPicker("12"), "12");
  EXPECT_EQ(gridSecurityForPicker("3920"), "0020");
  EXPECT_EQ(typeForPicker("22"), "22");
  EXPECT_EQ(typeForPicker("99"), "00");
  EXPECT_EQ(typeForPicker(""), "00");
}

FieldRow goodRow() {
  FieldRow row;
  row.name = "顧客コード";
  row.type = "10";
  row.loadedType = "10";
  row.security = "1222";
  return row;
}

TEST(ParamChecksTest, FieldRowChecksInTheirOrder) {
  struct Case {
    const char* what;
    void (*change)(FieldRow&);
    const char16_t* message;  // nullptr: passes
    int column;
    bool focusStays;
  };
  const Case cases[] = {
      {"good row", [](FieldRow&) {}, nullptr, 0, false},
      {"blank name", [](FieldRow& r) { r.name = "  "; }, InputError, 1, false},
      {"type with a blank", [](FieldRow& r) { r.type = "1 "; }, InputError, 5, true},
      {"type 10 to 00", [](FieldRow& r) { r.type = "00"; }, TypeChangeRefused, 5, false},
      {"type 10 to 22", [](FieldRow& r) { r.type = "22"; }, nullptr, 0, false},
      {"security 0132", [](FieldRow& r) { r.security = "0132"; }, InputError, 7, false},
      {"combo without SQL", [](FieldRow& r) { r.mref = 1; }, MasterSqlMissing, 16, false},
      {"SQL that writes", [](FieldRow& r) { r.mrefSql = "select a from t; delete from USERINFO_TBL"; },
       MasterSqlNotSelect, 16, false},
      {"default without apply", [](FieldRow& r) { r.defaultValue = "1"; }, DefaultApplyMissing, 19, false},
      {"apply without default", [](FieldRow& r) { r.defApply = 3; }, DefaultMissing, 17, false},
      {"fuzzy on no search field", [](FieldRow& r) { r.schMode = 1; }, SearchModeRefused, 22, false},
      {"fuzzy on a date", [](FieldRow& r) { r.schMode = 1; r.search = 1; r.type = "20"; }, SearchModeRefused, 22, false},
      {"fuzzy on a text search field", [](FieldRow& r) { r.schMode = 1; r.search = 1; }, nullptr, 0, false},
      {"numbering of the person field", [](FieldRow& r) { r.autoNum = 1; r.person = 1; }, AutoNumberRefused, 23, false},
      {"numbering of a date", [](FieldRow& r) { r.autoNum = 1; r.type = "21"; r.loadedType = "21"; },
       AutoNumberRefused, 23, false},
      {"numbering of a number", [](FieldRow& r) { r.autoNum = 1; r.type = "00"; r.loadedType = "00"; }, nullptr, 0, false},
  };
  const TypeMatrix matrix = lsInitTypeMatrix();
  for (const Case& c : cases) {
    FieldRow row = goodRow();
    c.change(row);
    const std::optional<RowFault> fault = checkRow(matrix, row, QString(), Db::Dialect::Oracle);
    if (c.message == nullptr) {
      EXPECT_FALSE(fault) << c.what;
      continue;
    }
    ASSERT_TRUE(fault) << c.what;
    EXPECT_EQ(fault->message, QString::fromUtf16(c.message)) << c.what;
    EXPECT_EQ(fault->column, c.column) << c.what;
    EXPECT_EQ(fault->focusStays, c.focusStays) << c.what;
  }
}

// A refused SQL default, stored before the rule or typed, names its field and leads to its default cell; the
// message says what a default may be: any one value of the dialect, a text too, and no condition or user.
TEST(ParamChecksTest, ARefusedSqlDefaultNamesItsFieldAndTheRule) {
  const TypeMatrix matrix = lsInitTypeMatrix();
  const struct {
    const char* text;
    Db::Dialect dialect;
    bool accepted;
  } cases[] = {
      {" SYSDATE ", Db::Dialect::Oracle, true},
      {"'X'", Db::Dialect::Oracle, true},
      {"CONVERT(varchar(8),GETDATE(),112)", Db::Dialect::SqlServer, true},
      {"USER", Db::Dialect::Oracle, false},
      {"(select 1)", Db::Dialect::SqlServer, false},
      {"1 = 1", Db::Dialect::Oracle, false},
      {"1 IN (1,2)", Db::Dialect::SqlServer, false},
  };
  for (const auto& c : cases) {
    FieldRow row = goodRow();
    row.field = "CUST_CD";
    row.defType = 1;
    row.defApply = 1;
    row.defaultValue = c.text;
    const std::optional<RowFault> fault = checkRow(matrix, row, QString(), c.dialect);
    EXPECT_EQ(!fault, c.accepted) << c.text;
    if (!fault) continue;
    EXPECT_EQ(fault->message, "フィールド「顧客コード」（CUST_CD）の「既定値」のSQLは使用できません。"
                              "表を読まずに値を１つ返す式（定数、関数、現在日時など）だけを入力してください。"
                              "比較などの条件、副問合せ、集計関数、コメント、２つ以上の文は使用できません。")
        << c.text;
    EXPECT_EQ(fault->column, 17);
    EXPECT_FALSE(fault->focusStays);
  }
}

// An SQL default is written into its field's column on every new row: one whose value the column refuses (a text
// with an exponent for a number on SQL Server, a text longer than the field) names its field and the reason when it
// is saved, instead of refusing every row later in the server's words alone. A text too long is told by the field's
// limit and the value's size in both dialects.
TEST(ParamChecksTest, ASqlDefaultWhoseValueItsColumnRefusesNamesItsField) {
  const TypeMatrix matrix = lsInitTypeMatrix();
  const QString tooLong = "値が長すぎます。半角3文字（全角1文字）までですが、半角4文字分あります。短くしてください。";
  const struct {
    const char* type;
    const char* keta;
    const char* text;
    Db::Dialect dialect;
    bool accepted;
    QString reason;  // the whole reason, when it is not the server's
  } cases[] = {
      {"00", "0001000", "'1e2'", Db::Dialect::SqlServer, false, {}},
      {"00", "0001000", "'1e2'", Db::Dialect::Oracle, true, {}},
      {"00", "0001000", "100", Db::Dialect::SqlServer, true, {}},
      {"10", "0000300", "'abcd'", Db::Dialect::Oracle, false, tooLong},
      {"10", "0000300", "'abcd'", Db::Dialect::SqlServer, false, tooLong},
      {"10", "0000300", "'aあ'", Db::Dialect::SqlServer, true, {}},
      {"10", "0000300", "'abc'", Db::Dialect::SqlServer, true, {}},
  };
  for (const auto& c : cases) {
    FieldRow row = goodRow();
    row.field = "CUST_CD";
    row.type = c.type;
    row.loadedType = c.type;
    row.keta = c.keta;
    row.defType = 1;
    row.defApply = 1;
    row.defaultValue = c.text;
    const std::optional<RowFault> fault = checkRow(matrix, row, QString(), c.dialect);
    EXPECT_EQ(!fault, c.accepted) << c.text;
    if (!fault) continue;
    const QString head = "フィールド「顧客コード」（CUST_CD）の「既定値」のSQLが返す値は、このフィールドに格納できません。";
    if (c.reason.isEmpty()) {
      EXPECT_TRUE(fault->message.startsWith(head + "（")) << fault->message.toStdString();
    } else {
      EXPECT_EQ(fault->message, head + c.reason);
    }
    EXPECT_EQ(fault->column, 17);
  }
}

// A fixed default goes into its field's column as the table maintenance program writes it: a number field's as it
// stands (as SQL), a date and time field's as the day of its eight digits, any other as a text. One the column would
// refuse on every row names its field at the save: with the server's reason, or with what its type asks for.
TEST(ParamChecksTest, AFixedDefaultItsColumnRefusesNamesItsField) {
  const TypeMatrix matrix = lsInitTypeMatrix();
  const QString head = "フィールド「顧客コード」（CUST_CD）の「既定値」は、このフィールドに格納できません。";
  const struct {
    const char* type;
    const char* keta;
    const char* text;
    Db::Dialect dialect;
    QString refusal;  // empty: accepted; "（" alone: the server's reason follows
  } cases[] = {
      {"00", "0000300", "999", Db::Dialect::Oracle, {}},
      {"00", "0000300", "1000", Db::Dialect::Oracle, "（"},
      {"00", "0000300", "1000", Db::Dialect::SqlServer, "（"},
      {"00", "0000302", "1.5", Db::Dialect::SqlServer, {}},
      {"00", "0000300", "abc", Db::Dialect::Oracle, "数値を入力してください。"},
      {"10", "0000300", "abc", Db::Dialect::SqlServer, {}},
      {"10", "0000300", "abcd", Db::Dialect::Oracle,
       "既定値が長すぎます。半角3文字（全角1文字）までですが、半角4文字分あります。短くしてください。"},
      {"10", "0000300", "あい", Db::Dialect::SqlServer,
       "既定値が長すぎます。半角3文字（全角1文字）までですが、半角4文字分あります。短くしてください。"},
      {"20", "0000800", "202401011", Db::Dialect::Oracle,
       "既定値が長すぎます。半角8文字（全角4文字）までですが、半角9文字分あります。短くしてください。"},
      {"21", "0000000", "20240101", Db::Dialect::SqlServer, {}},
      {"21", "0000000", "2024/01/01", Db::Dialect::Oracle, "日付を８桁の数字（yyyymmdd）で入力してください。"},
      {"21", "0000000", "17000101", Db::Dialect::Oracle, {}},
      {"21", "0000000", "17000101", Db::Dialect::SqlServer, "（"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.text + (c.dialect == Db::Dialect::Oracle ? " Oracle" : " SQL Server"));
    FieldRow row = goodRow();
    row.field = "CUST_CD";
    row.type = c.type;
    row.loadedType = c.type;
    row.keta = c.keta;
    row.defType = 0;
    row.defApply = 1;
    row.defaultValue = QString::fromUtf8(c.text);
    const std::optional<RowFault> fault = checkRow(matrix, row, QString(), c.dialect);
    ASSERT_EQ(!fault, c.refusal.isEmpty()) << (fault ? fault->message.toStdString() : std::string());
    if (!fault) continue;
    if (c.refusal == u"（") {
      EXPECT_TRUE(fault->message.startsWith(head + c.refusal)) << fault->message.toStdString();
      EXPECT_GT(fault->message.size(), head.size() + 2);
    } else {
      EXPECT_EQ(fault->message, head + c.refusal);
    }
    EXPECT_EQ(fault->column, 17);
    EXPECT_FALSE(fault->focusStays);
  }
}

// The default's column holds 500 code page bytes where its cell counts characters, and the name's 40 where its cell
// takes 40 characters: a longer text names its field, the limit and the size, and leads to its cell before
// anything is written (the database would refuse it in its own words, naming no field, or cut it).
TEST(ParamChecksTest, ATextLongerThanItsColumnsBytesNamesItsField) {
  const TypeMatrix matrix = lsInitTypeMatrix();
  struct Case {
    const char* name;
    std::function<void(FieldRow&, const QString&)> set;
    QString fits;
    int column;
    QString message;
  };
  const Case cases[] = {
      {"default", [](FieldRow& row, const QString& text) {
         row.defApply = 1;
         row.defaultValue = text;
       },
       QString(250, QChar(u'既')), 17,
       "フィールド「顧客コード」（CUST_CD）の「既定値」が長すぎます。半角500文字（全角250文字）までですが、"
       "半角501文字分あります。短くしてください。"},
      {"field name", [](FieldRow& row, const QString& text) { row.name = text; }, QString(20, QChar(u'顧')), 1,
       "フィールド（CUST_CD）の「フィールド名称」が長すぎます。半角40文字（全角20文字）までですが、"
       "半角41文字分あります。短くしてください。"},
  };
  for (const Case& c : cases) {
    FieldRow row = goodRow();
    row.field = "CUST_CD";
    c.set(row, c.fits);
    EXPECT_FALSE(checkRow(matrix, row, QString(), Db::Dialect::Oracle)) << c.name;
    c.set(row, c.fits + "x");
    const std::optional<RowFault> fault = checkRow(matrix, row, QString(), Db::Dialect::SqlServer);
    ASSERT_TRUE(fault) << c.name;
    EXPECT_EQ(fault->message, c.message);
    EXPECT_EQ(fault->column, c.column);
    EXPECT_FALSE(fault->focusStays);
  }
  EXPECT_FALSE(tableNameRefused(QString(20, QChar(u'顧')), "00"));
  EXPECT_EQ(tableNameRefused(QString(25, QChar(u'顧')), "00"),
            "「テーブル名称」が長すぎます。半角40文字（全角20文字）までですが、半角50文字分あります。短くしてください。");
  EXPECT_EQ(tableNameRefused(QString(21, QChar(u'顧')), "01"),
            "「ビュー名称」が長すぎます。半角40文字（全角20文字）までですが、半角42文字分あります。短くしてください。");
}

}  // namespace ParamChecksTest
