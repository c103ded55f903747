// The statements' exact text; the store tests run them on the demo databases of both dialects.
#include "Tunedesk/ParamSql.h"

#include <gtest/gtest.h>

namespace {

TEST(ParamSqlTest, ReadsKeepTheirSpellingPerDialect) {
  EXPECT_EQ(ParamSql::patternList("o'brien", Db::Dialect::Oracle),
            "select PTN_NO, PTN_NM from PTN_TBL where USER_ID = 'o''brien' order by PTN_NO ");
  EXPECT_EQ(ParamSql::tableList(), "select F_NO, F_TBL from FILE_TBL order by F_TBL ");
  const QString columns = "select F.F_NO, F.F_NMME, F.F_TBL, F.F_FSYU, F.F_FTGT, F.F_INI_SIZE, F.F_NXT_SIZE, "
                          "F.F_TBL_SPC, M.F_MNT_OK, M.F_CSV_OK, M.F_PRT_OK, M.F_INS_OK, M.F_UPD_OK, M.F_DEL_OK, "
                          "M.F_PRT_PTN_NM, M.F_CSV_PTN_NM ";
  EXPECT_EQ(ParamSql::header("001", Db::Dialect::Oracle),
            columns + "from FILE_TBL F, MTTINF_TBL M where F.F_NO = '001' and F.F_NO = M.F_NO(+) ");
  EXPECT_EQ(ParamSql::header("001", Db::Dialect::SqlServer),
            columns + "from FILE_TBL AS F LEFT JOIN MTTINF_TBL AS M ON F.F_NO = M.F_NO where F.F_NO = '001'");
  EXPECT_TRUE(ParamSql::fields("002", Db::Dialect::Oracle).endsWith(
      "from KFIELD_TBL F, MTFINF_TBL M where F.K_NO = '002' and F.K_NO = M.K_NO(+) and F.K_NOSQ = M.K_SEQ(+) "
      "order by K_NOSQ "));
  EXPECT_TRUE(ParamSql::fields("002", Db::Dialect::SqlServer).endsWith(
      "from KFIELD_TBL AS F LEFT JOIN MTFINF_TBL AS M ON (F.K_NO = M.K_NO) AND (F.K_NOSQ = M.K_SEQ)where "
      "F.K_NO = '002' order by K_NOSQ "));
  EXPECT_EQ(ParamSql::tableProbe({"ROMODB", "dbo", "A\"B"}), "select count(*) from \"ROMODB\".\"dbo\".\"A\"\"B\"");
}

TEST(ParamSqlTest, WritesQuoteTextsOnceAndWriteBlanksAsNull) {
  EXPECT_EQ(ParamSql::updateFileTbl("001", "Tom's", "1222", Db::Dialect::SqlServer),
            "update FILE_TBL set F_NMME = 'Tom''s', F_FTGT = '1222' where F_NO = '001' ");
  EXPECT_EQ(ParamSql::deleteMttinf("001", Db::Dialect::Oracle), "delete from MTTINF_TBL where F_NO = '001' ");
  EXPECT_EQ(ParamSql::deleteMtfinf("001", Db::Dialect::SqlServer), "delete from MTFINF_TBL where K_NO = '001' ");
  TableSwitches switches;
  switches.mntOk = 1;
  switches.delOk = 1;
  switches.prtPtnNm = "顧客一覧";
  EXPECT_EQ(ParamSql::insertMttinf("004", switches, Db::Dialect::Oracle),
            "insert into MTTINF_TBL (F_NO, F_MNT_OK, F_CSV_OK, F_PRT_OK, F_INS_OK, F_UPD_OK, F_DEL_OK, "
            "F_PRT_PTN_NM, F_CSV_PTN_NM) values ('004', 1, 0, 0, 0, 0, 1, '顧客一覧', null)");
  FieldRow row;
  row.name = "得意先'名";
  row.type = "10";
  row.keta = "0000040";
  row.security = "1222";
  row.seq = "002";
  row.dsp = 1;
  row.dspSeq = " 5 ";
  row.mref = 1;
  row.mrefSql = "  select A, B from T  ";
  row.defaultValue = "   ";
  row.autoNum = 1;
  EXPECT_EQ(ParamSql::updateKfield("001", row, Db::Dialect::SqlServer),
            "update KFIELD_TBL set K_NMME = '得意先''名', K_TYPE = '10', K_KETA = '0000040', K_FFLAG = '1222' "
            "where K_NO = '001' and K_NOSQ = '002' ");
  EXPECT_EQ(ParamSql::insertMtfinf("001", row, Db::Dialect::Oracle),
            "insert into MTFINF_TBL (K_NO, K_SEQ, K_DSP, K_DSPSEQ, K_EDT_OK, K_MLTLINE, K_IDS, K_SCH, K_TNT, "
            "K_MREF, K_MREF_SQL, K_DEFAULT, K_DEFTYPE, K_DEFAPLID, K_SCHMODE, K_AUTONUM) values ('001', '002', 1, 5, "
            "0, 0, 0, 0, 0, 1, 'select A, B from T', null, 0, 0, 0, 1)");
  row.dspSeq.clear();
  EXPECT_TRUE(ParamSql::insertMtfinf("001", row, Db::Dialect::Oracle).contains("'002', 1, null, 0"));
}

}  // namespace
