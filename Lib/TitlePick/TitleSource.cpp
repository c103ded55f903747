#include "TitlePick/TitleSource.h"

#include "Logon/LogonSql.h"
#include "ModConstSQLSVR/ModConstSQLSVR.h"
#include "Platform/Db/DatabaseOf.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbVariant.h"
#include "TitlePick/ModFunc.h"
#include "TitlePick/TransferValues.h"

namespace TitleSource {

namespace {

QString textOf(const Db::Recordset& rows, int index) {
  const QVariant& value = rows.Fields(index).Value();
  return Vb::isNullOrEmpty(value) ? QString() : Vb::cStr(value);
}

std::unique_ptr<Db::Recordset> openReadOnly(TransferValues& values, const QString& sql) {
  if (values.dialect() == Db::Dialect::Oracle) {
    return Db::databaseOf<Db::OraDatabase>(values.DataBase)->CreateDynaset(sql, Db::ORADYN_READONLY);
  }
  if (values.dialect() == Db::Dialect::SqlServer) {
    return ModConstSQLSVR::fncOpenRecordset(*Db::databaseOf<Db::AdoConnection>(values.DataBase), sql);
  }
  return nullptr;
}

}  // namespace

QString userListSql() {
  return QStringLiteral("select UI_USERNAME ") + QStringLiteral("from USERINFO_TBL ") +
         QStringLiteral("order by UI_USERID ");
}

void readUserNames(TransferValues& values, const std::function<void(const QString&)>& add) {
  const std::unique_ptr<Db::Recordset> rows = openReadOnly(values, userListSql());
  if (!rows) return;
  for (; !rows->Eof(); rows->MoveNext()) add(textOf(*rows, 0));
}

std::optional<qint16> readUserGroup(TransferValues& values, const QString& userName) {
  const std::unique_ptr<Db::Recordset> rows = openReadOnly(values, LogonSql::userGroupSql(values.DBMode, userName));
  if (!rows || rows->Eof()) return std::nullopt;
  return Vb::cInt(Vb::val(textOf(*rows, 0)));
}

TitleQuery titleQuery(bool allUsers, const QString& userName, Db::Dialect dialect) {
  if (allUsers) {
    return {QStringLiteral("PTN_TBL,USERINFO_TBL where USER_ID = UI_USERNAME "), QStringLiteral("order by UI_USERID,SEQ_NO")};
  }
  return {QStringLiteral("PTN_TBL where USER_ID =") + ModFunc::FncSqlStr(userName, dialect),
          QStringLiteral("order by SEQ_NO, User_ID")};
}

QString titleListSql(const TitleQuery& query) {
  return QStringLiteral("select USER_ID,PTN_no,PTN_nm, ") + QStringLiteral("SEQ_NO, VALID_FG ") +
         QStringLiteral("from ") + query.fromAndWhere + query.order;
}

bool readTitles(TransferValues& values, const TitleQuery& query, std::vector<TitleRow>& rows) {
  std::unique_ptr<Db::Recordset> set;
  if (!ModFunc::Rresultset(values, set, titleListSql(query))) return false;
  rows.clear();
  for (; !set->Eof(); set->MoveNext()) rows.push_back({textOf(*set, 0), textOf(*set, 1), textOf(*set, 2)});
  return true;
}

}  // namespace TitleSource
