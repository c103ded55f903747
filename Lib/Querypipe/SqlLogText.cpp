#include "Querypipe/SqlLogText.h"

#include "Platform/Db/Engine/SqlToken.h"

#include <vector>

namespace Querypipe {

namespace {

using Db::Sql::Token;
using Db::Sql::TokenKind;

const QLatin1String kPasswordColumn("UI_PASSWORD");

bool isPasswordColumn(const Token& t) {
  return (t.kind == TokenKind::Word || t.kind == TokenKind::QuotedName) &&
         t.text.compare(kPasswordColumn, Qt::CaseInsensitive) == 0;
}

bool isComparison(const Token& t) {
  if (t.kind == TokenKind::Word) return t.isWord("LIKE");
  if (t.kind != TokenKind::Symbol) return false;
  static const char* const operators[] = {"=", "<>", "!=", "<", ">", "<=", ">="};
  for (const char* op : operators) {
    if (t.isSymbol(op)) return true;
  }
  return false;
}

// End of the string literal that begins at position (after an optional N prefix).
qsizetype literalEnd(const QString& sql, qsizetype position) {
  qsizetype i = position;
  if (i < sql.size() && sql.at(i) != u'\'') ++i;
  for (++i; i < sql.size(); ++i) {
    if (sql.at(i) != u'\'') continue;
    if (i + 1 < sql.size() && sql.at(i + 1) == u'\'') {
      ++i;
      continue;
    }
    return i + 1;
  }
  return sql.size();
}

}  // namespace

QString sqlLogText(const QString& sql) {
  std::vector<Token> tokens;
  try {
    tokens = Db::Sql::tokenize(sql);
  } catch (const Db::Sql::SyntaxError&) {
    const qsizetype at = sql.indexOf(kPasswordColumn, 0, Qt::CaseInsensitive);
    return at < 0 ? sql : sql.left(at) + QStringLiteral("***");
  }
  std::vector<qsizetype> masked;
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::String) continue;
    const bool after = i >= 2 && isComparison(tokens[i - 1]) && isPasswordColumn(tokens[i - 2]);
    // On the right the column may carry qualifiers: 'x' = U.UI_PASSWORD.
    size_t column = i + 2;
    while (column + 2 < tokens.size() && tokens[column + 1].isSymbol(".")) column += 2;
    const bool before =
        column < tokens.size() && isComparison(tokens[i + 1]) && isPasswordColumn(tokens[column]);
    if (after || before) masked.push_back(tokens[i].position);
  }
  QString text = sql;
  for (auto it = masked.rbegin(); it != masked.rend(); ++it) {
    const qsizetype end = literalEnd(sql, *it);
    text.replace(*it, end - *it, QStringLiteral("'***'"));
  }
  return text;
}

}  // namespace Querypipe
