// The quick way of a query's usual operations gives exactly what the full arithmetic gives, or leaves the operation
// to it: operands and rules generated around every edge of the quick way (digits, scales, 2^53, the int range).
#include "Platform/Db/Engine/ExactNumber.h"
#include "Platform/Db/Engine/StoredValue.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Db::Engine::ExactNumber;
using Db::Engine::ExactOutcome;
using Db::Engine::Operation;
using Db::Engine::QuickOperand;
using Db::Engine::QuickResult;
using Db::Engine::ResultRule;
using Db::Engine::StoredInput;

// An integer or a double with a few decimals, of any size from one digit to past 2^53.
QuickOperand generatedOperand(QRandomGenerator& random) {
  static const double powers[] = {1, 10, 100, 1000, 1e4, 1e6};
  const int digits = int(random.bounded(1, 18));
  const auto mantissa = std::int64_t(random.generateDouble() * std::pow(10.0, digits)) * (random.bounded(2) ? -1 : 1);
  if (random.bounded(3) == 0) return {true, mantissa, 0};
  return {false, 0, double(mantissa) / powers[random.bounded(6)]};
}

ExactNumber fullNumber(const QuickOperand& x) {
  return *ExactNumber::of(x.integer ? StoredInput::integer(x.whole) : StoredInput::real(x.real));
}

TEST(QuickArithmetic, GivesWhatTheFullArithmeticGivesOrLeavesIt) {
  QRandomGenerator random(53);
  const ResultRule rules[] = {{ResultRule::Kind::Number, 0},  {ResultRule::Kind::Int, 0},
                              {ResultRule::Kind::BigInt, 0},  {ResultRule::Kind::Decimal, 2},
                              {ResultRule::Kind::Decimal, 6}, {ResultRule::Kind::Decimal, 30}};
  int quick = 0;
  for (int i = 0; i < 20000; ++i) {
    const QuickOperand a = generatedOperand(random);
    const QuickOperand b = generatedOperand(random);
    const auto op = Operation(random.bounded(3));
    const ResultRule rule = rules[random.bounded(6)];
    const std::optional<QuickResult> q = quickOperate(op, a, b, rule);
    if (!q) continue;
    ++quick;
    const ExactOutcome f = Db::Engine::operate(op, fullNumber(a), fullNumber(b), rule, false);
    ASSERT_EQ(f.kind, ExactOutcome::Kind::Value) << i;
    const std::optional<std::int64_t> whole = f.value.toInteger();
    ASSERT_EQ(q->integer, whole.has_value()) << i;
    if (whole) {
      EXPECT_EQ(q->whole, *whole) << i;
    } else {
      EXPECT_EQ(q->real, f.value.toDouble()) << i;
    }
  }
  // Most usual operands go the quick way.
  EXPECT_GT(quick, 5000);
}

// A total that takes the usual values the quick way and the others as numbers equals the total of them all as
// numbers, to the last digit.
TEST(QuickArithmetic, ATotalTakenPartlyTheQuickWayIsTheSameTotal) {
  QRandomGenerator random(126);
  Db::Engine::ExactSum mixed;
  Db::Engine::ExactSum full;
  int quick = 0;
  for (int i = 0; i < 5000; ++i) {
    QuickOperand value = generatedOperand(random);
    if (i % 97 == 0) value = {true, std::int64_t(1) << 62, 0};
    if (mixed.addQuick(value)) {
      ++quick;
    } else {
      mixed.add(fullNumber(value));
    }
    full.add(fullNumber(value));
  }
  EXPECT_GT(quick, 1000);
  const ResultRule number{ResultRule::Kind::Number, 0};
  EXPECT_EQ(mixed.count(), full.count());
  EXPECT_EQ(mixed.total(number).value.toDecimal(), full.total(number).value.toDecimal());
  EXPECT_EQ(mixed.average(number).value.toDecimal(), full.average(number).value.toDecimal());
}

// A value of scale 22 puts every 15-digit one added after it at 10^37 in the quick total: past 17 of them the
// total would overflow 128 bits, and the rest go the full way. 20 × 999999999999999 + 1.23456789012345e-8 to the
// last digit.
TEST(QuickArithmetic, ATotalPastWhatTheQuickWayHoldsStaysExact) {
  Db::Engine::ExactSum sum;
  const QuickOperand values[] = {{false, 0, 1.23456789012345e-8}, {true, 999999999999999, 0}};
  for (int i = 0; i <= 20; ++i) {
    const QuickOperand& value = values[i == 0 ? 0 : 1];
    if (!sum.addQuick(value)) sum.add(fullNumber(value));
  }
  const ExactOutcome total = sum.total({ResultRule::Kind::Number, 0});
  EXPECT_EQ(total.value.toDecimal().text(), "19999999999999980.0000000123456789012345");
}

}  // namespace
