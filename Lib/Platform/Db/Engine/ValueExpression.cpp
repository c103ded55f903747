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

// SQLite prepares the translated text on a connection of no file, which finds every column name unknown.
bool prepares(const QString& sql, Dialect dialect) {
  sqlite3* db = nullptr;
  bool ok = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK;
  FunctionError errors;
  errors.dialect = dialect;
  sqlite3_stmt* statement = nullptr;
  if (ok) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    const QByteArray utf8 = sql.toUtf8();
    ok = registerFunctions(db, &errors) &&
         sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &statement, nullptr) == SQLITE_OK;
  }
  sqlite3_finalize(statement);
  sqlite3_close_v2(db);
  return ok;
}

}  // namespace

bool isValueExpression(const QString& text, Dialect dialect) {
  const QString sql = QStringLiteral("SELECT ") + text;
  try {
    const std::vector<Sql::Token> tokens = Sql::tokenize(text);
    if (tokens.size() < 2 || !onlyTokens(text, tokens)) return false;
    const Sql::Statement statement = Sql::parseStatement(sql);
    if (!isOneValue(statement) || !standsIn(*statement.select->items[0].expr, Place::Value)) return false;
    const Sql::Translation translation = Sql::translate(sql, dialect, NoTables());
    const QString select = QStringLiteral("SELECT ");
    if (translation.kind != Sql::Translation::Kind::Query || !translation.sql.startsWith(select)) return false;
    // Where a row's value is asked for, an aggregate (COUNT(*), MAX(1)) has no rows to work on: SQLite refuses
    // it there, as the servers refuse it in the VALUES of an INSERT.
    return prepares(translation.sql, dialect) &&
           prepares(QStringLiteral("SELECT 1 WHERE ") + translation.sql.mid(select.size()), dialect);
  } catch (const Sql::SyntaxError&) {
    return false;
  } catch (const Sql::UnknownTable&) {
    return false;
  } catch (const Sql::UnknownFunction&) {
    return false;
  } catch (const Sql::OuterJoinError&) {
    return false;
  }
}

}  // namespace Db::Engine
