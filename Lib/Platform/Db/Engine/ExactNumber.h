#pragma once
// The arithmetic of the servers' exact numbers (decimal and integer types) as the engine's functions work it out:
// on the operands' decimal forms, in 128-bit integers for the usual numbers (up to 15 significant digits, as a
// double holds them, or any 64-bit integer) without allocating, and in Decimal for the others.
#include "Platform/Db/Engine/Decimal.h"

#include <cstdint>
#include <optional>

namespace Db::Engine {

class StoredInput;

__extension__ typedef __int128 Int128;

// The type the result of an operation is held to, written into the translated SQL as one number (code()).
struct ResultRule {
  enum class Kind {
    Number,  // Oracle's NUMBER, and a decimal whose scale the translator cannot know: 40 significant digits
    Int,     // SQL Server's int: whole, a quotient cut toward zero, refused past its range
    BigInt,  // SQL Server's bigint, the same
    Decimal  // SQL Server's decimal of the scale: a quotient cut there, any other result rounded there
  };
  Kind kind = Kind::Number;
  int scale = 0;
  // Decimal: the digits in all. An operation's result is a decimal(38, scale); a rounded value keeps its own type's.
  int precision = 38;

  static ResultRule fromCode(int code);
  int code() const;
};

class ExactNumber {
 public:
  // The number a value holds: an integer as it is, a double by its shortest decimal form (the decimal it was
  // stored as), a text or an exact number's digits read in decimal. Nothing for null, a text that is no number, or
  // infinity.
  static std::optional<ExactNumber> of(const StoredInput& value);
  static ExactNumber fromDecimal(const Decimal& value);
  static ExactNumber fromInteger(std::int64_t value);

  // The value when it is whole and within 64 bits.
  std::optional<std::int64_t> toInteger() const;
  // The double nearest the value.
  double toDouble() const;
  Decimal toDecimal() const;
  // Whether a 64-bit integer or a double reads back as exactly this value.
  bool heldExactly() const;
  bool isZero() const;
  bool isNegative() const;
  // Rounded half away from zero to scale digits after the point (before it for a negative scale), for any scale.
  ExactNumber rounded(int scale) const;
  // The count of digits before the point.
  int wholeDigits() const;

 private:
  friend struct ExactArithmetic;
  bool m_fast = true;
  Int128 m_mantissa = 0;  // fast: the value is m_mantissa × 10^-m_scale
  int m_scale = 0;
  // fast: a quotient cut short. The value lies between m_mantissa and the next number of its last digit away from
  // zero, both of which read as one double, the one nearest it.
  bool m_cutShort = false;
  Decimal m_decimal;  // the value when not fast
};

struct ExactOutcome {
  enum class Kind { Value, ZeroDivisor, Overflow };
  Kind kind = Kind::Value;
  ExactNumber value;
};

// a op b held to the rule. Overflow: past the rule's integer range, past 38 digits of a SQL Server decimal, or
// past Oracle's NUMBER (10^126). A quotient without end is worked out to as many digits as its nearest double needs,
// or to all 40 of Oracle's where digitsNeeded (a value a statement stores, which must read back as it is).
enum class Operation { Add, Subtract, Multiply, Divide, Remainder };
ExactOutcome operate(Operation op, const ExactNumber& a, const ExactNumber& b, ResultRule rule, bool digitsNeeded);
// The value as the rule holds it, or Overflow as operate() refuses it.
ExactOutcome held(ExactNumber value, ResultRule rule);

// The usual operation of a query without building numbers: + - × of operands each a 64-bit integer or a double (as
// SQLite holds them) of up to 15 significant digits, whose result the rule holds as it is and a 64-bit integer or
// the double nearest it gives exactly as operate() would. Nothing for anything else, which operate() works out.
struct QuickOperand {
  bool integer = false;
  std::int64_t whole = 0;
  double real = 0;
};
struct QuickResult {
  bool integer = false;  // whole: the value; else real, the double nearest it
  std::int64_t whole = 0;
  double real = 0;
};
std::optional<QuickResult> quickOperate(Operation op, QuickOperand a, QuickOperand b, ResultRule rule);

// The exact total of the values of SUM and AVG.
class ExactSum {
 public:
  void add(const ExactNumber& value);
  // The usual value (as quickOperate takes it) added without building a number; false, and nothing added, for
  // any other, which add() takes.
  bool addQuick(QuickOperand value);
  std::int64_t count() const { return m_count; }
  // SUM: the total held to the rule; AVG: the total divided by the count under it.
  ExactOutcome total(ResultRule rule) const;
  ExactOutcome average(ResultRule rule) const;

 private:
  ExactNumber all() const;

  std::int64_t m_count = 0;
  ExactNumber m_total = ExactNumber::fromInteger(0);
  // What addQuick added: m_quick × 10^-m_quickScale, a part of the total apart from m_total.
  Int128 m_quick = 0;
  int m_quickScale = 0;
};

}  // namespace Db::Engine
