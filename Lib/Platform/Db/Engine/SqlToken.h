#pragma once
// Tokens of the Oracle and SQL Server statement texts the programs send.
#include <QString>

#include <vector>

namespace Db::Sql {

enum class TokenKind {
  Word,          // unquoted name or keyword
  QuotedName,    // "name" or [name]; text holds the name without quotes
  String,        // 'text' (or N'text'); text holds the value with '' undoubled
  Number,
  Variable,      // @@error; text holds the name without @@
  Symbol,        // operators and punctuation: = <> != < > <= >= + - * / % || ( ) , . ;
  End
};

struct Token {
  TokenKind kind = TokenKind::End;
  QString text;
  int position = 0;  // offset in the statement, for error texts
  int end = 0;       // offset just after the token as written

  bool isWord(const char* upper) const;
  bool isSymbol(const char* symbol) const { return kind == TokenKind::Symbol && text == QLatin1String(symbol); }
};

// Splits a statement; throws SyntaxError on an unterminated string, name or comment, or a stray character (a NUL
// anywhere).
std::vector<Token> tokenize(const QString& sql);

// The statement is outside what the engine understands; position is an offset in the statement text.
struct SyntaxError {
  QString near;
  int position = 0;
};

}  // namespace Db::Sql
