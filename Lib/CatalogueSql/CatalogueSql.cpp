#include "CatalogueSql/CatalogueSql.h"

#include "Platform/Db/Engine/SqlToken.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace CatalogueSql {

namespace {

using Db::Sql::Token;
using Db::Sql::TokenKind;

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

// The allowed defaults, each as its words and symbols.
const QList<QStringList>& allowedDefaults(Db::Dialect dialect) {
  static const QList<QStringList> oracle = {
      {"SYSDATE"}, {"SYSTIMESTAMP"}, {"CURRENT_DATE"}, {"CURRENT_TIMESTAMP"}, {"USER"}};
  static const QList<QStringList> sqlServer = {{"GETDATE", "(", ")"}, {"SYSDATETIME", "(", ")"}, {"CURRENT_TIMESTAMP"},
                                               {"USER"},  {"CURRENT_USER"},  {"SUSER_SNAME", "(", ")"}};
  return dialect == Db::Dialect::Oracle ? oracle : sqlServer;
}

bool matches(const std::vector<Token>& tokens, const QStringList& form) {
  if (tokens.size() != std::size_t(form.size())) return false;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const Token& token = tokens[i];
    const QString& part = form[qsizetype(i)];
    const bool same = (token.kind == TokenKind::Word || token.kind == TokenKind::Symbol) &&
                      token.text.compare(part, Qt::CaseInsensitive) == 0;
    if (!same) return false;
  }
  return true;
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
  const auto tokens = tokensOf(text);
  if (!tokens) return false;
  for (const QStringList& form : allowedDefaults(dialect)) {
    if (matches(*tokens, form)) return true;
  }
  return false;
}

}  // namespace CatalogueSql
