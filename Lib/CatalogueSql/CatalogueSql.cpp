#include "CatalogueSql/CatalogueSql.h"

#include "Platform/Db/Engine/SqlToken.h"
#include "Platform/Db/Engine/ValueExpression.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace CatalogueSql {

namespace {

using Db::Sql::Token;

// The tokens of a text without its end mark; nothing when the text cannot be read as SQL.
std::optional<std::vector<Token>> tokensOf(const QString& sql) {
  try {
    std::vector<Token> tokens = Db::Sql::tokenize(sql);
    tokens.pop_back();
    return tokens;
  } catch (const Db::Sql::SyntaxError&) {
    return std::nullopt;
  }
}

}  // namespace

bool isMasterQuery(const QString& sql) {
  const auto tokens = tokensOf(sql);
  if (!tokens || tokens->empty() || !tokens->front().isWord("SELECT")) return false;
  for (const Token& token : *tokens) {
    if (token.isSymbol(";") || token.isWord("INTO")) return false;
  }
  return true;
}

bool isDefaultExpression(const QString& text, Db::Dialect dialect) {
  return Db::Engine::isValueExpression(text, dialect);
}

}  // namespace CatalogueSql
