#include "Platform/Db/Engine/ValueExpression.h"

#include "Platform/Db/Engine/OuterJoins.h"
#include "Platform/Db/Engine/SqlFunctions.h"
#include "Platform/Db/Engine/SqlParser.h"
#include "Platform/Db/Engine/SqlPrinter.h"

#include <QStringList>

#include <sqlite3.h>

#include <cstddef>

namespace Db::Engine {

namespace {

// A schema of no table: a value that names one is refused.
class NoTables : public Sql::Schema {
 public:
  QString resolveTable(const QStringList& parts) const override { throw Sql::UnknownTable{parts.join(u'.')}; }
  std::optional<QString> columnType(const QString&, const QString&) const override { return std::nullopt; }
  QStringList columnNames(const QString&) const override { return {}; }
  std::optional<QString> viewDefinition(const QString&) const override { return std::nullopt; }
};

// Only blanks stand between the tokens: a comment would hide the rest of the statement the text is written into.
// No statement separator, no subquery and no quoted name: a value reads no table, so names no column.
bool onlyTokens(const QString& text, const std::vector<Sql::Token>& tokens) {
  int from = 0;
  for (const Sql::Token& token : tokens) {
    if (!QStringView(text).mid(from, token.position - from).trimmed().isEmpty()) return false;
    if (token.isSymbol(";") || token.isWord("SELECT") || token.kind == Sql::TokenKind::QuotedName) return false;
    from = token.end;
  }
  return true;
}

bool isOneValue(const Sql::Statement& statement) {
  if (statement.kind != Sql::Statement::Kind::Select) return false;
  const Sql::Select& s = *statement.select;
  return s.items.size() == 1 && s.items[0].alias.isEmpty() && !s.distinct && !s.top && s.from.empty() && !s.where &&
         s.groupBy.empty() && !s.having && s.orderBy.empty() && !s.forUpdate;
}

// Oracle and SQL Server have no truth values: a condition (a comparison, AND, OR, NOT, BETWEEN, IN, LIKE, IS NULL,
// EXISTS) stands only where one is asked for, which within a value is the WHEN of a searched CASE; a value stands
// nowhere a condition is asked for. SQLite takes either anywhere, as a number.
enum class Place { Value, Condition };

bool isLogic(const Sql::Expr& e) {
  return (e.kind == Sql::Expr::Kind::Binary && (e.text == u"AND" || e.text == u"OR")) ||
         (e.kind == Sql::Expr::Kind::Unary && e.text == u"NOT");
}

bool isCondition(const Sql::Expr& e) {
  using Kind = Sql::Expr::Kind;
  switch (e.kind) {
    case Kind::Binary: {
      static const QStringList comparisons = {"=", "<>", "<", ">", "<=", ">="};
      return isLogic(e) || comparisons.contains(e.text);
    }
    case Kind::Unary:
      return isLogic(e);
    case Kind::Between:
    case Kind::In:
    case Kind::IsNull:
    case Kind::Like:
    case Kind::Exists:
      return true;
    case Kind::Paren:
      return isCondition(*e.args[0]);
    default:
      return false;
  }
}

bool standsIn(const Sql::Expr& e, Place place) {
  if (e.kind == Sql::Expr::Kind::Paren) return standsIn(*e.args[0], place);
  if (isCondition(e) != (place == Place::Condition)) return false;
  const bool searchedCase = e.kind == Sql::Expr::Kind::Case && !e.args[0];
  const Place operands = isLogic(e) ? Place::Condition : Place::Value;
  for (std::size_t i = 0; i < e.args.size(); ++i) {
    const bool when = searchedCase && i % 2 == 1;
    if (e.args[i] && !standsIn(*e.args[i], when ? Place::Condition : operands)) return false;
  }
  return !e.elseValue || standsIn(*e.elseValue, Place::Value);
}

// A statement on a connection of no file with the engine's functions, which finds every column name unknown.
class NoFile {
 public:
  explicit NoFile(Dialect dialect) {
    m_errors.dialect = dialect;
    m_ok = sqlite3_open_v2(":memory:", &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK;
    if (m_ok) {
      sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
      m_ok = registerFunctions(m_db, &m_errors);
    }
  }
  ~NoFile() {
    sqlite3_finalize(m_statement);
    sqlite3_close_v2(m_db);
  }
  NoFile(const NoFile&) = delete;
  NoFile& operator=(const NoFile&) = delete;

  bool prepare(const QString& sql) {
    const QByteArray utf8 = sql.toUtf8();
    return m_ok && sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &m_statement, nullptr) == SQLITE_OK;
  }
  sqlite3_stmt* statement() const { return m_statement; }
  const FunctionError& errors() const { return m_errors; }

 private:
  sqlite3* m_db = nullptr;
  sqlite3_stmt* m_statement = nullptr;
  FunctionError m_errors;
  bool m_ok = false;
};

// SQLite prepares the translated text; it is never run.
bool prepares(const QString& sql, Dialect dialect) { return NoFile(dialect).prepare(sql); }

// The engine's SELECT of the value, when the text is one.
std::optional<QString> valueSelect(const QString& text, Dialect dialect) {
  const QString sql = QStringLiteral("SELECT ") + text;
  try {
    const std::vector<Sql::Token> tokens = Sql::tokenize(text);
    if (tokens.size() < 2 || !onlyTokens(text, tokens)) return std::nullopt;
    const Sql::Statement statement = Sql::parseStatement(sql);
    if (!isOneValue(statement) || !standsIn(*statement.select->items[0].expr, Place::Value)) return std::nullopt;
    const Sql::Translation translation = Sql::translate(sql, dialect, NoTables());
    const QString select = QStringLiteral("SELECT ");
    if (translation.kind != Sql::Translation::Kind::Query || !translation.sql.startsWith(select)) return std::nullopt;
    // Where a row's value is asked for, an aggregate (COUNT(*), MAX(1)) has no rows to work on: SQLite refuses
    // it there, as the servers refuse it in the VALUES of an INSERT.
    if (!prepares(translation.sql, dialect) ||
        !prepares(QStringLiteral("SELECT 1 WHERE ") + translation.sql.mid(select.size()), dialect)) {
      return std::nullopt;
    }
    return translation.sql;
  } catch (const Sql::SyntaxError&) {
    return std::nullopt;
  } catch (const Sql::UnknownTable&) {
    return std::nullopt;
  } catch (const Sql::UnknownFunction&) {
    return std::nullopt;
  } catch (const Sql::OuterJoinError&) {
    return std::nullopt;
  }
}

}  // namespace

bool isValueExpression(const QString& text, Dialect dialect) { return valueSelect(text, dialect).has_value(); }

std::optional<Converted> storedValue(const QString& text, Dialect dialect, const ColumnType& type) {
  const std::optional<QString> select = valueSelect(text, dialect);
  if (!select) return std::nullopt;
  NoFile connection(dialect);
  if (!connection.prepare(*select)) return std::nullopt;
  if (sqlite3_step(connection.statement()) != SQLITE_ROW) {
    const FunctionError& error = connection.errors();
    Converted refused;
    refused.kind = Converted::Kind::Refused;
    refused.errorNumber = error.number;
    refused.errorText = error.text;
    return refused;
  }
  return convert(StoredInput(sqlite3_column_value(connection.statement(), 0)), type, dialect, Conversion::Store);
}

}  // namespace Db::Engine
