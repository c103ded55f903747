/*
 * Builds the SQL text for USERINFO_TBL and SECURITY_TBL, quoting each value for the dialect of the
 * database kind, and runs it through the module's query and execute. The lookups read a user's
 * group from the first row of the name and map group 3, 2, 1 and 0 to a SECURITY_TBL column or to
 * a character of a permission string. The writes that other managers could race put their
 * condition inside the statement itself: the admin guard and the insert that selects only when no
 * row holds the name or id. They then judge the outcome by the affected-row count. When that count
 * is not 1, they query again to tell a vanished row from a refused one. User ids are four-digit
 * text from 1 to 999.
 */
#include "Peoplix/UserStore.h"

#include <QSet>

#include "Logon/LogonSql.h"
#include "Logon/ModLogon.h"
#include "Peoplix/modPeoplixMain.h"
#include "Platform/Db/SqlText.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbFormat.h"
#include "Platform/Vb/VbString.h"

namespace Peoplix::UserStore {

namespace {

// The upper end of the id range; it also bounds the retries in freeUserId and addUser.
constexpr int HighestAllocatedId = 999;
// Group codes compared with the numeric group; the SQL compares the stored text '3'.
constexpr qint16 Administrator = 3;
constexpr qint16 PowerUser = 2;

// A result that is both before the first and after the last row holds no rows.
bool empty(const Db::Recordset& rows) { return rows.Bof() && rows.Eof(); }

QString field(const Db::Recordset& rows, const char* name) {
  return Logon::textOf(rows.Fields(QLatin1String(name)).Value());
}

// Four digits with leading zeros, e.g. 42 gives "0042".
QString idText(double value) { return Vb::format(value, QStringLiteral("0000")); }

QString digit(int code) { return QString::number(code); }

// The kind chooses the dialect whose quoting the value gets.
QString literal(qint16 kind, const QString& text) { return Db::sqlLiteral(text, Db::dialectOf(kind)); }

// The condition of a change or delete that must leave an administrator: the row is not one of group 3, or
// another administrator stands. Part of the statement, so that no other manager's change falls between the
// check and the write.
QString keepsAnAdministrator(qint16 kind, const QString& id) {
  // The condition holds for a row whose group is null or not '3', or when some other id still has
  // group '3'; so a lone administrator's row fails it and the statement changes nothing.
  return QStringLiteral(
             " and (UI_SECURITYGROUP is null or UI_SECURITYGROUP <> '3' or exists (select UI_USERID "
             "from USERINFO_TBL where UI_SECURITYGROUP = '3' and UI_USERID <> ") +
         literal(kind, id) + QStringLiteral("))");
}

}  // namespace

qint16 numberOf(const QString& text) { return Vb::cInt(Vb::val(text)); }

QString userQuery(qint16 kind, const QString& userName) {
  return QStringLiteral("select * from USERINFO_TBL where UI_USERNAME=") + literal(kind, userName) +
         QStringLiteral(" ") + QStringLiteral("ORDER BY UI_USERID");
}

// Rows are in id order, so when several rows hold the name, the lowest id decides.
std::optional<qint16> groupOf(modPeoplixMain& module, qint16 kind, const QString& userName) {
  const auto rows = module.query(kind, userQuery(kind, userName));
  if (empty(*rows)) return std::nullopt;
  rows->MoveFirst();
  return numberOf(field(*rows, "UI_SECURITYGROUP"));
}

qint16 securityPermission(modPeoplixMain& module, qint16 kind, const QString& userName, qint16 securityId) {
  const std::optional<qint16> group = groupOf(module, kind, userName);
  if (!group) return 0;
  const auto rows = module.query(kind, QStringLiteral("select * from SECURITY_TBL where sc_ID=") +
                                           literal(kind, Vb::format(double(securityId), QStringLiteral("00"))));
  if (empty(*rows)) return 0;
  rows->MoveFirst();
  // A group outside 0 to 3 reads no column and gives 0.
  switch (*group) {
    case 3:
      return numberOf(field(*rows, "sc_Administrator"));
    case 2:
      return numberOf(field(*rows, "sc_PowerUser"));
    case 1:
      return numberOf(field(*rows, "sc_User"));
    case 0:
      return numberOf(field(*rows, "sc_Guest"));
    default:
      return 0;
  }
}

qint16 patternPermission(modPeoplixMain& module, qint16 kind, const QString& userName, const QString& pattern) {
  const std::optional<qint16> group = groupOf(module, kind, userName);
  if (!group) return 0;
  // Example: pattern "3210" gives group 3 the value 3, group 1 the value 1, and Guest its last
  // character, 0. With pattern "31", Guest reads index 1, the same character as Power User.
  qsizetype position = 0;
  switch (*group) {
    case 3:
      position = 0;
      break;
    case 2:
      position = 1;
      break;
    case 1:
      position = 2;
      break;
    case 0:
      position = pattern.size() - 1;
      break;
    default:
      return 0;
  }
  // An empty pattern puts Guest at -1, and a short one leaves User past the end; both give 0.
  if (position < 0 || position >= pattern.size()) return 0;
  return numberOf(pattern.mid(position, 1));
}

bool managesUsers(std::optional<qint16> group) { return group && (*group == PowerUser || *group == Administrator); }

std::optional<QList<UserRow>> loadUserList(modPeoplixMain& module, qint16 kind) {
  // An aggregate count returns one row, so nothing is returned only when even that query yields no
  // row.
  const auto count = module.query(kind, QStringLiteral("select count(*) ") + QStringLiteral("from USERINFO_TBL "));
  if (empty(*count)) return std::nullopt;
  // The stored password is left out: the list has no use for it and must not hold it.
  const auto rows = module.query(
      kind, QStringLiteral("select UI_USERID, UI_USERNAME, UI_SECURITYGROUP, UI_SETSUMEI, UI_DELFG, UI_SECPATTERN ") +
                QStringLiteral("from USERINFO_TBL ") + QStringLiteral("order by UI_USERID "));
  QList<UserRow> list;
  if (empty(*rows)) return list;
  // Each field is read as text; captions for group and level come later through groupText and
  // levelText.
  for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) {
    list << UserRow{field(*rows, "UI_USERID"),   field(*rows, "UI_USERNAME"), field(*rows, "UI_SECURITYGROUP"),
                    field(*rows, "UI_SETSUMEI"), field(*rows, "UI_DELFG"),    field(*rows, "UI_SECPATTERN")};
  }
  return list;
}

QString levelText(const QString& code) {
  if (code == u"0") return QStringLiteral("ﾚﾍﾞﾙ 1");
  if (code == u"1") return QStringLiteral("ﾚﾍﾞﾙ 2");
  if (code == u"2") return QStringLiteral("ﾚﾍﾞﾙ 3");
  if (code == u"3") return QStringLiteral("ﾚﾍﾞﾙ 4");
  return code;
}

QString groupText(const QString& code) {
  if (code == u"0") return QStringLiteral("Guest");
  if (code == u"1") return QStringLiteral("User");
  if (code == u"2") return QStringLiteral("Power User");
  if (code == u"3") return QStringLiteral("Administrator");
  return code;
}

// Counts every group-3 row; true only when there is exactly one and its id equals userId as text,
// so no administrators at all gives false.
bool lastAdministrator(modPeoplixMain& module, qint16 kind, const QString& userId) {
  const auto administrators =
      module.query(kind, QStringLiteral("select UI_USERID, UI_SECURITYGROUP from USERINFO_TBL ") +
                             QStringLiteral("where UI_SECURITYGROUP = '3' "));
  if (empty(*administrators)) return false;
  bool among = false;
  int count = 0;
  for (administrators->MoveFirst(); !administrators->Eof(); administrators->MoveNext()) {
    ++count;
    if (field(*administrators, "UI_USERID") == userId) among = true;
  }
  return among && count == 1;
}

DeleteOutcome deleteUser(modPeoplixMain& module, qint16 kind, const QString& userId, const QString& callerName) {
  // One condition is shared by the read and the delete, so both address the same id.
  const QString where = QStringLiteral("where UI_USERID = ") + literal(kind, userId) + QStringLiteral(" ");
  QString delFg;
  QString userName;
  {
    // Closed before the delete: a result left open holds the file as it was when read, and a write after another
    // manager's commit would be refused as a lock conflict.
    const auto rows = module.query(
        kind, QStringLiteral("select UI_USERID, UI_USERNAME, UI_SECURITYGROUP, UI_SETSUMEI, UI_DELFG, UI_SECPATTERN ") +
                  QStringLiteral("from USERINFO_TBL ") + where);
    // Leaving this block releases the result before the checks and the delete run.
    if (empty(*rows)) return DeleteOutcome::Missing;
    rows->MoveFirst();
    delFg = field(*rows, "UI_DELFG");
    userName = field(*rows, "UI_USERNAME");
  }
  // Any nonzero flag protects the user; an empty flag reads 0 and allows the delete.
  if (numberOf(delFg) != 0) return DeleteOutcome::Protected;
  // Both names are trimmed, so "taro " and "taro" count as the caller.
  if (Vb::trim(userName) == Vb::trim(callerName)) return DeleteOutcome::Self;
  // The early check gives the specific outcome; the delete's own guard repeats it against changes
  // made in between.
  if (lastAdministrator(module, kind, userId)) return DeleteOutcome::LastAdministrator;
  qint32 changed = 0;
  if (!module.execute(kind, QStringLiteral("delete from USERINFO_TBL ") + where + keepsAnAdministrator(kind, userId),
                      &changed)) {
    return DeleteOutcome::Failed;
  }
  if (changed == 1) return DeleteOutcome::Deleted;
  // Another manager changed the users after the checks.
  if (lastAdministrator(module, kind, userId)) return DeleteOutcome::LastAdministrator;
  // A row that still stands but was not deleted is Failed; a row now gone is Missing.
  return userIdExists(module, kind, userId) ? DeleteOutcome::Failed : DeleteOutcome::Missing;
}

QString nextUserId(const QString& highestId) {
  // "0041" gives "0042", "0999" gives 1000, which wraps to "0001", and an empty id gives "0001".
  double next = Vb::val(highestId) + 1;
  if (next > HighestAllocatedId) next = 1;
  return idText(next);
}

std::optional<QString> freeUserId(modPeoplixMain& module, qint16 kind, const QString& candidate) {
  const auto rows = module.query(kind, QStringLiteral("select UI_USERID from USERINFO_TBL "));
  QSet<QString> taken;
  if (!empty(*rows)) {
    for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) taken.insert(field(*rows, "UI_USERID"));
  }
  // The candidate is normalised to four digits so "5" matches a stored "0005"; the taken set is
  // read once, and at most 999 ids are tried.
  QString id = idText(Vb::val(candidate));
  for (int tries = 0; tries < HighestAllocatedId; ++tries) {
    if (!taken.contains(id)) return id;
    id = nextUserId(id);
  }
  return std::nullopt;
}

bool userNameExists(modPeoplixMain& module, qint16 kind, const QString& userName) {
  return !empty(*module.query(kind, QStringLiteral("select * from USERINFO_TBL where UI_USERNAME=") +
                                        literal(kind, userName) + QStringLiteral(" ")));
}

bool userIdExists(modPeoplixMain& module, qint16 kind, const QString& userId) {
  return !empty(*module.query(kind, QStringLiteral("select * from USERINFO_TBL where UI_USERID=") +
                                        literal(kind, userId) + QStringLiteral(" ")));
}

QString storedPassword(modPeoplixMain& module, const QString& password) {
  return LogonSql::storedPassword(module.stringSet(), password);
}

bool passwordMatches(modPeoplixMain& module, qint16 kind, const QString& userName, const QString& password) {
  // The password goes into its stored form first, then into the logon's check query; any row
  // returned means a match.
  return !empty(*module.query(kind, LogonSql::logonCheckSql(kind, userName, storedPassword(module, password))));
}

// A new user's protection flag is always written as "0", and group and level are stored as digit
// text.
QString insertUserSql(qint16 kind, const QString& id, const QString& name, const QString& storedPassword, int group,
                      const QString& setsumei, int secPattern) {
  // The row is made from the count of the rows that hold the name or the id, and kept only when there are none:
  // the check and the insert are one statement, which another manager adding at the same moment cannot fall
  // between.
  return QStringLiteral("insert into USERINFO_TBL ") +
         QStringLiteral(
             "(UI_USERID, UI_USERNAME, UI_PASSWORD, UI_SECURITYGROUP, UI_SETSUMEI, UI_DELFG, "
             "UI_SECPATTERN) select ") +
         QStringList{literal(kind, id),
                     literal(kind, name),
                     literal(kind, storedPassword),
                     literal(kind, digit(group)),
                     literal(kind, setsumei),
                     literal(kind, QStringLiteral("0")),
                     literal(kind, digit(secPattern))}
             .join(u',') +
         QStringLiteral(" from (select count(*) HOLDERS from USERINFO_TBL where UI_USERNAME=") + literal(kind, name) +
         QStringLiteral(" or UI_USERID=") + literal(kind, id) + QStringLiteral(") TAKEN where TAKEN.HOLDERS = 0");
}

AddOutcome addUser(modPeoplixMain& module, qint16 kind, const QString& candidateId, const NewUser& user) {
  // An insert that wrote nothing found the name or the id taken by another manager after the checks: the name
  // is refused, an id taken moves on to the next free one.
  for (int tries = 0; tries < HighestAllocatedId; ++tries) {
    if (userNameExists(module, kind, user.name)) return AddOutcome::NameTaken;
    const std::optional<QString> id = freeUserId(module, kind, candidateId);
    if (!id) return AddOutcome::NoFreeId;
    qint32 changed = 0;
    if (!module.execute(
            kind, insertUserSql(kind, *id, user.name, user.storedPassword, user.group, user.setsumei, user.secPattern),
            &changed)) {
      return AddOutcome::Failed;
    }
    // Zero rows means the name or the id was taken meanwhile; the next pass's name check tells
    // which.
    if (changed == 1) return AddOutcome::Added;
  }
  // Reached only after 999 inserts in a row that each wrote nothing.
  return AddOutcome::Failed;
}

QString updateUserSql(qint16 kind, const QString& id, int secPattern, int group,
                      const std::optional<QString>& setsumei, int delFg) {
  // Becoming or staying group 3 cannot remove the last administrator, so the guard is added only
  // for other groups.
  return QStringLiteral("update USERINFO_TBL set ") + QStringLiteral("UI_SECPATTERN = ") +
         literal(kind, digit(secPattern)) + QStringLiteral(",") + QStringLiteral("UI_SECURITYGROUP = ") +
         literal(kind, digit(group)) + QStringLiteral(",") +
         (setsumei ? QStringLiteral("UI_SETSUMEI = ") + literal(kind, *setsumei) + QStringLiteral(",") : QString()) +
         QStringLiteral("UI_DELFG = ") + literal(kind, digit(delFg)) +
         QStringLiteral(" ") + QStringLiteral("where UI_USERID=") + literal(kind, id) + QStringLiteral(" ") +
         (group == Administrator ? QString() : keepsAnAdministrator(kind, id));
}

ChangeOutcome changeUser(modPeoplixMain& module, qint16 kind, const QString& id, int secPattern, int group,
                         const std::optional<QString>& setsumei, int delFg) {
  qint32 changed = 0;
  if (!module.execute(kind, updateUserSql(kind, id, secPattern, group, setsumei, delFg), &changed)) {
    return ChangeOutcome::Failed;
  }
  if (changed == 1) return ChangeOutcome::Changed;
  // Nothing changed: the user is gone, or he is the last administrator and would leave group 3, which the update
  // checks itself, against other managers' changes of the same moment.
  if (!userIdExists(module, kind, id)) return ChangeOutcome::Missing;
  // For group 3 the statement had no guard, so zero rows cannot be the administrator case.
  if (group != Administrator && lastAdministrator(module, kind, id)) return ChangeOutcome::LastAdministrator;
  return ChangeOutcome::Failed;
}

QString passwordUpdateSql(qint16 kind, const QString& storedPassword, const QString& userName) {
  // The row is chosen by name, not id, so every row holding the name is set; frmChgPaswd accepts
  // only exactly one.
  return QStringLiteral("update USERINFO_TBL set ") + QStringLiteral("UI_PASSWORD=") + literal(kind, storedPassword) +
         QStringLiteral(" ") + QStringLiteral("where UI_USERNAME=") + literal(kind, userName) + QStringLiteral(" ");
}

QList<SecurityRow> loadSecurity(modPeoplixMain& module, qint16 kind) {
  const auto rows = module.query(kind, QStringLiteral("select * from SECURITY_TBL ") + QStringLiteral("ORDER BY sc_ID"));
  QList<SecurityRow> list;
  if (empty(*rows)) return list;
  for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) {
    list << SecurityRow{field(*rows, "sc_FunctionName"), field(*rows, "sc_Administrator"), field(*rows, "sc_PowerUser"),
                        field(*rows, "sc_User"),         field(*rows, "sc_Guest"),         field(*rows, "sc_ID")};
  }
  return list;
}

bool saveSecurityRow(modPeoplixMain& module, qint16 kind, const SecurityRow& row) {
  // The insert writes the id as two digits, e.g. "5" as "05"; the update matches row.id as it was
  // loaded.
  const bool exists = !empty(*module.query(
      kind, QStringLiteral("select * from SECURITY_TBL ") + QStringLiteral("where sc_ID=") + literal(kind, row.id)));
  QString sql;
  if (!exists) {
    sql =
        QStringLiteral("insert into SECURITY_TBL (sc_ID,sc_Administrator,sc_PowerUser,sc_User,sc_Guest) VALUES (") +
        QStringList{literal(kind, Vb::format(Vb::val(row.id), QStringLiteral("00"))), literal(kind, row.administrator),
                    literal(kind, row.powerUser), literal(kind, row.user), literal(kind, row.guest)}
            .join(u',') +
        QStringLiteral(")");
  } else {
    sql = QStringLiteral("update SECURITY_TBL set ") + QStringLiteral("sc_Administrator=") +
          literal(kind, row.administrator) + QStringLiteral(",sc_PowerUser=") + literal(kind, row.powerUser) +
          QStringLiteral(",sc_User=") + literal(kind, row.user) + QStringLiteral(",sc_Guest=") +
          literal(kind, row.guest) + QStringLiteral(" ") + QStringLiteral("where sc_ID=") + literal(kind, row.id) +
          QStringLiteral(" ");
  }
  qint32 changed = 0;
  // True only when the statement ran and changed exactly one row.
  return module.execute(kind, sql, &changed) && changed == 1;
}

}  // namespace Peoplix::UserStore
