/*
 * Saves titles into seven definition tables and answers the save screen's checks: the trimmed and
 * checked name, the user list, a user's titles, and whether a user may use every table and field a
 * title refers to. savePtn opens one transaction through PtnWriter and asks the caller to confirm.
 * writeNamed then either deletes and rewrites the title of that name under its number, or inserts
 * it under the user's next number, retrying while other programs save titles of the same user.
 * Only a committed save changes the caller's title.
 */
#include "TitleStore/ModSavePtnData.h"

#include "TitleStore/StoreDb.h"
#include "TitleStore/modSecurity.h"
#include "Platform/Text/Cp932.h"
#include "Platform/Vb/VbConvert.h"

namespace ModSavePtnData {

namespace {

// The server numbers of a duplicate key: Oracle's, SQL Server's of a key constraint and of a unique index.
constexpr int OraDuplicateKey = 1;
constexpr int SqlServerDuplicateKey = 2627;
constexpr int SqlServerDuplicateIndexKey = 2601;

// NULL reads as an empty string.
QString text0(const QVariant& value) { return value.isNull() ? QString() : Vb::cStr(value); }

QString num(qint32 value) { return QString::number(value); }

// The statement's column list, the title's key and the column values, separated by single commas.
QString insertText(const StoreContext& store, const QString& head, const QString& userName, qint32 ptnNo,
                   const QStringList& values) {
  // For example, values {"1","2"} and title 5 give head + <quoted user> + ",5,1,2)", with the
  // owner and number always first.
  return head + StoreDb::quoted(store, userName) + u',' + num(ptnNo) + u',' + values.join(u',') + u')';
}

QString titleWhere(const StoreContext& store, const QString& userName) {
  // Only the owner's condition is built here; callers append the number, name or other conditions
  // with AND.
  return QStringLiteral(" WHERE USER_ID = ") + StoreDb::quoted(store, userName);
}

// A table's security string, when the catalogue has the table, must grant the user something.
bool tablePermitted(StoreContext& store, const QString& userName, const QString& tableNo) {
  const QString sql =
      QStringLiteral("select F_NO, F_FTGT from FILE_TBL where F_NO = ") + StoreDb::quoted(store, tableNo) + u' ';
  std::unique_ptr<Db::Recordset> rs = StoreDb::openReadOnly(store, sql);
  const bool found = !rs->Eof();
  const QString security = found ? text0(rs->Fields(QStringLiteral("F_FTGT")).Value()) : QString();
  rs->Close();
  // A table that FILE_TBL does not list is allowed, and a NULL security string is checked as an
  // empty one.
  return !found || modSecurity::isPermitted(store, userName, security);
}

bool fieldPermitted(StoreContext& store, const QString& userName, const QString& tableNo, const QString& fieldNo) {
  const QString sql = QStringLiteral("select K_NO, K_NOSQ, K_FFLAG from KFIELD_TBL where K_NO = ") +
                      StoreDb::quoted(store, tableNo) + QStringLiteral(" and K_NOSQ = ") +
                      StoreDb::quoted(store, fieldNo) + u' ';
  std::unique_ptr<Db::Recordset> rs = StoreDb::openReadOnly(store, sql);
  const bool found = !rs->Eof();
  const QString security = found ? text0(rs->Fields(QStringLiteral("K_FFLAG")).Value()) : QString();
  rs->Close();
  // K_FFLAG is checked the same way, and a field missing from KFIELD_TBL is allowed.
  return !found || modSecurity::isPermitted(store, userName, security);
}

bool tableAndFieldPermitted(StoreContext& store, const QString& userName, const QString& tableNo,
                            const QString& fieldNo) {
  // The field query runs only when the table is allowed.
  return tablePermitted(store, userName, tableNo) && fieldPermitted(store, userName, tableNo, fieldNo);
}

QStringList joinValues(const StoreContext& store, const JoinRec& rec) {
  // The six values follow the JOIN_TBL insert's columns from ODR to JOIN_FLG. quotedOrNull handles
  // each text value.
  return {num(rec.lngOdr),
          StoreDb::quotedOrNull(store, rec.strFTblNo),
          StoreDb::quotedOrNull(store, rec.strFFldNo),
          StoreDb::quotedOrNull(store, rec.strTTblNo),
          StoreDb::quotedOrNull(store, rec.strTFldNo),
          num(rec.intJoinFlg)};
}

QStringList selFldValues(const StoreContext& store, const SelFldRec& rec) {
  QStringList values{num(rec.lngSeq),
                     num(rec.intSelOrd),
                     num(rec.intFldType),
                     StoreDb::quotedOrNull(store, rec.strTblNo),
                     StoreDb::quotedOrNull(store, rec.strFldNo),
                     StoreDb::quotedOrNull(store, rec.strDspNm),
                     StoreDb::quotedOrNull(store, rec.strCalStr),
                     num(rec.intSrtOrd),
                     num(rec.intSrtDesc),
                     num(rec.intDspFlg),
                     num(rec.intDspPos),
                     StoreDb::quotedOrNull(store, rec.strKeta),
                     num(rec.intEeditPtn),
                     num(rec.intGrpFlg),
                     num(rec.intTrcFlg)};
  // Fifteen fixed values, then VSUM_NO1 to VSUM_NO10, then LF_FLG: 26 values for the 26 columns
  // after USER_ID and PTN_NO.
  for (int k = 1; k <= 10; ++k) values << num(rec.intVsumNo(k));
  values << num(rec.intLfFlg);
  return values;
}

QStringList vsumValues(const StoreContext& store, const VSumRec& rec) {
  return {num(rec.intVsumNo),
          num(rec.intVsumLvl),
          num(rec.lngBrkFldNo),
          StoreDb::quotedOrNull(store, rec.strTtlNm),
          num(rec.lngTtlPos),
          num(rec.intCtsyu),
          StoreDb::quotedOrNull(store, rec.strCalStr),
          num(rec.intDspPos),
          StoreDb::quotedOrNull(store, rec.strKeta),
          num(rec.intEditPtn),
          num(rec.intTrcFlg),
          num(rec.intSpcLine)};
}

QStringList brkValues(const PtnData& ptn) {
  QStringList values;
  // The values alternate per level, BRK_FLD_NO1, SPC_LINE1 up to SPC_LINE10, which gives 20
  // values.
  for (int k = 1; k <= 10; ++k) values << num(ptn.BrkFldNo(k)) << num(ptn.BrkSpcLine(k));
  return values;
}

QStringList cndValues(const StoreContext& store, const CndRec& rec) {
  return {num(rec.intOdr),
          num(rec.intStPrtCnt),
          num(rec.intFldType),
          StoreDb::quotedOrNull(store, rec.strTblNo),
          StoreDb::quotedOrNull(store, rec.strFldNo),
          num(rec.lngSelFldNo),
          num(rec.intStm),
          StoreDb::quotedOrNull(store, rec.strStmVal1),
          StoreDb::quotedOrNull(store, rec.strStmVal2),
          num(rec.intEnPrtCnt),
          num(rec.intStmChg),
          num(rec.intPrtFlg)};
}

QStringList prnValues(const StoreContext& store, const PrnRec& prn) {
  const auto text = [&store](const QString& value) { return StoreDb::quotedOrNull(store, value); };
  // Thirty-seven values in the insert's column order, LINE_WIDE included, even though the loader
  // never reads it back.
  return {num(prn.intPaperSize),    num(prn.intOrientation),  num(prn.intFontSize),
          text(prn.strFontNm),                                text(prn.strPrnNm),
          num(prn.lngMarginR),      num(prn.lngMarginL),      num(prn.lngMarginT),
          num(prn.lngMarginB),      num(prn.intLineTerm),     num(prn.intZoom),
          num(prn.lngOutFmt),       num(prn.intHeadTy),       num(prn.lngNPage),
          num(prn.intOutKb),        num(prn.intPrnFlg),       num(prn.intOutsideFlg),
          num(prn.intOutsideLine),  num(prn.intHorizonFlg),   num(prn.intHorizonLine),
          num(prn.intVerticalFlg),  num(prn.intVerticalLine), num(prn.intLineWide),
          num(prn.intTitleFlg),     text(prn.strTitleNm),
          num(prn.intTitlePos),     num(prn.intTitleFont),    text(prn.strHeadR),
          text(prn.strHeadC),                                 text(prn.strHeadL),
          text(prn.strFootR),                                 text(prn.strFootC),
          text(prn.strFootL),                                 num(prn.intQryFlg),
          num(prn.intCndCnt),       num(prn.intDtFormat),     num(prn.intTmFormat)};
}

QString overwriteQuestion(const QString& name) { return name + QStringLiteral("に上書きしてもよろしいですか？"); }

}  // namespace

QString titleName(const QString& typed) {
  // Only trailing ASCII spaces and ideographic spaces (U+3000) are removed; leading ones stay. For
  // example, "Sales " followed by U+3000 becomes "Sales", and a name of spaces only becomes empty.
  qsizetype end = typed.size();
  while (end > 0 && (typed[end - 1] == u' ' || typed[end - 1] == QChar(0x3000))) --end;
  return typed.left(end);
}

std::optional<QString> nameRefusal(const QString& name, const QString& subject) {
  for (const QChar c : name) {
    // NUL, carriage return and line feed are refused. The message names the first such character
    // found.
    if (c == QChar(0) || c == u'\r' || c == u'\n') {
      return subject + QStringLiteral("に使用できない文字（") + Cp932::codePointName(c.unicode()) +
             QStringLiteral("）があります。");
    }
  }
  return std::nullopt;
}

QStringList userNames(StoreContext& store) {
  std::unique_ptr<Db::Recordset> rs =
      StoreDb::openOnDatabase(store, QStringLiteral("SELECT UI_USERNAME FROM USERINFO_TBL ORDER BY UI_USERNAME"));
  QStringList names;
  // Names come in UI_USERNAME order, and a NULL name becomes an empty entry.
  for (; !rs->Eof(); rs->MoveNext()) names << text0(rs->Fields(0).Value());
  rs->Close();
  return names;
}

QList<PtnListRow> listPtn(StoreContext& store, const QString& userName) {
  // Both forms give the date as YYYY/MM/DD; SQL Server's CONVERT style 111 produces that layout.
  const QString date = store.dialect() == Db::Dialect::Oracle ? QStringLiteral("TO_CHAR(UP_DATE,'YYYY/MM/DD')")
                                                    : QStringLiteral("CONVERT(varchar(10),UP_DATE,111)");
  const QString sql = QStringLiteral("SELECT PTN_NM,") + date + QStringLiteral(",USER_ID,PTN_NO FROM PTN_TBL") +
                      titleWhere(store, userName) + QStringLiteral(" ORDER BY PTN_NO");
  std::unique_ptr<Db::Recordset> rs = StoreDb::openOnDatabase(store, sql);
  QList<PtnListRow> rows;
  for (; !rs->Eof(); rs->MoveNext()) {
    // Each row holds name, date, owner and number as text, in that order.
    rows.append({text0(rs->Fields(0).Value()), text0(rs->Fields(1).Value()), text0(rs->Fields(2).Value()),
                 text0(rs->Fields(3).Value())});
  }
  rs->Close();
  return rows;
}

bool chkSelFields(StoreContext& store, const PtnData& ptn, const QString& userName) {
  // The check stops at the first refused table or field. A title without rows of this kind passes.
  for (const SelFldRec& rec : ptn.SelFldTbl) {
    if (!tableAndFieldPermitted(store, userName, rec.strTblNo, rec.strFldNo)) return false;
  }
  return true;
}

bool chkCndFields(StoreContext& store, const PtnData& ptn, const QString& userName) {
  for (const CndRec& rec : ptn.CndTbl) {
    if (!tableAndFieldPermitted(store, userName, rec.strTblNo, rec.strFldNo)) return false;
  }
  return true;
}

bool chkJoinFields(StoreContext& store, const PtnData& ptn, const QString& userName) {
  for (const JoinRec& rec : ptn.JoinTbl) {
    // A join is refused when either its from-end or its to-end is refused.
    if (!tableAndFieldPermitted(store, userName, rec.strFTblNo, rec.strFFldNo)) return false;
    if (!tableAndFieldPermitted(store, userName, rec.strTTblNo, rec.strTFldNo)) return false;
  }
  return true;
}

bool chkTargetUser(StoreContext& store, const PtnData& ptn, const QString& userName) {
  // The checks run in selected-field, condition, join order and stop at the first refusal.
  return chkSelFields(store, ptn, userName) && chkCndFields(store, ptn, userName) &&
         chkJoinFields(store, ptn, userName);
}

// Each of the three forwards one member function per dialect to transaction, which calls the one
// for the store's dialect.
void PtnWriter::begin() { transaction(&Db::OraDatabase::BeginTrans, &Db::AdoConnection::BeginTrans); }

void PtnWriter::commit() { transaction(&Db::OraDatabase::CommitTrans, &Db::AdoConnection::CommitTrans); }

void PtnWriter::rollback() { transaction(&Db::OraDatabase::Rollback, &Db::AdoConnection::RollbackTrans); }

// The transaction runs on the database object. The main program's session holds this one database only, so
// its transaction is this database's, and a program without a session saves the same way.
void PtnWriter::transaction(void (Db::OraDatabase::*oracle)(), void (Db::AdoConnection::*sqlServer)()) {
  if (m_store.dialect() == Db::Dialect::Oracle) {
    (StoreDb::oraDatabase(m_store).*oracle)();
  } else {
    (StoreDb::adoConnection(m_store).*sqlServer)();
  }
}

qint32 PtnWriter::findPtnNo(const QString& userName, const QString& name) {
  const QString sql = QStringLiteral("SELECT PTN_NO FROM PTN_TBL ") + titleWhere(m_store, userName) +
                      QStringLiteral(" AND PTN_NM=") + StoreDb::quoted(m_store, name);
  std::unique_ptr<Db::Recordset> rs = StoreDb::openOnDatabase(m_store, sql);
  // 0 means no title of this name. The rest of the module also treats a number of 0 as no title.
  const qint32 ptnNo = rs->Eof() ? 0 : Vb::cLng(rs->Fields(0).Value());
  rs->Close();
  return ptnNo;
}

qint32 PtnWriter::highestPtnNo(const QString& userName) {
  // A user without titles gets 0 rather than NULL, so the first new title is numbered 1.
  const QString max = m_store.dialect() == Db::Dialect::Oracle ? QStringLiteral("SELECT NVL(MAX(PTN_NO),0) FROM PTN_TBL ")
                                                     : QStringLiteral("SELECT ISNULL(MAX(PTN_NO),0) FROM PTN_TBL ");
  std::unique_ptr<Db::Recordset> rs = StoreDb::openOnDatabase(m_store, max + titleWhere(m_store, userName));
  const qint32 ptnNo = Vb::cLng(rs->Fields(0).Value());
  rs->Close();
  return ptnNo;
}

bool PtnWriter::deletePtn(const QString& userName, qint32 ptnNo, const QString& name) {
  // The number was read before the write transaction began; the title row is deleted by its name too, and being
  // the first change, inside that transaction, so a title that took the number meanwhile is never replaced.
  const QString number = QStringLiteral(" AND PTN_NO=") + num(ptnNo);
  const QString named = number + QStringLiteral(" AND PTN_NM=") + StoreDb::quoted(m_store, name);
  // A server need not tell how many rows a delete met: the title is looked for first. One that tells 0 rows
  // lost the title to another program between the two.
  if (countTitles(userName, named) == 0) return false;
  // execute returns the affected-row count, so 0 here means the row disappeared after countTitles
  // saw it.
  if (execute(QStringLiteral("DELETE FROM PTN_TBL") + titleWhere(m_store, userName) + named) == 0) return false;
  // The detail rows are deleted by number alone. Their counts are ignored because a title may have
  // no rows in some tables.
  for (const char* table : {"JOIN_TBL", "SEL_FLD_TBL", "VSUM_TBL", "BRK_FLD_TBL", "CND_TBL", "PRN_TBL"}) {
    execute(QStringLiteral("DELETE FROM ") + QLatin1String(table) + titleWhere(m_store, userName) + number);
  }
  return true;
}

void PtnWriter::insertPtn(const PtnData& ptn, const QString& userName, qint32 ptnNo, const QString& name) {
  insertTitleRow(userName, ptnNo, name);
  insertDetails(ptn, userName, ptnNo);
}

qint32 PtnWriter::insertNewPtn(const PtnData& ptn, const QString& userName, const QString& name) {
  // An existing title of this name is never duplicated; 0 makes the caller look up that title.
  if (findPtnNo(userName, name) != 0) return 0;
  // For example, if the user's highest number is 12, the new title takes 13.
  const qint32 ptnNo = highestPtnNo(userName) + 1;
  try {
    insertTitleRow(userName, ptnNo, name);
  } catch (const PtnNoTaken&) {
    // Another program's title took the number, perhaps under this name: the caller looks the name up again.
    return 0;
  }
  // An insert the server took wrote its row, whatever count it tells. A title of the name that another program
  // committed between the lookup and the insert is there too now.
  if (countTitles(userName, QStringLiteral(" AND PTN_NM=") + StoreDb::quoted(m_store, name)) != 1) return 0;
  insertDetails(ptn, userName, ptnNo);
  return ptnNo;
}

QString PtnWriter::currentDate() const {
  // The server's clock sets UP_DATE, which storedUpDate later reads back.
  return m_store.dialect() == Db::Dialect::Oracle ? QStringLiteral("SYSDATE") : QStringLiteral("GETDATE()");
}

void PtnWriter::insertTitleRow(const QString& userName, qint32 ptnNo, const QString& name) {
  try {
    execute(QStringLiteral("INSERT INTO PTN_TBL (USER_ID,PTN_NO,PTN_NM,UP_DATE,SEQ_NO,VALID_FG) VALUES(") +
            StoreDb::quoted(m_store, userName) + u',' + num(ptnNo) + u',' + StoreDb::quoted(m_store, name) + u',' +
            currentDate() + QStringLiteral(", 999, '1')"));
  } catch (const Vb::VbError& error) {
    // The server's number is read right after the failure, before any other statement can replace
    // it.
    const qint32 server = serverError();
    if (server == OraDuplicateKey || server == SqlServerDuplicateKey || server == SqlServerDuplicateIndexKey) {
      // Only a duplicate key becomes PtnNoTaken, which insertNewPtn treats as a lost race. Every
      // other error propagates unchanged.
      throw PtnNoTaken(error.number(), error.description());
    }
    throw;
  }
}

void PtnWriter::insertDetails(const PtnData& ptn, const QString& userName, qint32 ptnNo) {
  for (const JoinRec& rec : ptn.JoinTbl) {
    execute(insertText(m_store,
                       QStringLiteral("INSERT INTO JOIN_TBL (USER_ID,PTN_NO,ODR,F_TBL_NO,F_FLD_NO,"
                                      "T_TBL_NO,T_FLD_NO,JOIN_FLG) VALUES("),
                       userName, ptnNo, joinValues(m_store, rec)));
  }
  for (const SelFldRec& rec : ptn.SelFldTbl) {
    execute(insertText(m_store,
                       QStringLiteral("INSERT INTO SEL_FLD_TBL (USER_ID,PTN_NO,SEQ,SEL_ORD,FLD_TYPE,TBL_NO,"
                                      "FLD_NO,DSP_NM,CAL_STR,SRT_ORD,SRT_DESC,DSP_FLG,DSP_POS,KETA,EDIT_PTN,"
                                      "GRP_FLG,TRC_FLG,VSUM_NO1,VSUM_NO2,VSUM_NO3,VSUM_NO4,VSUM_NO5,VSUM_NO6,"
                                      "VSUM_NO7,VSUM_NO8,VSUM_NO9,VSUM_NO10,LF_FLG) VALUES("),
                       userName, ptnNo, selFldValues(m_store, rec)));
  }
  for (const VSumRec& rec : ptn.VSumTbl) {
    execute(insertText(m_store,
                       QStringLiteral("INSERT INTO VSUM_TBL (USER_ID,PTN_NO,VSUM_NO,VSUM_LVL,BRK_FLD_NO,TTL_NM,"
                                      "TTL_POS,CTSYU,CAL_STR,DSP_POS,KETA,EDIT_PTN,TRC_FLG,SPC_LINE) VALUES("),
                       userName, ptnNo, vsumValues(m_store, rec)));
  }
  // BRK_FLD_TBL and PRN_TBL always get exactly one row each, which getBrkFldTbl and getPrnTbl read
  // as the first row.
  execute(insertText(m_store,
                     QStringLiteral("INSERT INTO BRK_FLD_TBL (USER_ID,PTN_NO,BRK_FLD_NO1,SPC_LINE1,"
                                    "BRK_FLD_NO2,SPC_LINE2,BRK_FLD_NO3,SPC_LINE3,"
                                    "BRK_FLD_NO4,SPC_LINE4,BRK_FLD_NO5,SPC_LINE5,"
                                    "BRK_FLD_NO6,SPC_LINE6,BRK_FLD_NO7,SPC_LINE7,"
                                    "BRK_FLD_NO8,SPC_LINE8,BRK_FLD_NO9,SPC_LINE9,"
                                    "BRK_FLD_NO10,SPC_LINE10) VALUES("),
                     userName, ptnNo, brkValues(ptn)));
  for (const CndRec& rec : ptn.CndTbl) {
    execute(insertText(m_store,
                       QStringLiteral("INSERT INTO CND_TBL (USER_ID,PTN_NO,ODR,ST_PRT_CNT,FLD_TYPE,TBL_NO,FLD_NO,"
                                      "SEL_FLD_NO,STM,STM_VAL1,STM_VAL2,EN_PRT_CNT,STM_CHG,PRT_FLG) VALUES("),
                       userName, ptnNo, cndValues(m_store, rec)));
  }
  execute(insertText(m_store,
                     QStringLiteral("INSERT INTO PRN_TBL (USER_ID,PTN_NO,PAPER_SIZE,ORIENTATOIN,FONT_SIZE,FONT_NM,"
                                    "PRN_NM,MARGIN_R,MARGIN_L,MARGIN_T,MARGIN_B,LINE_TERM,Zoom,OUTFMT,HEADTY,"
                                    "NPAGE,OUT_KB,PRN_FLG,OUTSIDE_FLG,OUTSIDE_LINE,HORIZON_FLG,HORIZON_LINE,"
                                    "VERTICAL_FLG,VERTICAL_LINE,LINE_WIDE,TITLE_FLG,TITLE_NM,TITLE_POS,TITLE_FONT,"
                                    "HEAD_R,HEAD_C,HEAD_L,FOOT_R,FOOT_C,FOOT_L,QRY_FLG,CND_CNT,DT_FORMAT,"
                                    "TM_FORMAT) VALUES("),
                     userName, ptnNo, prnValues(m_store, ptn.PrnSet)));
}

QString PtnWriter::storedUpDate(const QString& userName, qint32 ptnNo) {
  const QString date = m_store.dialect() == Db::Dialect::Oracle ? QStringLiteral("TO_CHAR(UP_DATE,'YYYY/MM/DD')")
                                                      : QStringLiteral("CONVERT(varchar(10),UP_DATE,111)");
  std::unique_ptr<Db::Recordset> rs =
      StoreDb::openOnDatabase(m_store, QStringLiteral("SELECT ") + date + QStringLiteral(" FROM PTN_TBL") +
                                           titleWhere(m_store, userName) + QStringLiteral(" AND PTN_NO=") + num(ptnNo));
  // Empty when the row is not found; otherwise the server-set date formatted as in listPtn.
  const QString upDate = rs->Eof() ? QString() : text0(rs->Fields(0).Value());
  rs->Close();
  return upDate;
}

qint32 PtnWriter::countTitles(const QString& userName, const QString& condition) {
  std::unique_ptr<Db::Recordset> rs = StoreDb::openOnDatabase(
      m_store, QStringLiteral("SELECT COUNT(*) FROM PTN_TBL") + titleWhere(m_store, userName) + condition);
  const qint32 count = Vb::cLng(rs->Fields(0).Value());
  rs->Close();
  return count;
}

qint64 PtnWriter::execute(const QString& sql) {
  if (m_store.dialect() == Db::Dialect::Oracle) return StoreDb::oraDatabase(m_store).ExecuteSQL(sql);
  qint64 rows = 0;
  // rows stays 0 unless the connection writes the affected count into it.
  StoreDb::adoConnection(m_store).Execute(sql, &rows);
  return rows;
}

qint32 PtnWriter::serverError() const {
  if (m_store.dialect() == Db::Dialect::Oracle) return StoreDb::oraDatabase(m_store).LastServerErr();
  const Db::AdoErrors errors = StoreDb::adoConnection(m_store).Errors();
  // Only the first ADO error's native number is used, and 0 when the connection lists none.
  return errors.Count() > 0 ? errors.Item(0).NativeError() : 0;
}

WriteResult writeNamed(PtnWriter& writer, const PtnData& ptn, const QString& userName, const QString& name,
                       qint32 ptnNo, const std::function<bool()>& replaceTaken) {
  // Each round tries the known number first and then a new number. Only a lost race leads to
  // another round.
  for (int round = 1;; ++round) {
    // A title deleted meanwhile is written as new; its number may hold another title by now.
    if (ptnNo != 0 && writer.deletePtn(userName, ptnNo, name)) {
      writer.insertPtn(ptn, userName, ptnNo, name);
      return {Written::Replaced, ptnNo};
    }
    // Reached when there was no number or the numbered title was gone.
    ptnNo = writer.insertNewPtn(ptn, userName, name);
    if (ptnNo != 0) return {Written::New, ptnNo};
    // After MaxWriteRounds lost races the save gives up with an automation error rather than
    // retrying forever.
    if (round == MaxWriteRounds) {
      throw PtnNoTaken(Vb::ErrOraAutomation,
                       QStringLiteral("他のプログラムが同じユーザーのタイトルを保存し続けたため、保存できません。"));
    }
    // The name (or the number) is another program's now. Replacing its title is the caller's choice, as for any
    // title of the name; the choice is made outside the transaction that found it taken, so that no program
    // waits on a question.
    writer.rollback();
    writer.begin();
    // The name is looked up again inside the new transaction. If it is still absent, the next
    // round inserts under a fresh number.
    ptnNo = writer.findPtnNo(userName, name);
    // When the caller agrees, the next round deletes and replaces the found title under its
    // number.
    if (ptnNo != 0 && !replaceTaken()) {
      writer.rollback();
      return {Written::Declined, 0};
    }
  }
}

bool savePtn(StoreContext& store, PtnData& ptn, const QString& userName, const QString& name, const Question& ask) {
  // Work is done on a copy, so a declined or failed save leaves the caller's ptn untouched.
  PtnData saved = ptn;
  // With intTitleFlg 0, the stored print title text is the name the title is saved under.
  if (saved.PrnSet.intTitleFlg == 0) saved.PrnSet.strTitleNm = name;
  PtnWriter writer(store);
  writer.begin();
  try {
    qint32 ptnNo = writer.findPtnNo(userName, name);
    // The question depends on whether a title of this name exists: overwrite for an existing one,
    // register for a new one.
    if (!ask(ptnNo != 0 ? overwriteQuestion(name) : QStringLiteral("登録してもよろしいですか？"))) {
      writer.rollback();
      return false;
    }
    const WriteResult written =
        writeNamed(writer, saved, userName, name, ptnNo, [&] { return ask(overwriteQuestion(name)); });
    // No rollback here: writeNamed has already rolled back before returning Declined.
    if (written.how == Written::Declined) return false;
    ptnNo = written.ptnNo;
    // The header is rebuilt from what was stored, including the server's date, before the commit
    // ends the transaction.
    saved.PtnHdr = PtnHdrRec{userName, ptnNo, name, writer.storedUpDate(userName, ptnNo)};
    writer.commit();
  } catch (const Vb::VbError&) {
    // Nothing of the title may stay half replaced; a rollback that fails itself throws its own error, the more
    // serious one.
    writer.rollback();
    throw;
  }
  // The caller's title is replaced only after a successful commit.
  ptn = std::move(saved);
  return true;
}

}  // namespace ModSavePtnData
