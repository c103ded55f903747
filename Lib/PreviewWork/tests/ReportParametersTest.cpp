// The report parameters written into a fresh work database and read back as the preview server reads them.
#include "Platform/Db/DesktopDb.h"
#include "Platform/Vb/VbError.h"
#include "PreviewWork/ReportParameters.h"
#include "PreviewWork/WorkDbSchema.h"
#include "TestSupport/TempDir.h"

#include <gtest/gtest.h>

#include <functional>

namespace ReportParametersTest {

using namespace PreviewWork;

class ReportTables : public testing::Test {
 protected:
  ReportTables() {
    WorkDbSchema::createTemplate(path);
    db = std::make_unique<Db::DesktopDb>(path, Db::DesktopDb::Mode::ReadWrite);
  }

  static Report sample() {
    Report report;
    ReportParameters& p = report.Parameters;
    p.Title = QStringLiteral("売上 \"月次\"");
    p.GrpCnt = 1;
    p.HeadPos = 2;
    p.HeadTy = 1;
    p.PageBrkPos = 2;
    p.TitlePos = 1;
    p.TitleFont = 14;
    p.HeadL = QStringLiteral(" 左 ");
    p.HeadC = QStringLiteral("中");
    p.FootR = QStringLiteral("右　");
    p.DtFormat = 3;
    p.TmFormat = 2;
    p.QryFlg = 2;
    p.CndCnt = 2;
    report.Columns = {{QStringLiteral("得意先 "), 0, 10, 0, 1, 0, 0, 0},
                      {QStringLiteral("売上日"), 2, 8, 4, 0, 0, 0, 1},
                      {QStringLiteral("金額"), 1, 12, 1, 0, 2, 3, 0}};
    report.Conditions = {QStringLiteral("( 金額 ≧ 100 AND"), QStringLiteral("売上日 NOT NULL )")};
    return report;
  }

  void write(const Report& report) {
    writeParameters(*db, report.Parameters, report.Columns);
    for (qsizetype j = 0; j < report.Conditions.size(); ++j) {
      writeCondition(*db, static_cast<int>(j + 1), report.Conditions[j]);
    }
  }

  static int errorOf(const std::function<void()>& action) {
    try {
      action();
    } catch (const Vb::VbError& e) {
      return e.number();
    }
    return 0;
  }

  TempDir dir;
  QString path = dir.file(QStringLiteral("work.db"));
  std::unique_ptr<Db::DesktopDb> db;
};

TEST_F(ReportTables, WrittenReportReadsBackTheSame) {
  const Report report = sample();
  write(report);
  EXPECT_EQ(readReport(*db), report);

  Report noConditions = report;
  noConditions.Parameters.QryFlg = 0;
  noConditions.Parameters.CndCnt = 0;
  noConditions.Conditions.clear();
  noConditions.Columns.clear();
  db->Execute(QStringLiteral("DELETE FROM WK_PRE_PARA"));
  db->Execute(QStringLiteral("DELETE FROM WK_PRE_CND"));
  write(noConditions);
  EXPECT_EQ(readReport(*db), noConditions);
}

TEST_F(ReportTables, NumbersAreTheLeadingNumberOfTheirTextAndOtherRowsAreIgnored) {
  Report report = sample();
  report.Parameters.QryFlg = 0;
  report.Parameters.CndCnt = 0;
  report.Conditions.clear();
  write(report);
  db->Execute(QStringLiteral("UPDATE WK_PRE_PARA SET F1 = '12.6', F2 = ' 7x', F3 = 'abc' WHERE SEQ = 4"));
  db->Execute(QStringLiteral("INSERT INTO WK_PRE_PARA (SEQ, F1) VALUES (10, 'other')"));
  const Report read = readReport(*db);
  EXPECT_EQ(read.Columns[0].Width, 13);
  EXPECT_EQ(read.Columns[1].Width, 7);
  EXPECT_EQ(read.Columns[2].Width, 0);
  EXPECT_EQ(read.Columns[0].Caption, QStringLiteral("得意先 "));
}

TEST_F(ReportTables, RefusedReads) {
  const Report report = sample();
  EXPECT_EQ(errorOf([&] { readReport(*db); }), Vb::ErrNoCurrentRecord);  // no parameter row
  write(report);
  EXPECT_EQ(errorOf([&] { readReport(*db, QStringLiteral("WK_PRE_PARA; DROP TABLE WK_PRE_DATA")); }),
            Vb::ErrInvalidCall);
  EXPECT_EQ(errorOf([&] { readReport(*db, ParaTable, QStringLiteral("[WK_PRE_CND]")); }), Vb::ErrInvalidCall);
  // Row 1 without its column rows.
  db->Execute(QStringLiteral("DELETE FROM WK_PRE_PARA WHERE SEQ > 1"));
  EXPECT_EQ(errorOf([&] { readReport(*db); }), Vb::ErrNoCurrentRecord);
}

// A stored condition count may have gone stale: the lines the table holds are read, at most one more than the
// count, and the read never fails on it.
TEST_F(ReportTables, StaleConditionCountReadsTheLinesThereAre) {
  Report report = sample();
  report.Conditions << QStringLiteral("third") << QStringLiteral("fourth");
  write(report);
  const auto conditionsWith = [&](int count) {
    db->Execute(QStringLiteral("UPDATE WK_PRE_PARA SET F18 = ? WHERE SEQ = 1"), {count});
    return readReport(*db).Conditions;
  };
  EXPECT_EQ(conditionsWith(1), report.Conditions.mid(0, 2));
  EXPECT_EQ(conditionsWith(4), report.Conditions);
  EXPECT_EQ(conditionsWith(9), report.Conditions);
  db->Execute(QStringLiteral("DELETE FROM WK_PRE_CND"));
  EXPECT_EQ(conditionsWith(2), QStringList());
}

TEST(PlainTableName, LettersDigitsAndUnderscoreOnly) {
  for (const char* name : {"WK_PRE_PARA", "wk_pre_cnd2", "_T"}) EXPECT_TRUE(isPlainTableName(name)) << name;
  for (const char* name : {"", "2WK", "WK PRE", "WK.PARA", "\"WK\"", "WK;", "ＷＫ"}) {
    EXPECT_FALSE(isPlainTableName(QString::fromUtf8(name))) << name;
  }
}

}  // namespace ReportParametersTest
