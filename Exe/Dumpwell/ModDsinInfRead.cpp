#include "Common/cmfDispMessage.h"
#include "Dumpwell/DumpwellValues.h"
#include "Dumpwell/ModDsinInf.h"
#include "Platform/Db/SqlText.h"
#include "Platform/Vb/VbError.h"
#include "TitleStore/ModGetPtnData.h"
#include "TitleStore/StoreRows.h"

#include <limits>

namespace ModDsinInf {

namespace {

using StoreRows::N0_16;
using StoreRows::T0;

// A reader's error shows in a critical box: the reader's name, a line break and the error's text. The name the
// title store's readers give is theirs, not this module's, so the box takes the reader's own.
class ReaderErrorBox final : public ErrorReporter {
 public:
  ReaderErrorBox(Common::cmfDispMessage& message, const char* reader) : m_message(message), m_reader(reader) {}
  void reportError(const QString&, const Vb::VbError& error) const override {
    m_message.setMessageString(QStringLiteral("ModDsinInf ") + QLatin1String(m_reader) + QStringLiteral("\r\n") +
                               error.description());
    m_message.DispMsgCritical();
  }

 private:
  Common::cmfDispMessage& m_message;
  const char* m_reader;
};

// The title store's rows with the display names this program adds: the table's (B.F_NMME) stands between
// B.F_TBL and C.K_FIELD, the join's four at the end.
DsinSelFldRec selFldRow(const Db::Recordset& rs) {
  DsinSelFldRec rec;
  static_cast<SelFldRec&>(rec) = ModGetPtnData::readSelFldRow(rs, 27);
  rec.strFNmme = T0(rs, 26);
  return rec;
}

DsinJoinRec joinRow(const Db::Recordset& rs) {
  DsinJoinRec rec;
  static_cast<JoinRec&>(rec) = ModGetPtnData::readJoinRow(rs);
  rec.strFFNmme = T0(rs, 10);
  rec.strFKNmme = T0(rs, 11);
  rec.strTFNmme = T0(rs, 12);
  rec.strTKNmme = T0(rs, 13);
  return rec;
}

template <typename Rec>
bool readArray(DumpwellValues& values, const char* reader, const QString& sql, RecTable<Rec>& table,
               Rec (*row)(const Db::Recordset&)) {
  const ReaderErrorBox box(values.message(), reader);
  return StoreRows::readTable(
      values.storeContext(), box, QString(), sql, [&](Db::Recordset& rs) { StoreRows::readRows<Rec>(rs, table, row); },
      [&] { table.clear(); });
}

// The title store's readers take the title number from the header and the owner as it is stored.
void prepareTitle(DumpwellValues& values, const QString& userId, qint64 ptnNo) {
  if (ptnNo < std::numeric_limits<qint32>::min() || ptnNo > std::numeric_limits<qint32>::max()) {
    throw Vb::VbError(Vb::ErrOverflow);
  }
  values.stores.title.PtnHdr.strUserID = userId;
  values.stores.title.PtnHdr.lngPtnNo = qint32(ptnNo);
}

using StoreReader = bool (*)(StoreContext&, PtnData&, const ErrorReporter&, const QString&);

bool readThroughStore(DumpwellValues& values, const char* reader, const QString& userId, qint64 ptnNo,
                      StoreReader read, const std::function<void()>& clear) {
  const ReaderErrorBox box(values.message(), reader);
  try {
    prepareTitle(values, userId, ptnNo);
    StoreContext store = values.storeContext();
    return read(store, values.stores.title, box, userId);
  } catch (const Vb::VbError& error) {
    clear();
    box.reportError(QString(), error);
    return false;
  }
}

}  // namespace

QString selFldSql(qint16 dbMode, const QString& userId, qint64 ptnNo) {
  QString sql = QStringLiteral(
      "SELECT A.SEQ,A.SEL_ORD,A.FLD_TYPE,A.TBL_NO,A.FLD_NO,A.DSP_NM,A.CAL_STR,A.SRT_ORD,"
      "A.SRT_DESC,A.DSP_FLG,A.DSP_POS,A.KETA,A.EDIT_PTN,A.GRP_FLG,A.TRC_FLG,A.VSUM_NO1,"
      "A.VSUM_NO2,A.VSUM_NO3,A.VSUM_NO4,A.VSUM_NO5,A.VSUM_NO6,A.VSUM_NO7,A.VSUM_NO8,"
      "A.VSUM_NO9,A.VSUM_NO10,B.F_TBL,B.F_NMME,C.K_FIELD,C.K_NMME,C.K_TYPE,C.K_KETA,A.LF_FLG");
  if (Db::dialectOf(dbMode) == Db::Dialect::Oracle) {
    sql += QStringLiteral(
        " FROM SEL_FLD_TBL A, FILE_TBL B, KFIELD_TBL C"
        " WHERE A.TBL_NO = B.F_NO(+)"
        " AND A.TBL_NO = C.K_NO(+) AND A.FLD_NO = C.K_NOSQ(+)"
        " AND A.USER_ID=");
  } else {
    sql += QStringLiteral(
        " FROM  (SEL_FLD_TBL A Left JOIN FILE_TBL B ON A.TBL_NO = B.F_NO)"
        " Left JOIN KFIELD_TBL C ON (A.TBL_NO = C.K_NO) AND (A.FLD_NO = C.K_NOSQ)"
        " WHERE A.USER_ID=");
  }
  return sql + Db::sqlLiteral(userId, Db::dialectOf(dbMode)) + QStringLiteral(" AND A.PTN_NO = ") +
         QString::number(ptnNo) + QStringLiteral(" ORDER BY A.SEL_ORD");
}

QString joinSql(qint16 dbMode, const QString& userId, qint64 ptnNo) {
  QString sql = QStringLiteral(
      "SELECT A.ODR,A.F_TBL_NO,A.F_FLD_NO,A.T_TBL_NO,A.T_FLD_NO,A.JOIN_FLG,"
      "B.F_TBL,C.K_FIELD,D.F_TBL,E.K_FIELD,B.F_NMME,C.K_NMME,D.F_NMME,E.K_NMME");
  if (Db::dialectOf(dbMode) == Db::Dialect::Oracle) {
    sql += QStringLiteral(
        " FROM JOIN_TBL A, FILE_TBL B, KFIELD_TBL C, FILE_TBL D, KFIELD_TBL E"
        " WHERE A.F_TBL_NO = B.F_NO(+)"
        " AND A.F_TBL_NO = C.K_NO(+) AND A.F_FLD_NO = C.K_NOSQ(+)"
        " AND A.T_TBL_NO = D.F_NO(+)"
        " AND A.T_TBL_NO = E.K_NO(+) AND A.T_FLD_NO = E.K_NOSQ(+)"
        " AND A.USER_ID=");
  } else {
    sql += QStringLiteral(
        " FROM (((JOIN_TBL AS A LEFT JOIN FILE_TBL AS B ON A.F_TBL_NO = B.F_NO)"
        " LEFT JOIN KFIELD_TBL AS C ON (A.F_FLD_NO = C.K_NOSQ) AND (A.F_TBL_NO = C.K_NO))"
        " LEFT JOIN FILE_TBL AS D ON A.T_TBL_NO = D.F_NO)"
        " LEFT JOIN KFIELD_TBL AS E ON (A.T_FLD_NO = E.K_NOSQ) AND (A.T_TBL_NO = E.K_NO)"
        " WHERE A.USER_ID=");
  }
  return sql + Db::sqlLiteral(userId, Db::dialectOf(dbMode)) + QStringLiteral(" AND A.PTN_NO=") +
         QString::number(ptnNo) + QStringLiteral(" ORDER BY A.ODR");
}

bool pFncGetSelFldTbl(DumpwellValues& values, const QString& userId, qint64 ptnNo) {
  return readArray<DsinSelFldRec>(values, "pFncGetSelFldTbl", selFldSql(values.DBMode, userId, ptnNo),
                                  values.stores.DsinSelFldTbl, selFldRow);
}

bool pFncGetJoinTbl(DumpwellValues& values, const QString& userId, qint64 ptnNo) {
  return readArray<DsinJoinRec>(values, "pFncGetJoinTbl", joinSql(values.DBMode, userId, ptnNo),
                                values.stores.DsinJoinTbl, joinRow);
}

bool PfncGetVSumTbl(DumpwellValues& values, const QString& userId, qint64 ptnNo) {
  return readThroughStore(values, "PfncGetVSumTbl", userId, ptnNo, ModGetPtnData::getVSumTbl,
                          [&] { values.stores.title.VSumTbl.clear(); });
}

bool pFncGetCndTbl(DumpwellValues& values, const QString& userId, qint64 ptnNo) {
  return readThroughStore(values, "pFncGetCndTbl", userId, ptnNo, ModGetPtnData::getCndTbl,
                          [&] { values.stores.title.CndTbl.clear(); });
}

bool pFncGetPrnTbl(DumpwellValues& values, const QString& userId, qint64 ptnNo) {
  const ReaderErrorBox box(values.message(), "pFncGetPrnTbl");
  try {
    prepareTitle(values, userId, ptnNo);
    const QString sql = ModGetPtnData::prnTblSql(values.storeContext(), values.stores.title, userId);
    return StoreRows::readTable(values.storeContext(), box, QString(), sql, [&](Db::Recordset& rs) {
      // Started afresh for every title: a title without print settings shows those of a new title, never the
      // previous title's.
      PrnRec prn;
      if (rs.Eof()) {
        ModGetPtnData::setDefaultPrnSet(prn);
      } else {
        ModGetPtnData::readPrnRow(rs, prn);
        prn.intLineWide = N0_16(rs, 22);
      }
      values.stores.title.PrnSet = prn;
    });
  } catch (const Vb::VbError& error) {
    box.reportError(QString(), error);
    return false;
  }
}

}  // namespace ModDsinInf
