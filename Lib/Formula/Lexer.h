#pragma once
// The one scanner of calculation texts: splits any text into the lexemes the parser and the editor read.
#include <QStringView>

namespace Formula {

// An ASCII digit: calculation texts write numbers and field numbers with these alone.
inline bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

struct Lexeme {
  enum class Kind { End, Field, Number, Operator, Open, Close, Other };
  Kind kind = Kind::End;
  // Field: the digits after "V" (empty for a bare "V"); Number: the run of digits and "."; otherwise the character.
  QStringView text;
};

class Lexer {
 public:
  // With bareFields a "V" is a field reference on its own and the digits after it are a number: the editor's
  // check text writes every field as the letter alone.
  explicit Lexer(QStringView text, bool bareFields = false) : m_text(text), m_bareFields(bareFields) {}

  Lexeme next();

 private:
  QStringView m_text;
  qsizetype m_pos = 0;
  bool m_bareFields = false;
};

}  // namespace Formula
