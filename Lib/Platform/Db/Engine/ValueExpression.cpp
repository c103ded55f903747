#include "Platform/Db/Engine/ValueExpression.h"

#include "Platform/Db/Engine/OuterJoins.h"
#include "Platform/Db/Engine/SqlFunctions.h"
#include "Platform/Db/Engine/SqlParser.h"
#include "Platform/Db/Engine/SqlPrinter.h"

#include <sqlite3.h>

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
    if (!isOneValue(Sql::parseStatement(sql))) return false;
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
