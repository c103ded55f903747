/*
 * Turns a calculation text into editor rows in one pass over the lexer's output. t indexes the row
 * being filled, and afterOperator records whether the previous lexeme was an operator. An operator
 * after an operand becomes that row's op and moves t to the next row.
 */
#include "Formula/EditorTokens.h"

#include "Formula/Lexer.h"
#include "Platform/Vb/VbError.h"

namespace Formula {

std::vector<EditorToken> editorTokens(const QString& text, const FieldOperand& fieldOperand) {
  std::vector<EditorToken> tokens;
  std::size_t t = 0;
  // A row exists once something is written into it.
  const auto row = [&]() -> EditorToken& {
    // Rows are created only when written. A text ending in an operator, or an unknown field after
    // one, adds no row: "V5-V99" gives a single row.
    if (tokens.size() <= t) tokens.resize(t + 1);
    return tokens[t];
  };
  bool afterOperator = false;
  Lexer lexer(text);
  for (Lexeme lexeme = lexer.next(); lexeme.kind != Lexeme::Kind::End; lexeme = lexer.next()) {
    switch (lexeme.kind) {
      case Lexeme::Kind::Field:
        if (lexeme.text.isEmpty()) throw Vb::VbError(Vb::ErrTypeMismatch);
        if (const std::optional<EditorOperand> operand = fieldOperand(lexeme.text.toString())) {
          row().caption = operand->caption;
          row().value = operand->value;
        }
        afterOperator = false;
        break;
      case Lexeme::Kind::Open:
        row().open += lexeme.text;
        afterOperator = false;
        break;
      case Lexeme::Kind::Close:
        row().close += lexeme.text;
        afterOperator = false;
        break;
      case Lexeme::Kind::Operator:
        // A second operator starts the next operand as its sign. A field there overwrites it, so
        // "V5*-V6" shows 単価, not -単価.
        if (afterOperator) {
          row().caption += lexeme.text;
          row().value += lexeme.text;
        } else {
          row().op = lexeme.text.toString();
          afterOperator = true;
          ++t;
        }
        break;
      default:
        row().caption += lexeme.text;
        row().value += lexeme.text;
        afterOperator = false;
    }
  }
  return tokens;
}

}  // namespace Formula
