/*
 * Loads a stored title's definition from six tables into a PtnData, keyed by the owner's name and
 * PtnHdr.lngPtnNo. getPtnData runs the readers in a fixed order. Each reader builds its statement,
 * using Oracle's (+) joins or SQL Server's LEFT JOINs where catalogue names are joined in and a
 * plain WHERE elsewhere. It then hands a row callback, and for most array tables a clear callback,
 * to StoreRows::readTable, which reports failures. Row readers map columns by position, so a
 * statement's column list and its reader must change together.
 */
#include "TitleStore/ModGetPtnData.h"

#include "TitleStore/StoreDb.h"
#include "TitleStore/StoreRows.h"

#include "Platform/Db/SqlText.h"

#include <functional>

namespace ModGetPtnData {

namespace {

// alias prefixes both key columns. For example, alias "A." and title 7 give " WHERE
// A.USER_ID=<quoted name> AND A.PTN_NO=7". An empty alias gives the unqualified columns.
QString titleWhere(const StoreContext& store, const PtnData& ptn, const QString& userName, const QString& alias) {
  return QStringLiteral(" WHERE ") + alias + QStringLiteral("USER_ID=") + StoreDb::quoted(store, userName) +
         QStringLiteral(" AND ") + alias + QStringLiteral("PTN_NO=") + QString::number(ptn.PtnHdr.lngPtnNo);
}

using StoreRows::N0_16;
using StoreRows::N0_32;
using StoreRows::N16;
using StoreRows::N32;
using StoreRows::readRows;
using StoreRows::T;
using StoreRows::T0;

// The readers report under "ModGetPtnData <reader>".
bool readTable(const StoreContext& store, const ErrorReporter& reporter, const char* reader, const QString& sql,
               const std::function<void(Db::Recordset&)>& read, const std::function<void()>& clear = {}) {
  // Every report carries the module prefix. For example, reader "getCndTbl" reports as
  // "ModGetPtnData getCndTbl".
  return StoreRows::readTable(store, reporter, QStringLiteral("ModGetPtnData ") + QLatin1String(reader), sql, read,
                              clear);
}



// Columns 0 to 11 follow getVSumTbl's SELECT list from VSUM_NO to SPC_LINE.
VSumRec vsumRow(const Db::Recordset& rs) {
  VSumRec rec;
  rec.intVsumNo = N16(rs, 0);
  rec.intVsumLvl = N16(rs, 1);
  rec.lngBrkFldNo = N32(rs, 2);
  rec.strTtlNm = T0(rs, 3);
  rec.lngTtlPos = N0_32(rs, 4);
  rec.intCtsyu = N16(rs, 5);
  rec.strCalStr = T0(rs, 6);
  rec.intDspPos = N0_16(rs, 7);
  rec.strKeta = T0(rs, 8);
  rec.intEditPtn = N0_16(rs, 9);
  rec.intTrcFlg = N0_16(rs, 10);
  rec.intSpcLine = N0_16(rs, 11);
  return rec;
}

// Columns 0 to 11 follow getCndTbl's SELECT list from ODR to PRT_FLG.
CndRec cndRow(const Db::Recordset& rs) {
  CndRec rec;
  rec.intOdr = N16(rs, 0);
  rec.intStPrtCnt = N16(rs, 1);
  rec.intFldType = N16(rs, 2);
  rec.strTblNo = T0(rs, 3);
  rec.strFldNo = T0(rs, 4);
  rec.lngSelFldNo = N0_32(rs, 5);
  rec.intStm = N16(rs, 6);
  rec.strStmVal1 = T0(rs, 7);
  rec.strStmVal2 = T0(rs, 8);
  rec.intEnPrtCnt = N16(rs, 9);
  rec.intStmChg = N16(rs, 10);
  rec.intPrtFlg = N0_16(rs, 11);
  return rec;
}

}  // namespace

// Columns 6 to 9 come from outer-joined catalogue tables, so they are NULL when FILE_TBL or
// KFIELD_TBL lacks the table or field.
JoinRec readJoinRow(const Db::Recordset& rs) {
  JoinRec rec;
  rec.lngOdr = N32(rs, 0);
  rec.strFTblNo = T(rs, 1);
  rec.strFFldNo = T(rs, 2);
  rec.strTTblNo = T(rs, 3);
  rec.strTFldNo = T(rs, 4);
  rec.intJoinFlg = N16(rs, 5);
  rec.strFTblNm = T0(rs, 6);
  rec.strFFldNm = T0(rs, 7);
  rec.strTTblNm = T0(rs, 8);
  rec.strTFldNm = T0(rs, 9);
  return rec;
}

SelFldRec readSelFldRow(const Db::Recordset& rs, int fieldNameColumn) {
  SelFldRec rec;
  rec.lngSeq = N32(rs, 0);
  rec.intSelOrd = N16(rs, 1);
  rec.intFldType = N16(rs, 2);
  rec.strTblNo = T0(rs, 3);
  rec.strFldNo = T0(rs, 4);
  rec.strDspNm = T0(rs, 5);
  rec.strCalStr = T0(rs, 6);
  rec.intSrtOrd = N16(rs, 7);
  rec.intSrtDesc = N16(rs, 8);
  rec.intDspFlg = N16(rs, 9);
  rec.intDspPos = N0_16(rs, 10);
  rec.strKeta = T0(rs, 11);
  rec.intEeditPtn = N0_16(rs, 12);
  rec.intGrpFlg = N16(rs, 13);
  rec.intTrcFlg = N0_16(rs, 14);
  // VSUM_NO1 to VSUM_NO10 are columns 15 to 24: k = 1 reads column 15 and k = 10 reads column 24.
  for (int k = 1; k <= 10; ++k) rec.intVsumNo(k) = N0_16(rs, 14 + k);
  // B.F_TBL stays at column 25 whatever fieldNameColumn is. With the default 26, the catalogue
  // columns are 26 to 29 and LF_FLG is 30.
  rec.strTblNm = T0(rs, 25);
  rec.strFldNm = T0(rs, fieldNameColumn);
  rec.strKNmme = T0(rs, fieldNameColumn + 1);
  rec.strKType = T0(rs, fieldNameColumn + 2);
  rec.strKKeta = T0(rs, fieldNameColumn + 3);
  rec.intLfFlg = N0_16(rs, fieldNameColumn + 4);
  return rec;
}

bool getPtnData(StoreContext& store, PtnData& ptn, const ErrorReporter& reporter) {
  // A reference into ptn, so the name read is the one in PtnHdr, which the readers do not change.
  const QString& userName = ptn.PtnHdr.strUserID;
  // The && chain stops at the first failing reader. Tables the later readers would have filled
  // keep whatever ptn held before.
  return getJoinTbl(store, ptn, reporter, userName) && getSelFldTbl(store, ptn, reporter, userName) &&
         getVSumTbl(store, ptn, reporter, userName) && getBrkFldTbl(store, ptn, reporter, userName) &&
         getCndTbl(store, ptn, reporter, userName) && getPrnTbl(store, ptn, reporter, userName);
}

bool getJoinTbl(StoreContext& store, PtnData& ptn, const ErrorReporter& reporter, const QString& userName) {
  const QString select = QStringLiteral(
      "SELECT A.ODR,A.F_TBL_NO,A.F_FLD_NO,A.T_TBL_NO,A.T_FLD_NO,A.JOIN_FLG,"
      "B.F_TBL,C.K_FIELD,D.F_TBL,E.K_FIELD");
  QString sql;
  // The Oracle form already opens its WHERE for the (+) outer joins, so it appends the title's key
  // with AND instead of calling titleWhere.
  if (store.dialect() == Db::Dialect::Oracle) {
    sql = select +
          QStringLiteral(
              " FROM JOIN_TBL A, FILE_TBL B, KFIELD_TBL C, FILE_TBL D, KFIELD_TBL E"
              " WHERE A.F_TBL_NO = B.F_NO(+)"
              " AND A.F_TBL_NO = C.K_NO(+) AND A.F_FLD_NO = C.K_NOSQ(+)"
              " AND A.T_TBL_NO = D.F_NO(+)"
              " AND A.T_TBL_NO = E.K_NO(+) AND A.T_FLD_NO = E.K_NOSQ(+)"
              " AND A.USER_ID=") +
          StoreDb::quoted(store, userName) + QStringLiteral(" AND A.PTN_NO=") + QString::number(ptn.PtnHdr.lngPtnNo);
  } else {
    // The LEFT JOINs keep every JOIN_TBL row even when the catalogue lacks one end, matching the
    // Oracle (+) joins.
    sql = select +
          QStringLiteral(
              " FROM (((JOIN_TBL AS A LEFT JOIN FILE_TBL AS B ON A.F_TBL_NO = B.F_NO) "
              " LEFT JOIN KFIELD_TBL AS C ON (A.F_TBL_NO = C.K_NO) AND (A.F_FLD_NO = C.K_NOSQ))"
              " LEFT JOIN FILE_TBL AS D ON A.T_TBL_NO = D.F_NO)"
              " LEFT JOIN KFIELD_TBL AS E ON (A.T_TBL_NO = E.K_NO) AND (A.T_FLD_NO = E.K_NOSQ)") +
          titleWhere(store, ptn, userName, QStringLiteral("A."));
  }
  // Rows are read in their stored join order.
  sql += QStringLiteral(" ORDER BY A.ODR");
  RecTable<JoinRec>& table = ptn.JoinTbl;
  return readTable(
      store, reporter, "getJoinTbl", sql, [&](Db::Recordset& rs) { readRows<JoinRec>(rs, table, readJoinRow); },
      [&] { table.clear(); });
}

bool getSelFldTbl(StoreContext& store, PtnData& ptn, const ErrorReporter& reporter, const QString& userName) {
  const QString select = QStringLiteral(
      "SELECT A.SEQ,A.SEL_ORD,A.FLD_TYPE,A.TBL_NO,A.FLD_NO,A.DSP_NM,A.CAL_STR,A.SRT_ORD,"
      "A.SRT_DESC,A.DSP_FLG,A.DSP_POS,A.KETA,A.EDIT_PTN,A.GRP_FLG,A.TRC_FLG,A.VSUM_NO1,"
      "A.VSUM_NO2,A.VSUM_NO3,A.VSUM_NO4,A.VSUM_NO5,A.VSUM_NO6,A.VSUM_NO7,A.VSUM_NO8,"
      "A.VSUM_NO9,A.VSUM_NO10,B.F_TBL,C.K_FIELD,C.K_NMME,C.K_TYPE,C.K_KETA,A.LF_FLG");
  QString sql;
  if (store.dialect() == Db::Dialect::Oracle) {
    sql = select +
          QStringLiteral(
              " FROM SEL_FLD_TBL A, FILE_TBL B, KFIELD_TBL C"
              " WHERE A.TBL_NO = B.F_NO(+)"
              " AND A.TBL_NO = C.K_NO(+) AND A.FLD_NO = C.K_NOSQ(+)"
              " AND A.USER_ID=") +
          StoreDb::quoted(store, userName) + QStringLiteral(" AND A.PTN_NO=") + QString::number(ptn.PtnHdr.lngPtnNo);
  } else {
    // The key conditions come after the joins, so titleWhere can open the WHERE here.
    sql = select +
          QStringLiteral(
              " FROM (SEL_FLD_TBL AS A LEFT JOIN FILE_TBL AS B ON A.TBL_NO = B.F_NO) LEFT JOIN KFIELD_TBL AS c ON "
              "(A.TBL_NO = C.K_NO) AND (A.FLD_NO = C.K_NOSQ)") +
          titleWhere(store, ptn, userName, QStringLiteral("A."));
  }
  // Selected fields are read in display-selection order, not by SEQ.
  sql += QStringLiteral(" ORDER BY A.SEL_ORD");
  RecTable<SelFldRec>& table = ptn.SelFldTbl;
  return readTable(
      store, reporter, "getSelFldTbl", sql,
      [&](Db::Recordset& rs) {
        // The default column layout applies, with C.K_FIELD at column 26.
        readRows<SelFldRec>(rs, table, [](const Db::Recordset& row) { return readSelFldRow(row); });
      },
      [&] { table.clear(); });
}

bool getVSumTbl(StoreContext& store, PtnData& ptn, const ErrorReporter& reporter, const QString& userName) {
  RecTable<VSumRec>& table = ptn.VSumTbl;
  // The table is cleared before the query as well as on failure, so it never mixes rows of two
  // titles.
  table.clear();
  const QString sql = QStringLiteral(
                          "SELECT VSUM_NO,VSUM_LVL,BRK_FLD_NO,TTL_NM,TTL_POS,CTSYU,CAL_STR,DSP_POS,"
                          "KETA,EDIT_PTN,TRC_FLG,SPC_LINE FROM VSUM_TBL") +
                      titleWhere(store, ptn, userName, QString()) + QStringLiteral(" ORDER BY VSUM_NO");
  return readTable(
      store, reporter, "getVSumTbl", sql, [&](Db::Recordset& rs) { readRows<VSumRec>(rs, table, vsumRow); },
      [&] { table.clear(); });
}

bool getBrkFldTbl(StoreContext& store, PtnData& ptn, const ErrorReporter& reporter, const QString& userName) {
  const QString sql = QStringLiteral(
                          "SELECT BRK_FLD_NO1,SPC_LINE1,BRK_FLD_NO2,SPC_LINE2,"
                          "BRK_FLD_NO3,SPC_LINE3,BRK_FLD_NO4,SPC_LINE4,"
                          "BRK_FLD_NO5,SPC_LINE5,BRK_FLD_NO6,SPC_LINE6,"
                          "BRK_FLD_NO7,SPC_LINE7,BRK_FLD_NO8,SPC_LINE8,"
                          "BRK_FLD_NO9,SPC_LINE9,BRK_FLD_NO10,SPC_LINE10 "
                          " FROM BRK_FLD_TBL") +
                      titleWhere(store, ptn, userName, QString());
  // Only the first row is read, and no clear callback is passed: on failure the break arrays are
  // left as they were.
  return readTable(store, reporter, "getBrkFldTbl", sql, [&](Db::Recordset& rs) {
    // fields starts as constructed here, so a title without a row keeps that value in every slot.
    FixedArray<qint32, 10> fields{-1};
    FixedArray<qint16, 10> lines;
    if (!rs.Eof()) {
      for (int k = 1; k <= 10; ++k) {
        // Pair k sits in columns 2k-2 and 2k-1. For example, k = 3 reads BRK_FLD_NO3 from column 4
        // and SPC_LINE3 from column 5. The field number is read with -1 as its third argument.
        fields(k) = N0_32(rs, 2 * k - 2, -1);
        lines(k) = N0_16(rs, 2 * k - 1);
      }
    }
    // Both arrays are assigned only after the loop, so a read that throws part-way leaves ptn's
    // break settings unchanged.
    ptn.BrkFldNo = fields;
    ptn.BrkSpcLine = lines;
  });
}

bool getCndTbl(StoreContext& store, PtnData& ptn, const ErrorReporter& reporter, const QString& userName) {
  const QString sql = QStringLiteral(
                          "SELECT ODR,ST_PRT_CNT,FLD_TYPE,TBL_NO,FLD_NO,SEL_FLD_NO,STM,STM_VAL1,"
                          "STM_VAL2,EN_PRT_CNT,STM_CHG,PRT_FLG FROM CND_TBL") +
                      titleWhere(store, ptn, userName, QString()) + QStringLiteral(" ORDER BY ODR");
  RecTable<CndRec>& table = ptn.CndTbl;
  return readTable(
      store, reporter, "getCndTbl", sql, [&](Db::Recordset& rs) { readRows<CndRec>(rs, table, cndRow); },
      [&] { table.clear(); });
}

QString prnTblSql(const StoreContext& store, const PtnData& ptn, const QString& userName) {
  // The column order here is the one readPrnRow reads by index. ORIENTATOIN is spelled as the
  // column is named.
  return QStringLiteral(
             "SELECT PAPER_SIZE,ORIENTATOIN,FONT_SIZE,FONT_NM,PRN_NM,MARGIN_R,MARGIN_L,"
             "MARGIN_T,MARGIN_B,LINE_TERM,Zoom,OUTFMT,HEADTY,NPAGE,OUT_KB,"
             "PRN_FLG,OUTSIDE_FLG,OUTSIDE_LINE,HORIZON_FLG,HORIZON_LINE,VERTICAL_FLG,"
             "VERTICAL_LINE,LINE_WIDE,TITLE_FLG,TITLE_NM,TITLE_POS,TITLE_FONT,HEAD_R,"
             "HEAD_C,HEAD_L,FOOT_R,FOOT_C,FOOT_L,QRY_FLG,CND_CNT,DT_FORMAT,TM_FORMAT"
             " FROM PRN_TBL") +
         titleWhere(store, ptn, userName, QString());
}

void readPrnRow(const Db::Recordset& rs, PrnRec& prn) {
  // Starting from a copy keeps every member that PRN_TBL does not hold, intLineWide among them.
  PrnRec rec = prn;
  rec.intPaperSize = N0_16(rs, 0);
  rec.intOrientation = N0_16(rs, 1);
  rec.intFontSize = N0_16(rs, 2);
  rec.strFontNm = T0(rs, 3);
  rec.strPrnNm = T0(rs, 4);
  rec.lngMarginR = N0_32(rs, 5);
  rec.lngMarginL = N0_32(rs, 6);
  rec.lngMarginT = N0_32(rs, 7);
  rec.lngMarginB = N0_32(rs, 8);
  rec.intLineTerm = N0_16(rs, 9);
  rec.intZoom = N0_16(rs, 10);
  rec.lngOutFmt = N32(rs, 11);
  rec.intHeadTy = N16(rs, 12);
  rec.lngNPage = N32(rs, 13);
  rec.intOutKb = N16(rs, 14);
  rec.intPrnFlg = N0_16(rs, 15);
  rec.intOutsideFlg = N0_16(rs, 16);
  rec.intOutsideLine = N0_16(rs, 17);
  rec.intHorizonFlg = N0_16(rs, 18);
  rec.intHorizonLine = N0_16(rs, 19);
  rec.intVerticalFlg = N0_16(rs, 20);
  rec.intVerticalLine = N0_16(rs, 21);
  // Column 22, LINE_WIDE, is skipped on purpose, so intLineWide keeps its value.
  rec.intTitleFlg = N0_16(rs, 23);
  rec.strTitleNm = T0(rs, 24);
  // The title position is read with 2 as its third argument, the same value setDefaultPrnSet gives
  // it.
  rec.intTitlePos = N0_16(rs, 25, 2);
  rec.intTitleFont = N0_16(rs, 26);
  rec.strHeadR = T0(rs, 27);
  rec.strHeadC = T0(rs, 28);
  rec.strHeadL = T0(rs, 29);
  rec.strFootR = T0(rs, 30);
  rec.strFootC = T0(rs, 31);
  rec.strFootL = T0(rs, 32);
  rec.intQryFlg = N0_16(rs, 33);
  rec.intCndCnt = N0_16(rs, 34);
  rec.intDtFormat = N0_16(rs, 35);
  rec.intTmFormat = N0_16(rs, 36);
  // Assigned only once the whole row has been read, so a failing row leaves the settings as they were.
  prn = rec;
}

bool getPrnTbl(StoreContext& store, PtnData& ptn, const ErrorReporter& reporter, const QString& userName) {
  const QString sql = prnTblSql(store, ptn, userName);
  PrnRec& prn = ptn.PrnSet;
  return readTable(store, reporter, "getPrnTbl", sql, [&](Db::Recordset& rs) {
    if (!rs.Eof()) {
      readPrnRow(rs, prn);
      return;
    }
    // Keeping the previous title's settings would print this title in another title's layout.
    setDefaultPrnSet(prn);
    // setDefaultPrnSet carries intCndCnt over, so it is zeroed explicitly for a title without
    // print settings.
    prn.intCndCnt = 0;
  });
}

void setDefaultPrnSet(PrnRec& prn) {
  // A default-constructed PrnRec supplies every member that is not set below.
  PrnRec rec;
  rec.intPaperSize = 9;
  rec.intOrientation = 1;
  rec.intFontSize = 10;
  // The font name is a fixed Japanese face name.
  rec.strFontNm = QStringLiteral("ＭＳ ゴシック");
  rec.lngMarginR = 10;
  rec.lngMarginL = 10;
  rec.lngMarginT = 10;
  rec.lngMarginB = 10;
  rec.intZoom = 100;
  rec.intPrnCopies = 1;
  rec.intTitlePos = 2;
  rec.intTitleFont = 12;
  // intLineWide and intCndCnt are copied from the previous settings before prn is overwritten.
  rec.intLineWide = prn.intLineWide;
  rec.intCndCnt = prn.intCndCnt;
  prn = rec;
}

}  // namespace ModGetPtnData
