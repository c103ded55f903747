#include "Platform/Db/Engine/FileSchema.h"

#include "Platform/Db/SqlText.h"

#include <sqlite3.h>

#include <limits>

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

// romo_meta compares names without case (COLLATE NOCASE: ASCII letters only).
QString qualifierKey(const QString& kind, const QString& name) {
  QString folded = name;
  for (QChar& c : folded) {
    if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - (u'a' - u'A'));
  }
  return kind + u'\n' + folded;
}

}  // namespace

FileSchema::FileSchema(sqlite3* db, bool sqlServer) : m_db(db), m_sqlServer(sqlServer) {}

void FileSchema::loadTables() const {
  m_tables.clear();
  m_views.clear();
  m_resolved.clear();
  // The engine's own tables (romo_*) are not visible to statements: they hold login hashes and lock owners.
  eachRow(m_db, "SELECT name, type, sql FROM sqlite_schema WHERE type IN ('table', 'view') "
                "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' AND name NOT LIKE 'romo\\_%' ESCAPE '\\'",
          QString(), [this](sqlite3_stmt* s) {
            const QString name = columnText(s, 0);
            m_tables.insert(name.toUpper(), name);
            if (columnText(s, 1) == u"view") m_views.insert(name, columnText(s, 2));
          });
}

void FileSchema::loadQualifiers() const {
  m_qualifiers.clear();
  m_resolved.clear();
  eachRow(m_db, "SELECT kind, name FROM romo_meta WHERE kind IN ('owner', 'database')", QString(),
          [this](sqlite3_stmt* s) { m_qualifiers.insert(qualifierKey(columnText(s, 0), columnText(s, 1))); });
  m_qualifiersLoaded = true;
}

// Every statement names its qualifiers, so they are read once; a name not known yet is looked up again in case
// the file accepted it since.
bool FileSchema::accepted(const QString& kind, const QString& name) const {
  const QString key = qualifierKey(kind, name);
  if (m_qualifiersLoaded && m_qualifiers.contains(key)) return true;
  loadQualifiers();
  return m_qualifiers.contains(key);
}

// Generated statements qualify every column, so a name as written is resolved once and then found again.
QString FileSchema::resolveTable(const QStringList& parts) const {
  const auto known = m_resolved.constFind(parts);
  if (known != m_resolved.constEnd()) return known.value();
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
  m_resolved.insert(parts, it.value());
  return it.value();
}

const FileSchema::Columns& FileSchema::columnsOf(const QString& table) const {
  auto it = m_columns.find(table);
  if (it == m_columns.end()) {
    Columns columns;
    eachRow(m_db, "SELECT name, type FROM pragma_table_info(?1)", table, [&columns](sqlite3_stmt* s) {
      const QString name = columnText(s, 0);
      columns.names << name;
      columns.types.insert(name.toUpper(), columnText(s, 1));
    });
    // A partial index holds only some rows; one on an expression names no column.
    eachRow(m_db,
            "SELECT i.name FROM pragma_index_list(?1) AS l, pragma_index_info(l.name) AS i "
            "WHERE i.seqno = 0 AND l.partial = 0 AND i.name IS NOT NULL",
            table, [&columns](sqlite3_stmt* s) { columns.indexed.insert(columnText(s, 0).toUpper()); });
    // The last row's number, found at the end of the table's b-tree without counting its rows; a table without
    // rowids has none and counts as large.
    if (!columns.indexed.isEmpty()) {
      columns.rows = std::numeric_limits<qint64>::max();
      const QString last = QStringLiteral("SELECT max(rowid) FROM ") + quotedName(table, Dialect::Oracle);
      eachRow(m_db, last.toUtf8().constData(), QString(),
              [&columns](sqlite3_stmt* s) { columns.rows = sqlite3_column_int64(s, 0); });
    }
    it = m_columns.insert(table, columns);
  }
  return it.value();
}

std::optional<QString> FileSchema::columnType(const QString& table, const QString& column) const {
  const Columns& columns = columnsOf(table);
  const auto c = columns.types.constFind(column.toUpper());
  if (c == columns.types.constEnd()) return std::nullopt;
  return c.value();
}

// Each statement that stores values reads its columns' types; they are read once per column.
ColumnType FileSchema::storedType(const QString& table, const QString& column, Dialect dialect) const {
  const Columns& columns = columnsOf(table);
  const QString key = column.toUpper();
  QHash<QString, ColumnType>& kept = columns.stored[dialect == Dialect::Oracle ? 0 : 1];
  const auto known = kept.constFind(key);
  if (known != kept.constEnd()) return known.value();
  const auto declared = columns.types.constFind(key);
  const ColumnType type =
      declared == columns.types.constEnd() ? ColumnType() : ColumnType::parse(declared.value(), dialect);
  kept.insert(key, type);
  return type;
}

QStringList FileSchema::columnNames(const QString& table) const { return columnsOf(table).names; }

// Read with the tables: a statement names its views through resolveTable first.
std::optional<QString> FileSchema::viewDefinition(const QString& table) const {
  const auto view = m_views.constFind(table);
  if (view == m_views.constEnd()) return std::nullopt;
  return view.value();
}

std::optional<qint64> FileSchema::indexedRows(const QString& table, const QString& column) const {
  const Columns& columns = columnsOf(table);
  if (!columns.indexed.contains(column.toUpper())) return std::nullopt;
  return columns.rows;
}

}  // namespace Db::Engine
