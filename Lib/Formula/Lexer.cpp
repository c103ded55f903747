/*
 * Each call to next returns the lexeme at the position and moves past it; at the end it returns
 * the default End lexeme. "V" takes its digit run unless bareFields is set. A run of digits and
 * dots is one Number, and any other character stands alone.
 */
#include "Formula/Lexer.h"

namespace Formula {

Lexeme Lexer::next() {
  if (m_pos >= m_text.size()) return {};
  const qsizetype start = m_pos;
  const QChar c = m_text[m_pos++];
  if (c == u'V') {
    while (!m_bareFields && m_pos < m_text.size() && isDigit(m_text[m_pos])) ++m_pos;
    // The slice excludes the "V", so a bare "V" gives empty text.
    return {Lexeme::Kind::Field, m_text.sliced(start + 1, m_pos - start - 1)};
  }
  if (isDigit(c) || c == u'.') {
    while (m_pos < m_text.size() && (isDigit(m_text[m_pos]) || m_text[m_pos] == u'.')) ++m_pos;
    return {Lexeme::Kind::Number, m_text.sliced(start, m_pos - start)};
  }
  Lexeme::Kind kind = Lexeme::Kind::Other;
  if (c == u'+' || c == u'-' || c == u'*' || c == u'/') kind = Lexeme::Kind::Operator;
  if (c == u'(') kind = Lexeme::Kind::Open;
  if (c == u')') kind = Lexeme::Kind::Close;
  return {kind, m_text.sliced(start, 1)};
}

}  // namespace Formula
