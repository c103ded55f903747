// The field lists of the work table statements and the page plan.
#include "ReportEngine/mod_F_Const.h"

#include "ReportEngine/PreviewInit.h"
#include "ReportEngine/mod_MDB_Fnc.h"
#include "TestSupport/EventLogCapture.h"
#include "TestSupport/ScriptedMessageService.h"
#include "TestSupport/WorkDbFixture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace mod_F_ConstTest {

using namespace mod_F_Const;
using Pages = std::vector<std::pair<qint64, qint64>>;

TEST(SelFldSet, FieldListOfTheFirstFields) {
  PreviewValues pv;
  EXPECT_EQ(fncSelFldSet(pv, 3), u"F1,F2,F3");
  EXPECT_EQ(fncSelFldSet(pv, 1), u"F1");
  EXPECT_EQ(fncSelFldSet(pv, 0), QString());
  EXPECT_EQ(fncSelFldSet(pv, -2), QString());
}

// Page-key rows with the key value of each group in F1 (and F2 when given), SEQ 1, 2, 3, ... in order.
struct Group {
  int lines;
  QString f1;
  QString f2;
};

class PlanRun {
 public:
  explicit PlanRun(const std::vector<Group>& groups = {}) { addGroups(groups); }

  void addGroups(const std::vector<Group>& groups) {
    for (const Group& g : groups) {
      work.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                  "INSERT INTO WK_PRE_PAGE_DATA (SEQ, F1, F2) SELECT i + %2, '%3', '%4' FROM n")
                       .arg(g.lines)
                       .arg(m_lines)
                       .arg(g.f1, g.f2));
      m_lines += g.lines;
    }
  }

  // count lines after those there are, each a group of its own.
  void addSingleLineGroups(int count) {
    work.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                "INSERT INTO WK_PRE_PAGE_DATA (SEQ, F1) SELECT i + %2, i + %2 FROM n")
                     .arg(count)
                     .arg(m_lines));
    m_lines += count;
  }

  // Opens the work database and plans its pages from the page-key table keyTable.
  bool plan(qint16 breakColumns, qint16 page1Rows, qint16 pageRows,
            const QString& keyTable = QStringLiteral("WK_PRE_PAGE_DATA")) {
    clsPreviewCore::PreviewInit(pv, work.properties());
    pv.glngStatus = StatusBusy;
    pv.gstrDataMFile = keyTable;
    pv.gintPageBrkCnt = breakColumns;
    pv.gintPage1Rows = page1Rows;
    pv.gintPageRows = pageRows;
    return subPagePointSet(pv);
  }

  Pages pages() const {
    Pages result;
    for (qint32 p = 1; p <= pv.glngPageCnt; ++p) {
      const typPagePoint& point = pv.gtypPagePoint[static_cast<std::size_t>(p)];
      result.emplace_back(point.curStartSeq.raw() / Vb::Currency::Scale, point.curEndSeq.raw() / Vb::Currency::Scale);
    }
    return result;
  }

  WorkDbFixture work;
  PreviewValues pv;

 private:
  int m_lines = 0;
};

struct PlanCase {
  const char* name;
  std::vector<Group> groups;
  qint16 breakColumns;
  qint16 page1Rows;
  qint16 pageRows;
  Pages expected;
};

TEST(PagePlanCases, LinesIntoPages) {
  const QString a = QStringLiteral("東京"), b = QStringLiteral("大阪"), c = QStringLiteral("名古屋");
  const PlanCase cases[] = {
      {"95 lines", {{95, a, {}}}, 0, 40, 50, {{1, 40}, {41, 90}, {91, 140}}},
      {"40 lines", {{40, a, {}}}, 0, 40, 50, {{1, 40}}},
      {"41 lines", {{41, a, {}}}, 0, 40, 50, {{1, 40}, {41, 90}}},
      {"no lines", {}, 0, 40, 50, {{1, 40}}},
      {"one page needs no later capacity", {{40, a, {}}}, 0, 40, 0, {{1, 40}}},
      {"groups of 30, 120 and 5",
       {{30, a, {}}, {120, b, {}}, {5, c, {}}},
       1, 40, 50,
       {{1, 30}, {31, 80}, {81, 130}, {131, 150}, {151, 201}}},
      {"a first group of 100", {{100, a, {}}, {10, b, {}}}, 1, 40, 50, {{1, 40}, {41, 90}, {91, 100}, {101, 151}}},
      {"one group", {{10, a, {}}}, 1, 40, 50, {{1, 41}}},
      {"groups compared as text, letters of either case alike",
       {{3, QStringLiteral("abc"), {}}, {2, QStringLiteral("ABC"), {}}, {2, QStringLiteral("abd"), {}}},
       1, 40, 50,
       {{1, 5}, {6, 56}}},
      {"the two forms of a character as one group, cases alike as well",
       {{3, QStringLiteral("A〜B−"), {}}, {2, QStringLiteral("a～b－"), {}}, {2, QStringLiteral("a～c"), {}}},
       1, 40, 50,
       {{1, 5}, {6, 56}}},
      {"two break columns",
       {{3, a, QStringLiteral("1")}, {2, a, QStringLiteral("2")}, {2, b, QStringLiteral("2")}},
       2, 40, 50,
       {{1, 3}, {4, 5}, {6, 56}}},
      {"only the first break column",
       {{3, a, QStringLiteral("1")}, {2, a, QStringLiteral("2")}, {2, b, QStringLiteral("2")}},
       1, 40, 50,
       {{1, 5}, {6, 56}}},
  };
  for (const PlanCase& k : cases) {
    PlanRun run(k.groups);
    run.pv.glngPageCnt = 99;
    EXPECT_TRUE(run.plan(k.breakColumns, k.page1Rows, k.pageRows)) << k.name;
    EXPECT_EQ(run.pages(), k.expected) << k.name;
    EXPECT_EQ(run.pv.glngStatus, StatusBusy) << k.name;
  }
}

TEST(PagePlanCases, ALaterPlanClearsTheEntriesOfTheEarlierOne) {
  PlanRun run({{95, QStringLiteral("x"), {}}});
  ASSERT_TRUE(run.plan(0, 40, 50));
  ASSERT_TRUE(run.plan(0, 100, 50));
  EXPECT_EQ(run.pages(), (Pages{{1, 100}}));
  EXPECT_EQ(run.pv.gtypPagePoint[2].curStartSeq, Vb::Currency());
  EXPECT_EQ(run.pv.gtypPagePoint[3].curEndSeq, Vb::Currency());
}

TEST(PagePlanCases, TheTableHoldsMaxPagesPages) {
  for (const qint16 breakColumns : {0, 1}) {
    PlanRun run;
    run.addSingleLineGroups(MaxPages);
    ASSERT_TRUE(run.plan(breakColumns, 1, 1)) << breakColumns;  // one line a page
    EXPECT_EQ(run.pv.glngPageCnt, MaxPages);
    const typPagePoint& last = run.pv.gtypPagePoint[MaxPages];
    EXPECT_EQ(last.curStartSeq, Vb::Currency::fromRaw(qint64(MaxPages) * Vb::Currency::Scale));
  }
}

struct FailureCase {
  const char* name;
  std::vector<Group> groups;
  qint16 breakColumns;
  qint16 pageRows;
  QString keyTable;
  int number;
};

// A plan that fails is reported and leaves no pages, so that no caller goes on with a part of it.
TEST(PagePlanCases, FailuresLeaveNoPages) {
  const QString keys = QStringLiteral("WK_PRE_PAGE_DATA");
  const FailureCase cases[] = {
      {"later pages of no lines", {{41, QStringLiteral("a"), {}}}, 0, 0, keys, 11},
      {"later groups of no lines", {{5, QStringLiteral("a"), {}}, {5, QStringLiteral("b"), {}}}, 1, 0, keys, 11},
      {"no page-key rows to group", {}, 1, 50, keys, 3021},
      {"no page-key table", {{5, QStringLiteral("a"), {}}}, 0, 50, QString(), 5},
      {"a statement for the page-key table", {{5, QStringLiteral("a"), {}}}, 0, 50, keys + QStringLiteral(" --"), 5},
      {"a missing page-key table", {{5, QStringLiteral("a"), {}}}, 0, 50, QStringLiteral("NO_TABLE"), 3146},
      {"more pages than the table holds", {{MaxPages + 1, QStringLiteral("a"), {}}}, 0, 1, keys, 9},
  };
  for (const FailureCase& k : cases) {
    const EventLogCapture log;
    ScriptedMessageService messages;
    PlanRun run(k.groups);
    run.pv.glngPageCnt = 7;
    EXPECT_FALSE(run.plan(k.breakColumns, 1, k.pageRows, k.keyTable)) << k.name;
    EXPECT_EQ(run.pv.glngPageCnt, 0) << k.name;
    EXPECT_EQ(run.pv.glngStatus, StatusIdle) << k.name;
    EXPECT_TRUE(log.texts().join(u'\n').contains(QStringLiteral("mod_F_Const subPagePointSet (%1 :").arg(k.number)))
        << k.name;
  }
}

TEST(PagePlanCases, MoreGroupsThanPagesFails) {
  const EventLogCapture log;
  ScriptedMessageService messages;
  PlanRun run;
  run.addSingleLineGroups(MaxPages + 1);
  EXPECT_FALSE(run.plan(1, 1, 1));
  EXPECT_EQ(run.pv.glngPageCnt, 0);
  EXPECT_TRUE(log.texts().join(u'\n').contains(u"mod_F_Const subPagePointSet (9 :"));
}

TEST(PagePlanCases, NoWorkDatabase) {
  const EventLogCapture log;
  ScriptedMessageService messages;
  PlanRun run({{5, QStringLiteral("a"), {}}});
  ASSERT_TRUE(run.plan(0, 40, 50));
  mod_MDB_Fnc::closeWorkDb(run.pv);
  EXPECT_FALSE(subPagePointSet(run.pv));
  EXPECT_EQ(run.pv.glngPageCnt, 0);
  EXPECT_TRUE(log.texts().join(u'\n').contains(u"mod_F_Const subPagePointSet (91 :"));
}

}  // namespace mod_F_ConstTest
