#include "Platform/Db/Engine/EngineErrors.h"

#include "Platform/Os/SystemError.h"

#include <sqlite3.h>

namespace Db::Engine {

namespace {

bool isOracle(Dialect d) { return d == Dialect::Oracle; }

// The part of an SQLite message after "prefix: ", when the message has that prefix.
QString after(const QString& message, const char* prefix) {
  const QLatin1String p(prefix);
  return message.startsWith(p) ? message.mid(p.size()) : QString();
}

}  // namespace

ServerError syntaxError(Dialect d, const QString& near) {
  if (isOracle(d)) return ServerError(900, QStringLiteral("ORA-00900: invalid SQL statement"));
  return ServerError(102, QStringLiteral("Incorrect syntax near '%1'.").arg(near));
}

ServerError unknownTable(Dialect d, const QString& name) {
  if (isOracle(d)) return ServerError(942, QStringLiteral("ORA-00942: table or view does not exist"));
  return ServerError(208, QStringLiteral("Invalid object name '%1'.").arg(name));
}

ServerError unknownFunction(Dialect d, const QString& name) {
  if (isOracle(d)) return ServerError(904, QStringLiteral("ORA-00904: \"%1\": invalid identifier").arg(name.toUpper()));
  return ServerError(195, QStringLiteral("'%1' is not a recognized built-in function name.").arg(name));
}

ServerError lockConflict(Dialect d) {
  if (isOracle(d)) return ServerError(54, QStringLiteral("ORA-00054: resource busy and acquire with NOWAIT specified"));
  return ServerError(1222, QStringLiteral("Lock request time out period exceeded."));
}

ServerError writeBusy(Dialect d) {
  const QString reason = QStringLiteral(" (他のプログラムがデータベースに書き込み中です。)");
  if (isOracle(d)) {
    return ServerError(30006, QStringLiteral("ORA-30006: resource busy; acquire with WAIT timeout expired") + reason);
  }
  return ServerError(1222, QStringLiteral("Lock request time out period exceeded.") + reason);
}

ServerError logonDenied(Dialect d, const QString& user) {
  if (isOracle(d)) return ServerError(1017, QStringLiteral("ORA-01017: invalid username/password; logon denied"));
  return ServerError(18456, QStringLiteral("Login failed for user '%1'.").arg(user));
}

ServerError cannotOpen(Dialect d, const QString& path, const QString& reason) {
  if (isOracle(d)) {
    return ServerError(12154, QStringLiteral("ORA-12154: TNS:could not resolve the connect identifier specified (%1: %2)")
                                  .arg(path, reason));
  }
  return ServerError(4060, QStringLiteral("Cannot open database \"%1\" requested by the login. The login failed. (%2)")
                               .arg(path, reason));
}

ServerError fileBusy(Dialect d, const QString& path) {
  return cannotOpen(d, path, QStringLiteral("他のプログラムが使用中のファイルです。"));
}

ServerError invalidNumber(Dialect d) {
  if (isOracle(d)) return ServerError(1722, QStringLiteral("ORA-01722: invalid number"));
  return ServerError(8114, QStringLiteral("Error converting data type varchar to numeric."));
}

ServerError badDate(Dialect d) {
  if (isOracle(d)) return ServerError(1861, QStringLiteral("ORA-01861: literal does not match format string"));
  return ServerError(241, QStringLiteral("Conversion failed when converting date and/or time from character string."));
}

ServerError inexactNumber(Dialect d, const QString& column, const QString& number) {
  const QString where = column.isEmpty() ? QString() : column + QStringLiteral(": ");
  return generalError(d, where + QStringLiteral("数値 %1 は桁数が多く、正確に保存できません（有効数字15桁まで、"
                                                "整数は絶対値 9223372036854775807 まで）。")
                                     .arg(number));
}

ServerError dateOutOfRange(Dialect d, const QString& typeName) {
  if (isOracle(d)) return badDate(d);
  return ServerError(242, QStringLiteral("The conversion of a varchar data type to a %1 data type resulted in an "
                                         "out-of-range value.")
                              .arg(typeName));
}

ServerError generalError(Dialect d, const QString& text) {
  if (isOracle(d)) return ServerError(600, QStringLiteral("ORA-00600: internal error code, arguments: [%1]").arg(text));
  return ServerError(50000, text);
}

ServerError diskFull(Dialect d, const QString& path, int errnoValue) {
  return generalError(d, path + SystemError::fileReason(errnoValue));
}

ServerError fromSqlite(Dialect d, int code, const QString& message) {
  switch (code) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE: {
      const QString key = message.section(QLatin1String(": "), 1);
      if (isOracle(d)) return ServerError(1, QStringLiteral("ORA-00001: unique constraint (%1) violated").arg(key));
      return ServerError(2627, QStringLiteral("Violation of PRIMARY KEY constraint. Cannot insert duplicate key (%1).")
                                   .arg(key));
    }
    case SQLITE_CONSTRAINT_NOTNULL: {
      const QString column = message.section(QLatin1String(": "), 1);
      if (isOracle(d)) return ServerError(1400, QStringLiteral("ORA-01400: cannot insert NULL into (%1)").arg(column));
      return ServerError(515, QStringLiteral("Cannot insert the value NULL into column '%1'; column does not allow "
                                             "nulls. INSERT fails.")
                                  .arg(column));
    }
    default:
      break;
  }
  switch (code & 0xff) {
    case SQLITE_BUSY:
      return writeBusy(d);
    // A table this connection is reading while it changes it: no other program stands in the way.
    case SQLITE_LOCKED:
      return lockConflict(d);
    default:
      break;
  }
  if (const QString column = after(message, "no such column: "); !column.isEmpty()) {
    if (isOracle(d)) return ServerError(904, QStringLiteral("ORA-00904: \"%1\": invalid identifier").arg(column));
    return ServerError(207, QStringLiteral("Invalid column name '%1'.").arg(column));
  }
  if (const QString column = after(message, "ambiguous column name: "); !column.isEmpty()) {
    if (isOracle(d)) return ServerError(918, QStringLiteral("ORA-00918: column ambiguously defined"));
    return ServerError(209, QStringLiteral("Ambiguous column name '%1'.").arg(column));
  }
  if (const QString table = after(message, "no such table: "); !table.isEmpty()) return unknownTable(d, table);
  if (const QString fn = after(message, "no such function: "); !fn.isEmpty()) return unknownFunction(d, fn);
  return generalError(d, message);
}

}  // namespace Db::Engine
