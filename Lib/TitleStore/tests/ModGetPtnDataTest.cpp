// The loader against the demo titles: every stored value reaches the model, checked against the rows read
// with plain SQLite; the null rules, the 500 cap, the print settings of a title without PRN_TBL row.
#include "demo/Fixture/DemoContent.h"
#include "TestSupport/DemoStore.h"
#include "TitleStore/ModGetPtnData.h"
#include "Platform/Vb/VbError.h"

#include <gtest/gtest.h>

namespace {

QString text0(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
qint64 num0(const QVariant& v, qint64 nullValue = 0) { return v.isNull() ? nullValue : v.toLongLong(); }

QString lit(const QString& text) {
  QString inner = text;
  inner.replace(u'\'', QLatin1String("''"));
  return u'\'' + inner + u'\'';
}

QString titleWhere(const QString& user, int no) {
  return QStringLiteral(" WHERE USER_ID = %1 AND PTN_NO = %2").arg(lit(user)).arg(no);
}

// The catalogue values that the loader joins, looked up one by one.
struct Catalogue {
  const DemoStore& demo;
  QString table(const QVariant& no) const {
    const auto r = demo.rows("SELECT F_TBL FROM FILE_TBL WHERE F_NO = " + lit(text0(no)));
    return r.isEmpty() ? QString() : text0(r[0][0]);
  }
  QVariantList field(const QVariant& tableNo, const QVariant& fieldNo) const {
    const auto r = demo.rows("SELECT K_FIELD, K_NMME, K_TYPE, K_KETA FROM KFIELD_TBL WHERE K_NO = " +
                             lit(text0(tableNo)) + " AND K_NOSQ = " + lit(text0(fieldNo)));
    return r.isEmpty() ? QVariantList{QVariant(), QVariant(), QVariant(), QVariant()} : r[0];
  }
};

// Compares the model with the stored rows of title (user, no), column by column.
void expectModelHoldsTitle(const DemoStore& demo, const PtnData& ptn, const QString& user, int no,
                           qint16 settingsLineWide) {
  const Catalogue cat{demo};
  const QString where = titleWhere(user, no);

  const auto joins = demo.rows("SELECT ODR, F_TBL_NO, F_FLD_NO, T_TBL_NO, T_FLD_NO, JOIN_FLG FROM JOIN_TBL" + where +
                               " ORDER BY ODR");
  ASSERT_EQ(ptn.JoinCnt(), joins.size());
  for (int i = 0; i < joins.size(); ++i) {
    const QVariantList& r = joins[i];
    const JoinRec& j = ptn.JoinTbl(i + 1);
    EXPECT_EQ(j.lngOdr, r[0].toLongLong());
    EXPECT_EQ(j.strFTblNo, r[1].toString());
    EXPECT_EQ(j.strFFldNo, r[2].toString());
    EXPECT_EQ(j.strTTblNo, r[3].toString());
    EXPECT_EQ(j.strTFldNo, r[4].toString());
    EXPECT_EQ(j.intJoinFlg, r[5].toLongLong());
    EXPECT_EQ(j.strFTblNm, cat.table(r[1]));
    EXPECT_EQ(j.strFFldNm, text0(cat.field(r[1], r[2])[0]));
    EXPECT_EQ(j.strTTblNm, cat.table(r[3]));
    EXPECT_EQ(j.strTFldNm, text0(cat.field(r[3], r[4])[0]));
  }

  QString selCols = "SEQ, SEL_ORD, FLD_TYPE, TBL_NO, FLD_NO, DSP_NM, CAL_STR, SRT_ORD, SRT_DESC, DSP_FLG, DSP_POS, "
                    "KETA, EDIT_PTN, GRP_FLG, TRC_FLG, LF_FLG";
  for (int k = 1; k <= 10; ++k) selCols += QStringLiteral(", VSUM_NO%1").arg(k);
  const auto fields = demo.rows("SELECT " + selCols + " FROM SEL_FLD_TBL" + where + " ORDER BY SEL_ORD");
  ASSERT_EQ(ptn.SelFldCnt(), fields.size());
  for (int i = 0; i < fields.size(); ++i) {
    const QVariantList& r = fields[i];
    const SelFldRec& f = ptn.SelFldTbl(i + 1);
    EXPECT_EQ(f.lngSeq, r[0].toLongLong());
    EXPECT_EQ(f.intSelOrd, r[1].toLongLong());
    EXPECT_EQ(f.intFldType, r[2].toLongLong());
    EXPECT_EQ(f.strTblNo, text0(r[3]));
    EXPECT_EQ(f.strFldNo, text0(r[4]));
    EXPECT_EQ(f.strDspNm, text0(r[5]));
    EXPECT_EQ(f.strCalStr, text0(r[6]));
    EXPECT_EQ(f.intSrtOrd, r[7].toLongLong());
    EXPECT_EQ(f.intSrtDesc, r[8].toLongLong());
    EXPECT_EQ(f.intDspFlg, r[9].toLongLong());
    EXPECT_EQ(f.intDspPos, num0(r[10]));
    EXPECT_EQ(f.strKeta, text0(r[11]));
    EXPECT_EQ(f.intEeditPtn, num0(r[12]));
    EXPECT_EQ(f.intGrpFlg, r[13].toLongLong());
    EXPECT_EQ(f.intTrcFlg, num0(r[14]));
    EXPECT_EQ(f.intLfFlg, num0(r[15]));
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(f.intVsumNo(k), num0(r[15 + k])) << "VSUM_NO" << k;
    const QVariantList k = cat.field(r[3], r[4]);
    EXPECT_EQ(f.strTblNm, cat.table(r[3]));
    EXPECT_EQ(f.strFldNm, text0(k[0]));
    EXPECT_EQ(f.strKNmme, text0(k[1]));
    EXPECT_EQ(f.strKType, text0(k[2]));
    EXPECT_EQ(f.strKKeta, text0(k[3]));
  }

  const auto totals = demo.rows(
      "SELECT VSUM_NO, VSUM_LVL, BRK_FLD_NO, TTL_NM, TTL_POS, CTSYU, CAL_STR, DSP_POS, KETA, EDIT_PTN, TRC_FLG, "
      "SPC_LINE FROM VSUM_TBL" +
      where + " ORDER BY VSUM_NO");
  ASSERT_EQ(ptn.VSumCnt(), totals.size());
  for (int i = 0; i < totals.size(); ++i) {
    const QVariantList& r = totals[i];
    const VSumRec& v = ptn.VSumTbl(i + 1);
    EXPECT_EQ(v.intVsumNo, r[0].toLongLong());
    EXPECT_EQ(v.intVsumLvl, r[1].toLongLong());
    EXPECT_EQ(v.lngBrkFldNo, r[2].toLongLong());
    EXPECT_EQ(v.strTtlNm, text0(r[3]));
    EXPECT_EQ(v.lngTtlPos, num0(r[4]));
    EXPECT_EQ(v.intCtsyu, r[5].toLongLong());
    EXPECT_EQ(v.strCalStr, text0(r[6]));
    EXPECT_EQ(v.intDspPos, num0(r[7]));
    EXPECT_EQ(v.strKeta, text0(r[8]));
    EXPECT_EQ(v.intEditPtn, num0(r[9]));
    EXPECT_EQ(v.intTrcFlg, num0(r[10]));
    EXPECT_EQ(v.intSpcLine, num0(r[11]));
  }

  const auto breaks = demo.rows("SELECT * FROM BRK_FLD_TBL" + where);
  for (int k = 1; k <= 10; ++k) {
    // Columns: USER_ID, PTN_NO, then BRK_FLD_NOk, SPC_LINEk pairs.
    EXPECT_EQ(ptn.BrkFldNo(k), breaks.isEmpty() ? -1 : num0(breaks[0][2 * k], -1)) << "level " << k;
    EXPECT_EQ(ptn.BrkSpcLine(k), breaks.isEmpty() ? 0 : num0(breaks[0][2 * k + 1])) << "level " << k;
  }

  const auto conditions = demo.rows(
      "SELECT ODR, ST_PRT_CNT, FLD_TYPE, TBL_NO, FLD_NO, SEL_FLD_NO, STM, STM_VAL1, STM_VAL2, EN_PRT_CNT, STM_CHG, "
      "PRT_FLG FROM CND_TBL" +
      where + " ORDER BY ODR");
  ASSERT_EQ(ptn.CndCnt(), conditions.size());
  for (int i = 0; i < conditions.size(); ++i) {
    const QVariantList& r = conditions[i];
    const CndRec& c = ptn.CndTbl(i + 1);
    EXPECT_EQ(c.intOdr, r[0].toLongLong());
    EXPECT_EQ(c.intStPrtCnt, r[1].toLongLong());
    EXPECT_EQ(c.intFldType, r[2].toLongLong());
    EXPECT_EQ(c.strTblNo, text0(r[3]));
    EXPECT_EQ(c.strFldNo, text0(r[4]));
    EXPECT_EQ(c.lngSelFldNo, num0(r[5]));
    EXPECT_EQ(c.intStm, r[6].toLongLong());
    EXPECT_EQ(c.strStmVal1, text0(r[7]));
    EXPECT_EQ(c.strStmVal2, text0(r[8]));
    EXPECT_EQ(c.intEnPrtCnt, r[9].toLongLong());
    EXPECT_EQ(c.intStmChg, r[10].toLongLong());
    EXPECT_EQ(c.intPrtFlg, num0(r[11]));
  }

  const auto print = demo.rows("SELECT * FROM PRN_TBL" + where);
  ASSERT_EQ(print.size(), 1);
  const QVariantList& p = print[0];
  const PrnRec& s = ptn.PrnSet;
  // Columns from 2 on, in the order of the model's stored members.
  const qint64 numbers[] = {s.intPaperSize, s.intOrientation, s.intFontSize};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(numbers[i], num0(p[2 + i])) << "column " << 2 + i;
  EXPECT_EQ(s.strFontNm, text0(p[5]));
  EXPECT_EQ(s.strPrnNm, text0(p[6]));
  const qint64 more[] = {s.lngMarginR,     s.lngMarginL,    s.lngMarginT,     s.lngMarginB,    s.intLineTerm,
                         s.intZoom,        s.lngOutFmt,     s.intHeadTy,      s.lngNPage,      s.intOutKb,
                         s.intPrnFlg,      s.intOutsideFlg, s.intOutsideLine, s.intHorizonFlg, s.intHorizonLine,
                         s.intVerticalFlg, s.intVerticalLine};
  for (int i = 0; i < 17; ++i) EXPECT_EQ(more[i], num0(p[7 + i])) << "column " << 7 + i;
  EXPECT_EQ(s.intLineWide, settingsLineWide);
  EXPECT_EQ(s.intTitleFlg, num0(p[25]));
  EXPECT_EQ(s.strTitleNm, text0(p[26]));
  EXPECT_EQ(s.intTitlePos, num0(p[27], 2));
  EXPECT_EQ(s.intTitleFont, num0(p[28]));
  const QString texts[] = {s.strHeadR, s.strHeadC, s.strHeadL, s.strFootR, s.strFootC, s.strFootL};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(texts[i], text0(p[29 + i])) << "column " << 29 + i;
  const qint64 last[] = {s.intQryFlg, s.intCndCnt, s.intDtFormat, s.intTmFormat};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(last[i], num0(p[35 + i])) << "column " << 35 + i;
}

class LoaderOnDemo : public testing::TestWithParam<Db::Dialect> {
 protected:
  LoaderOnDemo() : demo(GetParam()) { ptn.PrnSet.intLineWide = 1; }

  bool load(const QString& user, int no) {
    ptn.PtnHdr.strUserID = user;
    ptn.PtnHdr.lngPtnNo = no;
    return ModGetPtnData::getPtnData(demo.store, ptn, reporter);
  }

  // The name of the one error reported.
  QString reportedName() const { return reporter.reports.size() == 1 ? reporter.reports[0].name : QString(); }

  DemoStore demo;
  PtnData ptn;
  RecordingReporter reporter;
};

TEST_P(LoaderOnDemo, EveryDemoTitleLoadsEveryStoredValue) {
  // One after the other, so anything left of the previous title would show.
  for (const DemoContent::Title& title : DemoContent::titles()) {
    SCOPED_TRACE((title.user + u'/' + QString::number(title.no)).toStdString());
    ASSERT_TRUE(load(title.user, title.no));
    EXPECT_EQ(ptn.PtnHdr.strUserID, title.user);
    expectModelHoldsTitle(demo, ptn, title.user, title.no, 1);
  }
}

// The loader and each reader on its own take the owner as it is stored: apostrophes, half-width kana and a
// character outside code page 932 reach the statement as one literal.
TEST_P(LoaderOnDemo, OwnerWithAnApostropheKanaOrAWideCharacterLoads) {
  const char* const tables[] = {"JOIN_TBL", "SEL_FLD_TBL", "VSUM_TBL", "BRK_FLD_TBL", "CND_TBL", "PRN_TBL", "PTN_TBL"};
  QString previous = QStringLiteral("admin");
  for (const QString& owner : {QStringLiteral("O'Neil"), QStringLiteral("ｵ'ﾆｰﾙ''"), QStringLiteral("𠮷田'")}) {
    SCOPED_TRACE(owner.toStdString());
    for (const char* table : tables)
      demo.exec(QStringLiteral("UPDATE %1 SET USER_ID = %2 WHERE USER_ID = %3").arg(table, lit(owner), lit(previous)));
    previous = owner;
    ASSERT_TRUE(load(owner, 1));
    EXPECT_GT(ptn.JoinCnt(), 0);
    expectModelHoldsTitle(demo, ptn, owner, 1, 1);

    // What the readers read is emptied; the header names another owner, so only the argument can find the rows.
    PtnData alone = ptn;
    alone.JoinTbl.clear();
    alone.SelFldTbl.clear();
    alone.VSumTbl.clear();
    alone.CndTbl.clear();
    alone.BrkFldNo = PtnData().BrkFldNo;
    alone.PrnSet = PrnRec();
    alone.PrnSet.intLineWide = ptn.PrnSet.intLineWide;
    alone.PtnHdr.strUserID = QStringLiteral("ignored");
    for (const auto read : {ModGetPtnData::getJoinTbl, ModGetPtnData::getSelFldTbl, ModGetPtnData::getVSumTbl,
                            ModGetPtnData::getBrkFldTbl, ModGetPtnData::getCndTbl, ModGetPtnData::getPrnTbl}) {
      EXPECT_TRUE(read(demo.store, alone, reporter, owner));
    }
    alone.PtnHdr = ptn.PtnHdr;
    EXPECT_TRUE(alone == ptn);
  }
  EXPECT_TRUE(reporter.reports.empty());
}

TEST_P(LoaderOnDemo, JoinToATableMissingFromTheCatalogueLoadsWithoutNames) {
  const auto join = demo.rows("SELECT F_TBL_NO FROM JOIN_TBL" + titleWhere("admin", 1) + " ORDER BY ODR");
  ASSERT_FALSE(join.isEmpty());
  demo.exec("DELETE FROM FILE_TBL WHERE F_NO = " + lit(join[0][0].toString()) +
            "; DELETE FROM KFIELD_TBL WHERE K_NO = " + lit(join[0][0].toString()));
  ASSERT_TRUE(load("admin", 1));
  EXPECT_EQ(ptn.JoinTbl(1).strFTblNm, "");
  EXPECT_EQ(ptn.JoinTbl(1).strFFldNm, "");
  EXPECT_FALSE(ptn.JoinTbl(1).strTTblNm.isEmpty());
}

TEST_P(LoaderOnDemo, TitleWithoutPrintRowGetsNewTitleSettingsNotThePreviousOnes) {
  demo.exec("DELETE FROM PRN_TBL" + titleWhere("admin", 3));
  ASSERT_TRUE(load("yamada", 1));  // B5, Mincho, own report title
  ptn.PrnSet.intPrnCopies = 3;
  ASSERT_TRUE(load("admin", 3));
  PrnRec expected;
  ModGetPtnData::setDefaultPrnSet(expected);
  expected.intLineWide = 1;
  expected.intCndCnt = 0;
  EXPECT_EQ(ptn.PrnSet, expected);
  EXPECT_EQ(expected.intPaperSize, 9);
  EXPECT_EQ(expected.strFontNm, "ＭＳ ゴシック");
  EXPECT_EQ(expected.intPrnCopies, 1);
  EXPECT_EQ(expected.intTitleFont, 12);
}

TEST_P(LoaderOnDemo, PrintRowNullRulesAndTheSettingsLineWidth) {
  demo.exec("UPDATE PRN_TBL SET TITLE_POS = NULL, LINE_WIDE = 3, FONT_NM = NULL, ZOOM = NULL" +
            titleWhere("admin", 1));
  ptn.PrnSet.intPrnRang = 1;
  ptn.PrnSet.intStPage = 2;
  ASSERT_TRUE(load("admin", 1));
  EXPECT_EQ(ptn.PrnSet.intTitlePos, 2);
  EXPECT_EQ(ptn.PrnSet.intLineWide, 1);
  EXPECT_EQ(ptn.PrnSet.strFontNm, "");
  EXPECT_EQ(ptn.PrnSet.intZoom, 0);
  // The run's page range is not stored with a title.
  EXPECT_EQ(ptn.PrnSet.intPrnRang, 1);
  EXPECT_EQ(ptn.PrnSet.intStPage, 2);

  demo.exec("UPDATE PRN_TBL SET OUT_KB = NULL" + titleWhere("admin", 2));
  const PrnRec before = ptn.PrnSet;
  EXPECT_FALSE(load("admin", 2));
  EXPECT_EQ(ptn.PrnSet, before);
  EXPECT_EQ(reportedName(), "ModGetPtnData getPrnTbl");
}

TEST_P(LoaderOnDemo, RequiredNullStopsTheChainAndEmptiesOnlyThatTable) {
  ASSERT_TRUE(load("admin", 1));
  const PtnData previous = ptn;
  demo.exec("UPDATE SEL_FLD_TBL SET SRT_ORD = NULL WHERE USER_ID = 'admin' AND PTN_NO = 2 AND SEL_ORD = 2");
  EXPECT_FALSE(load("admin", 2));
  EXPECT_GT(ptn.JoinCnt(), 0);
  EXPECT_NE(ptn.JoinTbl, previous.JoinTbl);  // the reader before the failing one holds the new title
  EXPECT_EQ(ptn.SelFldCnt(), 0);
  EXPECT_EQ(ptn.VSumTbl, previous.VSumTbl);  // the readers after it were not called
  EXPECT_EQ(ptn.CndTbl, previous.CndTbl);
  EXPECT_EQ(ptn.PrnSet, previous.PrnSet);
  ASSERT_EQ(reporter.reports.size(), 1);
  EXPECT_EQ(reporter.reports[0].name, "ModGetPtnData getSelFldTbl");
  EXPECT_EQ(reporter.reports[0].number, Vb::ErrInvalidUseOfNull);
}

TEST_P(LoaderOnDemo, FiveHundredConditionsLoadAndTheFiveHundredFirstFails) {
  demo.exec("DELETE FROM CND_TBL" + titleWhere("admin", 3) +
            "; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
            "INSERT INTO CND_TBL (USER_ID, PTN_NO, ODR, ST_PRT_CNT, FLD_TYPE, TBL_NO, FLD_NO, SEL_FLD_NO, STM, "
            "STM_VAL1, STM_VAL2, EN_PRT_CNT, STM_CHG, PRT_FLG) "
            "SELECT 'admin', 3, i, 0, 0, '001', '001', 0, 8, NULL, NULL, 0, 1, NULL FROM n");
  ASSERT_TRUE(load("admin", 3));
  EXPECT_EQ(ptn.CndCnt(), 500);
  EXPECT_EQ(ptn.CndTbl(500).intOdr, 500);

  demo.exec("INSERT INTO CND_TBL (USER_ID, PTN_NO, ODR, ST_PRT_CNT, FLD_TYPE, STM, EN_PRT_CNT, STM_CHG) "
            "VALUES ('admin', 3, 501, 0, 0, 8, 0, 0)");
  EXPECT_FALSE(load("admin", 3));
  EXPECT_EQ(ptn.CndCnt(), 0);
  EXPECT_EQ(reportedName(), "ModGetPtnData getCndTbl");
}

TEST_P(LoaderOnDemo, ValueTooLargeForItsMemberFails) {
  demo.exec("UPDATE VSUM_TBL SET VSUM_LVL = 40000" + titleWhere("admin", 1));
  EXPECT_FALSE(load("admin", 1));
  EXPECT_EQ(ptn.VSumCnt(), 0);
}

INSTANTIATE_TEST_SUITE_P(BothDialects, LoaderOnDemo, testing::Values(Db::Dialect::Oracle, Db::Dialect::SqlServer),
                         [](const auto& info) {
                           return info.param == Db::Dialect::Oracle ? std::string("Oracle") : std::string("SqlServer");
                         });

}  // namespace
