// Calculation texts: the grammar check, the SQL text in both dialects and the evaluation on any text.
#include "Formula/Expression.h"
#include "Platform/Vb/VbError.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text = QString::fromUtf8(Fuzz::bytes(data, size));
  const bool valid = Formula::isValid(text);
  Formula::fieldReferences(text);
  const std::optional<Formula::Expression> expression = Formula::Expression::parse(text);
  if (expression.has_value() != valid) Fuzz::fail(QStringLiteral("isValid and parse disagree"));
  if (!expression) return 0;

  const auto field = [](const QString& digits) { return QStringLiteral("T.F") + digits; };
  for (const Db::Dialect dialect : {Db::Dialect::Oracle, Db::Dialect::SqlServer}) {
    const QString sql = expression->toSql(dialect, field);
    if (text.isEmpty() != sql.isEmpty()) Fuzz::fail(QStringLiteral("empty SQL for a formula, or SQL for none"));
  }
  try {
    // Field values from their digits: zeros divide by zero, long digit runs reach the largest decimals.
    expression->evaluate([](const QString& digits) {
      return Vb::Decimal::fromString(digits).value_or(Vb::Decimal(digits.size()));
    });
  } catch (const Vb::VbError& e) {
    if (e.number() != 5 && e.number() != 6 && e.number() != 11)
      Fuzz::fail(QStringLiteral("evaluate raised error %1").arg(e.number()));
  }
  return 0;
}
