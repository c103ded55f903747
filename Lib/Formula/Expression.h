#pragma once
// A calculation text read by the formula grammar of the formula editor: field references "V" + sequence number,
// decimal constants (digits with at most one "." between digits), + - * /, a "-" as sign only at the start or
// right after "(", and brackets. Whatever turns a calculation text into SQL or a value goes through here, so a
// stored or imported text can carry nothing else.
#include "Platform/Db/SqlText.h"
#include "Platform/Vb/VbDecimal.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace Formula {

// Brackets nest at most this deep, so that no text can exhaust the stack; a deeper text is not a formula.
inline constexpr int MaxDepth = 256;

struct ExpressionNode;

class Expression {
 public:
  using FieldSql = std::function<QString(const QString& digits)>;
  using FieldValue = std::function<Vb::Decimal(const QString& digits)>;

  // The formula of text; nothing when text breaks the grammar. The empty text is the empty formula.
  static std::optional<Expression> parse(const QString& text);

  // The SQL expression: the text as written with each field reference replaced by fieldSql of its digits, and
  // every divisor d guarded (Oracle "decode(t,NULL,NULL,0,NULL,d)", SQL Server "(CASE t WHEN NULL THEN NULL WHEN 0
  // THEN NULL ELSE d END)", where t is d with its own divisors guarded), so a zero or null divisor makes the
  // quotient NULL. The empty formula gives the empty text.
  QString toSql(Db::Dialect dialect, const FieldSql& fieldSql) const;

  // The value in exact decimals, each field reference worth fieldValue of its digits. Throws Vb::VbError 5 for
  // the empty formula or a constant too large for a decimal, 11 for a division by zero, 6 for a result too large.
  Vb::Decimal evaluate(const FieldValue& fieldValue) const;

 private:
  QString m_text;
  std::shared_ptr<const ExpressionNode> m_root;  // null for the empty formula
};

// True when text is a formula (the empty text included).
bool isValid(const QString& text);

// The same grammar on the formula editor's check text, where every field reference is the letter "V" alone: so
// the rows of the editor are judged operand by operand ("V" then a constant "2" is refused, though "V2" is a
// formula). The empty text is valid.
bool isValidCheckText(const QString& text);

// The digits of the field references of any text, in text order ("(V3+V012)" gives "3" and "012"); a bare "V"
// is none.
QStringList fieldReferences(const QString& text);

}  // namespace Formula
