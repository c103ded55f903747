/*
 * Checks a calculation text in one pass with a small state machine. previous holds the kind of the
 * last token, and each character is accepted only if it may follow that kind, while depth counts
 * the brackets still open. refersToField scans the same V-reference form separately.
 */
#include "romo2/CalcGrammar.h"

namespace CalcGrammar {

namespace {

enum class Tok { None, Operand, Operator, Open, Close };

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool isOperator(QChar c) { return c == u'+' || c == u'-' || c == u'*' || c == u'/'; }

// Position after the run of digits that starts at pos.
qsizetype skipDigits(const QString& text, qsizetype pos) {
  while (pos < text.size() && isDigit(text[pos])) ++pos;
  return pos;
}

}  // namespace

bool isValidCalcText(const QString& text) {
  Tok previous = Tok::None;
  int depth = 0;
  qsizetype pos = 0;
  while (pos < text.size()) {
    const QChar c = text[pos];
    if (c == u'V' || isDigit(c)) {
      // An operand after an operand or after ")" has no operator between them, so "(V1)V2" is
      // refused.
      if (previous == Tok::Operand || previous == Tok::Close) return false;
      if (c == u'V') {
        const qsizetype end = skipDigits(text, pos + 1);
        // A "V" without digits is refused.
        if (end == pos + 1) return false;
        pos = end;
      } else {
        pos = skipDigits(text, pos);
        if (pos < text.size() && text[pos] == u'.') {
          const qsizetype end = skipDigits(text, pos + 1);
          // A point needs digits after it: "1." is refused and "1.5" passes; in "1.2.3" the second
          // point belongs to no token and is refused below.
          if (end == pos + 1) return false;
          pos = end;
        }
      }
      previous = Tok::Operand;
      continue;
    }
    if (isOperator(c)) {
      // Only "-" can be a sign: "-V1" and "(-2)" pass, while "V1*-2" and "+V1" fail.
      const bool sign = c == u'-' && (previous == Tok::None || previous == Tok::Open);
      if (!sign && previous != Tok::Operand && previous != Tok::Close) return false;
      previous = Tok::Operator;
    } else if (c == u'(') {
      if (previous == Tok::Operand || previous == Tok::Close) return false;
      ++depth;
      previous = Tok::Open;
    } else if (c == u')') {
      // "()" fails here, because a close must follow an operand or a close.
      if (previous != Tok::Operand && previous != Tok::Close) return false;
      if (--depth < 0) return false;
      previous = Tok::Close;
    } else {
      return false;
    }
    ++pos;
  }
  // A text may not end on an operator or an open bracket; the empty text passes because previous
  // stays None.
  return depth == 0 && (previous == Tok::None || previous == Tok::Operand || previous == Tok::Close);
}

bool refersToField(const QString& text, const QString& seq) {
  qsizetype pos = text.indexOf(u'V');
  while (pos >= 0) {
    const qsizetype end = skipDigits(text, pos + 1);
    // The digits after each V are compared whole, so seq "1" matches in "V1+V2" but not in "V12".
    if (end > pos + 1 && QStringView(text).sliced(pos + 1, end - pos - 1) == seq) return true;
    pos = text.indexOf(u'V', end);
  }
  return false;
}

}  // namespace CalcGrammar
