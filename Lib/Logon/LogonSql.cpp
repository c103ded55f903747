#include "Logon/LogonSql.h"

#include "Platform/Db/SqlText.h"

#include "Platform/Vb/VbString.h"
#include "Common/cmfStringSet.h"

namespace LogonSql {

namespace {

QString literal(qint16 kind, const QString& text) { return Db::sqlLiteral(text, Db::dialectOf(kind)); }

}  // namespace

QString fitTyped(const QString& text) { return text.leftJustified(TypedLength, u' ', true); }

QString storedPassword(const Common::cmfStringSet& stringSet, const QString& password) {
  return stringSet.Encrypt(fitTyped(Vb::trim(password)));
}

QString logonCheckSql(qint16 kind, const QString& userName, const QString& storedPassword) {
  return QStringLiteral("select UI_SECURITYGROUP, UI_SECPATTERN ") + QStringLiteral("from USERINFO_TBL ") +
         QStringLiteral("where UI_USERNAME = ") + literal(kind, userName) + QStringLiteral(" ") +
         QStringLiteral("and UI_PASSWORD = ") + literal(kind, storedPassword);
}

QString acceptSql(qint16 kind, const QString& userName, const QString& storedPassword) {
  return QStringLiteral("SELECT UI_SECURITYGROUP FROM UserInfo_tbl ") + QStringLiteral("WHERE ui_UserName=") +
         literal(kind, userName) + QStringLiteral(" ") + QStringLiteral("AND ui_Password=") +
         literal(kind, storedPassword);
}

QString userGroupSql(qint16 kind, const QString& userName) {
  return QStringLiteral("select UI_SECURITYGROUP ") + QStringLiteral("from USERINFO_TBL ") +
         QStringLiteral("where UI_USERNAME = ") + literal(kind, userName) + QStringLiteral(" ") +
         QStringLiteral("order by UI_USERID");
}

}  // namespace LogonSql
