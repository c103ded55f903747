#pragma once
// The rows the formula editor shows for a calculation text: each operand with the brackets around it and the
// operator after it.
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace Formula {

struct EditorToken {
  QString open;     // the "(" before the operand
  QString caption;  // the operand as shown: the field's caption, or the constant
  QString close;    // the ")" after the operand
  QString op;       // "+", "-", "*" or "/" after the operand; empty for the last
  QString value;    // the operand as stored: the field's code, or the constant
};

struct EditorOperand {
  QString caption;
  QString value;
};

using FieldOperand = std::function<std::optional<EditorOperand>(const QString& digits)>;

// The rows of any text, also one the grammar refuses (the editor opens what was stored). A field reference takes
// what fieldOperand gives for its digits, replacing the row's caption and value; nothing leaves the row as it
// was. An operator right after another is the sign of the next operand; any other character belongs to the
// operand. A "V" without digits throws Vb::VbError 13.
std::vector<EditorToken> editorTokens(const QString& text, const FieldOperand& fieldOperand);

}  // namespace Formula
