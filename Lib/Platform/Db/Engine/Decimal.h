#pragma once
// Numbers as the servers hold them: decimal digits, rounded and counted in decimal rather than in binary doubles.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Db::Engine {

// Oracle's NUMBER ends below 10^126.
inline constexpr int kOracleWholeDigits = 126;

struct Decimal {
  bool negative = false;
  std::string digits;  // significant digits, without leading or trailing zeros; empty for zero
  int exponent = 0;    // the value is 0.digits × 10^exponent: the count of digits before the point

  // A number written in decimal, with blanks around it: "-12.50", ".5", "1e5"; nothing for anything else.
  static std::optional<Decimal> parse(std::string_view text);
  // The shortest decimal that reads back as the double, so 1.005 is 1.005 and not 1.00499999999999989...
  static std::optional<Decimal> fromDouble(double d);
  static Decimal fromInteger(std::int64_t i);

  bool operator==(const Decimal&) const = default;

  bool isZero() const { return digits.empty(); }
  bool isWhole() const { return int(digits.size()) <= exponent || isZero(); }
  // The count of digits before the point (0 when the value is below 1).
  int wholeDigits() const { return isZero() ? 0 : std::max(exponent, 0); }
  // Rounded half away from zero to scale digits after the point (before it for a negative scale).
  Decimal rounded(int scale) const;
  // Cut toward zero to scale digits after the point.
  Decimal truncated(int scale) const;
  // The value as a 64-bit integer when it is whole and within range.
  std::optional<std::int64_t> toInteger() const;
  double toDouble() const;
  // Plain decimal text without an exponent: "-0.05", "1200".
  std::string text() const;

  // Arithmetic as the servers' decimal numbers do it, digit by digit, so that nothing is lost to binary doubles:
  // each operand and result is rounded half away from zero to kArithmeticDigits significant digits, as Oracle
  // works, beyond the 38 digits of any column of either server.
  static constexpr int kArithmeticDigits = 40;
  Decimal operator-() const;
  friend Decimal operator+(const Decimal& a, const Decimal& b);
  friend Decimal operator-(const Decimal& a, const Decimal& b) { return a + -b; }
  friend Decimal operator*(const Decimal& a, const Decimal& b);
  // Nothing for a zero divisor.
  static std::optional<Decimal> divided(const Decimal& a, const Decimal& b);

 private:
  Decimal cut(int scale, bool roundHalfUp) const;
  void normalise();
  // The power of ten of the last digit: the value is digits × 10^lowPower().
  int lowPower() const { return exponent - int(digits.size()); }
  // The value magnitude × 10^lowPower, magnitude a string of decimal digits (leading zeros allowed), rounded to
  // kArithmeticDigits.
  static Decimal scaled(bool negative, const std::string& magnitude, long lowPower);
  // The value rounded to kArithmeticDigits significant digits.
  Decimal significant() const;
};

}  // namespace Db::Engine
