/*
 * Builds and reads the postfix text of an exact-arithmetic program. add() appends each step to
 * both the step list and the text, so text() and steps() always agree, and parse() replays a text
 * through the same add calls. An operand writes one letter; an operation or negation writes its
 * sign and then its rule. parse counts the values the steps leave and refuses any step that takes
 * more values than there are.
 */
#include "Platform/Db/Engine/ExactProgram.h"

namespace Db::Engine {

namespace {

constexpr char kOperand = 'o';
constexpr char kNegation = 'n';
constexpr std::string_view kSigns = "+-*/%";
constexpr Operation kOperations[] = {Operation::Add, Operation::Subtract, Operation::Multiply, Operation::Divide,
                                     Operation::Remainder};

// Finds the sign by position: kSigns and kOperations list the five operations in the same order.
char signOf(Operation op) {
  for (size_t i = 0; i < kSigns.size(); ++i) {
    if (kOperations[i] == op) return kSigns[i];
  }
  return kSigns[0];
}

std::string ruleText(ResultRule rule) {
  switch (rule.kind) {
    case ResultRule::Kind::Int:
      return "I";
    case ResultRule::Kind::BigInt:
      return "B";
    case ResultRule::Kind::Decimal:
      // A decimal's rule is written as its scale alone, so a parsed rule gets the default
      // precision 38.
      return std::to_string(rule.scale);
    case ResultRule::Kind::Number:
      break;
  }
  return "N";
}

// The rule written at text[at], moving at past it.
std::optional<ResultRule> readRule(std::string_view text, size_t& at) {
  if (at >= text.size()) return std::nullopt;
  switch (text[at]) {
    case 'N':
      ++at;
      return ResultRule{};
    case 'I':
      ++at;
      return ResultRule{ResultRule::Kind::Int, 0};
    case 'B':
      ++at;
      return ResultRule{ResultRule::Kind::BigInt, 0};
    default:
      break;
  }
  int scale = 0;
  const size_t start = at;
  // A decimal's scale has at most two digits (38 at most).
  while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - start < 2) scale = scale * 10 + (text[at++] - '0');
  // No digit at all, as in "o+x", is no rule.
  if (at == start) return std::nullopt;
  return ResultRule{ResultRule::Kind::Decimal, scale};
}

}  // namespace

void ExactProgram::add(const ExactStep& step) {
  m_steps.push_back(step);
  switch (step.kind) {
    case ExactStep::Kind::Operand:
      ++m_operands;
      m_text += kOperand;
      // An operand carries no rule, so nothing follows its letter.
      return;
    case ExactStep::Kind::Operation:
      m_text += signOf(step.op);
      break;
    case ExactStep::Kind::Negation:
      m_text += kNegation;
      break;
  }
  m_text += ruleText(step.rule);
}

void ExactProgram::addOperand() { add({ExactStep::Kind::Operand, Operation::Add, {}}); }

void ExactProgram::addOperation(Operation op, ResultRule rule) { add({ExactStep::Kind::Operation, op, rule}); }

void ExactProgram::addNegation(ResultRule rule) { add({ExactStep::Kind::Negation, Operation::Subtract, rule}); }

std::optional<ExactProgram> ExactProgram::parse(std::string_view text) {
  ExactProgram program;
  // The values the steps so far leave.
  int values = 0;
  size_t at = 0;
  while (at < text.size()) {
    const char c = text[at++];
    if (c == kOperand) {
      program.addOperand();
      ++values;
      continue;
    }
    const size_t sign = kSigns.find(c);
    if (sign == std::string_view::npos && c != kNegation) return std::nullopt;
    const std::optional<ResultRule> rule = readRule(text, at);
    // A negation takes one value and leaves one; an operation takes two and leaves one. For
    // "oo+2", the count goes 1, then 2, then 1.
    const int taken = c == kNegation ? 1 : 2;
    if (!rule || values < taken) return std::nullopt;
    if (c == kNegation) {
      program.addNegation(*rule);
    } else {
      program.addOperation(kOperations[sign], *rule);
    }
    values -= taken - 1;
  }
  // "oo" leaves 2 and "" leaves 0, so both are refused.
  if (values != 1) return std::nullopt;
  return program;
}

}  // namespace Db::Engine
