#pragma once
// The one scanner of calculation texts: splits any text into the lexemes the parser and the editor read.
#include <QStringView>

namespace Formula {

struct Lexeme {
  enum class Kind { End, Field, Number, Operator, Open, Close, Other };
  Kind kind = Kind::End;
  // Field: the digits after "V" (empty for a bare "V"); Number: the run of digits and "."; otherwise the character.
  QStringView text;
};

class Lexer {
 public:
  explicit Lexer(QStringView text) : m_text(text) {}

  Lexeme next();

 private:
  QStringView m_text;
  qsizetype m_pos = 0;
};

}  // namespace Formula
