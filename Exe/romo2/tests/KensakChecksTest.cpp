// The search screen's cores without widgets: condition codes and connectives, the keys per mode and group,
// and the named input checks with their messages and cells.
#include "romo2/title/KensakChecks.h"
#include "romo2/title/KensakCodes.h"
#include "romo2/title/KensakTransfer.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace KensakChecksTest {

using namespace Kensak;

// The ten operator codes 0 to 9 map both ways to their texts. Each code is checked in a round
// trip, for example 6 to "～" and back to 6.
TEST(KensakCodes, OperatorAndConnectiveTextsAndCodes) {
  const QStringList texts{u"＝"_s, u"≠"_s, u"＜"_s, u"＞"_s, u"≦"_s, u"≧"_s, u"～"_s, u"含む"_s, u"null"_s, u"非null"_s};
  for (int code = 0; code < texts.size(); ++code) {
    EXPECT_EQ(Get_StmNm(code), texts[code]);
    EXPECT_EQ(Get_StmNo(texts[code]), code);
  }
  // Codes outside 0 to 9 have no text.
  EXPECT_EQ(Get_StmNm(10), QString());
  EXPECT_EQ(Get_StmNm(-1), QString());
  EXPECT_EQ(Get_StmNo(u"="_s), 0);  // the half-width sign is no operator
  EXPECT_EQ(Get_StmNo(u"≧"_s), 5);
  // Connective 0 means none and has no text. 1 gives "AND" and 2 gives "OR " padded to three
  // characters, so the unpadded "OR" and the empty text both map back to 0.
  EXPECT_EQ(Get_AndOrNm(0), QString());
  EXPECT_EQ(Get_AndOrNm(1), u"AND"_s);
  EXPECT_EQ(Get_AndOrNm(2), u"OR "_s);
  EXPECT_EQ(Get_AndOrNm(3), QString());
  EXPECT_EQ(Get_AndOrNo(u"AND"_s), 1);
  EXPECT_EQ(Get_AndOrNo(u"OR "_s), 2);
  EXPECT_EQ(Get_AndOrNo(u"OR"_s), 0);
  EXPECT_EQ(Get_AndOrNo(QString()), 0);
}

// The range operator 6 needs two value cells, the null tests 8 and 9 need none, and the other
// operators need one. An out-of-range code needs none.
TEST(KensakCodes, ValueCellsFollowTheOperator) {
  const struct {
    int stm;
    int needed;
  } cases[] = {{0, 1}, {5, 1}, {6, 2}, {7, 1}, {8, 0}, {9, 0}, {-1, 0}};
  for (const auto& c : cases) EXPECT_EQ(valuesNeeded(c.stm), c.needed) << c.stm;

  // The grid has one row, and rows are numbered from 1.
  GridRows jyoken(Jyoken::Columns);
  jyoken.setMaxRows(1);
  jyoken.setCell(Jyoken::StmVal1, 1, u"10"_s);
  jyoken.setCell(Jyoken::StmVal2, 1, u"20"_s);
  Set_JyokenLock(jyoken, 1, 0);  // "＝" after "～" empties the second value
  EXPECT_EQ(jyoken.cell(Jyoken::StmVal1, 1), u"10"_s);
  EXPECT_EQ(jyoken.cell(Jyoken::StmVal2, 1), QString());
  // The null test 8 also empties the first value.
  Set_JyokenLock(jyoken, 1, 8);
  EXPECT_EQ(jyoken.cell(Jyoken::StmVal1, 1), QString());

  // With the range operator the second value stays open. With 9 even the first value is locked.
  jyoken.setCell(Jyoken::Stm, 1, 6);
  EXPECT_FALSE(jyokenLocked(jyoken, Jyoken::StmVal2, 1, SearchMode));
  jyoken.setCell(Jyoken::Stm, 1, 9);
  EXPECT_TRUE(jyokenLocked(jyoken, Jyoken::StmVal1, 1, SearchMode));
  // In report-print mode a condition on a table field keeps its operator; one on a calculated item does not.
  jyoken.setCell(Jyoken::FldType, 1, 0);
  EXPECT_TRUE(jyokenLocked(jyoken, Jyoken::Stm, 1, ReportPrintMode));
  EXPECT_FALSE(jyokenLocked(jyoken, Jyoken::Stm, 1, SearchMode));
  jyoken.setCell(Jyoken::FldType, 1, 1);
  EXPECT_FALSE(jyokenLocked(jyoken, Jyoken::Stm, 1, ReportPrintMode));
}

// The connective cells as "-1" (nothing chosen), "0", "1", "2", one per row.
GridRows conditions(const QStringList& connectives, int active) {
  GridRows jyoken(Jyoken::Columns);
  jyoken.setMaxRows(static_cast<int>(connectives.size()));
  for (int row = 1; row <= jyoken.MaxRows(); ++row) {
    jyoken.setCell(Jyoken::TblFldNm, row, u"T.F"_s);
    const QString value = connectives[row - 1];
    // "-1" leaves the cell empty, so choice() reads it as nothing chosen and connectivesOf writes
    // it back as "-1".
    jyoken.setCell(Jyoken::StmChg, row, value == u"-1" ? QString() : value);
  }
  jyoken.setActiveRow(active);
  return jyoken;
}

QStringList connectivesOf(const GridRows& jyoken) {
  QStringList values;
  for (int row = 1; row <= jyoken.MaxRows(); ++row) values << QString::number(jyoken.choice(Jyoken::StmChg, row));
  return values;
}

// Each case goes through Set_AndOr for an added active row, or Set_AndOrLast after a move or
// deletion in direction 'U' or 'D'. Example: 1,0,-1 with row 3 added gives row 2 an AND, and the
// new last row stays without a choice.
TEST(KensakCodes, ConnectivesAfterAnAddMoveOrDelete) {
  const struct {
    const char* name;
    QStringList before;
    int active;
    QChar direction;  // none: Set_AndOr for an added active row
    QStringList after;
  } cases[] = {
      {"first row of an empty grid gets none", {u"-1"_s}, 1, QChar(), {u"-1"_s}},
      {"added at the end of a chain of two", {u"1"_s, u"0"_s, u"-1"_s}, 3, QChar(), {u"1"_s, u"1"_s, u"-1"_s}},
      {"inserted between connected rows", {u"1"_s, u"-1"_s, u"0"_s}, 2, QChar(), {u"1"_s, u"1"_s, u"0"_s}},
      {"inserted above a row without any choice", {u"0"_s, u"-1"_s, u"-1"_s}, 2, QChar(), {u"0"_s, u"-1"_s, u"1"_s}},
      {"inserted above a row with the empty item", {u"0"_s, u"-1"_s, u"0"_s}, 2, QChar(), {u"0"_s, u"1"_s, u"0"_s}},
      {"moved down into the last place", {u"1"_s, u"0"_s, u"1"_s}, 2, u'D', {u"1"_s, u"1"_s, u"0"_s}},
      {"moved up from the last place", {u"1"_s, u"1"_s, u"0"_s}, 3, u'U', {u"1"_s, u"1"_s, u"0"_s}},
      {"last row deleted", {u"1"_s, u"1"_s}, 2, u'U', {u"1"_s, u"0"_s}},
  };
  for (const auto& c : cases) {
    GridRows jyoken = conditions(c.before, c.active);
    if (c.direction.isNull()) {
      Set_AndOr(jyoken);
    } else {
      Set_AndOrLast(jyoken, c.direction, c.active);
    }
    EXPECT_EQ(connectivesOf(jyoken), c.after) << c.name;
  }
}

TEST(KensakCodes, NewRowConversions) {
  // "0001007" is lowered to "0001005", and "0001005" and "0001002" pass unchanged.
  EXPECT_EQ(limitKeta(u"0001007"_s), u"0001005"_s);
  EXPECT_EQ(limitKeta(u"0001005"_s), u"0001005"_s);
  EXPECT_EQ(limitKeta(u"0001002"_s), u"0001002"_s);
  // Chk_00 gives 0 only for "00". Any other code, including an empty one, gives 1.
  EXPECT_EQ(Chk_00(u"00"_s), 0);
  EXPECT_EQ(Chk_00(u"10"_s), 1);
  EXPECT_EQ(Chk_00(QString()), 1);
  // Str_Fill repeats the character count times, and a count of 0 gives an empty text.
  EXPECT_EQ(Str_Fill(2, u'('), u"(("_s);
  EXPECT_EQ(Str_Fill(0, u'('), QString());
}

// Each key flag becomes '1' when enabled, so the text reads F1 to F12 from left to right.
QString keysText(const KeyFlags& keys) {
  QString text;
  for (const bool on : keys) text += on ? u'1' : u'0';
  return text;
}

// For example, search mode with group "0" and a full grid enables F1, F3, F4, F6, F8, F9 and F12.
// Groups "1" and "3" add F7 and F11. Without a full grid only F3, F4 and F12 stay on, and
// report-print mode keeps only F12.
TEST(KensakCodes, KeysPerModeGroupAndPreview) {
  const struct {
    qint16 mode;
    const char* group;
    bool full;
    const char* keys;  // F1 .. F12
  } cases[] = {
      {SearchMode, "1", true, "101101111011"},   {SearchMode, "3", true, "101101111011"},
      {SearchMode, "0", true, "101101011001"},   {SearchMode, "0", false, "001100000001"},
      {SearchMode, "2", false, "001100000001"},  {ReportPrintMode, "1", true, "000001010001"},
      {ReportPrintMode, "0", true, "000001010001"}, {ReportPrintMode, "1", false, "000000000001"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(keysText(keyEnabled(c.mode, QString::fromLatin1(c.group), c.full)), QString::fromLatin1(c.keys))
        << c.mode << " " << c.group << " " << c.full;
  }
  // The captions are indexed from 0, so [6] is F7, whose caption breaks over two lines with CRLF.
  EXPECT_EQ(keyCaptions(SearchMode)[6], u"ﾊﾞｯﾁ\r\nﾌｧｲﾙ"_s);
  EXPECT_EQ(keyCaptions(SearchMode)[7], u"ﾌﾟﾚﾋﾞｭｰ "_s);
  EXPECT_EQ(keyCaptions(ReportPrintMode)[0], QString());
}

// A small title in grids: field rows of tables 001/002, condition rows, join rows.
struct GridsFixture {
  Grids grids;
  PrnRec prn;

  // Appends a field row and returns its row number, counted from 1. shown 1 displays the field.
  // fldType 1 makes a calculated item, as the deletion test uses it.
  int addField(const QString& table, qint32 seq, int shown = 1, int fldType = 0) {
    GridRows& k = grids.komoku;
    k.setMaxRows(k.MaxRows() + 1);
    const int row = k.MaxRows();
    k.setCell(Komoku::F_NO, row, table);
    k.setCell(Komoku::Seq, row, seq);
    k.setCell(Komoku::DspFlg, row, shown);
    k.setCell(Komoku::FldType, row, fldType);
    return row;
  }
  int addCondition(const QString& type, int stm, const QString& v1, const QString& v2 = {}, int connective = 0) {
    GridRows& j = grids.jyoken;
    j.setMaxRows(j.MaxRows() + 1);
    const int row = j.MaxRows();
    j.setCell(Jyoken::TblFldNm, row, u"T.F"_s);
    j.setCell(Jyoken::K_TYPE, row, type);
    j.setCell(Jyoken::Stm, row, stm);
    j.setCell(Jyoken::StmVal1, row, v1);
    j.setCell(Jyoken::StmVal2, row, v2);
    j.setCell(Jyoken::StmChg, row, connective);
    return row;
  }
  void addJoin(const QString& from, const QString& to) {
    GridRows& j = grids.join;
    j.setMaxRows(j.MaxRows() + 1);
    j.setCell(Join::FTblNo, j.MaxRows(), from);
    j.setCell(Join::TTblNo, j.MaxRows(), to);
  }
  // IN_CHK runs the check named by key with currentTable as the selected table. Every test passes
  // the two trailing flags as true.
  CheckResult check(const char* key, int currentTable = 1) {
    return IN_CHK(QString::fromLatin1(key), CheckContext{grids, prn, currentTable, true, true});
  }
};

// With empty grids, KOMOKSU and DISPCHK refuse, while the checks that compare rows find nothing to
// refuse. Unknown keys pass in IN_CHK and IN_CHK_JOIN alike.
TEST(KensakChecks, EmptyFieldGrid) {
  GridsFixture f;
  EXPECT_EQ(f.check("KOMOKSU").message, u"抽出項目がありません。"_s);
  EXPECT_EQ(f.check("DISPCHK").message, u"抽出項目の表示状態は、全ての項目を「非表示」に設定できません。"_s);
  EXPECT_TRUE(f.check("MAXDISPCHK").passed);
  EXPECT_TRUE(f.check("SELCHK").passed);
  EXPECT_TRUE(f.check("JOINHITCHK").passed);
  EXPECT_TRUE(f.check("NOSUCHCHECK").passed);
  // PRNCHK compares the print settings with the field rows, so output format 3 fails on an empty
  // grid. A header setting with no grouped field fails PRNGRPCHK.
  f.prn.lngOutFmt = 3;
  EXPECT_EQ(f.check("PRNCHK").message, u"帳票設定画面で抽出項目に無い項目が設定されています。"_s);
  f.prn.intHeadTy = 1;
  EXPECT_FALSE(f.check("PRNGRPCHK").passed);
  EXPECT_TRUE(IN_CHK_JOIN(u"NOSUCH"_s, 5, f.grids.join).passed);
}

// The field, condition and join grids each accept additions up to 499 rows and refuse at 500.
// TBLSU passes a count of 2 and refuses 3.
TEST(KensakChecks, RowLimitsAt499And500) {
  const struct {
    const char* key;
    const char* message;
  } cases[] = {{"KOMOKUMAX", "抽出項目にこれ以上追加できません。"}, {"JYOKENMAX", "検索条件にこれ以上追加できません。"}};
  for (const auto& c : cases) {
    GridsFixture f;
    GridRows& grid = QByteArray(c.key) == "KOMOKUMAX" ? f.grids.komoku : f.grids.jyoken;
    grid.setMaxRows(499);
    EXPECT_TRUE(f.check(c.key).passed) << c.key;
    grid.setMaxRows(500);
    EXPECT_EQ(f.check(c.key).message, QString::fromUtf8(c.message)) << c.key;
  }
  GridRows join(Join::Columns);
  join.setMaxRows(499);
  EXPECT_TRUE(IN_CHK_JOIN(u"LCNT"_s, 0, join).passed);
  join.setMaxRows(500);
  EXPECT_EQ(IN_CHK_JOIN(u"LCNT"_s, 0, join).message, u"結合設定にこれ以上追加できません。"_s);
  EXPECT_TRUE(IN_CHK_JOIN(u"TBLSU"_s, 2, join).passed);
  EXPECT_EQ(IN_CHK_JOIN(u"TBLSU"_s, 3, join).message, u"テーブル名は、２つ以上選択できません。"_s);
}

TEST(KensakChecks, ShownFieldsAt254And255) {
  GridsFixture f;
  // There are 254 shown fields plus a hidden 255th. Showing that one makes 255 shown fields, which
  // fails.
  for (int i = 1; i <= 254; ++i) f.addField(u"001"_s, i);
  f.addField(u"001"_s, 255, 0);
  EXPECT_TRUE(f.check("MAXDISPCHK").passed);
  f.grids.komoku.setCell(Komoku::DspFlg, 255, 1);
  EXPECT_EQ(f.check("MAXDISPCHK").message, u"抽出項目で設定できる「表示」数は、最大254です。"_s);
  // outputChecks(1) lists eleven keys, and the list for 8 ends with MAXDISPCHK.
  EXPECT_EQ(outputChecks(1).size(), 11);
  EXPECT_EQ(outputChecks(8).last(), u"MAXDISPCHK"_s);
}

TEST(KensakChecks, TablesOfFieldsAndJoins) {
  GridsFixture f;
  f.addField(u"001"_s, 1);
  // Without joins only table 1 may be chosen. Fields from two unjoined tables fail JOINHITCHK. The
  // join 001 to 002 clears both checks, and JOINCHK accepts table 2 but refuses 3, which no join
  // names.
  EXPECT_TRUE(f.check("SELCHK", 1).passed);
  EXPECT_EQ(f.check("SELCHK", 2).message, u"結合設定が無い時は、他のテーブル名を選択できません。"_s);
  f.addField(u"002"_s, 2);
  EXPECT_EQ(f.check("JOINHITCHK").message, u"抽出項目の項目名で違うテーブル名が設定されています。"_s);
  f.addJoin(u"001"_s, u"002"_s);
  EXPECT_TRUE(f.check("SELCHK", 2).passed);
  EXPECT_TRUE(f.check("JOINHITCHK").passed);
  EXPECT_TRUE(f.check("JOINCHK", 2).passed);
  EXPECT_EQ(f.check("JOINCHK", 3).message, u"結合設定でテーブル名が選択されていません。"_s);
  // The join is in use while fields of both tables are extracted.
  f.grids.join.setActiveRow(1);
  EXPECT_EQ(f.check("JOINDEL").message,
            u"抽出項目で設定されている為、削除できません。\r\n削除を行うには、抽出項目を削除して下さい。"_s);
  f.addJoin(u"002"_s, u"001"_s);  // a second join between the same tables keeps them joined
  EXPECT_TRUE(f.check("JOINDEL").passed);
}

TEST(KensakChecks, JoinDeletionLooksAtConditionsOfTheMissingSide) {
  // With fields only from 001, the join can go. A condition on table 002 then keeps it.
  GridsFixture f;
  f.addField(u"001"_s, 1);
  f.addJoin(u"001"_s, u"002"_s);
  f.grids.join.setActiveRow(1);
  EXPECT_TRUE(f.check("JOINDEL").passed);
  f.addCondition(u"10"_s, 0, u"x"_s);
  f.grids.jyoken.setCell(Jyoken::F_NO, 1, u"002"_s);
  EXPECT_FALSE(f.check("JOINDEL").passed);
}

TEST(KensakChecks, BracketsConnectivesAndValues) {
  GridsFixture f;
  // Two conditions are joined by AND, with "(" on row 1 and ")" on row 2, and all four checks
  // pass.
  f.addCondition(u"10"_s, 0, u"a"_s, {}, 1);
  f.addCondition(u"10"_s, 0, u"b"_s);
  f.grids.jyoken.setCell(Jyoken::StPrt, 1, u"("_s);
  f.grids.jyoken.setCell(Jyoken::EnPrt, 2, u")"_s);
  for (const char* key : {"KAKKO", "KAKKOSU", "ANDORCHK", "JYOKENCHI"}) EXPECT_TRUE(f.check(key).passed) << key;

  // A full-width bracket fails KAKKO and names its own cell. "( (" is also refused and reported in
  // StPrt.
  f.grids.jyoken.setCell(Jyoken::EnPrt, 2, u"（"_s);
  CheckResult kakko = f.check("KAKKO");
  EXPECT_EQ(kakko.message, u"検索条件の括弧入力で半角括弧以外の文字が入力されています。"_s);
  EXPECT_EQ(std::pair(kakko.col, kakko.row), std::pair(Jyoken::EnPrt, 2));
  f.grids.jyoken.setCell(Jyoken::EnPrt, 2, QString());
  f.grids.jyoken.setCell(Jyoken::StPrt, 1, u"( ("_s);
  EXPECT_EQ(f.check("KAKKO").col, Jyoken::StPrt);
  f.grids.jyoken.setCell(Jyoken::StPrt, 1, u"("_s);
  // An opening bracket with no closing one fails the count.
  EXPECT_EQ(f.check("KAKKOSU").message, u"括弧数の数が不一致です。"_s);
  // The order of the brackets is not examined.
  f.grids.jyoken.setCell(Jyoken::StPrt, 1, QString());
  f.grids.jyoken.setCell(Jyoken::EnPrt, 1, u")"_s);
  f.grids.jyoken.setCell(Jyoken::StPrt, 2, u"("_s);
  EXPECT_TRUE(f.check("KAKKOSU").passed);

  // A connective on the last row is refused. Clearing row 1's connective while row 2 still has one
  // is also refused.
  f.grids.jyoken.setCell(Jyoken::StmChg, 2, 2);
  EXPECT_EQ(f.check("ANDORCHK").message, u"連結の設定に誤りがあります。"_s);
  f.grids.jyoken.setCell(Jyoken::StmChg, 1, 0);
  EXPECT_FALSE(f.check("ANDORCHK").passed);

  // The range operator with an empty second value fails JYOKENCHI. The null test with no value
  // passes.
  f.grids.jyoken.setCell(Jyoken::Stm, 2, 6);
  EXPECT_EQ(f.check("JYOKENCHI").message, u"条件値が未入力です。"_s);
  f.grids.jyoken.setCell(Jyoken::Stm, 2, 8);
  f.grids.jyoken.setCell(Jyoken::StmVal1, 2, QString());
  EXPECT_TRUE(f.check("JYOKENCHI").passed);
}

TEST(KensakChecks, ValuesByTypeCode) {
  const struct {
    const char* type;
    int stm;
    const char* v1;
    const char* v2;
    const char* message;  // empty: accepted
    int col;
  } cases[] = {
      {"00", 0, "12.5", "", "", 0},
      {"00", 0, "1a", "", "数値型で入力して下さい。", 4},
      {"20", 0, "2024021", "", "8桁(年4桁、月2桁、日2桁)で入力してください。", 4},
      {"20", 0, "2024a201", "", "数値型で入力して下さい。", 4},
      {"20", 0, "20230230", "", "日付型で入力して下さい。", 4},
      {"20", 0, "20240229", "", "", 0},
      {"22", 0, "202413", "", "日付型で入力して下さい。", 4},
      {"22", 0, "202412", "", "", 0},
      {"22", 0, "2024", "", "6桁(年4桁、月2桁)で入力してください。", 4},
      {"21", 0, "20240131", "", "", 0},
      {"21", 0, "20241331", "", "日付型で入力して下さい。", 4},
      {"10", 0, "anything", "", "", 0},
      // The second value and the range are examined wherever the cursor is.
      {"20", 6, "20240101", "2024013", "8桁(年4桁、月2桁、日2桁)で入力してください。", 5},
      {"00", 6, "20", "10", "範囲指定に誤りがあります。", 5},
      {"00", 6, "10", "20", "", 0},
      {"20", 6, "20240301", "20240201", "範囲指定に誤りがあります。", 5},
      {"10", 6, "b", "a", "", 0},
      {"00", 6, "10", "", "", 0},  // a missing end is JYOKENCHI's to refuse
  };
  // Each condition is checked alone by Chk_JyokenType, and TYPECHKALL must agree. For example,
  // type "20" refuses "20230230" because 2023 has no 30 February, and accepts the leap day
  // "20240229". An error in the second value is reported in column 5, one in the first value in
  // column 4.
  for (const auto& c : cases) {
    GridsFixture f;
    const int row = f.addCondition(QString::fromLatin1(c.type), c.stm, QString::fromUtf8(c.v1), QString::fromUtf8(c.v2));
    const CheckResult result = Chk_JyokenType(f.grids.jyoken, row);
    EXPECT_EQ(result.message, QString::fromUtf8(c.message)) << c.type << " " << c.v1 << " " << c.v2;
    EXPECT_EQ(result.col, c.col) << c.type << " " << c.v1 << " " << c.v2;
    EXPECT_EQ(f.check("TYPECHKALL").passed, result.passed);
  }
}

TEST(KensakChecks, PrintSettingsAgainstTheFieldGrid) {
  GridsFixture f;
  // The fields get sequences 7 and 8. Output format 7 names the first, and the header setting then
  // needs its row grouped.
  const int header = f.addField(u"001"_s, 7);
  const int pageBreak = f.addField(u"001"_s, 8);
  f.prn.lngOutFmt = 7;
  f.prn.intHeadTy = 1;
  EXPECT_TRUE(f.check("PRNCHK").passed);
  EXPECT_EQ(f.check("PRNGRPCHK").message,
            u"抽出項目のグルーピングと帳票設定画面のヘッダ部指定「有り」で、\r\n選択されている項目が一致しません。"_s);
  f.grids.komoku.setCell(Komoku::GrpFlg, header, u"1"_s);
  EXPECT_TRUE(f.check("PRNGRPCHK").passed);

  f.prn.intHeadTy = 0;
  // A page break on sequence 8 needs that field sorted. SrtDesc 2 satisfies it.
  f.prn.lngNPage = 8;
  EXPECT_EQ(f.check("PRNSORTCHK").message,
            u"抽出項目のソート順と帳票設定画面の改ページで、\r\n選択されている項目が一致しません。"_s);
  f.grids.komoku.setCell(Komoku::SrtDesc, pageBreak, 2);
  EXPECT_TRUE(f.check("PRNSORTCHK").passed);

  f.prn.lngOutFmt = 99;
  EXPECT_TRUE(f.check("PRNCHK").passed);  // the page-break field's row still carries a sequence
  // Sequence 98 matches no field row.
  f.prn.lngNPage = 98;
  EXPECT_FALSE(f.check("PRNCHK").passed);
}

TEST(KensakChecks, DeletionGuardsMatchWholeFieldReferences) {
  GridsFixture f;
  const int first = f.addField(u"001"_s, 1);
  f.addField(u"001"_s, 12);
  const int calc = f.addField(QString(), 13, 1, 1);
  // "V12*2" refers to sequence 12, so row 2 is referenced. Row 1, sequence 1, is not, even though
  // "V12" begins with "V1", and the calculated row does not refer to itself.
  f.grids.komoku.setCell(Komoku::CalStr, calc, u"V12*2"_s);
  EXPECT_FALSE(Chk_YokoRef(f.grids.komoku, first));
  EXPECT_TRUE(Chk_YokoRef(f.grids.komoku, 2));
  EXPECT_FALSE(Chk_YokoRef(f.grids.komoku, calc));

  f.addCondition(u"00"_s, 0, u"1"_s);
  // A condition on selection number 13 blocks deleting the calculated row. The first field, with
  // no condition on it, may go.
  f.grids.jyoken.setCell(Jyoken::SelFldNo, 1, 13);
  f.grids.komoku.setActiveRow(calc);
  EXPECT_EQ(f.check("YOKODEL").message,
            u"検索条件で設定されている為、削除できません。\r\n削除を行うには、検索条件を削除して下さい。"_s);
  f.grids.komoku.setActiveRow(first);
  EXPECT_TRUE(f.check("YOKODEL").passed);
}

}  // namespace KensakChecksTest
