/*
 * Maps a declared column type to the dates it holds: baseName strips it to an upper-case bare
 * name, dateSpan looks that up per dialect, and sqlServerDateCast reuses dateSpan to decide
 * whether a cast exists.
 */
#include "Platform/Db/DateColumn.h"

namespace Db {

namespace {

// The type's name in upper case without its arguments or what follows them ("TIMESTAMP(6) WITH TIME ZONE").
QString baseName(QStringView declaredType) {
  QStringView name = declaredType.trimmed();
  for (qsizetype i = 0; i < name.size(); ++i) {
    // Stops at the first bracket or blank: "timestamp(6) with time zone" gives "TIMESTAMP".
    if (name[i] == u'(' || name[i].isSpace()) {
      name = name.left(i);
      break;
    }
  }
  return name.toString().toUpper();
}

DateSpan span(QDate first, QDate last, QTime lastTime = QTime(23, 59, 59)) { return {first, last, lastTime}; }

}  // namespace

std::optional<DateSpan> dateSpan(QStringView declaredType, Dialect dialect) {
  const QString name = baseName(declaredType);
  if (dialect == Dialect::Oracle) {
    if (name == u"DATE" || name == u"TIMESTAMP") return span(QDate(-4712, 1, 1), QDate(9999, 12, 31));
    return std::nullopt;
  }
  if (name == u"DATETIME") return span(QDate(1753, 1, 1), QDate(9999, 12, 31));
  // Its last moment is 23:59:29, not the default 23:59:59.
  if (name == u"SMALLDATETIME") return span(QDate(1900, 1, 1), QDate(2079, 6, 6), QTime(23, 59, 29));
  if (name == u"DATE" || name == u"DATETIME2" || name == u"DATETIMEOFFSET") {
    return span(QDate(1, 1, 1), QDate(9999, 12, 31));
  }
  return std::nullopt;
}

std::optional<QString> sqlServerDateCast(QStringView declaredType) {
  if (!dateSpan(declaredType, Dialect::SqlServer)) return std::nullopt;
  const QString name = baseName(declaredType);
  // Only DATE is renamed; "datetime2(3)" gives "datetime2", as its arguments were stripped.
  return name == u"DATE" ? QStringLiteral("datetime2") : name.toLower();
}

}  // namespace Db
