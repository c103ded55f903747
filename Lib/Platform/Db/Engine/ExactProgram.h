#pragma once
// The exact arithmetic of a whole expression as one SQLite call: a postfix program of its operations, each with
// the rule its result is held to, over the operands the call takes after it. A program keeps SQLite's parser from
// nesting one call per operator, which ends at about thirty; the translator writes it and the engine's function
// reads it (SqlFunctions.cpp). Views of a file hold such programs, so the written form stays as it is.
#include "Platform/Db/Engine/ExactNumber.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Db::Engine {

// Operands that one call or one pack of operands takes: within SQLite's 127 arguments of a function, with room
// for the program and its mode.
inline constexpr int kExactCallOperands = 100;

struct ExactStep {
  enum class Kind {
    Operand,   // the next operand of the call
    Operation,  // the two values before it, a op b, held to rule
    Negation    // the value before it subtracted from 0, held to rule
  };
  Kind kind = Kind::Operand;
  Operation op = Operation::Add;
  ResultRule rule;
};

class ExactProgram {
 public:
  void addOperand();
  void addOperation(Operation op, ResultRule rule);
  void addNegation(ResultRule rule);

  // "o" for an operand; an operation's sign (+ - * / %, or n for a negation) and its rule: N for Oracle's NUMBER,
  // I for int, B for bigint, or a decimal's scale in digits. "oo+2" is a sum of two held to scale 2.
  const std::string& text() const { return m_text; }
  // The program a text writes; nothing for a text that is no program or leaves other than one value.
  static std::optional<ExactProgram> parse(std::string_view text);

  const std::vector<ExactStep>& steps() const { return m_steps; }
  int operands() const { return m_operands; }

 private:
  void add(const ExactStep& step);

  std::string m_text;
  std::vector<ExactStep> m_steps;
  int m_operands = 0;
};

}  // namespace Db::Engine
