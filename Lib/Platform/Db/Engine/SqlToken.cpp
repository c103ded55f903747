#include "Platform/Db/Engine/SqlToken.h"

#include "Platform/Db/SqlText.h"

namespace Db::Sql {

// The parser asks each token about many keywords; the length settles most of them without comparing.
bool Token::isWord(const char* upper) const {
  const QLatin1String word(upper);
  return kind == TokenKind::Word && text.size() == word.size() && text.compare(word, Qt::CaseInsensitive) == 0;
}

namespace {

bool isNameStart(QChar c) { return c.isLetter() || c == u'_'; }

// Reads a quoted run whose closing character is doubled to stand for itself. Copies run by run, as statements
// are tokenized on every execution.
int readQuoted(const QString& sql, int start, QChar close, QString& out) {
  int from = start + 1;
  int i = from;
  while (i < sql.size()) {
    if (sql[i] == close) {
      out += QStringView(sql).mid(from, i - from);
      if (i + 1 < sql.size() && sql[i + 1] == close) {
        out += close;
        i += 2;
        from = i;
        continue;
      }
      return i + 1;
    }
    ++i;
  }
  throw SyntaxError{sql.mid(start, 20), start};
}

}  // namespace

std::vector<Token> tokenize(const QString& sql) {
  // The servers take a statement's text up to its first NUL; a NUL of a value is written with the dialect's
  // character function (Db::sqlLiteral). So a NUL stands nowhere in a statement, in a literal neither.
  if (const qsizetype nul = sql.indexOf(QChar(u'\0')); nul >= 0) throw SyntaxError{sql.mid(nul, 20), int(nul)};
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
      const int from = i;
      while (i < n && isNamePart(sql[i])) ++i;
      t.text = sql.mid(from, i - from);
    } else if (isNameStart(c)) {
      t.kind = TokenKind::Word;
      const int from = i;
      while (i < n && isNamePart(sql[i])) ++i;
      t.text = sql.mid(from, i - from);
    } else if (c.isDigit() || (c == u'.' && i + 1 < n && sql[i + 1].isDigit())) {
      t.kind = TokenKind::Number;
      const int from = i;
      bool point = false;
      while (i < n && (sql[i].isDigit() || (sql[i] == u'.' && !point))) {
        point = point || sql[i] == u'.';
        ++i;
      }
      if (i < n && (sql[i] == u'e' || sql[i] == u'E')) {
        int j = i + 1;
        if (j < n && (sql[j] == u'+' || sql[j] == u'-')) ++j;
        if (j < n && sql[j].isDigit()) {
          i = j;
          while (i < n && sql[i].isDigit()) ++i;
        }
      }
      t.text = sql.mid(from, i - from);
    } else {
      // Shared texts: a symbol token then costs no allocation.
      static const QString twoChar[] = {QStringLiteral("<>"), QStringLiteral("!="), QStringLiteral("<="),
                                        QStringLiteral(">="), QStringLiteral("||")};
      static const QString oneChar[] = {QStringLiteral("="), QStringLiteral("<"), QStringLiteral(">"),
                                        QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("*"),
                                        QStringLiteral("/"), QStringLiteral("%"), QStringLiteral("("),
                                        QStringLiteral(")"), QStringLiteral(","), QStringLiteral("."),
                                        QStringLiteral(";")};
      t.kind = TokenKind::Symbol;
      const QStringView pair = QStringView(sql).mid(i, 2);
      for (const QString& op : twoChar) {
        if (pair == op) t.text = op;
      }
      if (t.text.isEmpty()) {
        for (const QString& op : oneChar) {
          if (op.at(0) == c) t.text = op;
        }
        if (t.text.isEmpty()) throw SyntaxError{QString(c), i};
      }
      i += int(t.text.size());
    }
    t.end = i;
    tokens.push_back(std::move(t));
  }
  Token end;
  end.position = n;
  end.end = n;
  tokens.push_back(end);
  return tokens;
}

}  // namespace Db::Sql
