/*
 * Runs statements through ODBC behind the Backend interface: the backend owns the environment and
 * connection handles, and every query or execute takes a fresh statement handle. A query hands
 * back a cursor that has described its columns once and reads each row value by value, in a kind
 * chosen from the column's SQL type. Cursors enter the backend's list when made and leave it when
 * destroyed; before a new statement or a change of transaction, every listed cursor is detached,
 * its remaining rows read into memory and its statement freed, so only the newest cursor keeps a
 * live statement. Every ODBC failure is thrown as a ServerError built from the handle's first
 * diagnostic record.
 */
#include "Platform/Db/OdbcBackend.h"

#include "Platform/Db/RowCount.h"
#include "Platform/Vb/VbVariant.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QVector>

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <deque>

#include <clocale>

namespace Db {

// How a result column is read. The cursor, which the backend's header names, keeps one per column.
enum class ValueKind { Text, Integer, Real, Date, Time, Timestamp, Binary };

namespace {

// Hands ODBC the QString's own UTF-16 buffer; the pointer lives only as long as the QString, so
// each caller passes it straight into the call.
const SQLWCHAR* wide(const QString& text) { return reinterpret_cast<const SQLWCHAR*>(text.utf16()); }

// unixODBC hands a driver without wide calls (the SQLite driver, other narrow drivers) our UTF-16 text converted
// into the character set of the locale in force when the connection handle is made, and keeps that conversion for
// the connection. In the POSIX locale (cron, service accounts) that set is ASCII, and every Japanese character is
// cut to its low byte. UTF-8 is what such drivers take on Linux, so the connection is made under a UTF-8 character
// type for this thread alone: the process's locale, and all else it decides, stays the user's.
class Utf8Connecting {
 public:
  // Copies the thread's current locale and uses it as the base of a locale that differs only in
  // its character type.
  Utf8Connecting() {
    // Only the character type changes: the thread's other categories stay as they are.
    const locale_t current = duplocale(uselocale(locale_t(nullptr)));
    // If either step fails nothing changes, the destructor does nothing, and the connection is
    // made under the thread's locale as it is.
    if (!current) return;
    // On success newlocale takes over the copy as its base, so the copy is freed only when this
    // call fails.
    m_utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", current);
    if (!m_utf8) {
      freelocale(current);
      return;
    }
    // The locale in force before, kept to be restored when the connection is made.
    m_previous = uselocale(m_utf8);
  }
  // The earlier locale is put back first, since a locale still in use by the thread must not be
  // freed.
  ~Utf8Connecting() {
    if (!m_utf8) return;
    uselocale(m_previous);
    freelocale(m_utf8);
  }
  Utf8Connecting(const Utf8Connecting&) = delete;
  Utf8Connecting& operator=(const Utf8Connecting&) = delete;

 private:
  locale_t m_utf8 = nullptr;
  locale_t m_previous = nullptr;
};

// The first diagnostic record of a handle as the server's error.
ServerError diagnostic(SQLSMALLINT type, SQLHANDLE handle, const char* fallback) {
  // Five characters of SQLSTATE and a terminator.
  SQLWCHAR state[6] = {};
  SQLINTEGER native = 0;
  SQLWCHAR message[2048] = {};
  SQLSMALLINT length = 0;
  // Record 1 is the first diagnostic record of the handle; the message buffer's size is given in
  // characters.
  const SQLRETURN rc = SQLGetDiagRecW(type, handle, 1, state, &native, message, SQLSMALLINT(std::size(message)),
                                      &length);
  // Without a record, the number is -1 and the text is the name of the call that failed.
  if (!SQL_SUCCEEDED(rc)) return ServerError(-1, QString::fromLatin1(fallback));
  // The reported length is the full message and may exceed the buffer; a message of 3000
  // characters keeps the first 2047.
  const qsizetype chars = std::min<qsizetype>(length, qsizetype(std::size(message)) - 1);
  const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(message), chars);
  // A driver's own failure has no server number; it still is a refusal, never "no error".
  return ServerError(native != 0 ? int(native) : -1, text);
}

// SQL_SUCCESS_WITH_INFO passes, but SQL_NO_DATA throws, so callers that expect it test for it
// before calling this.
void check(SQLRETURN rc, SQLSMALLINT type, SQLHANDLE handle, const char* what) {
  if (!SQL_SUCCEEDED(rc)) throw diagnostic(type, handle, what);
}

// The kind a column is read in. DECIMAL and NUMERIC with scale 0 and a precision of 1 to 18 always
// fit a signed 64-bit integer and read as Integer: NUMERIC(10,0) does, NUMERIC(19,0),
// NUMERIC(10,2) or a size of 0 read as Real. Every type not listed, the character types among
// them, reads as Text.
ValueKind kindOf(SQLSMALLINT sqlType, SQLULEN size, SQLSMALLINT decimals) {
  switch (sqlType) {
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT:
    case SQL_BIT:
      return ValueKind::Integer;
    case SQL_DECIMAL:
    case SQL_NUMERIC:
      return decimals == 0 && size > 0 && size <= 18 ? ValueKind::Integer : ValueKind::Real;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
      return ValueKind::Real;
    case SQL_TYPE_DATE:
      return ValueKind::Date;
    case SQL_TYPE_TIME:
      return ValueKind::Time;
    case SQL_TYPE_TIMESTAMP:
      return ValueKind::Timestamp;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
      return ValueKind::Binary;
    default:
      return ValueKind::Text;
  }
}

}  // namespace

class OdbcCursor : public Cursor {
 public:
  // Describes each column once, name, kind and the source's type name, and registers itself only
  // at the end, so a throw while describing leaves nothing registered and query frees the
  // statement.
  OdbcCursor(OdbcBackend& backend, SQLHSTMT statement) : m_backend(&backend), m_statement(statement) {
    SQLSMALLINT columns = 0;
    check(SQLNumResultCols(m_statement, &columns), SQL_HANDLE_STMT, m_statement, "SQLNumResultCols");
    for (SQLUSMALLINT i = 1; i <= columns; ++i) {
      SQLWCHAR name[256] = {};
      SQLSMALLINT nameLength = 0;
      SQLSMALLINT type = 0;
      SQLULEN size = 0;
      SQLSMALLINT decimals = 0;
      SQLSMALLINT nullable = 0;
      check(SQLDescribeColW(m_statement, i, name, SQLSMALLINT(std::size(name)), &nameLength, &type, &size,
                            &decimals, &nullable),
            SQL_HANDLE_STMT, m_statement, "SQLDescribeCol");
      // A name longer than the buffer is cut to 255 characters.
      const qsizetype chars = std::min<qsizetype>(nameLength, qsizetype(std::size(name)) - 1);
      m_names << QString::fromUtf16(reinterpret_cast<const char16_t*>(name), chars);
      m_kinds.push_back(kindOf(type, size, decimals));
      m_types << typeName(i);
    }
    m_backend->m_cursors.push_back(this);
  }

  // Frees the statement, if it still has one, and leaves the backend's list; after orphan there is
  // no backend to leave.
  ~OdbcCursor() override {
    release();
    if (m_backend) std::erase(m_backend->m_cursors, this);
  }

  QStringList columnNames() const override { return m_names; }
  QString declaredType(int column) const override { return m_types.value(column); }

  // A live statement fetches from the server; once detached or exhausted, the buffered rows are
  // served in order, and an exhausted cursor has none, so it returns false.
  bool next() override {
    if (!m_statement) {
      if (m_buffered.empty()) return false;
      m_row = std::move(m_buffered.front());
      m_buffered.pop_front();
      return true;
    }
    return fetchRow(m_row);
  }

  // A column out of range gives an empty QVariant.
  QVariant value(int column) const override { return m_row.value(column); }

  // Reads the remaining rows into memory and frees the statement.
  void detach() {
    // Only completed rows enter the buffer, in the order they were fetched.
    if (!m_statement) return;
    QVector<QVariant> row;
    while (fetchRow(row)) m_buffered.push_back(row);
    release();
  }

  // The back end closes first: the statement goes with it.
  void orphan() {
    release();
    m_backend = nullptr;
  }

 private:
  // At the end of the data the statement is freed at once, so an exhausted cursor holds no handle.
  // Columns are read from 1 upwards, the order SQLGetData accepts on every driver.
  bool fetchRow(QVector<QVariant>& row) {
    if (!m_statement) return false;
    const SQLRETURN rc = SQLFetch(m_statement);
    if (rc == SQL_NO_DATA) {
      release();
      return false;
    }
    check(rc, SQL_HANDLE_STMT, m_statement, "SQLFetch");
    row.resize(m_names.size());
    for (int i = 0; i < m_names.size(); ++i) row[i] = readColumn(SQLUSMALLINT(i + 1), m_kinds.at(i));
    return true;
  }

  // The data source's name of the column's type ("date", "datetime2", "VARCHAR2"); empty where the driver has none.
  QString typeName(SQLUSMALLINT column) {
    SQLWCHAR name[128] = {};
    SQLSMALLINT bytes = 0;
    if (!SQL_SUCCEEDED(SQLColAttributeW(m_statement, column, SQL_DESC_TYPE_NAME, name, SQLSMALLINT(sizeof name), &bytes,
                                        nullptr))) {
      return QString();
    }
    const qsizetype chars = std::min<qsizetype>(bytes / qsizetype(sizeof(SQLWCHAR)), qsizetype(std::size(name)) - 1);
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(name), chars);
  }

  // Fixed-size kinds are read in one call; SQL_NULL_DATA gives the VB null, not an empty value.
  QVariant readColumn(SQLUSMALLINT column, ValueKind kind) {
    SQLLEN indicator = 0;
    switch (kind) {
      case ValueKind::Integer: {
        SQLBIGINT v = 0;
        check(SQLGetData(m_statement, column, SQL_C_SBIGINT, &v, 0, &indicator), SQL_HANDLE_STMT, m_statement,
              "SQLGetData");
        return indicator == SQL_NULL_DATA ? Vb::null() : QVariant(qlonglong(v));
      }
      case ValueKind::Real: {
        double v = 0;
        check(SQLGetData(m_statement, column, SQL_C_DOUBLE, &v, 0, &indicator), SQL_HANDLE_STMT, m_statement,
              "SQLGetData");
        return indicator == SQL_NULL_DATA ? Vb::null() : QVariant(v);
      }
      case ValueKind::Date: {
        SQL_DATE_STRUCT d{};
        check(SQLGetData(m_statement, column, SQL_C_TYPE_DATE, &d, sizeof d, &indicator), SQL_HANDLE_STMT,
              m_statement, "SQLGetData");
        return indicator == SQL_NULL_DATA ? Vb::null() : QVariant(QDate(d.year, d.month, d.day));
      }
      case ValueKind::Time: {
        SQL_TIME_STRUCT t{};
        check(SQLGetData(m_statement, column, SQL_C_TYPE_TIME, &t, sizeof t, &indicator), SQL_HANDLE_STMT,
              m_statement, "SQLGetData");
        return indicator == SQL_NULL_DATA ? Vb::null() : QVariant(QTime(t.hour, t.minute, t.second));
      }
      case ValueKind::Timestamp: {
        SQL_TIMESTAMP_STRUCT t{};
        check(SQLGetData(m_statement, column, SQL_C_TYPE_TIMESTAMP, &t, sizeof t, &indicator), SQL_HANDLE_STMT,
              m_statement, "SQLGetData");
        if (indicator == SQL_NULL_DATA) return Vb::null();
        // The fraction is in nanoseconds and QTime keeps milliseconds: 123456789 gives 123; a Time
        // value's fraction is not read.
        return QDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second, int(t.fraction / 1000000)));
      }
      case ValueKind::Binary:
        return readLong(column, SQL_C_BINARY);
      case ValueKind::Text:
        return readLong(column, SQL_C_WCHAR);
    }
    // Reached only for a kind outside the switch.
    return {};
  }

  // Text and binary values arrive in pieces of any length.
  QVariant readLong(SQLUSMALLINT column, SQLSMALLINT cType) {
    const bool text = cType == SQL_C_WCHAR;
    QByteArray bytes;
    char buffer[8192];
    // Binary values get no terminator and may fill the whole buffer.
    const SQLLEN room = text ? SQLLEN(sizeof buffer - sizeof(SQLWCHAR)) : SQLLEN(sizeof buffer);
    for (;;) {
      SQLLEN indicator = 0;
      const SQLRETURN rc = SQLGetData(m_statement, column, cType, buffer, SQLLEN(sizeof buffer), &indicator);
      if (rc == SQL_NO_DATA) break;
      check(rc, SQL_HANDLE_STMT, m_statement, "SQLGetData");
      if (indicator == SQL_NULL_DATA) return Vb::null();
      // An indicator above the room, or an unknown total, means the buffer was filled.
      const SQLLEN got = (indicator == SQL_NO_TOTAL || indicator > room) ? room : indicator;
      bytes.append(buffer, got);
      if (rc == SQL_SUCCESS) break;
    }
    if (!text) return bytes;
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()),
                              bytes.size() / qsizetype(sizeof(SQLWCHAR)));
  }

  // Frees the statement at most once; the handle is cleared so later calls see none.
  void release() {
    if (!m_statement) return;
    SQLFreeHandle(SQL_HANDLE_STMT, m_statement);
    m_statement = nullptr;
  }

  OdbcBackend* m_backend;
  SQLHSTMT m_statement;
  QStringList m_names;
  std::vector<ValueKind> m_kinds;
  QStringList m_types;
  QVector<QVariant> m_row;
  std::deque<QVector<QVariant>> m_buffered;
};

OdbcBackend::OdbcBackend(const QString& connectionString, Dialect dialect, int loginTimeoutSeconds)
    : m_dialect(dialect) {
  // Held for the whole constructor, so the environment, the connection handle and the connect all
  // happen under the UTF-8 character type, and the thread's locale comes back when it returns or
  // throws.
  const Utf8Connecting utf8;
  SQLHENV env = SQL_NULL_HENV;
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) {
    throw ServerError(-1, QStringLiteral("ODBC の環境を準備できません。"));
  }
  m_env = env;
  SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  SQLHDBC dbc = SQL_NULL_HDBC;
  check(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc), SQL_HANDLE_ENV, env, "SQLAllocHandle");
  m_dbc = dbc;
  // Zero or a negative timeout leaves the driver's own.
  if (loginTimeoutSeconds > 0) {
    SQLSetConnectAttr(dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(SQLULEN(loginTimeoutSeconds)), 0);
  }
  const SQLRETURN rc = SQLDriverConnectW(dbc, nullptr, const_cast<SQLWCHAR*>(wide(connectionString)), SQL_NTS,
                                         nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
  if (!SQL_SUCCEEDED(rc)) {
    // The diagnostic lives on the connection handle, so it is read before that handle is freed.
    ServerError error = diagnostic(SQL_HANDLE_DBC, dbc, "SQLDriverConnect");
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    m_dbc = m_env = nullptr;
    throw error;
  }
}

// Each live cursor is orphaned first, so its statement is freed while the connection still exists
// and its later destruction does not touch this object; an open transaction is rolled back.
OdbcBackend::~OdbcBackend() {
  // Cursors hold a reference to the back end; they must not outlive it.
  for (OdbcCursor* cursor : m_cursors) cursor->orphan();
  if (m_inTransaction) SQLEndTran(SQL_HANDLE_DBC, m_dbc, SQL_ROLLBACK);
  SQLDisconnect(m_dbc);
  SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
  SQLFreeHandle(SQL_HANDLE_ENV, m_env);
}

void OdbcBackend::detachCursors() {
  for (OdbcCursor* cursor : m_cursors) cursor->detach();
}

// Detaching first buffers and frees every earlier cursor's results, so no earlier result set is
// still open on the connection when the new statement runs.
void* OdbcBackend::newStatement() {
  detachCursors();
  SQLHSTMT statement = SQL_NULL_HSTMT;
  check(SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &statement), SQL_HANDLE_DBC, m_dbc, "SQLAllocHandle");
  return statement;
}

std::unique_ptr<Cursor> OdbcBackend::query(const QString& sql) {
  SQLHSTMT statement = newStatement();
  const SQLRETURN rc = SQLExecDirectW(statement, const_cast<SQLWCHAR*>(wide(sql)), SQL_NTS);
  // SQL_NO_DATA, a statement that touched no rows, is not a refusal.
  if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) {
    ServerError error = diagnostic(SQL_HANDLE_STMT, statement, "SQLExecDirect");
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    throw error;
  }
  // If describing the columns throws, the cursor never took the statement, so it is freed here.
  try {
    return std::make_unique<OdbcCursor>(*this, statement);
  } catch (...) {
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    throw;
  }
}

qint64 OdbcBackend::execute(const QString& sql) {
  SQLHSTMT statement = newStatement();
  const SQLRETURN rc = SQLExecDirectW(statement, const_cast<SQLWCHAR*>(wide(sql)), SQL_NTS);
  if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) {
    ServerError error = diagnostic(SQL_HANDLE_STMT, statement, "SQLExecDirect");
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    throw error;
  }
  SQLLEN rows = 0;
  // After SQL_NO_DATA no count is asked; otherwise it counts only when SQLRowCount succeeds.
  const bool counted = rc == SQL_NO_DATA || SQL_SUCCEEDED(SQLRowCount(statement, &rows));
  SQLFreeHandle(SQL_HANDLE_STMT, statement);
  return odbcRowCount(rc == SQL_NO_DATA, counted, qint64(rows));
}

// Turning autocommit off starts the transaction on the connection; cursors are detached first.
void OdbcBackend::beginTransaction() {
  detachCursors();
  check(SQLSetConnectAttr(m_dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0),
        SQL_HANDLE_DBC, m_dbc, "SQLSetConnectAttr");
  m_inTransaction = true;
}

// If SQLEndTran fails the flag stays set and autocommit stays off, so the destructor still rolls
// back.
void OdbcBackend::endTransaction(bool commit) {
  detachCursors();
  const SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, m_dbc, commit ? SQL_COMMIT : SQL_ROLLBACK);
  if (!SQL_SUCCEEDED(rc)) throw diagnostic(SQL_HANDLE_DBC, m_dbc, "SQLEndTran");
  m_inTransaction = false;
  check(SQLSetConnectAttr(m_dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0),
        SQL_HANDLE_DBC, m_dbc, "SQLSetConnectAttr");
}

void OdbcBackend::commit() { endTransaction(true); }

void OdbcBackend::rollback() { endTransaction(false); }

// No data means 0 rows; a failed count or a negative report, such as -1 from a driver that cannot
// tell, gives UnknownRowCount, while a reported 5 stays 5.
qint64 odbcRowCount(bool noData, bool counted, qint64 reported) {
  if (noData) return 0;
  return counted && reported >= 0 ? reported : UnknownRowCount;
}

// Connects at once; a refused connection throws from here.
std::unique_ptr<Backend> openOdbc(const QString& connectionString, Dialect dialect, int loginTimeoutSeconds) {
  return std::make_unique<OdbcBackend>(connectionString, dialect, loginTimeoutSeconds);
}

}  // namespace Db
