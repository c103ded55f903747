/*
 * Runs SQLite's own SQL on a desktop database file. DesktopDb opens an existing file, applies the
 * shared connection settings and proves the file is a database by reading its schema. It then
 * hands the connection, wrapped in File, to a DbLink that its statements, cursors and recordsets
 * share. Each statement is compiled by compile, which admits exactly one, and bound by bind, which
 * needs as many values as "?" marks. ServerErrors on these paths go through m_link->fail, and
 * DesktopStatement keeps one compiled statement and rebinds it for every run.
 */
#include "Platform/Db/DesktopDb.h"

#include "Platform/Db/DesktopFileSettings.h"
#include "Platform/Db/DbErrors.h"
#include "Platform/Db/Engine/EngineErrors.h"
#include "Platform/Db/SqliteDiskFull.h"
#include "Platform/Os/SystemError.h"
#include "Platform/Vb/VbVariant.h"

#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>

#include <sqlite3.h>

#include <utility>
#include <vector>

namespace Db {

// A compiled statement, finalized when dropped. A prepared statement of the file (DesktopStatement::Compiled, named
// in the header) holds one.
struct StatementDeleter {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

namespace {

// Extended codes are kept as the error number; for a full disk the message is the main file's name
// followed by the system's reason for the number diskFullError returned.
ServerError sqliteError(sqlite3* db) {
  // SQLite's "database or disk is full" names neither the file nor which limit it met.
  if (const int full = diskFullError(db)) {
    return ServerError(sqlite3_extended_errcode(db),
                       QString::fromUtf8(sqlite3_db_filename(db, "main")) + SystemError::fileReason(full));
  }
  return ServerError(sqlite3_extended_errcode(db),
                     Engine::sqliteReason(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db))));
}

// Compiles exactly one statement.
Statement compile(sqlite3* db, const QString& sql) {
  const QByteArray text = sql.toUtf8();
  sqlite3_stmt* raw = nullptr;
  const char* tail = nullptr;
  // tail points just past the first statement; raw stays null when the text holds only blanks or
  // comments, which is reported next.
  if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &raw, &tail) != SQLITE_OK) throw sqliteError(db);
  Statement statement(raw);
  if (!statement) throw ServerError(SQLITE_MISUSE, QStringLiteral("SQL 文がありません。"));
  // Only blanks and at most one more ';' may follow, so "SELECT 1;" passes and "SELECT 1; SELECT
  // 2" is refused rather than having its second statement skipped.
  QByteArray rest = QByteArray(tail).trimmed();
  if (rest.startsWith(';')) rest = rest.mid(1).trimmed();
  if (!rest.isEmpty()) throw ServerError(SQLITE_MISUSE, QStringLiteral("SQL 文は一つだけ実行できます。"));
  return statement;
}

ServerError countMismatch() { return ServerError(SQLITE_RANGE, QStringLiteral("SQL 文の値の数が一致しません。")); }

void checkCount(sqlite3_stmt* raw, qsizetype values) {
  // The count must match exactly, so no "?" is left as SQLite's default NULL because a value was
  // missing.
  if (values != sqlite3_bind_parameter_count(raw)) throw countMismatch();
}

// Binds a text from its UTF-8 form in buffer, which must stay untouched until the statement is reset.
int bindKept(sqlite3_stmt* raw, int index, const QString& text, QByteArray& buffer) {
  QStringEncoder encoder(QStringEncoder::Utf8);
  // requiredSpace is an upper bound; the buffer is cut back to the bytes actually written.
  buffer.resize(encoder.requiredSpace(text.size()));
  buffer.truncate(encoder.appendToBuffer(buffer.data(), text) - buffer.constData());
  // SQLITE_STATIC: SQLite reads buffer in place, so it must not change or move until the statement
  // is reset or rebound.
  return sqlite3_bind_text64(raw, index, buffer.constData(), sqlite3_uint64(buffer.size()), SQLITE_STATIC,
                             SQLITE_UTF8);
}

// Binds values to the statement's "?" in order, replacing whatever was bound before; SQLite copies the texts.
void bind(sqlite3* db, sqlite3_stmt* raw, const QVariantList& values) {
  checkCount(raw, values.size());
  for (int i = 0; i < values.size(); ++i) {
    const QVariant& v = values.at(i);
    int rc = SQLITE_OK;
    // Null or Empty binds SQL NULL; SQLite numbers parameters from 1, hence i + 1.
    if (Vb::isNullOrEmpty(v)) {
      rc = sqlite3_bind_null(raw, i + 1);
    } else {
      switch (v.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
          rc = sqlite3_bind_int64(raw, i + 1, v.toLongLong());
          break;
        case QMetaType::Double:
        case QMetaType::Float:
          rc = sqlite3_bind_double(raw, i + 1, v.toDouble());
          break;
        case QMetaType::QByteArray: {
          const QByteArray bytes = v.toByteArray();
          rc = sqlite3_bind_blob64(raw, i + 1, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
          break;
        }
        // Every other type, strings among them, binds its QString text as UTF-8, which SQLite
        // copies (SQLITE_TRANSIENT) because utf8 ends with this block.
        default: {
          const QByteArray utf8 = v.toString().toUtf8();
          rc = sqlite3_bind_text64(raw, i + 1, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT,
                                   SQLITE_UTF8);
        }
      }
    }
    if (rc != SQLITE_OK) throw sqliteError(db);
  }
}

Statement prepare(sqlite3* db, const QString& sql, const QVariantList& values) {
  Statement statement = compile(db, sql);
  bind(db, statement.get(), values);
  return statement;
}

// Steps the statement to its end; returns the rows it changed.
qint64 runToEnd(sqlite3* db, sqlite3_stmt* statement) {
  int rc;
  // Result rows are stepped through and dropped; any result but DONE, such as BUSY after the busy
  // timeout, throws.
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) throw sqliteError(db);
  // A read-only statement reports 0, because sqlite3_changes64 would still hold the count of an
  // earlier write.
  return sqlite3_stmt_readonly(statement) ? 0 : sqlite3_changes64(db);
}

class DesktopCursor : public Cursor {
 public:
  // Column names are read once, from the compiled statement before its first step.
  DesktopCursor(sqlite3* db, Statement statement) : m_db(db), m_statement(std::move(statement)) {
    const int n = sqlite3_column_count(m_statement.get());
    for (int i = 0; i < n; ++i) m_names << QString::fromUtf8(sqlite3_column_name(m_statement.get(), i));
  }
  QStringList columnNames() const override { return m_names; }
  QString declaredType(int column) const override {
    return QString::fromUtf8(sqlite3_column_decltype(m_statement.get(), column));
  }
  bool next() override {
    // m_done keeps next() returning false after the end or an error instead of stepping the
    // finished statement again.
    if (m_done) return false;
    const int rc = sqlite3_step(m_statement.get());
    if (rc == SQLITE_ROW) return true;
    m_done = true;
    if (rc != SQLITE_DONE) throw sqliteError(m_db);
    return false;
  }
  QVariant value(int column) const override {
    sqlite3_stmt* s = m_statement.get();
    // The result follows each cell's stored type, not the declared type: integers as qlonglong,
    // text read with its byte count, NULL as Vb::null().
    switch (sqlite3_column_type(s, column)) {
      case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(s, column));
      case SQLITE_FLOAT:
        return sqlite3_column_double(s, column);
      case SQLITE_TEXT:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, column)),
                                 sqlite3_column_bytes(s, column));
      case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(s, column)), sqlite3_column_bytes(s, column));
      default:
        return Vb::null();
    }
  }

 private:
  sqlite3* m_db;
  Statement m_statement;
  QStringList m_names;
  bool m_done = false;
};

}  // namespace

class DesktopDb::File : public Backend {
 public:
  explicit File(sqlite3* db) : m_db(db) {}
  // sqlite3_close_v2 lets the connection close once any statement still alive is finalized, rather
  // than failing while statements exist.
  ~File() override { sqlite3_close_v2(m_db); }
  Dialect dialect() const override { return Dialect::Oracle; }
  std::unique_ptr<Cursor> query(const QString& sql) override { return query(sql, {}); }
  std::unique_ptr<Cursor> query(const QString& sql, const QVariantList& values) {
    return std::make_unique<DesktopCursor>(m_db, prepare(m_db, sql, values));
  }
  qint64 execute(const QString& sql) override { return execute(sql, {}); }
  qint64 execute(const QString& sql, const QVariantList& values) {
    const Statement statement = prepare(m_db, sql, values);
    return runToEnd(m_db, statement.get());
  }
  // IMMEDIATE takes the write lock at the start, so waiting on another writer happens here and not
  // at the first write.
  void beginTransaction() override { execute(QStringLiteral("BEGIN IMMEDIATE")); }
  void commit() override { execute(QStringLiteral("COMMIT")); }
  void rollback() override { execute(QStringLiteral("ROLLBACK")); }
  bool inTransaction() const override { return sqlite3_get_autocommit(m_db) == 0; }
  sqlite3* handle() const { return m_db; }
  void limitValueBytes(int bytes) { sqlite3_limit(m_db, SQLITE_LIMIT_LENGTH, bytes); }

 private:
  sqlite3* m_db;
};

class DesktopStatement::Compiled {
 public:
  Compiled(sqlite3* db, Statement statement) : m_db(db), m_statement(std::move(statement)) {}
  qint64 run(std::span<const qint64> firsts, std::span<const QStringList> texts) {
    sqlite3_stmt* s = m_statement.get();
    // A statement must be reset before it can be rebound; this also covers a run that threw
    // midway.
    sqlite3_reset(s);
    qsizetype count = 0;
    // Each row needs one parameter for its number and one per text: two rows of three texts need 8
    // "?" marks.
    for (const QStringList& row : texts) count += 1 + row.size();
    checkCount(s, count);
    // m_texts is indexed by parameter number minus one, so the slots of the numbers stay empty and
    // each text keeps its own buffer across runs.
    m_texts.resize(size_t(count));
    int index = 0;
    for (size_t r = 0; r < firsts.size(); ++r) {
      if (sqlite3_bind_int64(s, ++index, firsts[r]) != SQLITE_OK) throw sqliteError(m_db);
      for (const QString& text : texts[r]) {
        ++index;
        if (bindKept(s, index, text, m_texts[size_t(index - 1)]) != SQLITE_OK) throw sqliteError(m_db);
      }
    }
    const qint64 changed = runToEnd(m_db, s);
    // Resetting after the run means the finished statement holds nothing open in the database
    // between runs.
    sqlite3_reset(s);
    return changed;
  }

 private:
  sqlite3* m_db;
  Statement m_statement;
  // The UTF-8 form of each text, kept from one run to the next so that SQLite reads the bytes where they are
  // (bound static) and no run allocates them anew.
  std::vector<QByteArray> m_texts;
};

DesktopStatement::DesktopStatement(std::shared_ptr<DbLink> link, std::unique_ptr<Compiled> compiled)
    : m_link(std::move(link)), m_compiled(std::move(compiled)) {}

DesktopStatement::~DesktopStatement() = default;

qint64 DesktopStatement::Execute(qint64 first, const QStringList& texts) {
  return Execute(std::span<const qint64>(&first, 1), std::span<const QStringList>(&texts, 1));
}

qint64 DesktopStatement::Execute(std::span<const qint64> firsts, std::span<const QStringList> texts) {
  try {
    // Spans of unequal length are reported as the same count error that SQLite's parameter check
    // gives.
    if (firsts.size() != texts.size()) throw countMismatch();
    return m_compiled->run(firsts, texts);
  } catch (const ServerError& e) {
    throw m_link->fail(e);
  }
}

DesktopDb::DesktopDb(const QString& path, Mode mode) : m_path(path) {
  // A missing file is refused here; the open flags lack SQLITE_OPEN_CREATE as well, so SQLite
  // never makes one.
  if (!QFileInfo(path).isFile()) {
    throw Vb::VbError(ErrDesktopNotFound, QStringLiteral("ファイル '%1' が見つかりません。").arg(path));
  }
  // A desktop database object serves the one thread that uses it, as the engine's connections do: SQLite takes
  // no lock on each call.
  const int flags = (mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
  // The handle is owned before rc is checked, so it is closed even when the open failed, since
  // SQLite usually returns a handle then too.
  auto engine = std::make_unique<File>(db);
  const QString cannotOpen = QStringLiteral("ファイル '%1' を開くことができません。").arg(path);
  if (rc != SQLITE_OK) throw Vb::VbError(ErrDesktopCannotOpen, cannotOpen + Engine::sqliteReason(rc));
  applyDesktopFileSettings(db);
  try {
    // Reading the schema tells a database from any other file.
    engine->execute(QStringLiteral("SELECT count(*) FROM sqlite_schema"));
  } catch (const ServerError& e) {
    // number() holds the extended code; its low byte is the primary code, so every extended form
    // of SQLITE_NOTADB is caught.
    if ((e.number() & 0xff) == SQLITE_NOTADB) throw NotADatabase(ErrDesktopCannotOpen, cannotOpen + e.text());
    throw Vb::VbError(ErrDesktopCannotOpen, cannotOpen + e.text());
  }
  m_link = std::make_shared<DbLink>(std::move(engine), DbLink::Flavour::Desktop);
}

DesktopDb::~DesktopDb() = default;

// The backend is the File made in the constructor, which is what makes the static_cast hold.
DesktopDb::File& DesktopDb::file() const { return static_cast<File&>(m_link->backend()); }

qint64 DesktopDb::Execute(const QString& sql, const QVariantList& values) {
  try {
    return file().execute(sql, values);
  } catch (const ServerError& e) {
    throw m_link->fail(e);
  }
}

std::unique_ptr<DesktopStatement> DesktopDb::Prepare(const QString& sql) {
  // A statement SQLite refuses goes through m_link->fail like any other error; a new statement
  // shares m_link with this object.
  sqlite3* db = file().handle();
  try {
    return std::unique_ptr<DesktopStatement>(
        new DesktopStatement(m_link, std::make_unique<DesktopStatement::Compiled>(db, compile(db, sql))));
  } catch (const ServerError& e) {
    throw m_link->fail(e);
  }
}

void DesktopDb::UseAsScratch() {
  // A rollback must still work, so the journal stays, in memory.
  Execute(QStringLiteral("PRAGMA journal_mode=MEMORY"));
  // With synchronous off, SQLite does not wait for writes to reach the disk.
  Execute(QStringLiteral("PRAGMA synchronous=OFF"));
}

std::unique_ptr<Recordset> DesktopDb::OpenRecordset(const QString& sql, const QVariantList& values) {
  File* target = &file();
  // The query runs when the Recordset calls the lambda, which copies sql and values and keeps the
  // File by pointer; m_link, given alongside, owns that File.
  return std::make_unique<Recordset>(m_link, [target, sql, values] { return target->query(sql, values); });
}

std::unique_ptr<Cursor> DesktopDb::query(const QString& sql, const QVariantList& values) {
  try {
    return file().query(sql, values);
  } catch (const ServerError& e) {
    throw m_link->fail(e);
  }
}

void DesktopDb::limitValueBytes(int bytes) { file().limitValueBytes(bytes); }

void DesktopDb::BeginTrans() { Execute(QStringLiteral("BEGIN IMMEDIATE")); }

void DesktopDb::CommitTrans() { Execute(QStringLiteral("COMMIT")); }

void DesktopDb::Rollback() {
  // Checked first, so that rolling back with no open transaction is no SQLite error.
  if (inTransaction()) Execute(QStringLiteral("ROLLBACK"));
}

bool DesktopDb::inTransaction() const { return file().inTransaction(); }

}  // namespace Db
