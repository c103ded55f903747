#include "Platform/Db/Engine/EmbeddedBackend.h"

#include "Platform/Db/Engine/EngineErrors.h"
#include "Platform/Db/Engine/FileSchema.h"
#include "Platform/Db/Engine/OuterJoins.h"
#include "Platform/Db/Engine/RowLocks.h"
#include "Platform/Db/Engine/SharedFile.h"
#include "Platform/Db/Engine/SqlFunctions.h"
#include "Platform/Db/Engine/SqlToken.h"
#include "Platform/Db/Engine/SqlPrinter.h"
#include "Platform/Db/SqliteDiskFull.h"

#include <sodium.h>
#include <sqlite3.h>

#include <QElapsedTimer>
#include <QStringDecoder>
#include <QThread>
#include <QtEndian>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace Db {

namespace Engine {

struct Connection {
  sqlite3* db = nullptr;
  FunctionError functionError;
  std::unique_ptr<FileSchema> schema;
  int lastError = 0;

  ~Connection() {
    schema.reset();
    sqlite3_close_v2(db);
  }

  ServerError failure(bool update = false) {
    if (functionError.number != 0) return ServerError(functionError.number, functionError.text);
    if (const int full = diskFullError(db)) {
      return diskFull(functionError.dialect, QString::fromUtf8(sqlite3_db_filename(db, "main")), full);
    }
    // SQLite calls a file removed or replaced under it read-only; the user reads what became of it.
    if (sqlite3_extended_errcode(db) == SQLITE_READONLY_DBMOVED) {
      return generalError(functionError.dialect, SharedFile::movedFile(db));
    }
    // A file whose pages cannot be read is named, as one that cannot be opened is.
    if (const int code = sqlite3_extended_errcode(db);
        (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB || (code & 0xff) == SQLITE_IOERR) {
      const QString file = QString::fromUtf8(sqlite3_db_filename(db, "main"));
      return generalError(functionError.dialect, file + QStringLiteral(" は、") + sqliteReason(code));
    }
    return fromSqlite(functionError.dialect, sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)),
                      update);
  }
  // Records the statement's error for @@error and hands it back to be thrown.
  ServerError failed(ServerError error) {
    lastError = error.number();
    return error;
  }
};

}  // namespace Engine

namespace {

using Engine::Connection;

constexpr int kBusyTimeoutMs = 5000;

class SqliteCursor : public Cursor {
 public:
  SqliteCursor(std::shared_ptr<Connection> connection, sqlite3_stmt* stmt)
      : m_connection(std::move(connection)), m_stmt(stmt) {}
  ~SqliteCursor() override { sqlite3_finalize(m_stmt); }
  SqliteCursor(const SqliteCursor&) = delete;
  SqliteCursor& operator=(const SqliteCursor&) = delete;

  QStringList columnNames() const override {
    QStringList names;
    for (int i = 0; i < sqlite3_column_count(m_stmt); ++i) names << QString::fromUtf8(sqlite3_column_name(m_stmt, i));
    return names;
  }

  // The engine's file keeps each column's type as the dialect's DDL declared it.
  QString declaredType(int column) const override {
    return QString::fromUtf8(sqlite3_column_decltype(m_stmt, column));
  }

  bool next() override {
    if (m_done) return false;
    m_connection->functionError.number = 0;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return true;
    m_done = true;
    if (rc == SQLITE_DONE) return false;
    throw m_connection->failed(m_connection->failure());
  }

  QVariant value(int column) const override {
    QVariant value;
    readValue(column, value);
    return value;
  }

  // The column's value is read through one sqlite3_value, which spares a lookup of the column for every
  // accessor. The value is unprotected, which SQLite allows to be read on a connection in multi-thread mode
  // (opened without its mutex), as this one is.
  void readValue(int column, QVariant& value) const override {
    sqlite3_value* cell = sqlite3_column_value(m_stmt, column);
    switch (sqlite3_value_type(cell)) {
      case SQLITE_INTEGER:
        value.setValue(qlonglong(sqlite3_value_int64(cell)));
        return;
      case SQLITE_FLOAT:
        value.setValue(sqlite3_value_double(cell));
        return;
      case SQLITE_TEXT: {
        const char* text = reinterpret_cast<const char*>(sqlite3_value_text(cell));
        readText(QByteArrayView(text, sqlite3_value_bytes(cell)), value);
        return;
      }
      case SQLITE_BLOB: {
        const char* blob = static_cast<const char*>(sqlite3_value_blob(cell));
        value = QVariant(QByteArray(blob, sqlite3_value_bytes(cell)));
        return;
      }
      default:
        if (value.metaType() != QMetaType::fromType<std::nullptr_t>()) {
          value = QVariant(QMetaType::fromType<std::nullptr_t>());
        }
        return;
    }
  }

 private:
  // Decodes into the text that value already holds when nobody else shares it (in place, as QVariant::setValue
  // reuses a value). The code units are worked out beside it first, so that a text as long as the one before (a
  // name repeated row after row, a date) is only copied over it. UTF-8 never takes fewer bytes than UTF-16 takes
  // code units, so its byte count is room enough. Texts are almost always well-formed, which decodeWellFormed
  // takes; whatever it refuses goes whole to Qt's decoder.
  void readText(QByteArrayView utf8, QVariant& value) const {
    if (value.isDetached() && value.typeId() == QMetaType::QString) {
      QString& text = *static_cast<QString*>(const_cast<void*>(value.constData()));
      if (text.isDetached()) {
        if (m_units.size() < std::size_t(utf8.size())) m_units.resize(std::size_t(utf8.size()));
        QChar* const units = reinterpret_cast<QChar*>(m_units.data());
        qsizetype length = decodeWellFormed(utf8, m_units.data());
        if (length < 0) length = m_utf8.appendToBuffer(units, utf8) - units;
        if (text.size() != length) text.resize(length);
        std::copy_n(units, length, text.data());
        return;
      }
    }
    value = QVariant(QString::fromUtf8(utf8));
  }

  // Writes the UTF-16 of well-formed UTF-8 to out and gives the code units written; -1 for anything else (a
  // stray, cut or overlong sequence, a surrogate, a code point past U+10FFFF) and for a byte-order mark at the
  // start, which Qt's decoder drops.
  static qsizetype decodeWellFormed(QByteArrayView bytes, char16_t* out) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = p + bytes.size();
    const char16_t* const start = out;
    if (end - p >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) return -1;
    const auto continues = [](unsigned char b) { return (b & 0xC0) == 0x80; };
    while (p != end) {
      // Codes and dates are ASCII: eight bytes at a time while they last.
      if (end - p >= 8 && (qFromUnaligned<quint64>(p) & 0x8080808080808080ULL) == 0) {
        for (int i = 0; i < 8; ++i) out[i] = p[i];
        p += 8;
        out += 8;
        continue;
      }
      const unsigned lead = *p;
      if (lead < 0x80) {
        *out++ = char16_t(lead);
        ++p;
      } else if ((lead & 0xF0) == 0xE0) {
        // Kana and kanji, three bytes each, come in runs.
        if (end - p < 3) return -1;
        do {
          const unsigned b1 = p[1], b2 = p[2];
          if (((b1 | b2 << 8) & 0xC0C0) != 0x8080) return -1;
          const unsigned c = (p[0] & 0x0Fu) << 12 | (b1 & 0x3Fu) << 6 | (b2 & 0x3Fu);
          if (c < 0x800 || c - 0xD800 < 0x800) return -1;
          *out++ = char16_t(c);
          p += 3;
        } while (end - p >= 3 && (*p & 0xF0) == 0xE0);
      } else if (lead >= 0xC2 && lead < 0xE0) {
        if (end - p < 2 || !continues(p[1])) return -1;
        *out++ = char16_t((lead & 0x1F) << 6 | (p[1] & 0x3Fu));
        p += 2;
      } else if (lead >= 0xF0 && lead < 0xF5) {
        if (end - p < 4 || !continues(p[1]) || !continues(p[2]) || !continues(p[3])) return -1;
        const char32_t c = (lead & 0x07) << 18 | (p[1] & 0x3Fu) << 12 | (p[2] & 0x3Fu) << 6 | (p[3] & 0x3Fu);
        if (c < 0x10000 || c > 0x10FFFF) return -1;
        *out++ = QChar::highSurrogate(c);
        *out++ = QChar::lowSurrogate(c);
        p += 4;
      } else {
        return -1;
      }
    }
    return out - start;
  }

  std::shared_ptr<Connection> m_connection;
  sqlite3_stmt* m_stmt;
  bool m_done = false;
  // Stateless: each value is whole, and a byte-order mark at its start is dropped as QString::fromUtf8 does.
  mutable QStringDecoder m_utf8{QStringDecoder::Utf8, QStringConverter::Flag::Stateless};
  mutable std::vector<char16_t> m_units;
};

// The rows of a statement that returns none (a setting or a transaction statement sent as a query).
class EmptyCursor : public Cursor {
 public:
  QStringList columnNames() const override { return {}; }
  QString declaredType(int) const override { return QString(); }
  bool next() override { return false; }
  QVariant value(int) const override { return QVariant(); }
};

sqlite3_stmt* prepare(Connection& c, const QString& sql) {
  c.functionError.number = 0;
  sqlite3_stmt* stmt = nullptr;
  const QByteArray utf8 = sql.toUtf8();
  if (sqlite3_prepare_v2(c.db, utf8.constData(), int(utf8.size()), &stmt, nullptr) != SQLITE_OK) {
    throw c.failed(c.failure());
  }
  return stmt;
}

// Runs statements of the engine's own that take no part in the programs' error state.
// SQLite's failure, in the user's words.
std::runtime_error sqliteFailure(sqlite3* db) {
  if (!db) return std::runtime_error(Engine::sqliteReason(SQLITE_NOMEM).toStdString());
  return std::runtime_error(
      Engine::sqliteReason(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db))).toStdString());
}

void execRaw(sqlite3* db, const char* sql) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw sqliteFailure(db);
}

void initSodium() {
  if (sodium_init() < 0) throw std::runtime_error(QStringLiteral("暗号ライブラリを初期化できません。").toStdString());
}

}  // namespace

namespace Embedded {

void initialiseFile(const QString& path, const QStringList& owners, const QStringList& databases,
                    const QList<Account>& accounts, HashCost cost) {
  sqlite3* db = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW;
  const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
  try {
    if (rc != SQLITE_OK) throw sqliteFailure(db);
    initSodium();
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    execRaw(db, "PRAGMA journal_mode=WAL");
    execRaw(db, "BEGIN IMMEDIATE");
    execRaw(db,
            "CREATE TABLE IF NOT EXISTS romo_meta (kind TEXT NOT NULL, name TEXT NOT NULL COLLATE NOCASE, "
            "secret TEXT, PRIMARY KEY (kind, name))");
    execRaw(db, "DELETE FROM romo_meta");
    sqlite3_stmt* insert = nullptr;
    if (sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO romo_meta (kind, name, secret) VALUES (?1, ?2, ?3)", -1, &insert,
                           nullptr) != SQLITE_OK) {
      throw sqliteFailure(db);
    }
    auto add = [&](const char* kind, const QString& name, const QByteArray& secret) {
      const QByteArray n = name.toUtf8();
      sqlite3_bind_text(insert, 1, kind, -1, SQLITE_STATIC);
      sqlite3_bind_text(insert, 2, n.constData(), int(n.size()), SQLITE_TRANSIENT);
      if (secret.isNull()) {
        sqlite3_bind_null(insert, 3);
      } else {
        sqlite3_bind_text(insert, 3, secret.constData(), int(secret.size()), SQLITE_TRANSIENT);
      }
      const int step = sqlite3_step(insert);
      sqlite3_reset(insert);
      if (step != SQLITE_DONE) throw sqliteFailure(db);
    };
    try {
      for (const QString& o : owners) add("owner", o, QByteArray());
      for (const QString& d : databases) add("database", d, QByteArray());
      // Interactive is the common minimum for logins (argon2id, 19 MiB, 2 passes): libsodium's own interactive
      // cost (64 MiB) would set every run's peak memory.
      const bool minimum = cost == HashCost::Minimum;
      const unsigned long long opsLimit = minimum ? crypto_pwhash_OPSLIMIT_MIN : 2;
      const size_t memLimit = minimum ? crypto_pwhash_MEMLIMIT_MIN : size_t{19} * 1024 * 1024;
      for (const Account& a : accounts) {
        char hash[crypto_pwhash_STRBYTES];
        const QByteArray pw = a.password.toUtf8();
        if (crypto_pwhash_str(hash, pw.constData(), pw.size(), opsLimit, memLimit) != 0) {
          throw std::runtime_error(QStringLiteral("パスワードを保護する処理でメモリが不足しています。").toStdString());
        }
        add("account", a.user, QByteArray(hash));
      }
    } catch (...) {
      sqlite3_finalize(insert);
      throw;
    }
    sqlite3_finalize(insert);
    execRaw(db, "COMMIT");
  } catch (const std::runtime_error& e) {
    sqlite3_close_v2(db);
    throw Engine::generalError(Dialect::Oracle, QString::fromUtf8(e.what()));
  }
  sqlite3_close_v2(db);
}

}  // namespace Embedded

EmbeddedBackend::EmbeddedBackend(const QString& path, Dialect dialect)
    : m_path(path), m_dialect(dialect), m_connection(std::make_shared<Connection>()) {
  Connection& c = *m_connection;
  c.functionError.dialect = dialect;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path.toUtf8().constData(), &c.db, flags, nullptr) != SQLITE_OK) {
    throw Engine::cannotOpen(dialect, path, Engine::sqliteReason(c.db ? sqlite3_extended_errcode(c.db) : SQLITE_NOMEM));
  }
  sqlite3_busy_timeout(c.db, kBusyTimeoutMs);
  Engine::SharedFile::keepJournals(c.db);
  // A double-quoted name that names no column must fail, not turn into a text.
  sqlite3_db_config(c.db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
  sqlite3_db_config(c.db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
  sqlite3_stmt* probe = nullptr;
  int rc = sqlite3_prepare_v2(c.db, "SELECT 1 FROM sqlite_schema WHERE name = 'romo_meta'", -1, &probe, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(probe);
  const QString reason = Engine::sqliteReason(sqlite3_extended_errcode(c.db));
  sqlite3_finalize(probe);
  switch (rc & 0xff) {
    case SQLITE_ROW:
      break;
    // Another program holds the file past the busy timeout: the file may well be ours.
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      throw Engine::fileBusy(dialect, path);
    case SQLITE_DONE:
    case SQLITE_NOTADB:
      throw Engine::cannotOpen(dialect, path, QStringLiteral("このシステムのデータベースではありません。"));
    default:
      throw Engine::cannotOpen(dialect, path, reason);
  }
  m_shared = std::make_unique<Engine::SharedFile>(c.db, path);
  if (!Engine::registerFunctions(c.db, &c.functionError)) {
    throw Engine::cannotOpen(dialect, path, Engine::sqliteReason(sqlite3_extended_errcode(c.db)));
  }
  c.schema = std::make_unique<Engine::FileSchema>(c.db, dialect == Dialect::SqlServer);
  try {
    m_locks = std::make_unique<Engine::RowLocks>(path);
  } catch (const std::runtime_error& e) {
    throw Engine::cannotOpen(dialect, path, QString::fromUtf8(e.what()));
  }
}

EmbeddedBackend::~EmbeddedBackend() {
  if (m_writing) sqlite3_exec(m_connection->db, "ROLLBACK", nullptr, nullptr, nullptr);
}

std::unique_ptr<EmbeddedBackend> openEmbedded(const QString& path, Dialect dialect, const QString& user,
                                              const QString& password) {
  std::unique_ptr<EmbeddedBackend> backend(new EmbeddedBackend(path, dialect));
  try {
    initSodium();
  } catch (const std::runtime_error& e) {
    throw Engine::cannotOpen(dialect, path, QString::fromUtf8(e.what()));
  }
  Engine::Connection& c = *backend->m_connection;
  sqlite3_stmt* s = nullptr;
  QByteArray hash;
  int rc =
      sqlite3_prepare_v2(c.db, "SELECT secret FROM romo_meta WHERE kind = 'account' AND name = ?1", -1, &s, nullptr);
  if (rc == SQLITE_OK) {
    const QByteArray u = user.toUtf8();
    sqlite3_bind_text(s, 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) hash = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
  }
  // Only a table read to its end proves that the user has no login: damaged pages are the file's fault.
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    const ServerError failure = c.failure();
    sqlite3_finalize(s);
    throw failure;
  }
  sqlite3_finalize(s);
  const QByteArray pw = password.toUtf8();
  if (hash.isEmpty() || crypto_pwhash_str_verify(hash.constData(), pw.constData(), pw.size()) != 0) {
    throw Engine::logonDenied(dialect, user);
  }
  return backend;
}

std::unique_ptr<EmbeddedBackend> EmbeddedBackend::openSibling() const {
  return std::unique_ptr<EmbeddedBackend>(new EmbeddedBackend(m_path, m_dialect));
}

void EmbeddedBackend::exec(const char* sql) {
  Connection& c = *m_connection;
  c.functionError.number = 0;
  if (sqlite3_exec(c.db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw c.failed(c.failure());
}

std::vector<qint64> EmbeddedBackend::rowids(const QString& sql) {
  Connection& c = *m_connection;
  sqlite3_stmt* stmt = prepare(c, sql);
  std::vector<qint64> ids;
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) ids.push_back(sqlite3_column_int64(stmt, 0));
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) throw c.failed(c.failure());
  return ids;
}

void EmbeddedBackend::lockRows(const QString& table, const QString& rowsSql, bool noWait) {
  const std::vector<qint64> ids = rowids(rowsSql);
  // Oracle waits unless NOWAIT; SQL Server waits for its LOCK_TIMEOUT (-1: as long as it takes).
  const int waitMs = m_dialect == Dialect::Oracle ? (noWait ? 0 : -1) : m_lockTimeout;
  QElapsedTimer waited;
  waited.start();
  try {
    while (!m_locks->acquire(table, ids)) {
      if (waitMs >= 0 && waited.elapsed() >= waitMs) throw m_connection->failed(Engine::lockConflict(m_dialect));
      QThread::msleep(50);
    }
    // Outside a transaction SQL Server holds an update lock only for the statement.
    if (m_dialect == Dialect::SqlServer && !m_inTransaction) m_locks->releaseAll();
  } catch (const std::runtime_error& e) {
    throw m_connection->failed(Engine::generalError(m_dialect, QString::fromUtf8(e.what())));
  }
}

void EmbeddedBackend::lockChangedRows(const QString& table, const QString& rowsSql) {
  if (rowsSql.isEmpty()) return;
  if (!m_locks->acquire(table, rowids(rowsSql))) throw m_connection->failed(Engine::lockConflict(m_dialect));
}

std::unique_ptr<Cursor> EmbeddedBackend::run(const QString& sql, bool forRows, qint64* changed) {
  Connection& c = *m_connection;
  *changed = 0;
  Sql::Translation t;
  try {
    t = Sql::translate(sql, m_dialect, *c.schema);
  } catch (const Sql::SyntaxError& e) {
    throw c.failed(Engine::syntaxError(m_dialect, e.near));
  } catch (const Sql::UnknownTable& e) {
    throw c.failed(Engine::unknownTable(m_dialect, e.name));
  } catch (const Sql::UnknownFunction& e) {
    throw c.failed(Engine::unknownFunction(m_dialect, e.name));
  } catch (const Sql::OuterJoinError& e) {
    throw c.failed(ServerError(e.oracleNumber, e.text));
  }
  using Kind = Sql::Translation::Kind;
  switch (t.kind) {
    case Kind::ErrorQuery: {
      const int number = c.lastError;
      c.lastError = 0;
      auto cursor = std::make_unique<SqliteCursor>(m_connection, prepare(c, QStringLiteral("SELECT %1").arg(number)));
      return cursor;
    }
    case Kind::SetLockTimeout:
      m_lockTimeout = t.lockTimeout;
      c.lastError = 0;
      return std::make_unique<EmptyCursor>();
    case Kind::Begin:
      beginTransaction();
      return std::make_unique<EmptyCursor>();
    case Kind::Commit:
      commit();
      return std::make_unique<EmptyCursor>();
    case Kind::Rollback:
      rollback();
      return std::make_unique<EmptyCursor>();
    case Kind::Query: {
      if (t.lockRequested) lockRows(t.lockTable, t.lockRowsSql, t.noWait);
      auto cursor = std::make_unique<SqliteCursor>(m_connection, prepare(c, t.sql));
      if (!forRows) {
        while (cursor->next()) {
        }
      }
      c.lastError = 0;
      return cursor;
    }
    case Kind::Change:
      break;
  }
  // Outside a transaction each change commits at once; inside one, the file's write transaction opens with the
  // first change and lasts until commit or rollback, so reads before it never hold an old snapshot.
  const bool autocommit = !m_inTransaction;
  try {
    // A change holds its rows' locks until it ends, as on the servers, so nobody locks and reads a row whose
    // change is still open. Taken before the write transaction opens, a row another program holds is refused at
    // once; taken again inside it, rows that came to match meanwhile are held too.
    if (!m_writing) {
      lockChangedRows(t.lockTable, t.lockRowsSql);
      exec("BEGIN IMMEDIATE");
      m_writing = true;
    }
    lockChangedRows(t.lockTable, t.lockRowsSql);
    sqlite3_stmt* stmt = prepare(c, t.sql);
    const int rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) throw c.failed(c.failure(t.update));
    *changed = sqlite3_changes64(c.db);
  } catch (const std::runtime_error& e) {
    if (autocommit) endTransaction("ROLLBACK");
    throw c.failed(Engine::generalError(m_dialect, QString::fromUtf8(e.what())));
  } catch (const ServerError&) {
    if (autocommit) endTransaction("ROLLBACK");
    throw;
  }
  if (autocommit) endTransaction("COMMIT");
  c.lastError = 0;
  return std::make_unique<EmptyCursor>();
}

std::unique_ptr<Cursor> EmbeddedBackend::query(const QString& sql) {
  qint64 changed = 0;
  return run(sql, true, &changed);
}

qint64 EmbeddedBackend::execute(const QString& sql) {
  qint64 changed = 0;
  run(sql, false, &changed);
  return changed;
}

void EmbeddedBackend::beginTransaction() {
  if (m_inTransaction) {
    throw m_connection->failed(Engine::generalError(m_dialect, QStringLiteral("トランザクションは既に開始されています。")));
  }
  m_inTransaction = true;
}

// Ends the transaction (or an autocommitted change) and frees this connection's row locks, as a server's commit
// or rollback does. @@error keeps the number of the statement before it.
void EmbeddedBackend::endTransaction(const char* sql) {
  m_inTransaction = false;
  std::optional<ServerError> failed;
  if (m_writing) {
    m_writing = false;
    Connection& c = *m_connection;
    // A commit into journals nobody else reads would be reported done and be lost.
    const QString lost = std::string_view(sql) == "COMMIT" ? m_shared->lostFile() : QString();
    if (!lost.isEmpty() || sqlite3_exec(c.db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
      failed = lost.isEmpty() ? c.failure() : c.failed(Engine::generalError(m_dialect, lost));
      if (!sqlite3_get_autocommit(c.db)) sqlite3_exec(c.db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
  }
  try {
    m_locks->releaseAll();
  } catch (const std::runtime_error& e) {
    const QString reason = QString::fromUtf8(e.what());
    // The commit's own failure is the one the caller must hear of; the lock store's joins its text.
    if (failed) throw ServerError(failed->number(), failed->text() + QStringLiteral(" 行ロック: ") + reason);
    throw Engine::generalError(m_dialect, reason);
  }
  if (failed) throw *failed;
}

void EmbeddedBackend::commit() { endTransaction("COMMIT"); }

void EmbeddedBackend::rollback() { endTransaction("ROLLBACK"); }

}  // namespace Db
