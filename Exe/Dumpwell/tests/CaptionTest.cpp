// The codes of a title in words, the display width of a field and the names the calculation texts and the
// totals refer to.
#include "Common/cmfDispMessage.h"
#include "Dumpwell/ModDsinInf.h"
#include "Platform/Vb/VbError.h"
#include "TestSupport/ScriptedMessageService.h"

#include <gtest/gtest.h>

namespace CaptionTest {

using namespace ModDsinInf;

TEST(CaptionTest, CodesInWords) {
  const struct {
    QString type;
    QString caption;
  } types[] = {{"00", "数値"},     {"10", "文字"}, {"11", "文字"},       {"12", "文字"},  {"20", "日付"},
               {"21", "日付"},     {"22", "日付(年月)"}, {"", "その他"}, {"30", "その他"}, {"0", "その他"}};
  for (const auto& c : types) EXPECT_EQ(pFncGetTypeNm(c.type), c.caption) << c.type.toStdString();

  const QStringList edits{"編集なし",   "001234", "1,234",           "\\1,234",       "yyyy/mm/dd",
                          "yyyy/mm",    "mm/dd",  "平成99年99月99日", "平成99年99月"};
  for (int code = 0; code < edits.size(); ++code) EXPECT_EQ(pFncGetEditNm(qint16(code)), edits[code]);
  EXPECT_EQ(pFncGetEditNm(9), QString());
  EXPECT_EQ(pFncGetEditNm(-1), QString());

  const QStringList roundings{"", "切捨て", "切上げ", "四捨五入", ""};
  for (int code = 0; code < roundings.size(); ++code) EXPECT_EQ(pFncGetHasuNm(qint16(code)), roundings[code]);

  const QStringList kinds{"", "合計", "合計", "合計", "合計", "平均", "件数", "計算式", ""};
  for (int code = 0; code < kinds.size(); ++code) EXPECT_EQ(pFncGetSyuNm(qint16(code)), kinds[code]);
}

TEST(CaptionTest, ConditionsInWordsDoubleTheQuotesOfTheirValues) {
  const struct {
    qint16 stm;
    QString v1, v2, words;
  } cases[] = {
      {0, "A", "", "＝A"},        {1, "A", "", "≠A"},       {2, "5", "", "＜5"},
      {3, "5", "", "＞5"},        {4, "5", "", "≦5"},       {5, "5", "", "≧5"},
      {6, "1", "9", "1～9"},      {7, "ab\"c", "", "ab\"\"c含む"}, {8, "x", "y", "null"},
      {9, "x", "y", "非null"},    {10, "x", "y", ""},       {6, "\"", "\"", "\"\"～\"\""},
  };
  for (const auto& c : cases) EXPECT_EQ(pFncGetStmNm(c.stm, c.v1, c.v2), c.words) << c.stm;
}

TEST(CaptionTest, Parentheses) {
  EXPECT_EQ(pFncGetKakko(0, 3), "(((");
  EXPECT_EQ(pFncGetKakko(1, 2), "))");
  EXPECT_EQ(pFncGetKakko(0, 0), "");
  EXPECT_EQ(pFncGetKakko(1, -1), "");
  EXPECT_EQ(pFncGetKakko(2, 3), "");
}

TEST(CaptionTest, DisplayWidth) {
  ScriptedMessageService boxes;
  Common::cmfDispMessage message;
  const struct {
    QString type;
    qint16 edit;
    QString keta;
    qint32 width;
  } cases[] = {
      {"00", 2, "0000700", 9},   // 1,111,111
      {"00", 2, "0000502", 9},   // 11,111.11
      {"00", 3, "0000502", 10},  // \11,111.11
      {"00", 0, "0000502", 8},   // 11111.11
      {"00", 1, "0000700", 7},
      {"00", 2, "0000002", 4},   // 0.11
      {"00", 2, "0000000", 0},
      {"00", 2, "0000300", 3},
      {"00", 2, "0000400", 5},
      {"12", 9, "xx", 4000},
      {"12", 0, "0000100", 4000},
      {"10", 0, "0002000", 20},
      {"11", 4, "0000300", 3},
      {"00", 9, "0000700", 0},
      {"20", 9, "0000800", 8},
      {"22", 9, "0000600", 6},
      {"00", 4, "0000700", 10},
      {"20", 5, "0000800", 7},
      {"20", 6, "0000800", 5},
      {"00", 7, "0000800", 11},
      {"00", 8, "0000800", 8},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pFncGetHyojiKeta(c.type, c.edit, c.keta, message), c.width)
        << c.type.toStdString() << " " << c.edit << " " << c.keta.toStdString();
  }
  EXPECT_TRUE(boxes.messages().isEmpty());
}

TEST(CaptionTest, DisplayWidthOfDigitsThatAreNoNumberIsZeroAfterABox) {
  ScriptedMessageService boxes;
  Common::cmfDispMessage message;
  for (const QString& keta : {QString(), QStringLiteral("ab00702")}) {
    boxes.clear();
    EXPECT_EQ(pFncGetHyojiKeta("00", 2, keta, message), 0);
    ASSERT_EQ(boxes.messages().size(), 1);
    EXPECT_EQ(boxes.lastMessage().icon, Ui::Icon::Critical);
    EXPECT_TRUE(boxes.lastMessage().text.startsWith("ModDsinInf pFncGetHyojiKeta\r\n"));
  }
}

DsinSelFldRec field(qint32 seq, qint16 type, const QString& tblNo, const QString& fldNo) {
  DsinSelFldRec f;
  f.lngSeq = seq;
  f.intSelOrd = qint16(seq * 10);
  f.intFldType = type;
  f.strTblNo = tblNo;
  f.strFldNo = fldNo;
  f.strTblNm = "APP." + tblNo;
  f.strFNmme = "表" + tblNo;
  f.strFldNm = "COL" + fldNo;
  f.strKNmme = "列" + fldNo;
  f.strDspNm = "見出し" + QString::number(seq);
  f.strKType = "00";
  f.strKeta = "0000700";
  f.intEeditPtn = 2;
  f.intTrcFlg = 1;
  return f;
}

class LookupTest : public ::testing::Test {
 protected:
  LookupTest() {
    stores.DsinSelFldTbl.append(field(3, 0, "001", "005"));  // entry 1
    stores.DsinSelFldTbl.append(field(4, 0, "002", "005"));  // same field number, other table
    stores.DsinSelFldTbl.append(field(7, 1, "", ""));        // calculated
  }
  ScriptedMessageService boxes;
  Common::cmfDispMessage message;
  DsinStores stores;
};

TEST_F(LookupTest, TitlePositionNames) {
  EXPECT_EQ(pFncGetTtlFldNm(stores, 0), "タイトルなし");
  EXPECT_EQ(pFncGetTtlFldNm(DsinStores{}, 0), "タイトルなし");
  EXPECT_EQ(pFncGetTtlFldNm(stores, 4), "表002.列005");
  EXPECT_EQ(pFncGetTtlFldNm(stores, 7), "見出し7");
  EXPECT_EQ(pFncGetTtlFldNm(stores, 9), "");
}

TEST_F(LookupTest, BreakFieldNamesAndWhatTheyAdd) {
  BrkFldOutputs grand;
  EXPECT_EQ(pFncGetBrkFldNm(stores, 0, &grand, message), "最終表示(総合計等)");
  EXPECT_EQ(grand.width, 9);
  EXPECT_EQ(grand.editNm, "1,234");
  EXPECT_EQ(grand.hasuNm, "切捨て");

  BrkFldOutputs none;
  EXPECT_EQ(pFncGetBrkFldNm(DsinStores{}, 0, &none, message), "");
  EXPECT_FALSE(none.width.has_value());

  EXPECT_EQ(pFncGetBrkFldNm(stores, 7, nullptr, message), "見出し7");
  BrkFldOutputs kept{5, "kept", "kept"};
  EXPECT_EQ(pFncGetBrkFldNm(stores, 8, &kept, message), "");
  EXPECT_EQ(kept.width, 5);
  EXPECT_EQ(kept.editNm, "kept");
}

TEST_F(LookupTest, ConditionFieldNamesMatchTableAndField) {
  CndFldNames names{"x", "x", "x", "x"};
  EXPECT_TRUE(pFncGetCndFldNm(stores, 0, "002", "005", 0, names));
  EXPECT_EQ(names.tblNm, "002");
  EXPECT_EQ(names.fNmme, "表002");
  EXPECT_EQ(names.fldNm, "COL005");
  EXPECT_EQ(names.kNmme, "列005");

  EXPECT_TRUE(pFncGetCndFldNm(stores, 1, "", "", 7, names));
  EXPECT_EQ(names.tblNm, "");
  EXPECT_EQ(names.kNmme, "見出し7");

  EXPECT_TRUE(pFncGetCndFldNm(stores, 0, "009", "005", 0, names));
  EXPECT_EQ(names.fNmme, "");
  EXPECT_EQ(names.kNmme, "");
}

TEST_F(LookupTest, ListPositionsAndOwnerNames) {
  EXPECT_EQ(pFncGetSelOrd(stores, 4), 40);
  EXPECT_EQ(pFncGetSelOrd(stores, 5), 0);
  EXPECT_EQ(pFncCutOwnerNm("APP.ORDERS"), "ORDERS");
  EXPECT_EQ(pFncCutOwnerNm("A.B.C"), "B.C");
  EXPECT_EQ(pFncCutOwnerNm("ORDERS"), "ORDERS");
}

TEST_F(LookupTest, CalculationTextsInWords) {
  stores.DsinSelFldTbl(1).strFNmme = "売上";
  stores.DsinSelFldTbl(1).strKNmme = "金額";
  EXPECT_EQ(pFncGetCalStrNm(stores, "(V3+V12)*2"), "(売上.金額+V12)*2");
  EXPECT_EQ(pFncGetCalStrNm(stores, "V007-V7"), "V7-V7");  // V7 is a calculated field
  EXPECT_EQ(pFncGetCalStrNm(stores, "v3"), "v3");
  for (const QString& text : {QStringLiteral("V3+V"), QStringLiteral("V+1"), QStringLiteral("V99999")}) {
    EXPECT_THROW(pFncGetCalStrNm(stores, text), Vb::VbError) << text.toStdString();
  }
}

TEST(FileNameTest, CharactersAFileNameMayNotHoldBecomeFullWidth) {
  const struct {
    QString name, converted;
  } cases[] = {
      {"売上/月次:集計", "売上／月次：集計"},
      {"a\"b|c", "a＂b｜c"},
      {"\\*?<>", "￥＊？＜＞"},
      {"普通の名前 v1.2", "普通の名前 v1.2"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FncFileNmCnv(c.name), c.converted);
    EXPECT_EQ(FncFileNmCnv(c.name).size(), c.name.size());
  }
}

TEST(FolderChoiceTest, PromptsAndGivesTheChosenFolderOrNothing) {
  ScriptedMessageService boxes;
  boxes.queueFile("/data/defs");
  EXPECT_EQ(FncDirSansyo(nullptr, "保存先フォルダを指定してください。", ""), "/data/defs");
  ASSERT_EQ(boxes.fileDialogs().size(), 1);
  EXPECT_EQ(boxes.fileDialogs()[0].kind, Ui::FileDialogRequest::Kind::Folder);
  EXPECT_EQ(boxes.fileDialogs()[0].title, "保存先フォルダを指定してください。");
  EXPECT_EQ(FncDirSansyo(nullptr, "x", "/tmp"), "");
  EXPECT_EQ(boxes.fileDialogs()[1].directory, "/tmp");
}

}  // namespace CaptionTest
