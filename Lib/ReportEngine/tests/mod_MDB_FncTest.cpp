// The work database reader: the open and its checks, the lines of a page, the header items of a page-key row
// and the condition lines.
#include "ReportEngine/mod_MDB_Fnc.h"

#include "Platform/Db/DesktopDb.h"
#include "Platform/Db/Recordset.h"
#include "Platform/Vb/VbVariant.h"
#include "ReportEngine/PreviewInit.h"
#include "TestSupport/EventLogCapture.h"
#include "TestSupport/ScriptedMessageService.h"
#include "TestSupport/VbErrorNumber.h"
#include "TestSupport/WorkDbFixture.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace mod_MDB_FncTest {

using namespace mod_MDB_Fnc;

Vb::Currency seq(qint64 value) { return Vb::Currency::fromRaw(value * Vb::Currency::Scale); }

class WorkDbReader : public testing::Test {
 protected:
  WorkDbReader() {
    work.addLine({QStringLiteral("東京"), QStringLiteral("A"), QStringLiteral("1")}, 2);
    work.addLine({QStringLiteral("大阪"), QStringLiteral("B"), QStringLiteral("2")}, 2);
    work.addLine({QStringLiteral("大阪"), QStringLiteral("C"), QStringLiteral("3")}, 2);
  }

  void open() {
    clsPreviewCore::PreviewInit(pv, work.properties());
    ASSERT_TRUE(pv.gblnMdbOK);
  }

  QString logText() const { return log.texts().join(u'\n'); }

  const EventLogCapture log;
  ScriptedMessageService messages;
  WorkDbFixture work;
  PreviewValues pv;
};

struct OpenCase {
  const char* name;
  std::function<void(PreviewProperties&, WorkDbFixture&)> change;
  bool opened;
  bool refused;  // the message shows and the server turns idle
};

TEST_F(WorkDbReader, OpenChecksTheTablesAndRefusesAnythingElse) {
  const QString missing = work.path() + QStringLiteral(".none");
  const OpenCase cases[] = {
      {"the five tables", [](PreviewProperties&, WorkDbFixture&) {}, true, false},
      {"blank break and page-key tables",
       [](PreviewProperties& p, WorkDbFixture&) {
         p.BreakPosFile.clear();
         p.DataMFile = QStringLiteral("  ");
       },
       true, false},
      {"the condition table is not checked",
       [](PreviewProperties& p, WorkDbFixture&) { p.CndFile = QStringLiteral("NO_TABLE"); }, true, false},
      {"an empty page-key table",
       [](PreviewProperties&, WorkDbFixture& w) { w.execute(QStringLiteral("DELETE FROM WK_PRE_PAGE_DATA")); },
       false, false},
      {"a missing parameter table", [](PreviewProperties& p, WorkDbFixture&) { p.ParaFile = QStringLiteral("NO_TABLE"); },
       false, true},
      {"a line table without SEQ", [](PreviewProperties& p, WorkDbFixture&) { p.DataFile = QStringLiteral("WK_PRE_BREK"); },
       false, true},
      {"a missing break table", [](PreviewProperties& p, WorkDbFixture&) { p.BreakPosFile = QStringLiteral("NO_TABLE"); },
       false, true},
      {"a statement for a table name",
       [](PreviewProperties& p, WorkDbFixture&) { p.ParaFile = QStringLiteral("WK_PRE_PARA; DELETE FROM WK_PRE_DATA"); },
       false, true},
      {"a quoted page-key table",
       [](PreviewProperties& p, WorkDbFixture&) { p.DataMFile = QStringLiteral("\"WK_PRE_PAGE_DATA\""); }, false, true},
      {"a missing file", [&](PreviewProperties& p, WorkDbFixture&) { p.MdbFile = missing; }, false, true},
  };
  for (const OpenCase& c : cases) {
    WorkDbFixture fresh;
    fresh.addLine({QStringLiteral("東京")}, 1);
    PreviewProperties p = fresh.properties();
    c.change(p, fresh);
    messages.clear();
    PreviewValues values;
    clsPreviewCore::PreviewInit(values, p);
    EXPECT_EQ(values.gblnMdbOK, c.opened) << c.name;
    EXPECT_EQ(values.glngStatus, c.refused ? StatusIdle : StatusBusy) << c.name;
    EXPECT_EQ(values.gdbWork != nullptr, !c.refused) << c.name;
    if (c.refused) {
      ASSERT_EQ(messages.messages().size(), 1) << c.name;
      const Ui::MessageRequest box = messages.lastMessage();
      EXPECT_EQ(box.text, u"参照データが正しく設定されていません。") << c.name;
      EXPECT_EQ(box.title, u"プレビュー") << c.name;
      EXPECT_EQ(box.icon, Ui::Icon::Critical) << c.name;
    } else {
      EXPECT_TRUE(messages.messages().isEmpty()) << c.name;
    }
  }
  EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(WorkDbReader, TheWorkDatabaseIsReadOnly) {
  open();
  EXPECT_NE(errorNumberOf([&] { pv.gdbWork->Execute(QStringLiteral("DELETE FROM WK_PRE_DATA")); }), 0);
  closeWorkDb(pv);
  EXPECT_FALSE(pv.gdbWork);
  EXPECT_EQ(Db::DesktopDb(work.path(), Db::DesktopDb::Mode::ReadOnly)
                .OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM WK_PRE_DATA"))
                ->Fields(0)
                .Value()
                .toInt(),
            3);
}

TEST_F(WorkDbReader, PageReadsTheLinesOfItsEntry) {
  open();
  pv.gintColCnt = 2;
  pv.gtypPagePoint[1] = {seq(3), seq(2)};
  ASSERT_TRUE(fncPageDataSet(pv, 1));
  QStringList lines;
  for (; !pv.grsPage->Eof(); pv.grsPage->MoveNext()) {
    lines << pv.grsPage->Fields(0).Value().toString() + u':' + pv.grsPage->Fields(1).Value().toString() + u':' +
                 pv.grsPage->Fields(QStringLiteral("F2")).Value().toString();
  }
  EXPECT_EQ(lines, QStringList({QStringLiteral("2:大阪:B"), QStringLiteral("3:大阪:C")}));
  EXPECT_EQ(pv.grsPage->fieldNames().size(), 3);

  // Entry 0 is never a page: both SEQs 0.
  ASSERT_TRUE(fncPageDataSet(pv, 0));
  EXPECT_TRUE(pv.grsPage->Eof());
}

TEST_F(WorkDbReader, FailedPageReadsAreReported) {
  open();
  const struct {
    const char* name;
    qint32 page;
    std::function<void()> change;
    int number;
  } cases[] = {
      {"beyond the page table", MaxPages + 1, [] {}, 9},
      {"before the page table", -1, [] {}, 9},
      {"no fields", 1, [&] { pv.gintColCnt = 0; }, 3146},
      {"a statement for the table", 1, [&] { pv.gstrDataFile = QStringLiteral("WK_PRE_DATA --"); }, 5},
      {"no work database", 1, [&] { closeWorkDb(pv); }, 91},
  };
  for (const auto& c : cases) {
    pv.gintColCnt = 2;
    pv.gstrDataFile = QStringLiteral("WK_PRE_DATA");
    ASSERT_TRUE(fncPageDataSet(pv, 1)) << c.name;
    pv.glngStatus = StatusBusy;
    c.change();
    EXPECT_FALSE(fncPageDataSet(pv, c.page)) << c.name;
    EXPECT_FALSE(pv.grsPage) << c.name;
    EXPECT_EQ(pv.glngStatus, StatusIdle) << c.name;
    EXPECT_TRUE(logText().contains(QStringLiteral("mod_MDB_Fnc fncPageDataSet (%1 :").arg(c.number))) << c.name;
  }
}

TEST_F(WorkDbReader, HeaderItemsOfAPageKeyRow) {
  work.execute(QStringLiteral("UPDATE WK_PRE_PAGE_DATA SET F2 = NULL WHERE SEQ = 3"));
  open();
  pv.gintHeadCnt = 2;
  ASSERT_TRUE(fncHeaderDataSet(pv, 2));
  EXPECT_EQ(pv.gstrHeadVal, (std::vector<QString>{QString(), QStringLiteral("大阪"), QStringLiteral("B")}));
  ASSERT_TRUE(fncHeaderDataSet(pv, 3));
  EXPECT_EQ(pv.gstrHeadVal, (std::vector<QString>{QString(), QStringLiteral("大阪"), QString()}));

  EXPECT_FALSE(fncHeaderDataSet(pv, 99));
  EXPECT_EQ(pv.gstrHeadVal, std::vector<QString>(3)) << "the old values are dropped";
  EXPECT_EQ(pv.glngStatus, StatusIdle);
  EXPECT_TRUE(logText().contains(u"mod_MDB_Fnc fncHeaderDataSet (3021 :"));
}

struct ConditionCase {
  const char* name;
  int lines;
  qint16 count;
  std::vector<QString> expected;
};

// The count is stored with the report and may have gone stale: the lines the table holds fill the entries
// 0 To count, and neither more lines nor fewer make the read fail.
TEST_F(WorkDbReader, ConditionLinesFillTheEntriesTheCountGives) {
  const QString a = QStringLiteral("金額 ≧ 100 AND"), b = QStringLiteral("売上日 NOT NULL"), c = QStringLiteral("c"),
                d = QStringLiteral("d"), e = QStringLiteral("e");
  const ConditionCase cases[] = {
      {"three lines, count 3", 3, 3, {a, b, c, QString()}},
      {"two lines, count 1", 2, 1, {a, b}},
      {"five lines, count 3", 5, 3, {a, b, c, d}},
      {"no lines, count 2", 0, 2, {QString(), QString(), QString()}},
  };
  const QString texts[] = {a, b, c, d, e};
  for (const ConditionCase& k : cases) {
    WorkDbFixture fresh;
    fresh.addLine({QStringLiteral("x")}, 1);
    for (int i = 0; i < k.lines; ++i) fresh.addCondition(texts[i]);
    PreviewValues values;
    clsPreviewCore::PreviewInit(values, fresh.properties());
    values.gintCndCnt = k.count;
    EXPECT_TRUE(fncCndDataSet(values)) << k.name;
    EXPECT_EQ(values.gstrCndLine, k.expected) << k.name;
    EXPECT_EQ(values.glngStatus, StatusBusy) << k.name;
  }
}

TEST_F(WorkDbReader, FailedConditionReadsKeepTheOldLines) {
  open();
  pv.gstrCndLine = {QStringLiteral("old")};
  pv.gintCndCnt = 2;
  for (const QString& table : {QStringLiteral("NO_TABLE"), QStringLiteral("WK_PRE_CND ORDER BY 1 --")}) {
    pv.glngStatus = StatusBusy;
    pv.gstrCndFile = table;
    EXPECT_FALSE(fncCndDataSet(pv)) << table.toStdString();
    EXPECT_EQ(pv.gstrCndLine, std::vector<QString>{QStringLiteral("old")});
    EXPECT_EQ(pv.glngStatus, StatusIdle);
  }
  EXPECT_TRUE(logText().contains(u"mod_MDB_Fnc fncCndDataSet (3146 :"));
  EXPECT_TRUE(logText().contains(u"mod_MDB_Fnc fncCndDataSet (5 :"));
}

TEST(NullConv, NullIsEmptyTextAndOtherValuesTheirText) {
  PreviewValues pv;
  EXPECT_EQ(fncNullConv(pv, Vb::null()), QString());
  EXPECT_EQ(fncNullConv(pv, QVariant()), QString());
  EXPECT_EQ(fncNullConv(pv, QVariant(qlonglong(12))), u"12");
  EXPECT_EQ(fncNullConv(pv, QVariant(1.5)), u"1.5");
  EXPECT_EQ(fncNullConv(pv, QVariant(QStringLiteral(" 山田 "))), u" 山田 ");
}

}  // namespace mod_MDB_FncTest
