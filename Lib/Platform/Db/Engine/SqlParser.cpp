#include "Platform/Db/Engine/SqlParser.h"

#include <algorithm>

namespace Db::Sql {

namespace {

const char* const kReserved[] = {"FROM",  "WHERE", "GROUP",  "ORDER", "HAVING", "ON",      "JOIN", "INNER",
                                 "LEFT",  "RIGHT", "OUTER",  "FULL",  "CROSS",  "UNION",   "FOR",  "AND",
                                 "OR",    "NOT",   "AS",     "SET",   "VALUES", "WITH",    "IS",   "IN",
                                 "LIKE",  "BETWEEN", "ESCAPE", "COLLATE", "THEN", "WHEN",  "ELSE", "END",
                                 "ASC",   "DESC",  "NULLS",  "SELECT", "BY",    "DISTINCT", "NULL", "CASE",
                                 "EXISTS", "TOP",  "INTO",   "NOWAIT"};

class Parser {
 public:
  explicit Parser(const QString& sql) : m_tokens(tokenize(sql)) {}

  Statement statement() {
    Statement s;
    if (peek().isWord("SELECT")) {
      s.kind = Statement::Kind::Select;
      s.select = select();
    } else if (accept("INSERT")) {
      s.kind = Statement::Kind::Insert;
      insert(s);
    } else if (accept("UPDATE")) {
      s.kind = Statement::Kind::Update;
      update(s);
    } else if (accept("DELETE")) {
      s.kind = Statement::Kind::Delete;
      accept("FROM");
      s.table = tableName();
      if (accept("WHERE")) s.where = expr();
    } else if (accept("SET")) {
      expectWord("LOCK_TIMEOUT");
      s.kind = Statement::Kind::SetLockTimeout;
      const bool negative = acceptSymbol("-");
      const int timeout = integer();
      s.lockTimeout = negative ? -timeout : timeout;
    } else if (accept("BEGIN")) {
      if (!accept("TRANSACTION")) accept("TRAN");
      s.kind = Statement::Kind::Begin;
    } else if (accept("COMMIT")) {
      if (!accept("TRANSACTION") && !accept("TRAN")) accept("WORK");
      s.kind = Statement::Kind::Commit;
    } else if (accept("ROLLBACK")) {
      if (!accept("TRANSACTION") && !accept("TRAN")) accept("WORK");
      s.kind = Statement::Kind::Rollback;
    } else {
      fail(peek());
    }
    acceptSymbol(";");
    if (peek().kind != TokenKind::End) fail(peek());
    return s;
  }

  // CREATE VIEW [IF NOT EXISTS] [schema.]name [(column, ...)] AS select, as the file's schema holds it.
  View view() {
    View v;
    expectWord("CREATE");
    expectWord("VIEW");
    if (accept("IF")) {
      expectWord("NOT");
      expectWord("EXISTS");
    }
    dottedName();
    if (acceptSymbol("(")) {
      do v.columns << name();
      while (acceptSymbol(","));
      expectSymbol(")");
    }
    expectWord("AS");
    v.select = select();
    acceptSymbol(";");
    if (peek().kind != TokenKind::End) fail(peek());
    return v;
  }

 private:
  // The depth of the tree under construction grows with a nested bracket, subquery, sign or NOT, and with each
  // link of a chain that becomes a left-deep tree (a + b + c, AND, OR, COLLATE, joins, the FROM list that outer
  // joins chain). The parser, the outer-join rewrite and the printer all recurse over the tree, so a statement
  // deeper than any the programs write is refused before the stack runs out. The deepest they write is a
  // calculated field: a formula of 2,000 characters holds up to 1,000 operands, or brackets 256 deep each with the
  // guard of its divisor.
  class Depth {
   public:
    static constexpr int kMax = 1500;

    // levels: how much deeper the caller itself is; a chain adds its links as it reads them.
    explicit Depth(Parser& parser, int levels = 0) : m_parser(parser) {
      for (int i = 0; i < levels; ++i) deeper();
    }
    ~Depth() { m_parser.m_depth -= m_levels; }
    Depth(const Depth&) = delete;
    Depth& operator=(const Depth&) = delete;

    void deeper() {
      ++m_levels;
      if (++m_parser.m_depth > kMax) fail(m_parser.peek());
    }

   private:
    Parser& m_parser;
    int m_levels = 0;
  };

  const Token& peek(int ahead = 0) const {
    const size_t i = std::min(m_pos + size_t(ahead), m_tokens.size() - 1);
    return m_tokens[i];
  }
  Token take() {
    Token t = peek();
    if (m_pos < m_tokens.size() - 1) ++m_pos;
    return t;
  }
  bool accept(const char* word) {
    if (!peek().isWord(word)) return false;
    ++m_pos;
    return true;
  }
  bool acceptSymbol(const char* symbol) {
    if (!peek().isSymbol(symbol)) return false;
    ++m_pos;
    return true;
  }
  void expectWord(const char* word) {
    if (!accept(word)) fail(peek());
  }
  void expectSymbol(const char* symbol) {
    if (!acceptSymbol(symbol)) fail(peek());
  }
  [[noreturn]] static void fail(const Token& t) {
    throw SyntaxError{t.kind == TokenKind::End ? QString() : t.text, t.position};
  }
  static bool isReserved(const Token& t) {
    if (t.kind != TokenKind::Word) return false;
    for (const char* w : kReserved) {
      if (t.isWord(w)) return true;
    }
    return false;
  }
  bool isName(const Token& t) const {
    return t.kind == TokenKind::QuotedName || (t.kind == TokenKind::Word && !isReserved(t));
  }
  // A whole number that fits an int; a fraction or a larger number is refused, not read as 0.
  int integer() {
    const Token t = take();
    bool ok = false;
    const int n = t.kind == TokenKind::Number ? t.text.toInt(&ok) : 0;
    if (!ok) fail(t);
    return n;
  }
  QString name() {
    if (!isName(peek())) fail(peek());
    return take().text;
  }
  QString optionalAlias() {
    if (accept("AS")) return name();
    if (isName(peek())) return take().text;
    if (peek().kind == TokenKind::String) return take().text;
    return {};
  }

  // Name parts joined by dots; an empty part stands for SQL Server's default owner in db..table.
  QStringList dottedName() {
    QStringList parts{name()};
    while (acceptSymbol(".")) {
      if (peek().isSymbol(".")) {
        parts << QString();
        continue;
      }
      parts << name();
    }
    return parts;
  }

  std::unique_ptr<Select> select() {
    expectWord("SELECT");
    Depth depth(*this, 1);
    auto s = std::make_unique<Select>();
    if (accept("DISTINCT")) {
      s->distinct = true;
    } else {
      accept("ALL");
    }
    if (accept("TOP")) s->top = primary();
    do {
      SelectItem item;
      item.expr = expr();
      item.alias = optionalAlias();
      s->items.push_back(std::move(item));
    } while (acceptSymbol(","));
    if (accept("FROM")) {
      s->from.push_back(joinedTable());
      while (acceptSymbol(",")) {
        depth.deeper();
        s->from.push_back(joinedTable());
      }
    }
    if (accept("WHERE")) s->where = expr();
    if (accept("GROUP")) {
      expectWord("BY");
      do s->groupBy.push_back(expr());
      while (acceptSymbol(","));
    }
    if (accept("HAVING")) s->having = expr();
    if (accept("ORDER")) {
      expectWord("BY");
      do {
        OrderItem o;
        o.expr = expr();
        if (accept("DESC")) {
          o.descending = true;
        } else {
          accept("ASC");
        }
        s->orderBy.push_back(std::move(o));
      } while (acceptSymbol(","));
    }
    if (accept("FOR")) {
      expectWord("UPDATE");
      s->forUpdate = true;
      s->noWait = accept("NOWAIT");
    }
    return s;
  }

  TableRefPtr tableName() {
    auto t = std::make_unique<TableRef>();
    t->names = dottedName();
    t->alias = optionalAlias();
    if (peek().isWord("WITH") && peek(1).isSymbol("(")) {
      take();
      take();
      do {
        const QString hint = name().toUpper();
        if (hint == u"ROWLOCK" || hint == u"UPDLOCK") {
          t->lockHint = true;
        } else if (hint != u"NOLOCK" && hint != u"HOLDLOCK") {
          fail(m_tokens[m_pos - 1]);
        }
      } while (acceptSymbol(","));
      expectSymbol(")");
    }
    return t;
  }

  TableRefPtr tablePrimary() {
    Depth depth(*this);
    if (peek().isSymbol("(")) {
      depth.deeper();
      if (peek(1).isWord("SELECT")) {
        take();
        auto t = std::make_unique<TableRef>();
        t->kind = TableRef::Kind::Derived;
        t->subquery = select();
        expectSymbol(")");
        t->alias = optionalAlias();
        return t;
      }
      take();
      TableRefPtr inner = joinedTable();
      expectSymbol(")");
      return inner;
    }
    return tableName();
  }

  TableRefPtr joinedTable() {
    Depth depth(*this);
    TableRefPtr left = tablePrimary();
    for (;;) {
      TableRef::JoinType type;
      if (accept("INNER")) {
        type = TableRef::JoinType::Inner;
      } else if (accept("LEFT")) {
        accept("OUTER");
        type = TableRef::JoinType::Left;
      } else if (accept("RIGHT")) {
        accept("OUTER");
        type = TableRef::JoinType::Right;
      } else if (accept("CROSS")) {
        type = TableRef::JoinType::Cross;
      } else if (peek().isWord("JOIN")) {
        type = TableRef::JoinType::Inner;
      } else {
        return left;
      }
      expectWord("JOIN");
      depth.deeper();
      auto join = std::make_unique<TableRef>();
      join->kind = TableRef::Kind::Join;
      join->joinType = type;
      join->left = std::move(left);
      join->right = tablePrimary();
      if (type != TableRef::JoinType::Cross) {
        expectWord("ON");
        join->on = expr();
      }
      left = std::move(join);
    }
  }

  void insert(Statement& s) {
    expectWord("INTO");
    auto t = std::make_unique<TableRef>();
    t->names = dottedName();
    s.table = std::move(t);
    if (acceptSymbol("(")) {
      do s.columns << name();
      while (acceptSymbol(","));
      expectSymbol(")");
    }
    if (peek().isWord("SELECT")) {
      s.select = select();
      return;
    }
    expectWord("VALUES");
    do {
      expectSymbol("(");
      std::vector<ExprPtr> row;
      do row.push_back(expr());
      while (acceptSymbol(","));
      expectSymbol(")");
      s.rows.push_back(std::move(row));
    } while (acceptSymbol(","));
  }

  void update(Statement& s) {
    s.table = tableName();
    expectWord("SET");
    do {
      Assignment a;
      QStringList column = dottedName();
      a.column = column.last();
      expectSymbol("=");
      a.value = expr();
      s.assignments.push_back(std::move(a));
    } while (acceptSymbol(","));
    if (accept("WHERE")) s.where = expr();
  }

  static ExprPtr make(Expr::Kind kind, QString text = {}) {
    auto e = std::make_unique<Expr>(kind);
    e->text = std::move(text);
    return e;
  }
  static ExprPtr binary(QString op, ExprPtr a, ExprPtr b) {
    auto e = make(Expr::Kind::Binary, std::move(op));
    e->args.push_back(std::move(a));
    e->args.push_back(std::move(b));
    return e;
  }

  ExprPtr expr() { return orExpr(); }

  ExprPtr orExpr() {
    Depth depth(*this);
    ExprPtr e = andExpr();
    while (accept("OR")) {
      depth.deeper();
      e = binary(QStringLiteral("OR"), std::move(e), andExpr());
    }
    return e;
  }
  ExprPtr andExpr() {
    Depth depth(*this);
    ExprPtr e = notExpr();
    while (accept("AND")) {
      depth.deeper();
      e = binary(QStringLiteral("AND"), std::move(e), notExpr());
    }
    return e;
  }
  ExprPtr notExpr() {
    if (accept("NOT")) {
      Depth depth(*this, 1);
      auto e = make(Expr::Kind::Unary, QStringLiteral("NOT"));
      e->args.push_back(notExpr());
      return e;
    }
    return comparison();
  }

  ExprPtr comparison() {
    if (accept("EXISTS")) {
      expectSymbol("(");
      auto e = make(Expr::Kind::Exists);
      e->subquery = select();
      expectSymbol(")");
      return e;
    }
    ExprPtr left = additive();
    static const char* const ops[] = {"=", "<>", "!=", "<=", ">=", "<", ">"};
    for (const char* op : ops) {
      if (acceptSymbol(op)) {
        return binary(QString::fromLatin1(op == QLatin1String("!=") ? "<>" : op), std::move(left), additive());
      }
    }
    if (accept("IS")) {
      auto e = make(Expr::Kind::IsNull);
      e->negated = accept("NOT");
      expectWord("NULL");
      e->args.push_back(std::move(left));
      return e;
    }
    const bool negated = accept("NOT");
    if (accept("BETWEEN")) {
      auto e = make(Expr::Kind::Between);
      e->negated = negated;
      e->args.push_back(std::move(left));
      e->args.push_back(additive());
      expectWord("AND");
      e->args.push_back(additive());
      return e;
    }
    if (accept("LIKE")) {
      auto e = make(Expr::Kind::Like);
      e->negated = negated;
      e->args.push_back(std::move(left));
      e->args.push_back(additive());
      if (accept("ESCAPE")) e->args.push_back(additive());
      return e;
    }
    if (accept("IN")) {
      auto e = make(Expr::Kind::In);
      e->negated = negated;
      e->args.push_back(std::move(left));
      expectSymbol("(");
      if (peek().isWord("SELECT")) {
        e->subquery = select();
      } else {
        do e->args.push_back(expr());
        while (acceptSymbol(","));
      }
      expectSymbol(")");
      return e;
    }
    if (negated) fail(peek());
    return left;
  }

  ExprPtr additive() { return chain({"+", "-", "||"}, &Parser::multiplicative); }
  ExprPtr multiplicative() { return chain({"*", "/", "%"}, &Parser::unary); }
  // Operands joined left to right by any of the operators.
  ExprPtr chain(std::initializer_list<const char*> ops, ExprPtr (Parser::*operand)()) {
    Depth depth(*this);
    ExprPtr e = (this->*operand)();
    for (;;) {
      const auto op = std::find_if(ops.begin(), ops.end(), [this](const char* o) { return acceptSymbol(o); });
      if (op == ops.end()) return e;
      depth.deeper();
      e = binary(QString::fromLatin1(*op), std::move(e), (this->*operand)());
    }
  }
  ExprPtr unary() {
    Depth depth(*this, 1);
    if (acceptSymbol("-")) {
      auto e = make(Expr::Kind::Unary, QStringLiteral("-"));
      e->args.push_back(unary());
      return e;
    }
    if (acceptSymbol("+")) return unary();
    ExprPtr e = primary();
    while (accept("COLLATE")) {
      depth.deeper();
      auto c = make(Expr::Kind::Collate, name());
      c->args.push_back(std::move(e));
      e = std::move(c);
    }
    return e;
  }

  // type or type(n) or type(p, s)
  void typeSpec(Expr& e) {
    e.typeName = name().toLower();
    if (acceptSymbol("(")) {
      do {
        if (accept("MAX")) {
          e.typeArgs.push_back(-1);
        } else {
          e.typeArgs.push_back(integer());
        }
      } while (acceptSymbol(","));
      expectSymbol(")");
    }
  }

  ExprPtr primary() {
    const Token& t = peek();
    switch (t.kind) {
      case TokenKind::Number:
        return make(Expr::Kind::Number, take().text);
      case TokenKind::String:
        return make(Expr::Kind::String, take().text);
      case TokenKind::Variable:
        return make(Expr::Kind::Variable, take().text.toLower());
      case TokenKind::Symbol:
        if (t.isSymbol("*")) {
          take();
          return make(Expr::Kind::Star);
        }
        if (t.isSymbol("(")) {
          take();
          if (peek().isWord("SELECT")) {
            auto e = make(Expr::Kind::Subquery);
            e->subquery = select();
            expectSymbol(")");
            return e;
          }
          auto e = make(Expr::Kind::Paren);
          e->args.push_back(expr());
          expectSymbol(")");
          return e;
        }
        fail(t);
      case TokenKind::Word:
        if (t.isWord("NULL")) {
          take();
          return make(Expr::Kind::Null);
        }
        if (t.isWord("CASE")) return caseExpr();
        if (t.isWord("CAST") && peek(1).isSymbol("(")) {
          take();
          take();
          auto e = make(Expr::Kind::Cast);
          e->args.push_back(expr());
          expectWord("AS");
          typeSpec(*e);
          expectSymbol(")");
          return e;
        }
        if (t.isWord("CONVERT") && peek(1).isSymbol("(")) {
          take();
          take();
          auto e = make(Expr::Kind::Convert);
          typeSpec(*e);
          expectSymbol(",");
          e->args.push_back(expr());
          if (acceptSymbol(",")) e->args.push_back(expr());
          expectSymbol(")");
          return e;
        }
        // LEFT( and RIGHT( are SQL Server's string functions, not joins.
        if (isReserved(t) && !((t.isWord("LEFT") || t.isWord("RIGHT")) && peek(1).isSymbol("("))) fail(t);
        return nameOrCall();
      case TokenKind::QuotedName:
        return nameOrCall();
      case TokenKind::End:
        break;
    }
    fail(t);
  }

  ExprPtr caseExpr() {
    expectWord("CASE");
    auto e = make(Expr::Kind::Case);
    e->args.push_back(peek().isWord("WHEN") ? nullptr : expr());
    while (accept("WHEN")) {
      e->args.push_back(expr());
      expectWord("THEN");
      e->args.push_back(expr());
    }
    if (e->args.size() < 3) fail(peek());
    if (accept("ELSE")) e->elseValue = expr();
    expectWord("END");
    return e;
  }

  ExprPtr nameOrCall() {
    const bool quoted = peek().kind == TokenKind::QuotedName;
    if (!quoted && peek(1).isSymbol("(") && !peek(2).isSymbol("+")) {
      auto e = make(Expr::Kind::Function, take().text);
      take();
      if (acceptSymbol("*")) {
        e->star = true;
      } else if (!peek().isSymbol(")")) {
        e->distinct = accept("DISTINCT");
        do e->args.push_back(expr());
        while (acceptSymbol(","));
      }
      expectSymbol(")");
      return e;
    }
    auto e = make(Expr::Kind::Column);
    e->names << name();
    while (acceptSymbol(".")) {
      if (acceptSymbol("*")) {
        e->kind = Expr::Kind::Star;
        return e;
      }
      if (peek().isSymbol(".")) {
        e->names << QString();
        continue;
      }
      e->names << name();
    }
    if (peek().isSymbol("(") && peek(1).isSymbol("+") && peek(2).isSymbol(")")) {
      m_pos += 3;
      e->outerMark = true;
    }
    return e;
  }

  std::vector<Token> m_tokens;
  size_t m_pos = 0;
  int m_depth = 0;
};

}  // namespace

Statement parseStatement(const QString& sql) { return Parser(sql).statement(); }

View parseView(const QString& sql) { return Parser(sql).view(); }

}  // namespace Db::Sql
