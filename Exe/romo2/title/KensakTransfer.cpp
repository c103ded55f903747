/*
 * Copies a search pattern between its PtnData tables and the three grids. Set_D_KOMOKU,
 * Set_D_JYOKEN and Set_D_JOIN fill the grids from SelFldTbl, CndTbl and JoinTbl, taking table and
 * field details from the catalogue. Set_M_KOMOKU, Set_M_JYOKEN and Set_M_JOIN, run together by
 * Set_M_ALL, rebuild the tables from the grids. addKomoku, addJyoken and addJoin insert a row for
 * a field or pair of fields picked from the catalogue, with Set_KomokuRow, Set_JyokenRow and
 * Set_JoinRow filling the hidden catalogue columns. Set_D_KOMOKU must run before Set_D_JYOKEN,
 * which finds field rows by their Seq to mark a calculated item's CndSeq.
 */
#include "romo2/title/KensakTransfer.h"

#include "romo2/title/KensakCodes.h"
#include "romo2/base/ModFnc.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Vb/VbFormat.h"

namespace Kensak {

namespace {

// Grid numbers are read with Val and narrowed to the records' 16-bit fields.
qint16 small(const GridRows& grid, int col, int row) { return static_cast<qint16>(grid.whole(col, row)); }
QString name(const QString& table, const QString& field) { return table + u'.' + field; }
// 7 gives "007".
QString threeDigits(double number) { return Vb::format(number, QStringLiteral("000")); }

}  // namespace

void Set_KomokuRow(GridRows& komoku, int row, const FileRec& file, const KFieldRec& field) {
  using namespace Komoku;
  const QString fileCells[] = {file.F_NO,   file.F_NMME,     file.F_TBL,        file.F_FSYU,
                               file.F_FTGT, file.F_INI_SIZE, file.F_NXT_SIZE, file.F_TBL_SPC};
  // The eight file values land in columns 18..25 in this order, so the array must follow the F_
  // column order.
  for (int i = 0; i < 8; ++i) komoku.setCell(F_NO + i, row, fileCells[i]);
  komoku.setCell(K_NOSQ, row, field.K_NOSQ);
  komoku.setCell(K_KEY, row, field.K_KEY);
  komoku.setCell(K_NMME, row, field.K_NMME);
  komoku.setCell(K_FIELD, row, field.K_FIELD);
  // K_FIELD and K_TYPE each go to two columns, and the field's width is stored limited in Keta but
  // unchanged in KKeta.
  komoku.setCell(K_FIELD2, row, field.K_FIELD);
  komoku.setCell(K_TYPE2, row, field.K_TYPE);
  komoku.setCell(Keta, row, limitKeta(field.K_KETA));
  komoku.setCell(K_FFLAG, row, field.K_FFLAG);
  komoku.setCell(K_NULL, row, field.K_NULL);
  komoku.setCell(K_DEF, row, field.K_DEF);
  komoku.setCell(DspPos, row, Chk_00(field.K_TYPE));
  komoku.setCell(KNmme, row, field.K_NMME);
  komoku.setCell(KType, row, field.K_TYPE);
  komoku.setCell(KKeta, row, field.K_KETA);
}

void Set_JyokenRow(GridRows& jyoken, int row, const FileRec& file, const KFieldRec& field) {
  using namespace Jyoken;
  const QString cells[] = {file.F_NO,       file.F_NMME,     file.F_TBL,       file.F_FSYU,  file.F_FTGT,
                           file.F_INI_SIZE, file.F_NXT_SIZE, file.F_TBL_SPC,   field.K_NOSQ, field.K_NOSQ,
                           field.K_KEY,     field.K_NMME,    field.K_TBL,      field.K_FIELD, field.K_TYPE,
                           field.K_KETA,    field.K_FFLAG,   field.K_NULL,     field.K_DEF};
  // The 19 values fill columns 9..27 in order; K_NOSQ appears twice to fill both K_NOSQ and
  // K_NOSQ2.
  for (int i = 0; i < 19; ++i) jyoken.setCell(F_NO + i, row, cells[i]);
}

void Set_JoinRow(GridRows& join, int row, const JoinFiles& files, const JoinFields& fields) {
  using namespace Join;
  for (int side = 0; side < 2; ++side) {
    // Both sides share one seven-column layout starting at FTblNo (4) or TTblNo (11): table
    // number, name and table, then field number, name, table and field.
    const int base = side == 0 ? FTblNo : TTblNo;
    join.setCell(base, row, files[side].F_NO);
    join.setCell(base + 1, row, files[side].F_NMME);
    join.setCell(base + 2, row, files[side].F_TBL);
    join.setCell(base + 3, row, fields[side].K_NOSQ);
    join.setCell(base + 4, row, fields[side].K_NMME);
    join.setCell(base + 5, row, fields[side].K_TBL);
    join.setCell(base + 6, row, fields[side].K_FIELD);
  }
}

void Set_GrpFlgCell(GridRows& komoku, int row, const QString& value) {
  // Ticking forces sort choice 1 when none (-1 or 0) is chosen; Set_M_KOMOKU reads that back as
  // intSrtOrd 1 with intSrtDesc 0, so a grouped row is always sorted.
  if (value == u"1" && komoku.choice(Komoku::SrtDesc, row) <= 0) komoku.setCell(Komoku::SrtDesc, row, 1);
  komoku.setCell(Komoku::GrpFlg, row, value);
}

void addKomoku(GridRows& komoku, const FileRec& file, const KFieldRec& field, qint32& seqCounter) {
  using namespace Komoku;
  const int row = komoku.insertRow();
  komoku.setCell(TblFldNm, row, name(file.F_NMME, field.K_NMME));
  komoku.setCell(DspFlg, row, 1);
  // The counter advances before Seq and SeqCopy are written, so with seqCounter at 12 the new row
  // gets 13; Set_KomokuRow does not touch those columns.
  ++seqCounter;
  Set_KomokuRow(komoku, row, file, field);
  komoku.setCell(Seq, row, seqCounter);
  komoku.setCell(SeqCopy, row, seqCounter);
  // FldType 0 marks a catalogue field rather than a calculated item.
  komoku.setCell(FldType, row, 0);
  komoku.setCell(EditPtn, row, 0);
  komoku.setCell(TrcFlg, row, QString());
  Set_GrpFlgNew(komoku, row);
}

void Set_GrpFlgNew(GridRows& komoku, int row) {
  // A last row reads an empty cell below and stays unticked; a row inserted above a ticked row
  // joins the block, so it stays unbroken from row 1.
  if (komoku.cell(Komoku::GrpFlg, row + 1) == u"1") Set_GrpFlgCell(komoku, row, QStringLiteral("1"));
}

void addJyoken(GridRows& jyoken, const FileRec& file, const KFieldRec& field) {
  using namespace Jyoken;
  const int row = jyoken.insertRow();
  jyoken.setCell(TblFldNm, row, name(file.F_NMME, field.K_NMME));
  jyoken.setCell(Stm, row, 0);
  Set_JyokenLock(jyoken, row, 0);
  Set_JyokenRow(jyoken, row, file, field);
  // FldType "0" with an empty SelFldNo marks a field condition, which Find_YokoJyoken never
  // matches.
  jyoken.setCell(FldType, row, QStringLiteral("0"));
  jyoken.setCell(SelFldNo, row, QString());
  Set_AndOr(jyoken);
}

void addJoin(GridRows& join, const JoinFiles& files, const JoinFields& fields) {
  const int row = join.insertRow();
  join.setCell(Join::FTblFldNm, row, name(files[0].F_NMME, fields[0].K_NMME));
  join.setCell(Join::JoinFlg, row, 0);
  join.setCell(Join::TTblFldNm, row, name(files[1].F_NMME, fields[1].K_NMME));
  Set_JoinRow(join, row, files, fields);
}

int Find_TateNo(const PtnData& ptn, qint32 n) {
  // Number 0 means no total yet and maps to the slot one past the last, VSumCnt + 1.
  if (n == 0) return ptn.VSumCnt() + 1;
  return ModFnc::GetVsumIndex(ptn.VSumTbl, n);
}

QString Get_DspNmBySeq(const PtnData& ptn, qint32 seq) {
  for (const SelFldRec& field : ptn.SelFldTbl) {
    if (field.lngSeq == seq) return field.strDspNm;
  }
  return {};
}

int Find_KomokuSeq(const GridRows& komoku, qint32 seq) {
  for (int row = 1; row <= komoku.MaxRows(); ++row) {
    if (komoku.whole(Komoku::Seq, row) == seq) return row;
  }
  return 0;
}

qint16 Set_D_KOMOKU(PtnData& ptn, Catalogue& catalogue, GridRows& komoku) {
  using namespace Komoku;
  qint16 tateNoCounter = 0;
  // Rows beyond SelFldCnt are dropped; each row is made active in turn, so the last row loaded
  // stays active.
  komoku.setMaxRows(ptn.SelFldCnt());
  for (int i = 1; i <= ptn.SelFldCnt(); ++i) {
    SelFldRec& rec = ptn.SelFldTbl(i);
    komoku.setActiveRow(i);
    komoku.setCell(FldType, i, rec.intFldType);
    if (rec.intFldType == 0) {
      // A field missing from the catalogue is filled from empty records, so its name is only the
      // dot.
      const FileRec file = catalogue.Get_FileTbl(rec.strTblNo).value_or(FileRec{});
      const KFieldRec field = catalogue.Get_KFieldTbl(rec.strTblNo, rec.strFldNo).value_or(KFieldRec{});
      komoku.setCell(TblFldNm, i, name(file.F_NMME, field.K_NMME));
      Set_KomokuRow(komoku, i, file, field);
    } else {
      komoku.setCell(TblFldNm, i, rec.strDspNm);
    }
    komoku.setCell(DspFlg, i, rec.intDspFlg);
    komoku.setCell(SrtOrd, i, rec.intSrtOrd);
    // The sort choice is the stored direction plus 1, written only for sorted rows: intSrtDesc 0
    // shows as 1, 1 as 2.
    if (rec.intSrtOrd != 0) komoku.setCell(SrtDesc, i, rec.intSrtDesc + 1);
    komoku.setCell(GrpFlg, i, rec.intGrpFlg);
    komoku.setCell(CalStr, i, rec.strCalStr);
    for (int n = 1; n <= 10; ++n) {
      if (rec.intVsumNo(n) == 0) continue;
      const int index = Find_TateNo(ptn, rec.intVsumNo(n));
      // CalStr + n is total column 7 + n, so 8..17; the caption is the kind of the total this
      // number refers to.
      komoku.setCell(CalStr + n, i, ModFnc::GetSumKindName(ptn.VSumTbl(index).intCtsyu));
    }
    // These record values overwrite what Set_KomokuRow took from the catalogue for the same
    // columns.
    komoku.setCell(F_NO, i, rec.strTblNo);
    komoku.setCell(F_TBL, i, rec.strTblNm);
    komoku.setCell(K_NOSQ, i, rec.strFldNo);
    komoku.setCell(Seq, i, rec.lngSeq);
    komoku.setCell(K_FIELD, i, rec.strFldNm);
    // An empty stored width keeps the limited catalogue width Set_KomokuRow wrote.
    if (!rec.strKeta.isEmpty()) komoku.setCell(Keta, i, rec.strKeta);
    komoku.setCell(SeqCopy, i, rec.lngSeq);
    // The record's select order is renumbered to its row as a side effect.
    rec.intSelOrd = static_cast<qint16>(i);
    komoku.setCell(EditPtn, i, rec.intEeditPtn);
    komoku.setCell(TrcFlg, i, rec.intTrcFlg);
    komoku.setCell(DspPos, i, rec.intDspPos);
    komoku.setCell(KNmme, i, rec.strKNmme);
    komoku.setCell(KType, i, rec.strKType);
    komoku.setCell(KKeta, i, rec.strKKeta);
    komoku.setCell(DspNm, i, rec.strDspNm);
    komoku.setCell(LfFlg, i, rec.intLfFlg);
    komoku.setCell(LfFlgCopy, i, rec.intLfFlg);
    for (int n = 1; n <= 10; ++n) {
      if (rec.intVsumNo(n) == 0) continue;
      // VsumNoOffset + CalStr + n is 46 + n, columns 47..56; the largest number seen is returned,
      // e.g. 3 and 5 give 5, so the next new total gets 6.
      komoku.setCell(VsumNoOffset + CalStr + n, i, rec.intVsumNo(n));
      tateNoCounter = std::max(tateNoCounter, rec.intVsumNo(n));
    }
  }
  return tateNoCounter;
}

void Set_D_JYOKEN(const PtnData& ptn, Catalogue& catalogue, GridRows& jyoken, GridRows& komoku) {
  using namespace Jyoken;
  jyoken.setMaxRows(ptn.CndCnt());
  for (int i = 1; i <= ptn.CndCnt(); ++i) {
    const CndRec& rec = ptn.CndTbl(i);
    jyoken.setActiveRow(i);
    if (rec.intFldType == 0) {
      const KFieldRec field = catalogue.Get_KFieldTbl(rec.strTblNo, rec.strFldNo).value_or(KFieldRec{});
      const FileRec file = catalogue.Get_FileTbl(rec.strTblNo).value_or(FileRec{});
      jyoken.setCell(TblFldNm, i, name(file.F_NMME, field.K_NMME));
      Set_JyokenRow(jyoken, i, file, field);
    } else {
      // A calculated item's condition shows that item's display name, found by its sequence in
      // SelFldTbl.
      jyoken.setCell(TblFldNm, i, Get_DspNmBySeq(ptn, rec.lngSelFldNo));
    }
    // Parentheses are stored as counts; Set_M_JYOKEN reads each cell's length back as the count.
    jyoken.setCell(StPrt, i, Str_Fill(rec.intStPrtCnt, u'('));
    jyoken.setCell(Stm, i, rec.intStm);
    jyoken.setCell(StmVal1, i, rec.strStmVal1);
    jyoken.setCell(StmVal2, i, rec.strStmVal2);
    jyoken.setCell(EnPrt, i, Str_Fill(rec.intEnPrtCnt, u')'));
    jyoken.setCell(StmChg, i, rec.intStmChg);
    jyoken.setCell(FldType, i, rec.intFldType);
    if (rec.intFldType == 1) {
      jyoken.setCell(SelFldNo, i, rec.lngSelFldNo);
      // Marks the field row with the same Seq as used in the conditions; with no such row
      // Find_KomokuSeq gives 0 and the write is dropped.
      komoku.setCell(Komoku::CndSeq, Find_KomokuSeq(komoku, rec.lngSelFldNo), rec.lngSelFldNo);
    } else {
      // For any other field type, the stored table and field numbers overwrite the catalogue ones.
      jyoken.setCell(F_NO, i, rec.strTblNo);
      jyoken.setCell(K_NOSQ, i, rec.strFldNo);
    }
    jyoken.setCell(PrtFlg, i, rec.intPrtFlg);
    jyoken.setCell(PrtFlgCopy, i, rec.intPrtFlg);
  }
}

void Set_D_JOIN(const PtnData& ptn, Catalogue& catalogue, GridRows& join) {
  join.setMaxRows(ptn.JoinCnt());
  for (int i = 1; i <= ptn.JoinCnt(); ++i) {
    const JoinRec& rec = ptn.JoinTbl(i);
    join.setActiveRow(i);
    const JoinFiles files{catalogue.Get_FileTbl(rec.strFTblNo).value_or(FileRec{}),
                          catalogue.Get_FileTbl(rec.strTTblNo).value_or(FileRec{})};
    const JoinFields fields{catalogue.Get_KFieldTbl(rec.strFTblNo, rec.strFFldNo).value_or(KFieldRec{}),
                            catalogue.Get_KFieldTbl(rec.strTTblNo, rec.strTFldNo).value_or(KFieldRec{})};
    Set_JoinRow(join, i, files, fields);
    // The name cells are written after Set_JoinRow, from the same looked-up records.
    join.setCell(Join::FTblFldNm, i, name(files[0].F_NMME, fields[0].K_NMME));
    join.setCell(Join::JoinFlg, i, rec.intJoinFlg);
    join.setCell(Join::TTblFldNm, i, name(files[1].F_NMME, fields[1].K_NMME));
  }
}

void Set_M_KOMOKU(const GridRows& komoku, PtnData& ptn) {
  using namespace Komoku;
  ptn.SelFldTbl.clear();
  // Rows are read until the first with Seq 0, or past 500; rows after such a gap are not saved.
  for (int i = 1; i <= MaxGridRows; ++i) {
    if (komoku.whole(Seq, i) == 0) break;
    SelFldRec rec;
    rec.strDspNm = komoku.cell(DspNm, i);
    const int shown = komoku.choice(DspFlg, i);
    // An unset display choice (-1) saves as shown.
    rec.intDspFlg = static_cast<qint16>(shown < 0 ? 1 : shown);
    const int order = komoku.choice(SrtDesc, i);
    // Sort choice 0, or none, means unsorted; a choice k above 0 saves as sorted with direction k
    // - 1.
    rec.intSrtOrd = order > 0 ? 1 : 0;
    rec.intSrtDesc = static_cast<qint16>(order > 0 ? order - 1 : 0);
    rec.intGrpFlg = small(komoku, GrpFlg, i);
    rec.strCalStr = komoku.cell(CalStr, i);
    rec.intSelOrd = static_cast<qint16>(i);
    rec.strTblNo = komoku.cell(F_NO, i);
    rec.strTblNm = komoku.cell(F_TBL, i);
    // The field number is saved as three digits: "7" becomes "007", an empty cell "000".
    rec.strFldNo = threeDigits(komoku.number(K_NOSQ, i));
    rec.lngSeq = komoku.whole(Seq, i);
    rec.strFldNm = komoku.cell(K_FIELD, i);
    rec.strKeta = komoku.cell(Keta, i);
    rec.intFldType = small(komoku, FldType, i);
    rec.intEeditPtn = small(komoku, EditPtn, i);
    rec.intTrcFlg = small(komoku, TrcFlg, i);
    rec.intDspPos = small(komoku, DspPos, i);
    rec.strKNmme = komoku.cell(KNmme, i);
    rec.strKType = komoku.cell(KType, i);
    rec.strKKeta = komoku.cell(KKeta, i);
    for (int n = 1; n <= 10; ++n) rec.intVsumNo(n) = small(komoku, FirstVsumNo + n - 1, i);
    rec.intLfFlg = small(komoku, LfFlg, i);
    ptn.SelFldTbl.append(rec);
  }
}

void Set_M_JYOKEN(const GridRows& jyoken, PtnData& ptn) {
  using namespace Jyoken;
  ptn.CndTbl.clear();
  qint16 printed = 0;
  for (int i = 1; i <= MaxGridRows; ++i) {
    // Reading stops at the first row with a blank name.
    if (jyoken.blank(TblFldNm, i)) break;
    CndRec rec;
    rec.intOdr = static_cast<qint16>(i);
    // Each character of the cell counts as one parenthesis.
    rec.intStPrtCnt = static_cast<qint16>(jyoken.cell(StPrt, i).size());
    rec.intFldType = small(jyoken, FldType, i);
    rec.strTblNo = jyoken.cell(F_NO, i);
    rec.strFldNo = jyoken.cell(K_NOSQ, i);
    if (rec.intFldType == 1) rec.lngSelFldNo = jyoken.whole(SelFldNo, i);
    // An unchosen operator saves as -1.
    rec.intStm = static_cast<qint16>(jyoken.choice(Stm, i));
    rec.strStmVal1 = jyoken.cell(StmVal1, i);
    rec.strStmVal2 = jyoken.cell(StmVal2, i);
    rec.intEnPrtCnt = static_cast<qint16>(jyoken.cell(EnPrt, i).size());
    // An unchosen connective saves as 0.
    rec.intStmChg = static_cast<qint16>(std::max(jyoken.choice(StmChg, i), 0));
    rec.intPrtFlg = small(jyoken, PrtFlg, i);
    if (rec.intPrtFlg == 1) ++printed;
    ptn.CndTbl.append(rec);
  }
  // The count of printed conditions is kept only when intQryFlg is set; otherwise it is 0.
  ptn.PrnSet.intCndCnt = ptn.PrnSet.intQryFlg != 0 ? printed : 0;
}

void Set_M_JOIN(const GridRows& join, PtnData& ptn) {
  using namespace Join;
  ptn.JoinTbl.clear();
  for (int i = 1; i <= MaxGridRows; ++i) {
    // Rows are read until the first with an empty FTblNo.
    if (join.cell(FTblNo, i).isEmpty()) break;
    JoinRec rec;
    rec.lngOdr = i;
    rec.strFTblNo = join.cell(FTblNo, i);
    rec.strFTblNm = join.cell(FTblNm, i);
    rec.strFFldNo = join.cell(FFldNo, i);
    rec.strFFldNm = join.cell(FFldNm, i);
    rec.strTTblNo = join.cell(TTblNo, i);
    rec.strTTblNm = join.cell(TTblNm, i);
    rec.strTFldNo = join.cell(TFldNo, i);
    rec.strTFldNm = join.cell(TFldNm, i);
    rec.intJoinFlg = static_cast<qint16>(join.choice(JoinFlg, i));
    ptn.JoinTbl.append(rec);
  }
}

// Each table is cleared and rebuilt from its grid; Set_M_JYOKEN also sets PrnSet.intCndCnt.
void Set_M_ALL(const Grids& grids, PtnData& ptn) {
  Set_M_KOMOKU(grids.komoku, ptn);
  Set_M_JYOKEN(grids.jyoken, ptn);
  Set_M_JOIN(grids.join, ptn);
}

}  // namespace Kensak
