#include "Logon/LogonSql.h"

#include "Platform/Db/SqlText.h"

#include "Platform/Vb/VbString.h"
#include "Common/cmfStringSet.h"

namespace LogonSql {

QString fitTyped(const QString& text) { return text.leftJustified(TypedLength, u' ', true); }

QString storedPassword(const Common::cmfStringSet& stringSet, const QString& password) {
  return stringSet.Encrypt(fitTyped(Vb::trim(password)));
}

QString logonCheckSql(const QString& userName, const QString& storedPassword) {
  return QStringLiteral("select UI_SECURITYGROUP, UI_SECPATTERN ") + QStringLiteral("from USERINFO_TBL ") +
         QStringLiteral("where UI_USERNAME = ") + Db::sqlLiteral(userName) + QStringLiteral(" ") +
         QStringLiteral("and UI_PASSWORD = ") + Db::sqlLiteral(storedPassword);
}

QString acceptSql(const QString& userName, const QString& storedPassword) {
  return QStringLiteral("SELECT UI_SECURITYGROUP FROM UserInfo_tbl ") + QStringLiteral("WHERE ui_UserName=") +
         Db::sqlLiteral(userName) + QStringLiteral(" ") + QStringLiteral("AND ui_Password=") + Db::sqlLiteral(storedPassword);
}

QString userGroupSql(const QString& userName) {
  return QStringLiteral("select UI_SECURITYGROUP ") + QStringLiteral("from USERINFO_TBL ") +
         QStringLiteral("where UI_USERNAME = ") + Db::sqlLiteral(userName) + QStringLiteral(" ") +
         QStringLiteral("order by UI_USERID");
}

}  // namespace LogonSql
