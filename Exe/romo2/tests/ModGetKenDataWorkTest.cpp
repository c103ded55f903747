// The preview work tables of one run, read back: report lines, break lines, page columns, parameters and
// printed conditions.
#include "Platform/Db/DesktopDb.h"
#include "PreviewClient/clsPreview.h"
#include "romo2/tests/KenDataFixture.h"
#include "Platform/Db/Recordset.h"
#include "PreviewWork/ReportParameters.h"
#include "TestSupport/TitleRecords.h"

using namespace Qt::StringLiterals;

namespace ModGetKenDataWorkTest {

using namespace ModGetKenData;
using TitleRecords::total;

class WorkTables : public KenDataFixture {
 protected:
  // Items K1 (grouped), K2 (the page-break item), V1; a level-1 total on K1 with a blank line and a grand total.
  void SetUp() override {
    makeRows({u"(1,'A','x',1.5,0)"_s, u"(2,'A','y',2,0)"_s, u"(3,'B','y',12345678.25,0)"_s});
    showItems({u"02"_s, u"03"_s, u"04"_s});
    PtnData& ptn = values.Ptn;
    ptn.SelFldTbl(1).intGrpFlg = 1;
    ptn.SelFldTbl(3).strDspNm = QStringLiteral("値\"1\"");
    ptn.VSumTbl.append(total(1, 1, 1, 1, u"小計"_s, 1));
    ptn.VSumTbl.append(total(2, 2, 0, 1, u"総計"_s, 1));
    ptn.SelFldTbl(3).intVsumNo(1) = 1;
    ptn.SelFldTbl(3).intVsumNo(2) = 2;
    ptn.BrkSpcLine(1) = 1;
    ptn.PrnSet.lngNPage = 2;
    ptn.PrnSet.intTitlePos = 2;
    ptn.PrnSet.intTitleFont = 14;
    ptn.PrnSet.strHeadL = QStringLiteral("左 \"引用\"");
    ptn.PrnSet.strFootR = QStringLiteral("右");
    ptn.PrnSet.intQryFlg = 1;
    ptn.PrnSet.intCndCnt = 2;
    CndRec atLeast = TitleRecords::fieldCondition(u"01"_s, u"04"_s, StmGreaterEqual, u"0"_s, QString(), StmChgAnd);
    atLeast.intPrtFlg = 1;
    CndRec notNull = atLeast;
    notNull.strFldNo = u"02"_s;
    notNull.intStm = StmIsNotNull;
    notNull.intPrtFlg = 0;
    CndRec range = atLeast;
    range.intStPrtCnt = 2;
    range.intStm = StmRange;
    range.strStmVal2 = u"99999999"_s;
    range.intEnPrtCnt = 2;
    range.intStmChg = StmChgNone;
    ptn.CndTbl.append(atLeast);
    ptn.CndTbl.append(notNull);
    ptn.CndTbl.append(range);
  }

  // Shown items over the given fields, in order, sorted by ID.
  void showItems(std::initializer_list<QString> fields) {
    qint32 seq = 0;
    for (const QString& field : fields) values.Ptn.SelFldTbl.append(item(++seq, field));
    addSortKey();
  }

  // The run as the preview hand-off makes it, up to the closed work database.
  void runPreview() {
    KenRun run(values);
    run.OutToPreview = true;
    run.WorkDb = std::make_unique<Db::DesktopDb>(values.WorkDbPath, Db::DesktopDb::Mode::ReadWrite);
    getKomokuInfo(run);
    qint16 hasRows = 0;
    ASSERT_TRUE(getMeisai(run, hasRows));
    ASSERT_EQ(hasRows, -1);
    setFixColCount(run);
    ASSERT_TRUE(preCrtCsv(run, QString(), false));
    ASSERT_TRUE(preCrtCndDate(run));
    closeResult(run);
  }

  QList<QVariantList> rows(const QString& sql) const {
    Db::DesktopDb db(values.WorkDbPath, Db::DesktopDb::Mode::ReadOnly);
    const std::unique_ptr<Db::Recordset> set = db.OpenRecordset(sql);
    QList<QVariantList> result;
    for (; !set->Eof(); set->MoveNext()) {
      QVariantList row;
      for (int c = 0; c < set->Fields().Count(); ++c) row << set->Fields(c).Value();
      result << row;
    }
    return result;
  }
};

QVariantList texts(std::initializer_list<QVariant> items) { return QVariantList(items); }

TEST_F(WorkTables, ReportLinesBreakLinesAndPageColumns) {
  runPreview();
  const QList<QVariantList> expected = {texts({1, u"A"_s, u"x"_s, u"1.5"_s}),
                                        texts({2, u"A"_s, u"y"_s, u"2"_s}),
                                        texts({3, u"小計"_s, u""_s, u"3.5"_s}),
                                        texts({4, u""_s, u""_s, u""_s}),
                                        texts({5, u"B"_s, u"y"_s, u"12345678.25"_s}),
                                        texts({6, u"小計"_s, u""_s, u"12345678.25"_s}),
                                        texts({7, u""_s, u""_s, u""_s}),
                                        texts({8, u"総計"_s, u""_s, u"12345681.75"_s})};
  EXPECT_EQ(rows(u"SELECT SEQ, F1, F2, F3 FROM WK_PRE_DATA ORDER BY SEQ"_s), expected);
  EXPECT_EQ(rows(u"SELECT F1 FROM WK_PRE_BREK ORDER BY F1"_s), QList<QVariantList>({{3}, {4}, {6}, {7}, {8}}));
  const QList<QVariantList> pages = {texts({1, u"A"_s, u"x"_s}), texts({2, u"A"_s, u"y"_s}),
                                     texts({3, u"A"_s, u"y"_s}), texts({4, u"A"_s, u"y"_s}),
                                     texts({5, u"B"_s, u"y"_s}), texts({6, u"B"_s, u"y"_s}),
                                     texts({7, u"B"_s, u"y"_s}), texts({8, u"B"_s, u"y"_s})};
  EXPECT_EQ(rows(u"SELECT SEQ, F1, F2 FROM WK_PRE_PAGE_DATA ORDER BY SEQ"_s), pages);
  // The line tables are as wide as the report: the shown items, and the page columns.
  const auto names = [&](const QString& table) {
    return rows(u"SELECT name FROM pragma_table_info('"_s + table + u"') ORDER BY cid"_s);
  };
  EXPECT_EQ(names(u"WK_PRE_DATA"_s), QList<QVariantList>({{u"SEQ"_s}, {u"F1"_s}, {u"F2"_s}, {u"F3"_s}}));
  EXPECT_EQ(names(u"WK_PRE_PAGE_DATA"_s), QList<QVariantList>({{u"SEQ"_s}, {u"F1"_s}, {u"F2"_s}}));
}

TEST_F(WorkTables, ParameterRowNumbersAndAttributeRowTexts) {
  runPreview();
  const QList<QVariantList> first = rows(
      u"SELECT F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, F13, F14, F15, F16, F17, F18 FROM WK_PRE_PARA "
      "WHERE SEQ = 1"_s);
  ASSERT_EQ(first.size(), 1);
  EXPECT_EQ(first[0], texts({u"テスト帳票"_s, 3, 1, 0, 0, 2, 2, 14, u"左 \"引用\""_s, u""_s, u""_s, u""_s, u""_s,
                             u"右"_s, 0, 0, 1, 2}));
  EXPECT_EQ(first[0][1].typeId(), QMetaType::LongLong);
  const QList<QVariantList> attributes = {texts({2, u"キー1"_s, u"キー2"_s, u"値\"1\""_s}),
                                          texts({3, u"0"_s, u"0"_s, u"1"_s}),
                                          texts({4, u"10"_s, u"10"_s, u"8"_s}),
                                          texts({5, u"0"_s, u"0"_s, u"0"_s}),
                                          texts({6, u"0"_s, u"0"_s, u"0"_s}),
                                          texts({7, u"0"_s, u"0"_s, u"1"_s}),
                                          texts({8, u"0"_s, u"0"_s, u"0"_s}),
                                          texts({9, u"0"_s, u"0"_s, u"0"_s})};
  EXPECT_EQ(rows(u"SELECT SEQ, F1, F2, F3 FROM WK_PRE_PARA WHERE SEQ > 1 ORDER BY SEQ"_s), attributes);
}

TEST_F(WorkTables, PrintedConditionsOnlyAndNoneWithoutConditionPrinting) {
  runPreview();
  EXPECT_EQ(rows(u"SELECT SEQ, F1 FROM WK_PRE_CND ORDER BY SEQ"_s),
            QList<QVariantList>({texts({1, u"値1 ≧ 0 AND"_s}), texts({2, u"(( 値1 0 ～ 99999999 ))"_s})}));

  values.Ptn.PrnSet.intQryFlg = 0;
  runPreview();
  EXPECT_TRUE(rows(u"SELECT SEQ FROM WK_PRE_CND"_s).isEmpty());
  EXPECT_EQ(rows(u"SELECT F18 FROM WK_PRE_PARA WHERE SEQ = 1"_s), QList<QVariantList>({{0}}));
  EXPECT_EQ(rows(u"SELECT COUNT(*) FROM WK_PRE_DATA"_s), QList<QVariantList>({{8}}));
}

// The stored count of printed conditions may be stale (a mark changed after it was saved): the count handed to
// the preview is always the number of condition lines, so the preview's reader takes them all.
TEST_F(WorkTables, ConditionCountAgreesWithTheConditionLines) {
  for (const qint16 stored : {0, 1, 5}) {
    values.Ptn.PrnSet.intCndCnt = stored;
    runPreview();
    Db::DesktopDb db(values.WorkDbPath, Db::DesktopDb::Mode::ReadOnly);
    const PreviewWork::Report report = PreviewWork::readReport(db);
    EXPECT_EQ(report.Parameters.CndCnt, 2) << stored;
    EXPECT_EQ(report.Conditions, QStringList({u"値1 ≧ 0 AND"_s, u"(( 値1 0 ～ 99999999 ))"_s})) << stored;
    ASSERT_EQ(report.Columns.size(), 3u);
    EXPECT_EQ(report.Columns[2].Caption, u"値\"1\""_s);
    EXPECT_EQ(report.Columns[2].Width, 8);
  }
}

TEST_F(WorkTables, AConditionRowTheWorkDatabaseRefuses) {
  runPreview();
  Db::DesktopDb(values.WorkDbPath, Db::DesktopDb::Mode::ReadWrite).Execute(u"DROP TABLE WK_PRE_CND"_s);
  KenRun run(values);
  run.WorkDb = std::make_unique<Db::DesktopDb>(values.WorkDbPath, Db::DesktopDb::Mode::ReadWrite);
  EXPECT_FALSE(preCrtCndDate(run));
  EXPECT_TRUE(logText().contains(u"ＤＢ「ロモ」2！:ModGetKenData preCrtCndDate"_s));
  EXPECT_TRUE(logText().contains(u"SQL String:INSERT INTO WK_PRE_CND (SEQ,F1) VALUES(?,?)"_s));
}

// The preview hand-off reaches the preview server (and makes its object) only with a complete report.
TEST_F(WorkTables, HandOffWithoutAReportNeverReachesThePreviewServer) {
  values.Ptn.CndTbl(1).strStmVal1 = u"100000000"_s;
  EXPECT_FALSE(dspPreview(values));
  EXPECT_TRUE(logText().contains(u"ＤＢ「ロモ」2！:検索データはありません。"_s));
  EXPECT_EQ(values.PreviewSvr, nullptr);

  values.Ptn.CndTbl(1).strStmVal1 = u"0"_s;
  Db::DesktopDb(values.WorkDbPath, Db::DesktopDb::Mode::ReadWrite).Execute(u"DROP TABLE WK_PRE_CND"_s);
  EXPECT_FALSE(dspPreview(values));
  EXPECT_EQ(values.PreviewSvr, nullptr);

  // The run with rows started the server while it wrote the report, then failed. A client that comes and goes
  // lets that server end now instead of after its minute of waiting for a first client, in which it would hold
  // the bus name that the next preview tests wait for.
  clsPreview visitor;
  visitor.Zoom();
}

TEST_F(WorkTables, TotalsOnlyReportHasNoBreakRows) {
  values.Ptn.PrnSet.intOutKb = OutTotalsOnly;
  runPreview();
  EXPECT_EQ(rows(u"SELECT SEQ, F1, F2, F3 FROM WK_PRE_DATA ORDER BY SEQ"_s),
            QList<QVariantList>({texts({1, u"A"_s, u""_s, u"3.5"_s}), texts({2, u""_s, u""_s, u""_s}),
                                 texts({3, u"B"_s, u""_s, u"12345678.25"_s}), texts({4, u""_s, u""_s, u""_s}),
                                 texts({5, u"総計"_s, u""_s, u"12345681.75"_s})}));
  EXPECT_TRUE(rows(u"SELECT F1 FROM WK_PRE_BREK"_s).isEmpty());
}

// Forty detail lines, more than fit one batch of the inserts and not a whole number of batches.
class ManyLines : public WorkTables {
 protected:
  void SetUp() override {
    QStringList made;
    for (int id = 1; id <= 40; ++id) made << u"(%1,'%2','y',%1,0)"_s.arg(id).arg(keyOf(id));
    makeRows(made);
    showItems({u"02"_s, u"03"_s, u"04"_s});
    values.Ptn.PrnSet.lngNPage = 2;
  }

  // Line 21's key is a hundred characters long; the others are short.
  static QString keyOf(int id) { return id == 21 ? QString(100, u'長') : u"K"_s + QString::number(id); }

  QList<QVariantList> expectedLines(int last, bool pageColumns) const {
    QList<QVariantList> lines;
    for (int id = 1; id <= last; ++id) {
      lines << (pageColumns ? texts({id, keyOf(id), u"y"_s}) : texts({id, keyOf(id), u"y"_s, QString::number(id)}));
    }
    return lines;
  }
};

TEST_F(ManyLines, EveryLineIsWrittenInOrder) {
  runPreview();
  EXPECT_EQ(rows(u"SELECT SEQ, F1, F2, F3 FROM WK_PRE_DATA ORDER BY SEQ"_s), expectedLines(40, false));
  EXPECT_EQ(rows(u"SELECT SEQ, F1, F2 FROM WK_PRE_PAGE_DATA ORDER BY SEQ"_s), expectedLines(40, true));
}

TEST_F(ManyLines, ALineTheWorkDatabaseRefusesEndsTheRunAndTheLinesBeforeItStay) {
  {
    KenRun run(values);
    run.OutToPreview = true;
    run.WorkDb = std::make_unique<Db::DesktopDb>(values.WorkDbPath, Db::DesktopDb::Mode::ReadWrite);
    // Line 21's key, a hundred characters of three bytes, is longer than the work database takes.
    run.WorkDb->limitValueBytes(250);
    getKomokuInfo(run);
    qint16 hasRows = 0;
    ASSERT_TRUE(getMeisai(run, hasRows));
    setFixColCount(run);
    EXPECT_FALSE(preCrtCsv(run, QString(), false));
    closeResult(run);
  }
  EXPECT_TRUE(logText().contains(u"ＤＢ「ロモ」2！:ModGetKenData preCrtData"_s));
  EXPECT_EQ(rows(u"SELECT SEQ, F1, F2, F3 FROM WK_PRE_DATA ORDER BY SEQ"_s), expectedLines(20, false));
  EXPECT_EQ(rows(u"SELECT SEQ, F1, F2 FROM WK_PRE_PAGE_DATA ORDER BY SEQ"_s), expectedLines(20, true));
}

// The width handed to the preview is the longest integer part of a column's rounded values, its minus sign
// counted: whole numbers as they are, at any rounding, and other numbers after rounding; summed or not.
class ColumnWidths : public WorkTables {
 protected:
  void SetUp() override {
    makeRows({u"(-12345678901,'A','x',5,-123456789)"_s, u"(2,'A','y',9999999.96,-5)"_s,
              u"(3,'B','1234567890123456789012345678901234',0,0)"_s});
    showItems({u"01"_s, u"04"_s, u"05"_s});
    // Widths are widened where totals are taken: a grand total of V2 only, so that ID and V1 are only widened.
    values.Ptn.VSumTbl.append(total(1, 1, 0, 1, u"総計"_s, 1));
    values.Ptn.SelFldTbl(3).intVsumNo(1) = 1;
  }

  std::vector<qint32> widths() const {
    Db::DesktopDb db(values.WorkDbPath, Db::DesktopDb::Mode::ReadOnly);
    std::vector<qint32> found;
    for (const PreviewWork::ColumnAttributes& column : PreviewWork::readReport(db).Columns) {
      found.push_back(column.Width);
    }
    return found;
  }
};

TEST_F(ColumnWidths, LongestIntegerPartOfTheRoundedValuesMinusSignCounted) {
  for (const qint16 kind : {TrcNone, TrcTruncate, TrcRoundUp, TrcHalfUp}) {
    for (int i = 1; i <= values.Ptn.SelFldCnt(); ++i) values.Ptn.SelFldTbl(i).intTrcFlg = kind;
    runPreview();
    // 9999999.96 rounded up to one place is 10000000.0, eight digits; truncated or as it is, seven.
    const qint32 rounded = kind == TrcRoundUp || kind == TrcHalfUp ? 8 : 7;
    EXPECT_EQ(widths(), (std::vector<qint32>{12, rounded, 10})) << kind;
  }
}

// An item that is neither summed nor shown has no column to widen: a number in it too long for any total (34
// digits) does not stop the report, as it does not stop the CSV of the same title.
TEST_F(ColumnWidths, AnItemThatIsNotShownIsNotWidened) {
  SelFldRec hidden = item(5, u"03"_s);
  hidden.intDspFlg = 0;
  values.Ptn.SelFldTbl.append(hidden);
  runPreview();
  EXPECT_EQ(widths(), (std::vector<qint32>{12, 7, 10}));
  EXPECT_TRUE(runCsv());
}

}  // namespace ModGetKenDataWorkTest
