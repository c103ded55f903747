// The exact numbers' own operations at their edges: rounding to any scale an int names, and the double a quotient
// reads as, held against exact comparisons made here in 128-bit integers.
#include "Platform/Db/Engine/ExactNumber.h"
#include "Platform/Db/Engine/StoredValue.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

using Db::Engine::Decimal;
using Db::Engine::ExactNumber;
using Db::Engine::Operation;
using Db::Engine::ResultRule;
using Db::Engine::StoredInput;

__extension__ typedef __int128 Wide;

ExactNumber numberOf(const char* text) { return *ExactNumber::of(StoredInput::text(text)); }

TEST(ExactNumber, RoundsToAnyScale) {
  struct Case {
    const char* value;
    int scale;
    const char* rounded;
  };
  const Case cases[] = {
      {"1.5", INT_MIN, "0"},
      {"1.5", INT_MAX, "1.5"},
      {"123.456", -2147483646, "0"},
      {"-123.456", INT_MIN + 1, "0"},
      {"0.000000000000000000000000000000000001", INT_MIN, "0"},
      {"0.000000000000000000000000000000000005", 35, "0.00000000000000000000000000000000001"},
      {"523.456", -3, "1000"},
      {"-523.456", -3, "-1000"},
      {"423.456", -3, "0"},
      {"-0.5", 0, "-1"},
      // The carry of 38 nines, with the digits dropped at the edge of what 128 bits hold and past it.
      {"99999999999999999999999999999999999999", -37, "1e38"},
      {"99999999999999999999999999999999999999", -38, "1e38"},
      {"49999999999999999999999999999999999999", -38, "0"},
      {"99999999999999999999999999999999999999", -39, "0"},
      // Past 36 digits a number is held in decimal digits.
      {"123456789012345678901234567890123456789012345", -40, "1.2346e44"},
      {"123456789012345678901234567890123456789012345", INT_MIN, "0"},
      {"123456789012345678901234567890123456789012345", INT_MAX, "123456789012345678901234567890123456789012345"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(numberOf(c.value).rounded(c.scale).toDecimal().text(), Decimal::parse(c.rounded)->text())
        << c.value << " to " << c.scale << " places";
  }
}

// The exponent and the integer of a double d = D × 2^exponent.
struct Binary {
  std::int64_t mantissa;
  int exponent;
};
Binary binaryOf(double d) {
  int e = 0;
  const double f = std::frexp(d, &e);
  return {std::int64_t(std::ldexp(f, 53)), e - 53};
}

// The sign of a / b - (x + y) / 2 (a, b, x, y positive): in units of 2^k, k the lower exponent of x and y, it is the
// sign of 2a × 2^-k - b (X + Y). Both sides stay near b × 2^54 for x and y near a / b.
int againstMidpoint(std::int64_t a, std::int64_t b, double x, double y) {
  const Binary bx = binaryOf(x);
  const Binary by = binaryOf(y);
  const int k = std::min(bx.exponent, by.exponent);
  const Wide sum = (Wide(bx.mantissa) << (bx.exponent - k)) + (Wide(by.mantissa) << (by.exponent - k));
  const Wide left = Wide(2 * a) << -k;
  const Wide right = Wide(b) * sum;
  return left < right ? -1 : left > right ? 1 : 0;
}

// A quotient reads as the double nearest its exact value however long its divisor: the double whose midpoints with
// its two neighbours hold the quotient between them.
TEST(ExactNumber, AQuotientReadsAsTheDoubleNearestIt) {
  QRandomGenerator random(1074);
  const ResultRule number{ResultRule::Kind::Number, 0};
  for (int i = 0; i < 20000; ++i) {
    const auto a = std::int64_t(random.bounded(1, 1000000)) * std::int64_t(random.bounded(1, 1000000000));
    // Divisors of 15 to 19 digits, where 128 bits hold the fewest digits of the quotient.
    const auto b = std::int64_t(random.bounded(Q_INT64_C(100000000000000), Q_INT64_C(922337203685477580))) *
                   std::int64_t(random.bounded(1, 11));
    const bool negative = random.bounded(2) == 1;
    const double q = Db::Engine::operate(Operation::Divide, ExactNumber::fromInteger(negative ? -a : a),
                                         ExactNumber::fromInteger(b), number, false)
                         .value.toDouble();
    ASSERT_EQ(std::signbit(q), negative) << a << " / " << b;
    const double d = std::fabs(q);
    EXPECT_GE(againstMidpoint(a, b, std::nextafter(d, 0.0), d), 0) << a << " / " << b << " gave " << q;
    EXPECT_LE(againstMidpoint(a, b, d, std::nextafter(d, INFINITY)), 0) << a << " / " << b << " gave " << q;
  }
}

}  // namespace
