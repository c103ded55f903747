/*
 * Reads a calculation text into a tree and turns that tree into SQL or an exact decimal value.
 * Parser pulls lexemes from Lexer one at a time, keeping m_current as a one-lexeme lookahead. It
 * builds a sum chain of product chains of factors, and a bracket recurses through parseSum as a
 * Group node. Expression holds the tree behind a shared pointer to const, so copies share it.
 * SqlWriter and Evaluator each walk it recursively and call the caller's callback for each field
 * reference. The empty text leaves a null root: toSql turns it into an empty string, and evaluate
 * refuses it.
 */
#include "Formula/Expression.h"

#include "Formula/Lexer.h"
#include "Platform/Vb/VbError.h"

#include <vector>

namespace Formula {

// Sums and products are chains, so a long run of operands never deepens the recursion; only brackets do.
struct ExpressionNode {
  enum class Kind { Number, Field, Group, Chain };

  Kind kind = Kind::Number;
  QString text;                          // Number: as written; Field: the digits after "V"
  bool negative = false;                 // a sign "-" stands before it
  std::vector<ExpressionNode> operands;  // Group: the bracketed chain; Chain: its operands
  QString operators;                     // Chain: operators[k] stands between operands[k] and operands[k + 1]
};

namespace {

using Node = ExpressionNode;
using Kind = Lexeme::Kind;

// Digits, optionally followed by one "." and more digits.
bool isConstant(QStringView text) {
  // The lexer already gives a run of digits and dots here. ".5" fails because the point is at 0,
  // "1." because the point is last, and "1.2.3" because a second point follows.
  const qsizetype point = text.indexOf(u'.');
  if (point == 0 || point == text.size() - 1) return false;
  if (point > 0 && text.indexOf(u'.', point + 1) >= 0) return false;
  return isDigit(text.front());
}

class Parser {
 public:
  // bareFields: the text is a check text, every field reference the letter "V" alone.
  Parser(QStringView text, bool bareFields) : m_lexer(text, bareFields), m_bareFields(bareFields) { advance(); }

  std::optional<Node> parse() {
    std::optional<Node> sum = parseSum(0);
    // The whole text must be consumed. "V1)" reads V1 and then stops at the Close, so it is
    // refused.
    if (!sum || m_current.kind != Kind::End) return std::nullopt;
    return sum;
  }

 private:
  void advance() { m_current = m_lexer.next(); }
  bool atOperator(QChar op) const { return m_current.kind == Kind::Operator && m_current.text.front() == op; }

  // Only a whole sum may open with the sign "-"; it binds to the sum's first factor, as a sign does in arithmetic.
  std::optional<Node> parseSum(int depth) {
    // parseSum runs only at the start and right after "(", so a sign is accepted only there.
    // "V1*-3" fails because parseFactor meets an operator.
    const bool negative = atOperator(u'-');
    if (negative) advance();
    return parseChain(u"+-", [&](bool first) {
      return parseChain(u"*/", [&](bool firstFactor) {
        std::optional<Node> factor = parseFactor(depth);
        // first comes from the sum chain and firstFactor from the product chain. Only the very
        // first factor carries the sign, so in "-V1/V2*V3-V4" only V1 is negative.
        if (factor) factor->negative = negative && first && firstFactor;
        return factor;
      });
    });
  }

  // Operands joined by the operators in ops; operand(first) reads one.
  template <typename Operand>
  std::optional<Node> parseChain(QStringView ops, Operand operand) {
    std::optional<Node> first = operand(true);
    if (!first) return std::nullopt;
    // A chain is built even for a single operand, so "V1" becomes a Chain holding a Chain holding
    // the Field.
    Node chain{Node::Kind::Chain, {}, false, {}, {}};
    chain.operands.push_back(std::move(*first));
    // An operator lexeme is one character. An operator outside ops ends this chain and is left for
    // the enclosing one.
    while (m_current.kind == Kind::Operator && ops.contains(m_current.text.front())) {
      chain.operators += m_current.text.front();
      advance();
      std::optional<Node> next = operand(false);
      // A dangling operator such as "V1+" makes the whole parse fail.
      if (!next) return std::nullopt;
      chain.operands.push_back(std::move(*next));
    }
    return chain;
  }

  std::optional<Node> parseFactor(int depth) {
    const Lexeme lexeme = m_current;
    switch (lexeme.kind) {
      case Kind::Field:
        // A stored formula needs digits after "V", while a check text needs the bare letter. With
        // bareFields, "V2" reads as a Field followed by a Number, and parse then refuses the
        // leftover "2".
        if (lexeme.text.isEmpty() != m_bareFields) return std::nullopt;
        advance();
        return Node{Node::Kind::Field, lexeme.text.toString(), false, {}, {}};
      case Kind::Number:
        if (!isConstant(lexeme.text)) return std::nullopt;
        advance();
        return Node{Node::Kind::Number, lexeme.text.toString(), false, {}, {}};
      case Kind::Open: {
        // Each "(" raises depth by one, and the k-th nested bracket is met at depth k-1. So
        // MaxDepth brackets parse, and bracket MaxDepth+1 fails before recursing further.
        if (depth >= MaxDepth) return std::nullopt;
        advance();
        std::optional<Node> inner = parseSum(depth + 1);
        // A missing ")" refuses the text.
        if (!inner || m_current.kind != Kind::Close) return std::nullopt;
        advance();
        Node group{Node::Kind::Group, {}, false, {}, {}};
        group.operands.push_back(std::move(*inner));
        return group;
      }
      default:
        return std::nullopt;
    }
  }

  Lexer m_lexer;
  bool m_bareFields;
  Lexeme m_current;
};

class SqlWriter {
 public:
  SqlWriter(Db::Dialect dialect, const Expression::FieldSql& fieldSql) : m_dialect(dialect), m_fieldSql(fieldSql) {}

  // The SQL of node; with guarded false its divisors stay as written (the value side of a guard).
  QString write(const Node& node, bool guarded) const {
    QString out = node.negative ? QStringLiteral("-") : QString();
    switch (node.kind) {
      case Node::Kind::Number:
        return out + node.text;
      case Node::Kind::Field:
        return out + m_fieldSql(node.text);
      case Node::Kind::Group:
        // The brackets are written back, so the SQL keeps the grouping of the text.
        return out + u'(' + write(node.operands.front(), guarded) + u')';
      case Node::Kind::Chain:
        out += write(node.operands.front(), guarded);
        for (qsizetype k = 0; k < node.operators.size(); ++k) {
          const QChar op = node.operators[k];
          const Node& operand = node.operands[static_cast<std::size_t>(k + 1)];
          out += op;
          // tested is the divisor with its own divisors guarded, and value is the divisor as
          // written. Each field in a divisor is therefore asked for twice, e.g. "V1/(V2/V3)" gives
          // decode((V2/decode(V3,...)),NULL,NULL,0,NULL,(V2/V3)).
          if (op == u'/' && guarded) {
            const QString tested = write(operand, true);
            out += guard(tested, write(operand, false));
          } else {
            out += write(operand, guarded);
          }
        }
        return out;
    }
    return out;
  }

 private:
  QString guard(const QString& tested, const QString& value) const {
    if (m_dialect == Db::Dialect::Oracle) {
      // Both a NULL and a 0 tested value map to NULL; anything else yields value.
      return QStringLiteral("decode(") + tested + QStringLiteral(",NULL,NULL,0,NULL,") + value + u')';
    }
    return QStringLiteral("(CASE ") + tested + QStringLiteral(" WHEN NULL THEN NULL WHEN 0 THEN NULL ELSE ") + value +
           QStringLiteral(" END)");
  }

  Db::Dialect m_dialect;
  // This is a reference to the caller's callback, so a SqlWriter must not outlive it; toSql uses
  // only a temporary.
  const Expression::FieldSql& m_fieldSql;
};

class Evaluator {
 public:
  Evaluator(const QString& text, const Expression::FieldValue& fieldValue) : m_text(text), m_fieldValue(fieldValue) {}

  Vb::Decimal value(const Node& node) const {
    Vb::Decimal result;
    switch (node.kind) {
      case Node::Kind::Number: {
        const std::optional<Vb::Decimal> constant = Vb::Decimal::fromString(node.text);
        if (!constant) refuse();
        result = *constant;
        break;
      }
      case Node::Kind::Field:
        result = m_fieldValue(node.text);
        break;
      case Node::Kind::Group:
        result = value(node.operands.front());
        break;
      // Operands combine left to right within a chain: "V1-V2-V3" is 10-20-30 = -40 with field n
      // worth 10n.
      case Node::Kind::Chain:
        result = value(node.operands.front());
        for (qsizetype k = 0; k < node.operators.size(); ++k) {
          const Vb::Decimal right = value(node.operands[static_cast<std::size_t>(k + 1)]);
          switch (node.operators[k].unicode()) {
            case u'+':
              result = result + right;
              break;
            case u'-':
              result = result - right;
              break;
            case u'*':
              result = result * right;
              break;
            default:
              result = result / right;
          }
        }
        break;
    }
    // The sign applies after the node's whole value. "-(V1-V3)*2" is -(10-30) = 20, then times 2
    // gives 40.
    return node.negative ? -result : result;
  }

  [[noreturn]] void refuse() const {
    throw Vb::VbError(Vb::ErrInvalidCall, QStringLiteral("計算式を評価できません: ") + m_text);
  }

 private:
  // Both members are references, so an Evaluator must not outlive the text or the callback;
  // evaluate keeps it local.
  const QString& m_text;
  const Expression::FieldValue& m_fieldValue;
};

}  // namespace

std::optional<Expression> Expression::parse(const QString& text) {
  Expression expression;
  expression.m_text = text;
  // The empty text is a valid formula with no root.
  if (text.isEmpty()) return expression;
  std::optional<Node> root = Parser(text, false).parse();
  if (!root) return std::nullopt;
  expression.m_root = std::make_shared<const ExpressionNode>(std::move(*root));
  return expression;
}

QString Expression::toSql(Db::Dialect dialect, const FieldSql& fieldSql) const {
  return m_root ? SqlWriter(dialect, fieldSql).write(*m_root, true) : QString();
}

Vb::Decimal Expression::evaluate(const FieldValue& fieldValue) const {
  const Evaluator evaluator(m_text, fieldValue);
  // refuse never returns, so the null root is never dereferenced.
  if (!m_root) evaluator.refuse();
  return evaluator.value(*m_root);
}

bool isValid(const QString& text) { return Expression::parse(text).has_value(); }

bool isValidCheckText(const QString& text) { return text.isEmpty() || Parser(text, true).parse().has_value(); }

// This uses the default lexer with no grammar check, so refused texts still list their fields: "V1
// V2.5" gives "1" and "2".
QStringList fieldReferences(const QString& text) {
  QStringList digits;
  Lexer lexer(text);
  for (Lexeme lexeme = lexer.next(); lexeme.kind != Kind::End; lexeme = lexer.next()) {
    if (lexeme.kind == Kind::Field && !lexeme.text.isEmpty()) digits << lexeme.text.toString();
  }
  return digits;
}

}  // namespace Formula
