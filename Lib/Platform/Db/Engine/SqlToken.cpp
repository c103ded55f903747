#include "SqlToken.h"

namespace Db::Sql {

bool Token::isWord(const char* upper) const {
  return kind == TokenKind::Word && text.compare(QLatin1String(upper), Qt::CaseInsensitive) == 0;
}

namespace {

bool isNameStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isNamePart(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; }

// Reads a quoted run whose closing character is doubled to stand for itself.
int readQuoted(const QString& sql, int start, QChar close, QString& out) {
  int i = start + 1;
  while (i < sql.size()) {
    if (sql[i] == close) {
      if (i + 1 < sql.size() && sql[i + 1] == close) {
        out += close;
        i += 2;
        continue;
      }
      return i + 1;
    }
    out += sql[i++];
  }
  throw SyntaxError{sql.mid(start, 20), start};
}

}  // namespace

std::vector<Token> tokenize(const QString& sql) {
  std::vector<Token> tokens;
  int i = 0;
  const int n = int(sql.size());
  while (i < n) {
    const QChar c = sql[i];
    if (c.isSpace()) {
      ++i;
      continue;
    }
    if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
      while (i < n && sql[i] != u'\n') ++i;
      continue;
    }
    if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
      const int end = int(sql.indexOf(QLatin1String("*/"), i + 2));
      if (end < 0) throw SyntaxError{sql.mid(i, 20), i};
      i = end + 2;
      continue;
    }
    Token t;
    t.position = i;
    if ((c == u'N' || c == u'n') && i + 1 < n && sql[i + 1] == u'\'') {
      t.kind = TokenKind::String;
      i = readQuoted(sql, i + 1, u'\'', t.text);
    } else if (c == u'\'') {
      t.kind = TokenKind::String;
      i = readQuoted(sql, i, u'\'', t.text);
    } else if (c == u'"') {
      t.kind = TokenKind::QuotedName;
      i = readQuoted(sql, i, u'"', t.text);
    } else if (c == u'[') {
      t.kind = TokenKind::QuotedName;
      i = readQuoted(sql, i, u']', t.text);
    } else if (c == u'@' && i + 2 < n && sql[i + 1] == u'@' && isNameStart(sql[i + 2])) {
      t.kind = TokenKind::Variable;
      i += 2;
      while (i < n && isNamePart(sql[i])) t.text += sql[i++];
    } else if (isNameStart(c)) {
      t.kind = TokenKind::Word;
      while (i < n && isNamePart(sql[i])) t.text += sql[i++];
    } else if (c.isDigit() || (c == u'.' && i + 1 < n && sql[i + 1].isDigit())) {
      t.kind = TokenKind::Number;
      bool point = false;
      while (i < n && (sql[i].isDigit() || (sql[i] == u'.' && !point))) {
        point = point || sql[i] == u'.';
        t.text += sql[i++];
      }
      if (i < n && (sql[i] == u'e' || sql[i] == u'E')) {
        int j = i + 1;
        if (j < n && (sql[j] == u'+' || sql[j] == u'-')) ++j;
        if (j < n && sql[j].isDigit()) {
          t.text += sql.mid(i, j - i);
          i = j;
          while (i < n && sql[i].isDigit()) t.text += sql[i++];
        }
      }
    } else {
      static const char* const twoChar[] = {"<>", "!=", "<=", ">=", "||"};
      t.kind = TokenKind::Symbol;
      for (const char* op : twoChar) {
        if (sql.mid(i, 2) == QLatin1String(op)) t.text = QLatin1String(op);
      }
      if (t.text.isEmpty()) {
        if (QStringLiteral("=<>+-*/%(),.;").contains(c)) {
          t.text = c;
        } else {
          throw SyntaxError{QString(c), i};
        }
      }
      i += int(t.text.size());
    }
    tokens.push_back(std::move(t));
  }
  Token end;
  end.position = n;
  tokens.push_back(end);
  return tokens;
}

}  // namespace Db::Sql
