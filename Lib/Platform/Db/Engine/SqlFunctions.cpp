#include "Platform/Db/Engine/SqlFunctions.h"

#include "Platform/Db/Engine/DateText.h"
#include "Platform/Db/Engine/EngineErrors.h"
#include "Platform/Db/Engine/ExactNumber.h"
#include "Platform/Db/Engine/ExactProgram.h"
#include "Platform/Db/Engine/StoredValue.h"
#include "Platform/Db/Engine/TextCollation.h"
#include "Platform/Db/Engine/TextRange.h"
#include "Platform/Text/Cp932.h"

#include <sqlite3.h>

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Db::Engine {

namespace {

QString textOf(sqlite3_value* v) {
  return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}
bool isNull(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }

void resultText(sqlite3_context* ctx, std::string_view utf8) {
  sqlite3_result_text(ctx, utf8.data(), int(utf8.size()), SQLITE_TRANSIENT);
}
void resultText(sqlite3_context* ctx, const QByteArray& utf8) {
  resultText(ctx, std::string_view(utf8.constData(), size_t(utf8.size())));
}
void resultText(sqlite3_context* ctx, const QString& text) { resultText(ctx, text.toUtf8()); }

Dialect dialectOf(sqlite3_context* ctx) { return static_cast<FunctionError*>(sqlite3_user_data(ctx))->dialect; }

void raiseError(sqlite3_context* ctx, int number, const QString& text) {
  auto* errors = static_cast<FunctionError*>(sqlite3_user_data(ctx));
  errors->number = number;
  errors->text = text;
  const QByteArray utf8 = text.toUtf8();
  sqlite3_result_error(ctx, utf8.constData(), int(utf8.size()));
}

void raise(sqlite3_context* ctx, int oracle, const QString& oracleText, int sqlServer, const QString& sqlServerText) {
  if (dialectOf(ctx) == Dialect::Oracle) return raiseError(ctx, oracle, oracleText);
  raiseError(ctx, sqlServer, sqlServerText);
}

void raiseInvalidNumber(sqlite3_context* ctx) {
  const ServerError error = invalidNumber(dialectOf(ctx));
  raiseError(ctx, error.number(), error.text());
}
void raiseBadDate(sqlite3_context* ctx) {
  const ServerError error = badDate(dialectOf(ctx));
  raiseError(ctx, error.number(), error.text());
}

// A number from a value: numbers as they are, texts with blanks around them; nothing for anything else.
std::optional<double> numberOf(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
      return double(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
      return sqlite3_value_double(v);
    default: {
      const QString t = textOf(v).trimmed();
      bool ok = false;
      const double d = t.toDouble(&ok);
      if (!ok || t.isEmpty() || t.contains(u'x', Qt::CaseInsensitive) || t.contains(u"inf", Qt::CaseInsensitive) ||
          t.contains(u"nan", Qt::CaseInsensitive)) {
        return std::nullopt;
      }
      return d;
    }
  }
}

void resultNumber(sqlite3_context* ctx, double d) {
  if (std::floor(d) == d && std::fabs(d) < 9.0e15) {
    sqlite3_result_int64(ctx, sqlite3_int64(d));
  } else {
    sqlite3_result_double(ctx, d);
  }
}

// The UTF-8 text of a value, valid until the value changes; an integer reads as its digits.
std::string_view utf8Of(sqlite3_value* v) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
  return text ? std::string_view(text, size_t(sqlite3_value_bytes(v))) : std::string_view();
}

std::optional<DateTimeValue> dateOf(sqlite3_value* v) { return parseDateText(utf8Of(v)); }

// Only the current time needs the local time zone.
void fnNow(sqlite3_context* ctx, int, sqlite3_value**) {
  const QDateTime now = QDateTime::currentDateTime();
  resultText(ctx, storedDateText({now.date(), now.time()}));
}

// romo_datetime(text): the date and time a text compared with a date holds, its fraction whole (for a date of no
// declared type).
void fnDatetime(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (isNull(argv[0])) return sqlite3_result_null(ctx);
  const std::optional<DateTimeValue> d = dateOf(argv[0]);
  if (!d) return raiseBadDate(ctx);
  resultText(ctx, storedDateText(*d));
}

// The first length characters of UTF-8 text (all of it for a negative length).
std::string_view cut(std::string_view text, int length) {
  if (length < 0) return text;
  size_t end = 0;
  for (int n = 0; n < length && end < text.size(); ++n) {
    ++end;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  }
  return text.substr(0, end);
}

// The SQL Server conversion styles as Oracle models, each translated once.
const DateFormat* styleFormat(int style) {
  static const auto model = [](const char* text) { return *DateFormat::fromModel(QString::fromLatin1(text)); };
  static const DateFormat f23 = model("YYYY-MM-DD"), f101 = model("MM/DD/YYYY"), f102 = model("YYYY.MM.DD"),
                          f103 = model("DD/MM/YYYY"), f108 = model("HH24:MI:SS"), f111 = model("YYYY/MM/DD"),
                          f112 = model("YYYYMMDD"), f120 = model("YYYY-MM-DD HH24:MI:SS"),
                          f121 = *DateFormat::fromModel(u"YYYY-MM-DD HH24:MI:SS.FF3", true);
  switch (style) {
    case 23: return &f23;
    case 101: return &f101;
    case 102: return &f102;
    case 103: return &f103;
    case 108: return &f108;
    case 111: return &f111;
    case 112: return &f112;
    case 120: return &f120;
    case 121: return &f121;
    default: return nullptr;
  }
}

void fnDatetimeText(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (isNull(argv[0])) return sqlite3_result_null(ctx);
  const std::optional<DateTimeValue> d = dateOf(argv[0]);
  if (!d) return raiseBadDate(ctx);
  const int style = sqlite3_value_int(argv[1]);
  const DateFormat* format = styleFormat(style);
  if (!format) {
    return raise(ctx, 1821, QStringLiteral("ORA-01821: 日付書式が認識できません。"), 281,
                 QStringLiteral("%1 は、datetime から文字列への変換時に有効なスタイル番号ではありません。")
                     .arg(style));
  }
  resultText(ctx, cut(format->format(*d), sqlite3_value_int(argv[2])));
}

// The column type named by a constant argument is read once for the statement.
ColumnType typeOf(sqlite3_context* ctx, sqlite3_value** argv, int index) {
  if (const auto* kept = static_cast<const ColumnType*>(sqlite3_get_auxdata(ctx, index))) return *kept;
  const ColumnType parsed = ColumnType::parse(textOf(argv[index]), dialectOf(ctx));
  sqlite3_set_auxdata(ctx, index, new ColumnType(parsed), [](void* p) { delete static_cast<ColumnType*>(p); });
  return parsed;
}

void resultConverted(sqlite3_context* ctx, sqlite3_value* value, const Converted& c) {
  switch (c.kind) {
    case Converted::Kind::Same:
      return sqlite3_result_value(ctx, value);
    case Converted::Kind::Null:
      return sqlite3_result_null(ctx);
    case Converted::Kind::Integer:
      return sqlite3_result_int64(ctx, c.integer);
    case Converted::Kind::Real:
      return sqlite3_result_double(ctx, c.real);
    case Converted::Kind::Text:
      return resultText(ctx, c.text);
    case Converted::Kind::Refused:
      return raiseError(ctx, c.errorNumber, c.errorText);
  }
}

// romo_store(value, declared type, "TABLE"."COLUMN"): the value an INSERT or UPDATE stores in the column. The
// column's name is read only for a refusal.
void fnStore(sqlite3_context* ctx, int, sqlite3_value** argv) {
  const ColumnType type = typeOf(ctx, argv, 1);
  const StoredInput value(argv[0]);
  Converted c = convert(value, type, dialectOf(ctx), Conversion::Store);
  if (c.kind == Converted::Kind::Refused) c = convert(value, type, dialectOf(ctx), Conversion::Store, textOf(argv[2]));
  resultConverted(ctx, argv[0], c);
}

// romo_cast(value, type [, 1 for a value of type int, 2 for a bigint]): CAST and CONVERT to any type but a date's
// text.
void fnCast(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  const ColumnType type = typeOf(ctx, argv, 1);
  const int integerType = argc > 2 ? sqlite3_value_int(argv[2]) : 0;
  const Conversion how = integerType == 1   ? Conversion::CastOfInteger
                         : integerType == 2 ? Conversion::CastOfBigInteger
                                            : Conversion::Cast;
  resultConverted(ctx, argv[0], convert(StoredInput(argv[0]), type, dialectOf(ctx), how));
}

// romo_datetime(text, type): a text compared with a column of the type, converted as the column stores it: its
// fraction rounded as the type holds it, so that it equals the stored value of the same instant.
void fnDatetimeOfType(sqlite3_context* ctx, int, sqlite3_value** argv) {
  const ColumnType type = typeOf(ctx, argv, 1);
  resultConverted(ctx, argv[0], convert(StoredInput(argv[0]), type, dialectOf(ctx), Conversion::Store));
}

// A number in a query: a 64-bit integer when it is whole, else the double nearest it, which compares, sorts and
// prints (15 significant digits) as the server's decimal does.
void resultNearest(sqlite3_context* ctx, const ExactNumber& n) {
  if (const std::optional<std::int64_t> i = n.toInteger()) return sqlite3_result_int64(ctx, *i);
  sqlite3_result_double(ctx, n.toDouble());
}

// An exact number handed on to the next function of a stored value: as an integer or a double where one holds it
// exactly, else its digits as a BLOB (StoredInput::Storage::Exact).
void resultExact(sqlite3_context* ctx, const ExactNumber& n) {
  if (n.heldExactly()) return resultNearest(ctx, n);
  const std::string digits = n.toDecimal().text();
  sqlite3_result_blob(ctx, digits.data(), int(digits.size()), SQLITE_TRANSIENT);
}

void raiseZeroDivisor(sqlite3_context* ctx) {
  raise(ctx, 1476, QStringLiteral("ORA-01476: 除数がゼロです。"), 8134, QStringLiteral("0 除算エラーが発生しました。"));
}

void raiseOverflow(sqlite3_context* ctx, ResultRule rule) {
  const ServerError error =
      arithmeticOverflow(dialectOf(ctx), rule.kind == ResultRule::Kind::Int      ? QStringLiteral("int")
                                         : rule.kind == ResultRule::Kind::BigInt ? QStringLiteral("bigint")
                                                                                 : QStringLiteral("numeric"));
  raiseError(ctx, error.number(), error.text());
}

// romo_round(value [, scale [, rule, precision]]): ROUND in decimal, half away from zero, as CAST does, to any
// scale: Oracle rounds past every digit to 0 and keeps every digit before a scale past them; SQL Server's scale
// is an int, and its result keeps the type of the value (the rule and, for a decimal, its precision), which
// refuses a carry it cannot hold. An integer stays one, an exact number exact; any other result is a double, as
// SQLite's round gave.
void fnRound(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (isNull(argv[0]) || (argc > 1 && isNull(argv[1]))) return sqlite3_result_null(ctx);
  const StoredInput value(argv[0]);
  const std::optional<ExactNumber> n = ExactNumber::of(value);
  if (!n) {
    if (sqlite3_value_type(argv[0]) == SQLITE_FLOAT) return sqlite3_result_value(ctx, argv[0]);
    return raiseInvalidNumber(ctx);
  }
  ResultRule rule;
  if (argc > 3) {
    rule = ResultRule::fromCode(sqlite3_value_int(argv[2]));
    rule.precision = sqlite3_value_int(argv[3]);
  }
  const std::int64_t scale = argc > 1 ? sqlite3_value_int64(argv[1]) : 0;
  constexpr std::int64_t kLow = std::numeric_limits<int>::min();
  constexpr std::int64_t kHigh = std::numeric_limits<int>::max();
  if ((scale < kLow || scale > kHigh) && dialectOf(ctx) == Dialect::SqlServer) {
    return raiseOverflow(ctx, {ResultRule::Kind::Int, 0});
  }
  const ExactOutcome rounded = held(n->rounded(int(std::clamp(scale, kLow, kHigh))), rule);
  if (rounded.kind == ExactOutcome::Kind::Overflow) return raiseOverflow(ctx, rule);
  switch (value.storage()) {
    case StoredInput::Storage::Exact:
      return resultExact(ctx, rounded.value);
    case StoredInput::Storage::Integer:
      return resultNearest(ctx, rounded.value);
    default:
      return sqlite3_result_double(ctx, rounded.value.toDouble());
  }
}

// romo_abs(value, rule): ABS of a number held to the rule of its type (ResultRule code), which refuses the
// absolute value of SQL Server's smallest int or bigint; Oracle's NUMBER holds that of the smallest 64-bit integer.
// A text is read as a number, and refused when it holds none.
void fnAbs(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (isNull(argv[0])) return sqlite3_result_null(ctx);
  if (sqlite3_value_type(argv[0]) == SQLITE_FLOAT) {
    return sqlite3_result_double(ctx, std::fabs(sqlite3_value_double(argv[0])));
  }
  const StoredInput value(argv[0]);
  const std::optional<ExactNumber> n = ExactNumber::of(value);
  if (!n) {
    if (dialectOf(ctx) == Dialect::Oracle && value.storage() == StoredInput::Storage::Text && value.utf8().empty()) {
      return sqlite3_result_null(ctx);
    }
    return raiseInvalidNumber(ctx);
  }
  const ResultRule rule = ResultRule::fromCode(sqlite3_value_int(argv[1]));
  ExactOutcome absolute{ExactOutcome::Kind::Value, *n};
  if (n->isNegative()) absolute = operate(Operation::Subtract, ExactNumber::fromInteger(0), *n, rule, false);
  if (absolute.kind == ExactOutcome::Kind::Overflow) return raiseOverflow(ctx, rule);
  if (value.storage() == StoredInput::Storage::Exact) return resultExact(ctx, absolute.value);
  resultNearest(ctx, absolute.value);
}

// romo_divisor(b, real): the divisor of a division or remainder of approximate numbers that a statement stores,
// refused when it is zero; as a double for a division.
void fnDivisor(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (isNull(argv[0])) return sqlite3_result_null(ctx);
  const std::optional<Decimal> d = decimalOf(StoredInput(argv[0]));
  if (d && d->isZero()) return raiseZeroDivisor(ctx);
  if (sqlite3_value_int(argv[1]) != 0) return sqlite3_result_double(ctx, sqlite3_value_double(argv[0]));
  sqlite3_result_value(ctx, argv[0]);
}

double doubleResult(Operation op, double a, double b) {
  switch (op) {
    case Operation::Add:
      return a + b;
    case Operation::Subtract:
      return a - b;
    case Operation::Multiply:
      return a * b;
    case Operation::Divide:
      return a / b;
    case Operation::Remainder:
      break;
  }
  return std::fmod(a, b);
}

// A value as an operand of the quick path: an integer or a double, nothing for anything else.
std::optional<QuickOperand> quickOperand(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
      return QuickOperand{true, sqlite3_value_int64(v), 0};
    case SQLITE_FLOAT:
      return QuickOperand{false, 0, sqlite3_value_double(v)};
    default:
      return std::nullopt;
  }
}

// An operand of one exact operation as the function of that operation alone would receive it: an operand of the
// call as SQLite holds it, or an earlier operation's result as such a function would have returned it.
struct ExactOperand {
  enum class Kind { Value, Null, Integer, Real, Digits };
  Kind kind = Kind::Null;
  sqlite3_value* value = nullptr;
  std::int64_t integer = 0;
  double real = 0;
  // A stored value's result that no double holds, handed on as its digits; kept in a store of the call (Digits), so
  // that operands stay small and plain.
  const ExactNumber* digits = nullptr;

  static ExactOperand of(sqlite3_value* v) { return {Kind::Value, v, 0, 0, nullptr}; }
  static ExactOperand whole(std::int64_t i) { return {Kind::Integer, nullptr, i, 0, nullptr}; }
  // SQLite holds a NaN as null.
  static ExactOperand ofDouble(double d) {
    return std::isnan(d) ? ExactOperand{} : ExactOperand{Kind::Real, nullptr, 0, d, nullptr};
  }

  bool isNull() const { return kind == Kind::Null || (kind == Kind::Value && sqlite3_value_type(value) == SQLITE_NULL); }

  // An integer or a double for the quick path; nothing for anything else.
  std::optional<QuickOperand> quick() const {
    switch (kind) {
      case Kind::Integer:
        return QuickOperand{true, integer, 0};
      case Kind::Real:
        return QuickOperand{false, 0, real};
      case Kind::Value:
        return quickOperand(value);
      case Kind::Null:
      case Kind::Digits:
        break;
    }
    return std::nullopt;
  }

  StoredInput input() const {
    switch (kind) {
      case Kind::Value:
        return StoredInput(value);
      case Kind::Integer:
        return StoredInput::integer(integer);
      case Kind::Real:
        return StoredInput::real(real);
      case Kind::Null:
      case Kind::Digits:
        break;
    }
    return StoredInput::null();
  }

  std::optional<ExactNumber> number() const { return kind == Kind::Digits ? *digits : ExactNumber::of(input()); }
  double realValue() const { return kind == Kind::Digits ? digits->toDouble() : input().realValue(); }
  bool infinite() const {
    const StoredInput v = input();
    return v.storage() == StoredInput::Storage::Real && !std::isfinite(v.realValue());
  }
  bool emptyText() const {
    const StoredInput v = input();
    return v.storage() == StoredInput::Storage::Text && v.utf8().empty();
  }
};

// A result in a query, as resultNearest gives it; in a value an exact column stores, as resultExact does.
ExactOperand nearest(const ExactNumber& n) {
  if (const std::optional<std::int64_t> i = n.toInteger()) return ExactOperand::whole(*i);
  return ExactOperand::ofDouble(n.toDouble());
}
// The results a call hands on as digits, for as long as the call works.
using Digits = std::vector<std::unique_ptr<ExactNumber>>;

ExactOperand handedOn(const ExactNumber& n, Digits& digits) {
  if (n.heldExactly()) return nearest(n);
  digits.push_back(std::make_unique<ExactNumber>(n));
  return {ExactOperand::Kind::Digits, nullptr, 0, 0, digits.back().get()};
}

void resultOperand(sqlite3_context* ctx, const ExactOperand& v) {
  switch (v.kind) {
    case ExactOperand::Kind::Value:
      return sqlite3_result_value(ctx, v.value);
    case ExactOperand::Kind::Null:
      return sqlite3_result_null(ctx);
    case ExactOperand::Kind::Integer:
      return sqlite3_result_int64(ctx, v.integer);
    case ExactOperand::Kind::Real:
      return sqlite3_result_double(ctx, v.real);
    case ExactOperand::Kind::Digits:
      return resultExact(ctx, *v.digits);
  }
}

// Where exact arithmetic stands: in a query; in a value a statement stores; in one an exact column stores, which
// hands its digits on.
enum class ExactMode { Query, Stored, StoredDigits };

// The arithmetic of the servers' exact numbers (ExactNumber.h) for one operation, a op b held to the rule the
// translator worked out from the operands' types. In a query the result is a 64-bit integer or the double nearest
// the exact one, and a zero divisor gives null, which titles rely on. In a value a statement stores a zero divisor
// raises, as on the servers, and where an exact column stores it a result no double holds exactly is handed on as
// its digits, which the column's rule then rounds or refuses. A null operand, and Oracle's empty text, gives null;
// a text that holds no number is refused as the servers refuse it; an infinite double is worked out as a double,
// which storing then refuses. False when it raised an error.
bool exactOperation(sqlite3_context* ctx, Operation op, const ExactOperand& a, const ExactOperand& b,
                    ResultRule rule, ExactMode mode, ExactOperand& result, Digits& digits) {
  if (a.isNull() || b.isNull()) {
    result = {};
    return true;
  }
  // A query's usual numbers go the quick way, which builds nothing; a stored value always carries all its digits.
  if (mode == ExactMode::Query) {
    const std::optional<QuickOperand> x = a.quick();
    const std::optional<QuickOperand> y = x ? b.quick() : std::nullopt;
    if (y) {
      if (const std::optional<QuickResult> r = quickOperate(op, *x, *y, rule)) {
        result = r->integer ? ExactOperand::whole(r->whole) : ExactOperand::ofDouble(r->real);
        return true;
      }
    }
  }
  const std::optional<ExactNumber> x = a.number();
  const std::optional<ExactNumber> y = b.number();
  if (!x || !y) {
    if (a.infinite() || b.infinite()) {
      result = ExactOperand::ofDouble(doubleResult(op, a.realValue(), b.realValue()));
      return true;
    }
    if (dialectOf(ctx) == Dialect::Oracle && (a.emptyText() || b.emptyText())) {
      result = {};
      return true;
    }
    raiseInvalidNumber(ctx);
    return false;
  }
  const ExactOutcome outcome = operate(op, *x, *y, rule, mode == ExactMode::StoredDigits);
  switch (outcome.kind) {
    case ExactOutcome::Kind::ZeroDivisor:
      if (mode == ExactMode::Query) {
        result = {};
        return true;
      }
      raiseZeroDivisor(ctx);
      return false;
    case ExactOutcome::Kind::Overflow:
      raiseOverflow(ctx, rule);
      return false;
    case ExactOutcome::Kind::Value:
      break;
  }
  result = mode == ExactMode::StoredDigits ? handedOn(outcome.value, digits) : nearest(outcome.value);
  return true;
}

// romo_add, romo_subtract, romo_multiply, romo_divide and romo_remainder (a, b, rule [, stored]): one operation,
// rule being the ResultRule's code; in a query with three arguments, in a stored value with a fourth, 1 where an
// exact column stores it: an expression of one operation (a longer one is one romo_exact).
template <Operation op>
void fnExact(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  const ExactMode mode = argc == 3                         ? ExactMode::Query
                         : sqlite3_value_int(argv[3]) != 0 ? ExactMode::StoredDigits
                                                           : ExactMode::Stored;
  ExactOperand result;
  Digits digits;
  if (exactOperation(ctx, op, ExactOperand::of(argv[0]), ExactOperand::of(argv[1]),
                     ResultRule::fromCode(sqlite3_value_int(argv[2])), mode, result, digits)) {
    resultOperand(ctx, result);
  }
}

// romo_pack(v...): operands of one exact call beyond what a call takes, handed to it as one pointer value.
constexpr const char* kPackType = "romo_pack";

struct ExactPack {
  std::vector<sqlite3_value*> values;
  ~ExactPack() {
    for (sqlite3_value* v : values) sqlite3_value_free(v);
  }
};

void fnPack(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  auto pack = std::make_unique<ExactPack>();
  pack->values.reserve(size_t(argc));
  for (int i = 0; i < argc; ++i) {
    sqlite3_value* copy = sqlite3_value_dup(argv[i]);
    if (!copy) return sqlite3_result_error_nomem(ctx);
    pack->values.push_back(copy);
  }
  sqlite3_result_pointer(ctx, pack.release(), kPackType, [](void* p) { delete static_cast<ExactPack*>(p); });
}

// The program of one call site, read once for all rows, with room for a row's operands and values.
struct ExactCall {
  ExactProgram program;
  std::vector<sqlite3_value*> operands;
  std::vector<ExactOperand> values;
};

void addOperands(std::vector<sqlite3_value*>& operands, int argc, sqlite3_value** argv) {
  for (int i = 0; i < argc; ++i) {
    if (auto* pack = static_cast<ExactPack*>(sqlite3_value_pointer(argv[i], kPackType))) {
      addOperands(operands, int(pack->values.size()), pack->values.data());
    } else {
      operands.push_back(argv[i]);
    }
  }
}

// Only a view changed by hand holds such a call.
void raiseMalformedProgram(sqlite3_context* ctx) {
  const ServerError error = generalError(dialectOf(ctx), QStringLiteral("計算の手順 romo_exact が読めません。"));
  raiseError(ctx, error.number(), error.text());
}

// romo_exact(program, operand...) in a query and romo_exact_store(program, digits, operand...) in a value a
// statement stores (digits 1 where an exact column stores it): the program's operations (ExactProgram.h) worked
// out in turn, each as its function alone would work it out (exactOperation), over the operands and packs of them.
template <bool stored>
void fnExactProgram(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  const int first = stored ? 2 : 1;
  if (argc < first) return raiseMalformedProgram(ctx);
  auto* call = static_cast<ExactCall*>(sqlite3_get_auxdata(ctx, 0));
  std::unique_ptr<ExactCall> uncached;
  if (!call) {
    std::optional<ExactProgram> program = ExactProgram::parse(utf8Of(argv[0]));
    if (!program) return raiseMalformedProgram(ctx);
    sqlite3_set_auxdata(ctx, 0, new ExactCall{std::move(*program), {}, {}},
                        [](void* p) { delete static_cast<ExactCall*>(p); });
    call = static_cast<ExactCall*>(sqlite3_get_auxdata(ctx, 0));
    // SQLite keeps no data for a program that is not a constant: it is read for each row.
    if (!call) {
      uncached = std::make_unique<ExactCall>(ExactCall{*ExactProgram::parse(utf8Of(argv[0])), {}, {}});
      call = uncached.get();
    }
  }
  const ExactMode mode = !stored                            ? ExactMode::Query
                         : sqlite3_value_int(argv[1]) != 0 ? ExactMode::StoredDigits
                                                           : ExactMode::Stored;
  // Packs come only with more operands than a call takes.
  sqlite3_value** operands = argv + first;
  if (call->program.operands() > kExactCallOperands) {
    call->operands.clear();
    addOperands(call->operands, argc - first, argv + first);
    operands = call->operands.data();
    argc = first + int(call->operands.size());
  }
  if (argc - first != call->program.operands()) return raiseMalformedProgram(ctx);
  const std::vector<ExactStep>& steps = call->program.steps();
  ExactOperand result;
  Digits digits;
  const ExactOperand zero = ExactOperand::whole(0);
  std::vector<ExactOperand>& values = call->values;
  values.clear();
  size_t next = 0;
  for (const ExactStep& step : steps) {
    if (step.kind == ExactStep::Kind::Operand) {
      values.push_back(ExactOperand::of(operands[next++]));
      continue;
    }
    const bool negation = step.kind == ExactStep::Kind::Negation;
    const ExactOperand& a = negation ? zero : values[values.size() - 2];
    if (!exactOperation(ctx, step.op, a, values.back(), step.rule, mode, result, digits)) return;
    values.resize(values.size() - (negation ? 1 : 2));
    values.push_back(result);
  }
  resultOperand(ctx, values.back());
}

// SUM and AVG of exact numbers (sum, romo_avg and their forms for SQL Server's types): an exact total, held to the
// rule of the servers' result type (ResultRule code), an average its quotient by the count under that rule.
ExactSum** sumOf(sqlite3_context* ctx, int bytes) {
  return static_cast<ExactSum**>(sqlite3_aggregate_context(ctx, bytes));
}

void fnSumStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (isNull(argv[0])) return;
  ExactSum** sum = sumOf(ctx, int(sizeof(ExactSum*)));
  if (!sum) return sqlite3_result_error_nomem(ctx);
  if (!*sum) *sum = new ExactSum;
  if (const std::optional<QuickOperand> quick = quickOperand(argv[0]); quick && (*sum)->addQuick(*quick)) return;
  const StoredInput value(argv[0]);
  const std::optional<ExactNumber> n = ExactNumber::of(value);
  if (!n) {
    if (dialectOf(ctx) == Dialect::Oracle && value.storage() == StoredInput::Storage::Text && value.utf8().empty()) {
      return;
    }
    return raiseInvalidNumber(ctx);
  }
  (*sum)->add(*n);
}

template <ResultRule::Kind kind, int scale, bool average>
void fnSumFinal(sqlite3_context* ctx) {
  ExactSum** kept = sumOf(ctx, 0);
  const std::unique_ptr<ExactSum> sum(kept ? *kept : nullptr);
  if (!sum || sum->count() == 0) return sqlite3_result_null(ctx);
  const ResultRule rule{kind, scale};
  const ExactOutcome result = average ? sum->average(rule) : sum->total(rule);
  if (result.kind == ExactOutcome::Kind::Overflow) return raiseOverflow(ctx, rule);
  resultNearest(ctx, result.value);
}

// romo_float_sum: SUM of doubles (SQL Server's FLOAT and REAL, Oracle's BINARY_DOUBLE), added as doubles in the
// order of the rows, as the servers add them.
struct FloatSum {
  double total;
  bool any;
};

void fnFloatSumStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (isNull(argv[0])) return;
  auto* sum = static_cast<FloatSum*>(sqlite3_aggregate_context(ctx, int(sizeof(FloatSum))));
  if (!sum) return sqlite3_result_error_nomem(ctx);
  sum->total += sqlite3_value_double(argv[0]);
  sum->any = true;
}

void fnFloatSumFinal(sqlite3_context* ctx) {
  const auto* sum = static_cast<const FloatSum*>(sqlite3_aggregate_context(ctx, 0));
  if (!sum || !sum->any) return sqlite3_result_null(ctx);
  sqlite3_result_double(ctx, sum->total);
}

struct Aggregate {
  std::string name;
  void (*step)(sqlite3_context*, int, sqlite3_value**);
  void (*final)(sqlite3_context*);
};

// SQL Server's SUM of a decimal of scale s is a decimal(38, s).
template <int... scales>
void addSums(std::vector<Aggregate>& list, std::integer_sequence<int, scales...>) {
  (list.push_back(
       {"romo_sum_" + std::to_string(scales), fnSumStep, fnSumFinal<ResultRule::Kind::Decimal, scales, false>}),
   ...);
}

// SQL Server's AVG of a decimal of scale s has scale max(s, 6).
template <int... scales>
void addAverages(std::vector<Aggregate>& list, std::integer_sequence<int, scales...>) {
  (list.push_back(
       {"romo_avg_" + std::to_string(scales + 6), fnSumStep, fnSumFinal<ResultRule::Kind::Decimal, scales + 6, true>}),
   ...);
}

const std::vector<Aggregate>& aggregates() {
  static const std::vector<Aggregate> list = [] {
    // SQLite's own sum is replaced, so that a view of the file adds exactly too.
    std::vector<Aggregate> l = {{"sum", fnSumStep, fnSumFinal<ResultRule::Kind::Number, 0, false>},
                                {"romo_sum_int", fnSumStep, fnSumFinal<ResultRule::Kind::Int, 0, false>},
                                {"romo_sum_bigint", fnSumStep, fnSumFinal<ResultRule::Kind::BigInt, 0, false>},
                                {"romo_avg", fnSumStep, fnSumFinal<ResultRule::Kind::Number, 0, true>},
                                {"romo_avg_int", fnSumStep, fnSumFinal<ResultRule::Kind::Int, 0, true>},
                                {"romo_avg_bigint", fnSumStep, fnSumFinal<ResultRule::Kind::BigInt, 0, true>},
                                {"romo_float_sum", fnFloatSumStep, fnFloatSumFinal}};
    addSums(l, std::make_integer_sequence<int, 39>());
    addAverages(l, std::make_integer_sequence<int, 33>());
    return l;
  }();
  return list;
}

void fnToNumber(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (isNull(argv[0])) return sqlite3_result_null(ctx);
  const std::optional<double> d = numberOf(argv[0]);
  if (!d) return raiseInvalidNumber(ctx);
  resultNumber(ctx, *d);
}

// romo_decode_pick(expression, search, ...): the number (from 1) of the first search value of Oracle's DECODE that
// matches, 0 for none; a null search value matches a null expression. The translator picks the result by it, so
// that only the chosen result is worked out, as on the server.
void fnDecodePick(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  sqlite3_value* x = argv[0];
  for (int i = 1; i < argc; ++i) {
    sqlite3_value* s = argv[i];
    bool match = false;
    if (isNull(x) || isNull(s)) {
      match = isNull(x) && isNull(s);
    } else {
      const std::optional<double> a = sqlite3_value_type(x) == SQLITE_TEXT ? std::nullopt : numberOf(x);
      const std::optional<double> b = numberOf(s);
      match = a && b ? *a == *b : compareTexts(utf8Of(x), utf8Of(s), textOrder(dialectOf(ctx))) == 0;
    }
    if (match) return sqlite3_result_int(ctx, i);
  }
  sqlite3_result_int(ctx, 0);
}

// The translated model of argument index, null when it is not a model. A statement's constant model is
// translated once and kept with the statement; any other is translated into translated.
const DateFormat* modelOf(sqlite3_context* ctx, sqlite3_value** argv, int index,
                          std::optional<DateFormat>& translated) {
  if (const auto* kept = static_cast<const DateFormat*>(sqlite3_get_auxdata(ctx, index))) return kept;
  translated = DateFormat::fromModel(textOf(argv[index]));
  if (!translated) return nullptr;
  sqlite3_set_auxdata(ctx, index, new DateFormat(*translated), [](void* p) { delete static_cast<DateFormat*>(p); });
  return &*translated;
}

void raiseBadModel(sqlite3_context* ctx) {
  raise(ctx, 1821, QStringLiteral("ORA-01821: 日付書式が認識できません。"), 1821,
        QStringLiteral("ORA-01821: 日付書式が認識できません。"));
}

// Oracle writes numbers without a leading zero before the point.
QString oracleNumberText(sqlite3_value* v) {
  if (sqlite3_value_type(v) == SQLITE_INTEGER) return QString::number(sqlite3_value_int64(v));
  QString t = QString::number(sqlite3_value_double(v), 'g', 15);
  if (t.startsWith(QLatin1String("0."))) t.remove(0, 1);
  if (t.startsWith(QLatin1String("-0."))) t.remove(1, 1);
  return t;
}

void fnToChar(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (isNull(argv[0])) return sqlite3_result_null(ctx);
  const int type = sqlite3_value_type(argv[0]);
  if (argc == 1) {
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) return resultText(ctx, oracleNumberText(argv[0]));
    return resultText(ctx, textOf(argv[0]));
  }
  if (isNull(argv[1])) return sqlite3_result_null(ctx);
  std::optional<DateFormat> translated;
  const DateFormat* format = modelOf(ctx, argv, 1, translated);
  if (!format) return raiseBadModel(ctx);
  // A date is a text in the stored form; anything else is taken as a number, which a date model refuses.
  const std::optional<DateTimeValue> d = type == SQLITE_TEXT ? dateOf(argv[0]) : std::nullopt;
  if (!d) return raiseInvalidNumber(ctx);
  resultText(ctx, format->format(*d));
}

// Oracle's TO_DATE gives a DATE, which holds no fraction; an empty text is null there, as every empty text is.
void fnToDate(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (isNull(argv[0]) || (sqlite3_value_type(argv[0]) == SQLITE_TEXT && sqlite3_value_bytes(argv[0]) == 0)) {
    return sqlite3_result_null(ctx);
  }
  std::optional<DateTimeValue> d;
  if (argc == 1) {
    d = dateOf(argv[0]);
  } else {
    std::optional<DateFormat> translated;
    const DateFormat* format = modelOf(ctx, argv, 1, translated);
    if (!format) return raiseBadModel(ctx);
    d = format->read(utf8Of(argv[0]));
  }
  if (!d) return raiseBadDate(ctx);
  resultText(ctx, storedDateText({d->date, d->time}));
}

// Oracle INSTR(s, sub [, start [, occurrence]]); a negative start searches backwards from the end.
void fnInstr(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  for (int i = 0; i < argc; ++i) {
    if (isNull(argv[i])) return sqlite3_result_null(ctx);
  }
  const QString s = textOf(argv[0]);
  const QString sub = textOf(argv[1]);
  const int start = argc > 2 ? sqlite3_value_int(argv[2]) : 1;
  const int occurrence = argc > 3 ? sqlite3_value_int(argv[3]) : 1;
  if (start == 0 || occurrence < 1) return sqlite3_result_int(ctx, 0);
  qsizetype pos = start > 0 ? start - 2 : s.size() + start + 1;
  for (int n = 0; n < occurrence; ++n) {
    pos = start > 0 ? s.indexOf(sub, pos + 1) : s.lastIndexOf(sub, pos - 1);
    if (pos < 0) return sqlite3_result_int(ctx, 0);
  }
  sqlite3_result_int64(ctx, pos + 1);
}

// Oracle SUBSTR: a start of 0 counts as 1, a negative start counts from the end, and an empty result is null.
void fnSubstr(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  for (int i = 0; i < argc; ++i) {
    if (isNull(argv[i])) return sqlite3_result_null(ctx);
  }
  const QString s = textOf(argv[0]);
  qsizetype start = sqlite3_value_int(argv[1]);
  if (start == 0) start = 1;
  if (start < 0) start = s.size() + start + 1;
  if (start < 1) return sqlite3_result_null(ctx);
  // A length past the end takes the rest, however large (or not a number at all) it is.
  const double length = argc > 2 ? std::floor(sqlite3_value_double(argv[2])) : double(s.size());
  if (!(length >= 1)) return sqlite3_result_null(ctx);
  const QString out = s.mid(start - 1, length < double(s.size()) ? qsizetype(length) : s.size());
  if (out.isEmpty()) return sqlite3_result_null(ctx);
  resultText(ctx, out);
}

// SQL Server SUBSTRING: characters from start to start + length - 1, positions below 1 giving nothing.
void fnSubstring(sqlite3_context* ctx, int, sqlite3_value** argv) {
  for (int i = 0; i < 3; ++i) {
    if (isNull(argv[i])) return sqlite3_result_null(ctx);
  }
  const QString s = textOf(argv[0]);
  const qsizetype start = sqlite3_value_int(argv[1]);
  const qsizetype length = sqlite3_value_int(argv[2]);
  if (length < 0) {
    return raise(ctx, 537, QString(), 537,
                 QStringLiteral("LEFT または SUBSTRING 関数に無効な長さのパラメーターが渡されました。"));
  }
  const qsizetype first = std::max<qsizetype>(start, 1);
  const qsizetype last = start + length - 1;
  resultText(ctx, last < first ? QString() : s.mid(first - 1, last - first + 1));
}

void fnCharindex(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (isNull(argv[0]) || isNull(argv[1])) return sqlite3_result_null(ctx);
  const qsizetype start = argc > 2 && !isNull(argv[2]) ? std::max(1, sqlite3_value_int(argv[2])) : 1;
  sqlite3_result_int64(ctx, textOf(argv[1]).indexOf(textOf(argv[0]), start - 1) + 1);
}

// SQL Server LEN leaves out trailing blanks.
void fnLen(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (isNull(argv[0])) return sqlite3_result_null(ctx);
  QString s = textOf(argv[0]);
  qsizetype n = s.size();
  while (n > 0 && s[n - 1] == u' ') --n;
  sqlite3_result_int64(ctx, n);
}

void fnLeft(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (isNull(argv[0]) || isNull(argv[1])) return sqlite3_result_null(ctx);
  resultText(ctx, textOf(argv[0]).left(std::max(0, sqlite3_value_int(argv[1]))));
}

void fnRight(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (isNull(argv[0]) || isNull(argv[1])) return sqlite3_result_null(ctx);
  resultText(ctx, textOf(argv[0]).right(std::max(0, sqlite3_value_int(argv[1]))));
}

// Oracle's || over a whole chain of operands: a null one is an empty text, and nulls alone give null.
void fnConcat(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  QString text;
  bool joined = false;
  for (int i = 0; i < argc; ++i) {
    if (isNull(argv[i])) continue;
    text += textOf(argv[i]);
    joined = true;
  }
  if (!joined) return sqlite3_result_null(ctx);
  resultText(ctx, text);
}

// How a LIKE pattern is read: the escape character, case, SQL Server's [set] classes, and SQL Server's blanks at
// the value's end, which the pattern need not match (its own blanks must be matched).
struct LikeRules {
  QChar escape;
  bool hasEscape = false;
  bool caseSensitive = true;
  bool classes = false;
  bool trailingBlanksIgnored = false;
};

bool sameChar(QChar a, QChar b, const LikeRules& r) {
  return r.caseSensitive ? a == b : a.toCaseFolded() == b.toCaseFolded();
}

// Matches one character against the class starting after '[' at pi; sets end to the position after ']'.
// Nothing when the class is not closed (then '[' is an ordinary character).
std::optional<bool> matchClass(QChar c, const QString& p, qsizetype pi, qsizetype& end, const LikeRules& r) {
  qsizetype i = pi;
  const bool negate = i < p.size() && p[i] == u'^';
  if (negate) ++i;
  bool found = false;
  const qsizetype first = i;
  while (i < p.size() && (p[i] != u']' || i == first)) {
    if (i + 2 < p.size() && p[i + 1] == u'-' && p[i + 2] != u']') {
      const QChar lo = r.caseSensitive ? p[i] : p[i].toCaseFolded();
      const QChar hi = r.caseSensitive ? p[i + 2] : p[i + 2].toCaseFolded();
      const QChar x = r.caseSensitive ? c : c.toCaseFolded();
      found = found || (lo <= x && x <= hi);
      i += 3;
    } else {
      found = found || sameChar(c, p[i], r);
      ++i;
    }
  }
  if (i >= p.size()) return std::nullopt;
  end = i + 1;
  return found != negate;
}

// Whether one character matches the pattern element at pi, which is not a '%'; sets next to the element's end.
bool matchElement(QChar c, const QString& p, qsizetype pi, qsizetype& next, const LikeRules& r) {
  const QChar e = p[pi];
  if (r.hasEscape && e == r.escape && pi + 1 < p.size()) {
    next = pi + 2;
    return sameChar(c, p[pi + 1], r);
  }
  next = pi + 1;
  if (e == u'_') return true;
  if (e == u'[' && r.classes) {
    if (const std::optional<bool> in = matchClass(c, p, pi + 1, next, r)) return *in;
  }
  return sameChar(c, e, r);
}

bool isAnyRun(const QString& p, qsizetype pi, const LikeRules& r) {
  return p[pi] == u'%' && !(r.hasEscape && r.escape == u'%' && pi + 1 < p.size());
}

// Every element but '%' takes one character, so only the last '%' seen needs to be tried again further on: a
// failure after it can only be mended by letting it take more. Time is text × pattern, space constant. Blanks the
// value may end in unmatched act as a last '%' that takes only them.
bool likeMatch(const QString& v, const QString& p, const LikeRules& r) {
  qsizetype blanksFrom = v.size();
  while (r.trailingBlanksIgnored && blanksFrom > 0 && v[blanksFrom - 1] == u' ') --blanksFrom;
  qsizetype vi = 0;
  qsizetype pi = 0;
  qsizetype retryPattern = -1;
  qsizetype retryText = 0;
  while (vi < v.size()) {
    if (pi == p.size() && vi >= blanksFrom) return true;
    if (pi < p.size() && isAnyRun(p, pi, r)) {
      while (pi < p.size() && isAnyRun(p, pi, r)) ++pi;
      retryPattern = pi;
      retryText = vi;
      continue;
    }
    qsizetype next = 0;
    if (pi < p.size() && matchElement(v[vi], p, pi, next, r)) {
      ++vi;
      pi = next;
      continue;
    }
    if (retryPattern < 0) return false;
    vi = ++retryText;
    pi = retryPattern;
  }
  while (pi < p.size() && isAnyRun(p, pi, r)) ++pi;
  return pi == p.size();
}

void fnLike(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (isNull(argv[0]) || isNull(argv[1])) return sqlite3_result_null(ctx);
  const QString escape = isNull(argv[2]) ? QString() : textOf(argv[2]);
  if (escape.size() > 1) {
    return raise(ctx, 1425, QStringLiteral("ORA-01425: エスケープ文字は長さ1の文字列である必要があります。"),
                 506, QStringLiteral("LIKE 述語に無効なエスケープ文字 \"%1\" が指定されました。").arg(escape));
  }
  // Bit 0 of the mode: case-sensitive; bit 1: SQL Server's rules, [set] classes and the value's trailing blanks.
  const int mode = sqlite3_value_int(argv[3]);
  LikeRules rules;
  rules.hasEscape = !escape.isEmpty();
  rules.escape = rules.hasEscape ? Cp932::codePageForms(escape)[0] : QChar();
  rules.caseSensitive = (mode & 1) != 0;
  rules.classes = (mode & 2) != 0;
  rules.trailingBlanksIgnored = rules.classes;
  // Either form of a character the code page holds once matches either, as in every comparison of texts.
  const bool match = likeMatch(Cp932::codePageForms(textOf(argv[0])), Cp932::codePageForms(textOf(argv[1])), rules);
  sqlite3_result_int(ctx, match ? 1 : 0);
}

}  // namespace

bool registerFunctions(sqlite3* db, FunctionError* errors) {
  struct Entry {
    const char* name;
    int args;
    void (*fn)(sqlite3_context*, int, sqlite3_value**);
    bool deterministic;
  };
  static const Entry entries[] = {
      {"romo_now", 0, fnNow, false},
      {"romo_datetime", 1, fnDatetime, true},
      {"romo_datetime", 2, fnDatetimeOfType, true},
      {"romo_datetime_text", 3, fnDatetimeText, true},
      // A stored value, a divisor and exact arithmetic are checked for each row: one a statement never reaches
      // must not raise.
      {"romo_store", 3, fnStore, false},
      {"romo_cast", 2, fnCast, true},
      {"romo_cast", 3, fnCast, true},
      {"romo_round", 1, fnRound, true},
      {"romo_round", 2, fnRound, true},
      {"romo_round", 4, fnRound, true},
      {"romo_abs", 2, fnAbs, true},
      {"romo_divisor", 2, fnDivisor, false},
      {"romo_add", 4, fnExact<Operation::Add>, false},
      {"romo_subtract", 4, fnExact<Operation::Subtract>, false},
      {"romo_multiply", 4, fnExact<Operation::Multiply>, false},
      {"romo_divide", 4, fnExact<Operation::Divide>, false},
      {"romo_remainder", 4, fnExact<Operation::Remainder>, false},
      // In a query a zero divisor gives null: the same operands always give the same value.
      {"romo_add", 3, fnExact<Operation::Add>, true},
      {"romo_subtract", 3, fnExact<Operation::Subtract>, true},
      {"romo_multiply", 3, fnExact<Operation::Multiply>, true},
      {"romo_divide", 3, fnExact<Operation::Divide>, true},
      {"romo_remainder", 3, fnExact<Operation::Remainder>, true},
      {"romo_exact", -1, fnExactProgram<false>, true},
      {"romo_exact_store", -1, fnExactProgram<true>, false},
      {"romo_pack", -1, fnPack, true},
      {"romo_to_number", 1, fnToNumber, true},
      {"romo_decode_pick", -1, fnDecodePick, true},
      {"romo_to_char", 1, fnToChar, true},
      {"romo_to_char", 2, fnToChar, true},
      {"romo_to_date", 1, fnToDate, true},
      {"romo_to_date", 2, fnToDate, true},
      {"romo_instr", 2, fnInstr, true},
      {"romo_instr", 3, fnInstr, true},
      {"romo_instr", 4, fnInstr, true},
      {"romo_substr", 2, fnSubstr, true},
      {"romo_substr", 3, fnSubstr, true},
      {"romo_substring", 3, fnSubstring, true},
      {"romo_charindex", 2, fnCharindex, true},
      {"romo_charindex", 3, fnCharindex, true},
      {"romo_len", 1, fnLen, true},
      {"romo_left", 2, fnLeft, true},
      {"romo_right", 2, fnRight, true},
      {"romo_like", 4, fnLike, true},
      {"romo_concat", -1, fnConcat, true},
  };
  for (const Entry& e : entries) {
    const int flags = SQLITE_UTF8 | (e.deterministic ? SQLITE_DETERMINISTIC : 0);
    if (sqlite3_create_function_v2(db, e.name, e.args, flags, errors, e.fn, nullptr, nullptr, nullptr) != SQLITE_OK) {
      return false;
    }
  }
  for (const Aggregate& a : aggregates()) {
    if (sqlite3_create_function_v2(db, a.name.c_str(), 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, errors, nullptr,
                                   a.step, a.final, nullptr) != SQLITE_OK) {
      return false;
    }
  }
  return registerCollations(db) && registerTextRanges(db);
}

}  // namespace Db::Engine
