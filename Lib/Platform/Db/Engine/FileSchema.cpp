#include "FileSchema.h"

#include <sqlite3.h>

namespace Db::Engine {

namespace {

QString columnText(sqlite3_stmt* s, int i) {
  return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)), sqlite3_column_bytes(s, i));
}

// Runs a query with one optional text parameter and hands each row to the callback.
template <typename F>
void eachRow(sqlite3* db, const char* sql, const QString& param, F callback) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) return;
  if (!param.isNull()) {
    const QByteArray utf8 = param.toUtf8();
    sqlite3_bind_text(s, 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
  }
  while (sqlite3_step(s) == SQLITE_ROW) callback(s);
  sqlite3_finalize(s);
}

}  // namespace

FileSchema::FileSchema(sqlite3* db, bool sqlServer) : m_db(db), m_sqlServer(sqlServer) {}

void FileSchema::loadTables() const {
  m_tables.clear();
  // The engine's own tables (romo_*) are not visible to statements: they hold login hashes and lock owners.
  eachRow(m_db, "SELECT name FROM sqlite_schema WHERE type IN ('table', 'view') AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                "AND name NOT LIKE 'romo\\_%' ESCAPE '\\'",
          QString(), [this](sqlite3_stmt* s) {
            const QString name = columnText(s, 0);
            m_tables.insert(name.toUpper(), name);
          });
}

bool FileSchema::accepted(const QString& kind, const QString& name) const {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(m_db, "SELECT 1 FROM romo_meta WHERE kind = ?1 AND name = ?2 COLLATE NOCASE", -1, &s,
                         nullptr) != SQLITE_OK) {
    return false;
  }
  const QByteArray k = kind.toUtf8();
  const QByteArray n = name.toUtf8();
  sqlite3_bind_text(s, 1, k.constData(), int(k.size()), SQLITE_TRANSIENT);
  sqlite3_bind_text(s, 2, n.constData(), int(n.size()), SQLITE_TRANSIENT);
  const bool found = sqlite3_step(s) == SQLITE_ROW;
  sqlite3_finalize(s);
  return found;
}

QString FileSchema::resolveTable(const QStringList& parts) const {
  const QString written = parts.join(u'.');
  const QString& table = parts.last();
  bool qualifierOk = false;
  if (parts.size() == 1) {
    qualifierOk = true;
  } else if (parts.size() == 2) {
    qualifierOk = accepted(QStringLiteral("owner"), parts[0]);
  } else if (parts.size() == 3 && m_sqlServer) {
    qualifierOk = accepted(QStringLiteral("database"), parts[0]) &&
                  (parts[1].isEmpty() || accepted(QStringLiteral("owner"), parts[1]));
  }
  if (!qualifierOk || table.isEmpty()) throw Sql::UnknownTable{written};
  if (!m_tables.contains(table.toUpper())) loadTables();
  const auto it = m_tables.constFind(table.toUpper());
  if (it == m_tables.constEnd()) throw Sql::UnknownTable{written};
  return it.value();
}

std::optional<QString> FileSchema::columnType(const QString& table, const QString& column) const {
  auto it = m_columns.find(table);
  if (it == m_columns.end()) {
    QHash<QString, QString> columns;
    eachRow(m_db, "SELECT name, type FROM pragma_table_info(?1)", table,
            [&columns](sqlite3_stmt* s) { columns.insert(columnText(s, 0).toUpper(), columnText(s, 1)); });
    it = m_columns.insert(table, columns);
  }
  const auto c = it->constFind(column.toUpper());
  if (c == it->constEnd()) return std::nullopt;
  return c.value();
}

}  // namespace Db::Engine
