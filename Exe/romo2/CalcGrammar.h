#pragma once
// The grammar of calculation texts, as the formula editor builds them: field references "V" + sequence number,
// decimal constants, + - * / and brackets. Every calculation text is checked here before it is turned into SQL
// or evaluated, so a stored or imported text cannot carry anything else.
#include <QString>

namespace CalcGrammar {

// True for the empty text and for a formula: operands (V<digits>, or digits with at most one "." between
// digits) joined by operators; brackets that balance and never close more than they opened; a "-" as sign
// only at the start or right after "(". Blanks and any other character are refused.
bool isValidCalcText(const QString& text);

// True when the text holds the field reference "V" + seq as a whole reference ("V1" is not in "V12").
bool refersToField(const QString& text, const QString& seq);

}  // namespace CalcGrammar
