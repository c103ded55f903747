#pragma once
// The queries of the logon checks and the stored form of a password they compare with UI_PASSWORD.
#include <QString>

namespace Common {
class cmfStringSet;
}

namespace LogonSql {

// The length every typed user name and password is filled or cut to.
inline constexpr int TypedLength = 15;

// The text filled with blanks at its end, or cut, to exactly 15 characters.
QString fitTyped(const QString& text);
// The form UI_PASSWORD holds: Encrypt of the password without blanks at either end, fitted to 15 characters.
QString storedPassword(const Common::cmfStringSet& stringSet, const QString& password);

// The queries below are written for the database kind (DBMode) they are sent to.
// The query of LogonCheck; the user name goes in unchanged.
QString logonCheckSql(qint16 kind, const QString& userName, const QString& storedPassword);
// The query of the dialog's accept key.
QString acceptSql(qint16 kind, const QString& userName, const QString& storedPassword);
// The group of a user as the user table gives it to the administration programs, which refuse to start for a
// group too low whatever their command line says: the first row of that name in UI_USERID order.
QString userGroupSql(qint16 kind, const QString& userName);

}  // namespace LogonSql
