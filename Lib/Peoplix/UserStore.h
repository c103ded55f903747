#pragma once
// The user manager's database work on USERINFO_TBL and SECURITY_TBL, without widgets: the statements, the
// lookups of a user's group and permissions, the user list, the id of a new user, deleting, adding and changing
// users, passwords and the permission lines. Every function runs on the module state's database with the kind
// given and throws Vb::VbError on a run-time error; the caller's handler reports it.
#include <QList>
#include <QString>

#include <optional>

namespace Peoplix {

class modPeoplixMain;

namespace UserStore {

// A column value as text (null reads as empty) and its numeric value (empty or not a number is 0).
qint16 numberOf(const QString& text);

// The query of the class's lookups: the rows of the name in id order.
QString userQuery(qint16 kind, const QString& userName);
// The numeric UI_SECURITYGROUP of the first row of the name, nothing when no row holds it.
std::optional<qint16> groupOf(modPeoplixMain& module, qint16 kind, const QString& userName);
// The user's group's digit of SECURITY_TBL for the function number; 0 when the user, the function or the
// group's column is missing.
qint16 securityPermission(modPeoplixMain& module, qint16 kind, const QString& userName, qint16 securityId);
// The user's group's digit of a permission string ordered Administrator, Power User, User, Guest (Guest is
// its last character whatever its length); 0 when the user is missing or the character is not there.
qint16 patternPermission(modPeoplixMain& module, qint16 kind, const QString& userName, const QString& pattern);
// Groups that manage users and permissions: Power User and Administrator.
bool managesUsers(std::optional<qint16> group);

// One user as the list holds it; the stored password is never read into it.
struct UserRow {
  QString id;
  QString name;
  QString group;
  QString setsumei;
  QString delFg;
  QString secPattern;
};

// The rows of the list in id order. Nothing when the count query before them gave no row.
std::optional<QList<UserRow>> loadUserList(modPeoplixMain& module, qint16 kind);

// The captions of the list for a level and a group code; other codes show as they are.
QString levelText(const QString& code);
QString groupText(const QString& code);

// Whether the user of the id is in group 3 and no other user is: the system must keep one administrator.
bool lastAdministrator(modPeoplixMain& module, qint16 kind, const QString& userId);

enum class DeleteOutcome { Deleted, Missing, Protected, Self, LastAdministrator, Failed };
// Deletes the user of the id unless he is protected, is the caller, or is the last user of group 3, which the
// delete itself checks again, so that two managers deleting the last two administrators at once leave one.
// Failed when the statement did not run.
DeleteOutcome deleteUser(modPeoplixMain& module, qint16 kind, const QString& userId, const QString& callerName);

// The id that follows the highest id of the list: its value plus 1, 1 after 999, as four digits.
QString nextUserId(const QString& highestId);
// The first id from the candidate on (999 wraps to 1) that no row holds; nothing when every id is taken.
std::optional<QString> freeUserId(modPeoplixMain& module, qint16 kind, const QString& candidate);
bool userNameExists(modPeoplixMain& module, qint16 kind, const QString& userName);
bool userIdExists(modPeoplixMain& module, qint16 kind, const QString& userId);

// The stored form of a password: blanks at both ends removed, as the logon removes them.
QString storedPassword(modPeoplixMain& module, const QString& password);
// Whether the name's row holds the password: the logon's own check.
bool passwordMatches(modPeoplixMain& module, qint16 kind, const QString& userName, const QString& password);

// The insert of a new user; it writes nothing when a row holds the name or the id already.
QString insertUserSql(qint16 kind, const QString& id, const QString& name, const QString& storedPassword, int group,
                      const QString& setsumei, int secPattern);

// A user as the property dialog adds him; the password is the stored form.
struct NewUser {
  QString name;
  QString storedPassword;
  int group = 0;
  QString setsumei;
  int secPattern = 0;
};
enum class AddOutcome { Added, NameTaken, NoFreeId, Failed };
// Adds the user under the first free id from the candidate on, unless his name stands already; managers adding
// at the same moment neither write one name twice nor take one id twice. Failed when the insert did not run.
AddOutcome addUser(modPeoplixMain& module, qint16 kind, const QString& candidateId, const NewUser& user);
// The update of the user of the id; one that takes an administrator out of group 3 changes nothing when no other
// administrator stands. Without a description the stored one stays (an old one longer than its column today).
QString updateUserSql(qint16 kind, const QString& id, int secPattern, int group,
                      const std::optional<QString>& setsumei, int delFg);
enum class ChangeOutcome { Changed, Missing, LastAdministrator, Failed };
// Changes the level, group, description and protection flag of the user of the id, unless he is gone or he is
// the last administrator and would leave group 3. Failed when the update did not run or changed no row for
// another reason.
ChangeOutcome changeUser(modPeoplixMain& module, qint16 kind, const QString& id, int secPattern, int group,
                         const std::optional<QString>& setsumei, int delFg);
QString passwordUpdateSql(qint16 kind, const QString& storedPassword, const QString& userName);

// One line of the permission grid.
struct SecurityRow {
  QString name;
  QString administrator;
  QString powerUser;
  QString user;
  QString guest;
  QString id;
};
// The rows of SECURITY_TBL in id order.
QList<SecurityRow> loadSecurity(modPeoplixMain& module, qint16 kind);
// Writes the four permissions of the line: an update of its row, or an insert under its id (as two digits) when
// the row vanished. False when the statement did not change that one row.
bool saveSecurityRow(modPeoplixMain& module, qint16 kind, const SecurityRow& row);

}  // namespace UserStore

}  // namespace Peoplix
