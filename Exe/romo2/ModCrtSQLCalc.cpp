// Field expressions and calculated fields of the SQL generation.
#include "romo2/CalcGrammar.h"
#include "romo2/ModCrtSQL.h"
#include "romo2/ProgramValues.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"

#include <optional>

namespace ModCrtSQL {

namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The end of the run of digits and "." from pos.
qsizetype numberEnd(const QString& text, qsizetype pos) {
  while (pos < text.size() && (isDigit(text[pos]) || text[pos] == u'.')) ++pos;
  return pos;
}

// The end (after its ")") of the bracketed group that begins at pos; nothing when it never closes.
std::optional<qsizetype> groupEnd(const QString& text, qsizetype pos) {
  int depth = 0;
  // The call starts at "(", so depth becomes 1 at once, and its first return to 0 is the matching
  // bracket: for "(a(b))c" from 0 the result is 6.
  for (; pos < text.size(); ++pos) {
    if (text[pos] == u'(') ++depth;
    if (text[pos] == u')') --depth;
    if (depth == 0) return pos + 1;
  }
  return std::nullopt;
}

// A tested value of 0 becomes NULL and any other value yields value, so a division by it gives
// NULL instead of a zero-divide error; Oracle gets decode, other modes a CASE.
QString guard(const QString& tested, const QString& value, qint16 dbMode) {
  if (dbMode == DbModeOracle) {
    return QStringLiteral("decode(") + tested + QStringLiteral(",NULL,NULL,0,NULL,") + value + u')';
  }
  return QStringLiteral("(CASE ") + tested + QStringLiteral(" WHEN NULL THEN NULL WHEN 0 THEN NULL ELSE ") + value +
         QStringLiteral(" END)");
}

// Declared ahead because guardGroup and guardAll call each other on nested brackets.
std::optional<QString> guardAll(const QString& text, qint16 dbMode);

// A bracketed divisor group with the divisors inside it guarded; it becomes the tested expression.
std::optional<QString> guardGroup(const QString& group, qint16 dbMode) {
  QString out;
  qsizetype pos = 0;
  while (pos < group.size()) {
    const QChar c = group[pos++];
    out += c;
    if (c != u'/') continue;
    const QChar next = pos < group.size() ? group[pos] : QChar();
    qsizetype end = pos;
    if (next == u'V') {
      end = numberEnd(group, pos + 1);
    } else if (next == u'(') {
      const std::optional<qsizetype> close = groupEnd(group, pos);
      if (!close) return std::nullopt;
      end = *close;
    } else if (next == u')' || next == u'*' || next == u'+' || next == u'-') {
      end = pos + 1;
    } else {
      end = numberEnd(group, pos);
      const QString divisor = group.sliced(pos, end - pos);
      out += guard(divisor, divisor, dbMode);
      pos = end;
      continue;
    }
    const QString divisor = group.sliced(pos, end - pos);
    if (next == u'V') {
      out += guard(divisor, divisor, dbMode);
    } else {
      const std::optional<QString> tested = guardAll(divisor, dbMode);
      if (!tested) return std::nullopt;
      out += guard(*tested, divisor, dbMode);
    }
    pos = end;
  }
  return out;
}

std::optional<QString> guardAll(const QString& text, qint16 dbMode) {
  // A text without "/" comes back unchanged, which also ends the recursion.
  if (!text.contains(u'/')) return text;
  QString out;
  qsizetype pos = 0;
  while (pos < text.size()) {
    const QChar c = text[pos++];
    out += c;
    if (c != u'/') continue;
    const QChar next = pos < text.size() ? text[pos] : QChar();
    // A bracketed divisor is tested with its inner divisors guarded but kept as written: on SQL
    // Server "V1/(V2/V3)" becomes "V1/(CASE (V2/(CASE V3 … ELSE V3 END)) WHEN NULL THEN NULL WHEN
    // 0 THEN NULL ELSE (V2/V3) END)".
    if (next == u'(') {
      const std::optional<qsizetype> close = groupEnd(text, pos);
      if (!close) return std::nullopt;
      const QString group = text.sliced(pos, *close - pos);
      const std::optional<QString> tested = guardGroup(group, dbMode);
      if (!tested) return std::nullopt;
      out += guard(*tested, group, dbMode);
      pos = *close;
    } else {
      // The digits of a V reference are read after its "V", and a number is read from its first
      // character, so "V1/2.5" guards "2.5".
      const qsizetype end = numberEnd(text, next == u'V' ? pos + 1 : pos);
      const QString divisor = text.sliced(pos, end - pos);
      out += guard(divisor, divisor, dbMode);
      pos = end;
    }
  }
  return out;
}

}  // namespace

// Field positions run from 1 to SelFldCnt; 0 means that no field has the sequence number.
int getSelIdx(const PtnData& ptn, qint32 seq) {
  for (int i = 1; i <= ptn.SelFldCnt(); ++i) {
    if (ptn.SelFldTbl(i).lngSeq == seq) return i;
  }
  return 0;
}

QString getFldExpr(const SqlSource& source, int i) {
  const SelFldRec& field = source.Ptn.SelFldTbl(i);
  // intFldType 0 is a table column; any other type is a calculated field, and an empty formula
  // becomes the SQL empty string literal.
  if (field.intFldType == 0) return quoteColumn(field.strTblNm, field.strFldNm, source.DbMode);
  if (field.strCalStr.isEmpty()) return QStringLiteral("''");
  return expandCalc(source, field.strCalStr);
}

// If guarding fails (an unclosed bracket), the text is returned unguarded.
QString guardDivide(const QString& text, qint16 dbMode) { return guardAll(text, dbMode).value_or(text); }

QString expandCalc(const SqlSource& source, const QString& calcText) {
  // The check comes first, so only texts of the calculation grammar are expanded into SQL.
  if (!CalcGrammar::isValidCalcText(calcText)) {
    throw Vb::VbError(Vb::ErrInvalidCall, QStringLiteral("計算式が正しくありません。(%1)").arg(calcText));
  }
  QString text = guardDivide(calcText, source.DbMode);
  // Unless IniSumMode is 1, a NULL result becomes 0, for example "nvl(V1+V2,0)" on Oracle.
  if (source.IniSumMode != 1) {
    text = (source.DbMode == DbModeOracle ? QStringLiteral("nvl(") : QStringLiteral("ISNULL(")) + text +
           QStringLiteral(",0)");
  }
  QString out;
  qsizetype pos = 0;
  // The guard and NULL wrappers hold no capital "V", so only field references are replaced; every
  // other character is copied as it is.
  while (pos < text.size()) {
    if (text[pos] != u'V') {
      out += text[pos++];
      continue;
    }
    qsizetype end = pos + 1;
    while (end < text.size() && isDigit(text[end])) ++end;
    if (end == pos + 1) throw Vb::VbError(Vb::ErrTypeMismatch);
    // The digits are the field's sequence number, which getSelIdx turns into the position whose
    // table and column are quoted.
    const qint32 seq = Vb::cLng(Vb::val(text.sliced(pos + 1, end - pos - 1)));
    const SelFldRec& field = source.Ptn.SelFldTbl(getSelIdx(source.Ptn, seq));
    out += quoteColumn(field.strTblNm, field.strFldNm, source.DbMode);
    pos = end;
  }
  return out;
}

}  // namespace ModCrtSQL
