/*
 * Evaluates a formula text by recursive descent. parse reads a sum, a sum reads products, a
 * product reads unary terms, and a unary term reads a sign, a bracketed sum or a number, so * and
 * / bind tighter than + and -. One Parser walks the text once, and every level advances the same
 * m_pos; any text the grammar cannot take ends in refuse, which throws.
 */
#include "romo2/CalcEval.h"

#include "Platform/Vb/VbError.h"

namespace CalcEval {

namespace {

class Parser {
 public:
  explicit Parser(const QString& text) : m_text(text) {}

  Vb::Decimal parse() {
    const Vb::Decimal value = sum();
    // Text left after the outermost sum, such as the ")" of "1)" or a blank, is refused rather
    // than ignored.
    if (m_pos != m_text.size()) refuse();
    return value;
  }

 private:
  Vb::Decimal sum() {
    Vb::Decimal value = product();
    while (peek() == u'+' || peek() == u'-') {
      const QChar op = m_text[m_pos++];
      const Vb::Decimal right = product();
      // Operators fold left to right: "8-3-2" gives (8-3)-2 = 3.
      value = op == u'+' ? value + right : value - right;
    }
    return value;
  }

  Vb::Decimal product() {
    Vb::Decimal value = unary();
    while (peek() == u'*' || peek() == u'/') {
      const QChar op = m_text[m_pos++];
      const Vb::Decimal right = unary();
      value = op == u'*' ? value * right : value / right;
    }
    return value;
  }

  Vb::Decimal unary() {
    if (peek() == u'-') {
      ++m_pos;
      // Signs nest by recursion: "--2" gives 2.
      return -unary();
    }
    if (peek() == u'+') {
      ++m_pos;
      return unary();
    }
    if (peek() == u'(') {
      ++m_pos;
      const Vb::Decimal value = sum();
      // The bracket holds a whole sum, so "(1+2)*3" gives 9; a missing ")" is refused.
      if (peek() != u')') refuse();
      ++m_pos;
      return value;
    }
    return number();
  }

  Vb::Decimal number() {
    const qsizetype start = m_pos;
    while (isDigit(peek()) || peek() == u'.') ++m_pos;
    // An empty run, such as the operand of "()" or after a trailing operator, is refused here.
    if (m_pos == start) refuse();
    if (peek() == u'E' || peek() == u'e') {
      ++m_pos;
      if (peek() == u'+' || peek() == u'-') ++m_pos;
      const qsizetype digits = m_pos;
      while (isDigit(peek())) ++m_pos;
      if (m_pos == digits) refuse();
    }
    // The scan lets any mix of digits and points through, so only the conversion decides whether a
    // run such as "1.2.3" is a number.
    const std::optional<Vb::Decimal> value = Vb::Decimal::fromString(m_text.mid(start, m_pos - start));
    if (!value) refuse();
    return *value;
  }

  static bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
  // Past the end this gives a null QChar, which matches no operator, digit or bracket, so every
  // loop stops there.
  QChar peek() const { return m_pos < m_text.size() ? m_text[m_pos] : QChar(); }

  [[noreturn]] void refuse() const {
    throw Vb::VbError(Vb::ErrInvalidCall, QStringLiteral("計算式を評価できません: ") + m_text);
  }

  const QString& m_text;
  qsizetype m_pos = 0;
};

}  // namespace

Vb::Decimal evaluate(const QString& text) { return Parser(text).parse(); }

}  // namespace CalcEval
