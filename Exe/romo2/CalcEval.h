#pragma once
// Evaluates a calculated total: a formula whose field references were replaced by the bracketed value texts of
// the total line, such as "(10)/(4)". Decimal arithmetic; nothing of the text reaches a database engine.
#include "Platform/Vb/VbDecimal.h"

#include <QString>

namespace CalcEval {

// The value of the text: numbers (digits and points, optionally an exponent as CStr writes one), + - * /, signs
// and brackets. Throws Vb::VbError 5 for a text outside that form (an empty operand "()" included), 11 for a
// division by zero, 6 for a result too large.
Vb::Decimal evaluate(const QString& text);

}  // namespace CalcEval
