/*
 * Checks the exact text that getJoinFrom writes from a title's join records, with one
 * parameterised case per nesting rule. Each case lists JoinRec entries in the order they are
 * appended to JoinTbl. That order decides how joins group by source table, start new
 * comma-separated chains, merge chains, or wrap an outer join in brackets when the join kind
 * changes. The expected strings keep the exact spacing, including the leading blanks and the
 * doubled space before each joined table.
 */
#include "romo2/sql/ModCrtSQL.h"
#include "TestSupport/TitleRecords.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace ModCrtSQLJoinTest {

// A join of source.sourceColumn to target.targetColumn; the tables' numbers are their names.
JoinRec join(const char* source, const char* sourceColumn, const char* target, const char* targetColumn,
             qint16 kind = JoinInner) {
  const QString sourceTable = QString::fromUtf8(source);
  const QString targetTable = QString::fromUtf8(target);
  // The same string fills the number and name slots on each side; kind defaults to an inner join.
  return TitleRecords::join(sourceTable, sourceTable, QString::fromUtf8(sourceColumn), targetTable, targetTable,
                            QString::fromUtf8(targetColumn), kind);
}

// One case: name becomes the test's name, joins go into JoinTbl in order, and expected is the
// whole text, empty when there are no joins.
struct JoinCase {
  const char* name;
  std::vector<JoinRec> joins;
  const char* expected;
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const JoinCase& c, std::ostream* os) { *os << c.name; }

class JoinNesting : public testing::TestWithParam<JoinCase> {};

TEST_P(JoinNesting, WritesTheChains) {
  PtnData ptn;
  // Records are appended in the case's order because the written text depends on that order.
  for (const JoinRec& rec : GetParam().joins) ptn.JoinTbl.append(rec);
  EXPECT_EQ(ModCrtSQL::getJoinFrom(ptn), QString::fromUtf8(GetParam().expected));
}

// Cases worth noting: a join that repeats an earlier one with its sides swapped is dropped, but it
// is kept as an extra AND when a later group for B collects it. A keep-source join whose target is
// already in a chain is written as a RIGHT JOIN of its source. A join of kind 5 is left out while
// the rest is still written. A join linking two chains wraps the second chain in brackets with its
// own ON.
const JoinCase kJoinCases[] = {
    {"NoJoins", {}, ""},
    {"OneInnerJoin", {join("A", "x", "B", "y")}, "    [A] INNER JOIN  [B] ON ( [A].[x] =  [B].[y])"},
    {"JoinsGroupedBySource",
     {join("A", "x", "B", "y"), join("B", "q", "D", "r"), join("A", "u", "B", "v"), join("A", "z", "C", "w")},
     "    [A] INNER JOIN  [B] ON ( [A].[x] =  [B].[y]) AND ( [A].[u] =  [B].[v]) INNER JOIN  [C] ON ( [A].[z] =  "
     "[C].[w]) INNER JOIN  [D] ON ( [B].[q] =  [D].[r])"},
    {"MirrorJoinDropped",
     {join("A", "x", "B", "y"), join("B", "y", "A", "x")},
     "    [A] INNER JOIN  [B] ON ( [A].[x] =  [B].[y])"},
    {"NewChainAfterComma",
     {join("A", "x", "B", "y"), join("C", "p", "D", "q"), join("A", "u", "E", "v")},
     "    [A] INNER JOIN  [B] ON ( [A].[x] =  [B].[y]) INNER JOIN  [E] ON ( [A].[u] =  [E].[v]), [C] INNER JOIN  "
     "[D] ON ( [C].[p] =  [D].[q])"},
    {"LeftJoinContinuesFromTarget",
     {join("A", "x", "B", "y", JoinKeepSource), join("B", "p", "C", "q", JoinKeepSource)},
     "    [A] LEFT JOIN  [B] ON ( [A].[x] =  [B].[y]) LEFT JOIN  [C] ON ( [B].[p] =  [C].[q])"},
    {"RightJoinWithKnownSource",
     {join("A", "x", "B", "y", JoinKeepTarget), join("B", "p", "C", "q", JoinKeepTarget)},
     "    [A] RIGHT JOIN  [B] ON ( [A].[x] =  [B].[y]) RIGHT JOIN  [C] ON ( [B].[p] =  [C].[q])"},
    {"KindChangeAfterOuterJoinEnclosesIt",
     {join("A", "x", "B", "y", JoinKeepSource), join("B", "p", "C", "q")},
     "   ( [A] LEFT JOIN  [B] ON ( [A].[x] =  [B].[y]))  INNER JOIN  [C] ON ( [B].[p] =  [C].[q])"},
    {"KindChangeToNewChain",
     {join("A", "x", "B", "y", JoinKeepSource), join("C", "p", "D", "q")},
     "   ( [A] LEFT JOIN  [B] ON ( [A].[x] =  [B].[y])) , [C] INNER JOIN  [D] ON ( [C].[p] =  [D].[q])"},
    {"KindChangeWithBothTablesKnownAddsToTheEnclosedOn",
     {join("A", "x", "B", "y", JoinKeepSource), join("A", "u", "B", "v")},
     "   ( [A] LEFT JOIN  [B] ON ( [A].[x] =  [B].[y]) AND ( [A].[u] =  [B].[v])) "},
    {"OuterSourceJoiningTheTargetsChainKeepsTheSource",
     {join("A", "x", "B", "y"), join("C", "p", "B", "q", JoinKeepSource)},
     "    [A] INNER JOIN  [B] ON ( [A].[x] =  [B].[y]) RIGHT JOIN  [C] ON ( [C].[p] =  [B].[q])"},
    {"SecondPredicateToAnEarlierTarget",
     {join("A", "x", "B", "y"), join("A", "z", "C", "w"), join("A", "u", "B", "v")},
     "    [A] INNER JOIN  [B] ON ( [A].[x] =  [B].[y]) AND ( [A].[u] =  [B].[v]) INNER JOIN  [C] ON ( [A].[z] =  "
     "[C].[w])"},
    {"SecondPredicateJoinsTheOnOfTheLaterTableInsideAnEnclosure",
     {join("A", "x", "B", "y", JoinKeepTarget), join("B", "p", "C", "q", JoinKeepTarget),
      join("B", "v", "A", "u", JoinKeepSource)},
     "   ( [A] RIGHT JOIN  [B] ON ( [A].[x] =  [B].[y]) AND ( [B].[v] =  [A].[u]) RIGHT JOIN  [C] ON ( [B].[p] =  "
     "[C].[q])) "},
    {"PredicateBetweenTablesOfAJoinedChainStaysInsideIt",
     {join("A", "x", "B", "y"), join("C", "p", "D", "q"), join("B", "r", "D", "s"), join("D", "w", "C", "z")},
     "    [A] INNER JOIN  [B] ON ( [A].[x] =  [B].[y]) INNER JOIN ( [C] INNER JOIN  [D] ON ( [C].[p] =  [D].[q]) AND "
     "( [D].[w] =  [C].[z])) ON ( [B].[r] =  [D].[s])"},
    {"TriangleClosesWithAPredicate",
     {join("A", "x", "B", "y"), join("B", "p", "C", "q"), join("C", "r", "A", "s")},
     "    [A] INNER JOIN  [B] ON ( [A].[x] =  [B].[y]) INNER JOIN  [C] ON ( [B].[p] =  [C].[q]) AND ( [C].[r] =  "
     "[A].[s])"},
    {"JoinBetweenTwoChainsMergesThem",
     {join("A", "x", "B", "y"), join("C", "p", "D", "q"), join("B", "r", "D", "s")},
     "    [A] INNER JOIN  [B] ON ( [A].[x] =  [B].[y]) INNER JOIN ( [C] INNER JOIN  [D] ON ( [C].[p] =  [D].[q])) ON "
     "( [B].[r] =  [D].[s])"},
    {"JoinAttachesToTheChainHoldingItsTable",
     {join("A", "x", "B", "y"), join("C", "p", "D", "q"), join("B", "r", "E", "s")},
     "    [A] INNER JOIN  [B] ON ( [A].[x] =  [B].[y]) INNER JOIN  [E] ON ( [B].[r] =  [E].[s]), [C] INNER JOIN  "
     "[D] ON ( [C].[p] =  [D].[q])"},
    {"MirrorCollectedByALaterGroup",
     {join("A", "x", "B", "y"), join("B", "y", "A", "x"), join("B", "p", "C", "q")},
     "    [A] INNER JOIN  [B] ON ( [A].[x] =  [B].[y]) AND ( [B].[y] =  [A].[x]) INNER JOIN  [C] ON ( [B].[p] =  "
     "[C].[q])"},
    {"UnknownKindWritesNothing",
     {join("A", "x", "B", "y", 5), join("C", "p", "D", "q")},
     "    [C] INNER JOIN  [D] ON ( [C].[p] =  [D].[q])"},
};

// The lambda names each test after its case, so case names must stay unique and usable as gtest
// names, made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Joins, JoinNesting, testing::ValuesIn(kJoinCases),
                         [](const testing::TestParamInfo<JoinCase>& info) { return std::string(info.param.name); });

}  // namespace ModCrtSQLJoinTest
