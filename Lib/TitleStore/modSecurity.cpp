#include "TitleStore/modSecurity.h"

#include "TitleStore/StoreDb.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"

#include <QStringList>

namespace modSecurity {

namespace {

// The user's level as isPermitted takes it: 0 for an unknown user.
qint16 levelOf(StoreContext& store, const QString& userName) {
  qint16 level = 0;
  getSecPattern(store, userName, level);
  return level;
}

bool permittedAt(qint16 level, const QString& securityString) {
  qint16 permission = 0;
  getPermission(level, securityString, permission);
  return permission != 0;
}

// Every tested column of every row must be permitted at the level; a title without catalogued rows passes.
bool checkRows(StoreContext& store, qint16 level, const QString& sql, const QStringList& columns) {
  std::unique_ptr<Db::Recordset> rs = StoreDb::openReadOnly(store, sql);
  bool permitted = true;
  while (permitted && !rs->Eof()) {
    for (const QString& column : columns) {
      const QVariant& value = rs->Fields(column).Value();
      if (!permittedAt(level, value.isNull() ? QString() : Vb::cStr(value))) {
        permitted = false;
        break;
      }
    }
    if (permitted) rs->MoveNext();
  }
  rs->Close();
  return permitted;
}

QString titleNo(const PtnData& ptn) { return QString::number(ptn.PtnHdr.lngPtnNo); }

bool selPermitted(StoreContext& store, const PtnData& ptn, const QString& userName, qint16 level) {
  const QString sql = QStringLiteral(
                          "select ST.USER_ID, ST.PTN_NO, ST.SEQ, ST.TBL_NO, FT.F_FTGT, ST.FLD_NO, KT.K_FFLAG "
                          "from SEL_FLD_TBL ST, FILE_TBL FT, KFIELD_TBL KT where ST.USER_ID = ") +
                      StoreDb::quoted(store, userName) + QStringLiteral(" and ST.PTN_NO = ") + titleNo(ptn) +
                      QStringLiteral(" and ST.TBL_NO = FT.F_NO and ST.TBL_NO = KT.K_NO and ST.FLD_NO = KT.K_NOSQ ");
  return checkRows(store, level, sql, {QStringLiteral("F_FTGT"), QStringLiteral("K_FFLAG")});
}

bool cndPermitted(StoreContext& store, const PtnData& ptn, const QString& userName, qint16 level) {
  const QString sql = QStringLiteral(
                          "select CT.USER_ID, CT.PTN_NO, CT.ODR, FT.F_FTGT, KT.K_FFLAG "
                          "from CND_TBL CT, FILE_TBL FT, KFIELD_TBL KT where CT.USER_ID = ") +
                      StoreDb::quoted(store, userName) + QStringLiteral(" and CT.PTN_NO = ") + titleNo(ptn) +
                      QStringLiteral(" and CT.TBL_NO = FT.F_NO and CT.FLD_NO = KT.K_NOSQ and CT.TBL_NO = KT.K_NO ");
  return checkRows(store, level, sql, {QStringLiteral("F_FTGT"), QStringLiteral("K_FFLAG")});
}

bool joinPermitted(StoreContext& store, const PtnData& ptn, const QString& userName, qint16 level) {
  const QString sql =
      QStringLiteral(
          "select JOT.USER_ID, JOT.PTN_NO, JOT.ODR, "
          "FTF.F_FTGT FTF_FTGT, KTF.K_FFLAG KTF_FFLAG, FTT.F_FTGT FTT_FTGT, KTT.K_FFLAG KTT_FFLAG "
          "from JOIN_TBL JOT, FILE_TBL FTF, KFIELD_TBL KTF, FILE_TBL FTT, KFIELD_TBL KTT where JOT.USER_ID = ") +
      StoreDb::quoted(store, userName) + QStringLiteral(" and JOT.PTN_NO = ") + titleNo(ptn) +
      QStringLiteral(
          " and JOT.F_TBL_NO = FTF.F_NO and JOT.F_TBL_NO = KTF.K_NO and JOT.F_FLD_NO = KTF.K_NOSQ"
          " and JOT.T_TBL_NO = FTT.F_NO and JOT.T_TBL_NO = KTT.K_NO and JOT.T_FLD_NO = KTT.K_NOSQ ");
  return checkRows(store, level, sql,
                   {QStringLiteral("FTF_FTGT"), QStringLiteral("KTF_FFLAG"), QStringLiteral("FTT_FTGT"),
                    QStringLiteral("KTT_FFLAG")});
}

}  // namespace

bool getPermission(qint16 level, const QString& securityString, qint16& permission) {
  const qsizetype length = securityString.size();
  if (length < 1 || length > 4) {
    permission = 0;
    return false;
  }
  if (level < 0) throw Vb::VbError(Vb::ErrInvalidCall);
  if (level + 1 > length) {
    permission = 0;
    return true;
  }
  const QChar digit = securityString.at(level);
  if (digit < u'0' || digit > u'9') throw Vb::VbError(Vb::ErrTypeMismatch);
  permission = static_cast<qint16>(digit.unicode() - u'0');
  return true;
}

bool getSecPattern(StoreContext& store, const QString& userName, qint16& level) {
  const QString sql = QStringLiteral("select UI_USERNAME, UI_SECPATTERN from USERINFO_TBL where UI_USERNAME = ") +
                      StoreDb::quoted(store, userName) + u' ';
  std::unique_ptr<Db::Recordset> rs = StoreDb::openReadOnly(store, sql);
  if (rs->Bof() && rs->Eof()) return false;
  const QVariant& pattern = rs->Fields(QStringLiteral("UI_SECPATTERN")).Value();
  level = pattern.isNull() ? qint16{0} : Vb::cInt(pattern);
  rs->Close();
  return true;
}

bool isPermitted(StoreContext& store, const QString& userName, const QString& securityString) {
  return permittedAt(levelOf(store, userName), securityString);
}

bool chkSelSecurity(StoreContext& store, const PtnData& ptn, const QString& userName) {
  return selPermitted(store, ptn, userName, levelOf(store, userName));
}

bool chkCndSecurity(StoreContext& store, const PtnData& ptn, const QString& userName) {
  return cndPermitted(store, ptn, userName, levelOf(store, userName));
}

bool chkJoinSecurity(StoreContext& store, const PtnData& ptn, const QString& userName) {
  return joinPermitted(store, ptn, userName, levelOf(store, userName));
}

bool chkPtnSecurity(StoreContext& store, const PtnData& ptn, const QString& userName) {
  const qint16 level = levelOf(store, userName);
  return selPermitted(store, ptn, userName, level) && cndPermitted(store, ptn, userName, level) &&
         joinPermitted(store, ptn, userName, level);
}

}  // namespace modSecurity
