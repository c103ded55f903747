// The report parameters read into the server: row 1, the column rows, the trailing blanks of the captions and
// the condition lines.
#include "ReportEngine/SettingParameter.h"

#include "Platform/Db/DesktopDb.h"
#include "ReportEngine/PreviewInit.h"
#include "TestSupport/EventLogCapture.h"
#include "TestSupport/ScriptedMessageService.h"
#include "TestSupport/WorkDbFixture.h"

#include <gtest/gtest.h>

namespace {

using mod_Func_Sub::Setting_Parameter;
using PreviewWork::ColumnAttributes;
using PreviewWork::ReportParameters;

class ReportParametersRead : public testing::Test {
 protected:
  ReportParametersRead() {
    parameters.Title = QStringLiteral("売上一覧");
    parameters.GrpCnt = 1;
    parameters.HeadPos = 2;
    parameters.HeadTy = 1;
    parameters.TitlePos = 1;
    parameters.TitleFont = 14;
    parameters.HeadL = QStringLiteral(" 左 ");
    parameters.HeadC = QStringLiteral("&[PAGE_NO]");
    parameters.FootR = QStringLiteral("右　");
    parameters.DtFormat = 3;
    parameters.TmFormat = 2;
    parameters.QryFlg = 1;
    parameters.CndCnt = 2;
    columns = {{QStringLiteral("得意先"), 0, 10, 0, 1, 0, 0, 0},
               {QStringLiteral("金額  "), 1, 12, 2, 0, 2, 1, 0},
               {QStringLiteral("日付　"), 2, 8, 4, 0, 0, 3, 1}};
    work.addLine({QStringLiteral("東京"), QStringLiteral("100"), QStringLiteral("20240401")});
    work.addCondition(QStringLiteral("金額 ≧ 100 AND"));
    work.addCondition(QStringLiteral("日付 NOT NULL"));
  }

  // Writes the parameters, runs the statement (if any) on the file and reads the report.
  void read(const QString& change = {}) {
    work.setParameters(parameters, columns);
    if (!change.isEmpty()) work.execute(change);
    clsPreviewCore::PreviewInit(pv, work.properties());
    Setting_Parameter(pv);
  }

  QString logText() const { return log.texts().join(u'\n'); }

  const EventLogCapture log;
  ScriptedMessageService messages;
  WorkDbFixture work;
  ReportParameters parameters;
  std::vector<ColumnAttributes> columns;
  PreviewValues pv;
};

TEST_F(ReportParametersRead, ReadsTheReportIntoTheServer) {
  read();
  EXPECT_EQ(pv.glngStatus, StatusBusy);
  EXPECT_EQ(pv.gstrTitle, u"売上一覧");
  EXPECT_EQ(pv.gintColCnt, 3);
  EXPECT_EQ(pv.gintGrpCnt, 1);
  EXPECT_EQ(pv.gstrGrpVal, std::vector<QString>(2));
  EXPECT_EQ(pv.gintHeadCnt, 2);
  EXPECT_EQ(pv.gintHeadTy, 1);
  EXPECT_EQ(pv.gintTitlePos, 1);
  EXPECT_EQ(pv.gintTitleFont, 14);
  EXPECT_EQ(pv.gstrHeadL, u" 左 ");
  EXPECT_EQ(pv.gstrHeadC, u"&[PAGE_NO]");
  EXPECT_EQ(pv.gstrHeadR, QString());
  EXPECT_EQ(pv.gstrFootR, u"右　");
  EXPECT_EQ(pv.gintDateKind, 3);
  EXPECT_EQ(pv.gintTimeKind, 2);
  EXPECT_EQ(pv.gintCndPrint, 1);
  EXPECT_EQ(pv.gintCndCnt, 2);
  EXPECT_EQ(pv.gstrCndLine, (std::vector<QString>{QStringLiteral("金額 ≧ 100 AND"), QStringLiteral("日付 NOT NULL"), QString()}));

  ASSERT_EQ(pv.gtypColInfo.size(), 4U);
  EXPECT_EQ(pv.gtypColInfo[0].strCaption, QString());
  const typColInfo& amount = pv.gtypColInfo[2];
  EXPECT_EQ(amount.strCaption, u"金額  ");
  EXPECT_EQ(amount.intKind, 1);
  EXPECT_EQ(amount.lngWidth, 12);
  EXPECT_EQ(amount.intFormat, 2);
  EXPECT_EQ(amount.intAlign, 0);
  EXPECT_EQ(amount.intDecimal, 2);
  EXPECT_EQ(amount.intRound, 1);
  EXPECT_EQ(amount.intLfFlg, 0);
  EXPECT_EQ(pv.gtypColInfo[1].intAlign, 1);
  EXPECT_EQ(pv.gtypColInfo[3].intLfFlg, 1);
  EXPECT_EQ(pv.gtypColInfo[3].lngWidth, 8);
  EXPECT_TRUE(messages.messages().isEmpty());
}

TEST_F(ReportParametersRead, HeaderTypeAndPageBreakColumns) {
  const struct {
    qint16 headCnt, headTy, pageBrk;
    qint16 expectedHeadTy, expectedPageBrk;
  } cases[] = {{0, 1, 3, 0, 3}, {2, 1, 0, 1, 2}, {2, 2, 1, 2, 1}, {0, 0, 0, 0, 0}};
  for (const auto& c : cases) {
    parameters.HeadPos = c.headCnt;
    parameters.HeadTy = c.headTy;
    parameters.PageBrkPos = c.pageBrk;
    work.execute(QStringLiteral("DELETE FROM WK_PRE_PARA"));
    read();
    EXPECT_EQ(pv.gintHeadTy, c.expectedHeadTy) << c.headCnt << "/" << c.headTy << "/" << c.pageBrk;
    EXPECT_EQ(pv.gintPageBrkCnt, c.expectedPageBrk) << c.headCnt << "/" << c.headTy << "/" << c.pageBrk;
  }
}

TEST_F(ReportParametersRead, NumbersAreTheLeadingNumberOfTheirTextRounded) {
  const struct {
    const char* f8;
    const char* width;
    qint16 titleFont;
    qint32 expectedWidth;
  } cases[] = {{"0", "12.6", 10, 13}, {"", "12.5", 10, 12}, {"12", " 7x", 12, 7}, {"11.5pt", "abc", 12, 0}};
  for (const auto& c : cases) {
    work.execute(QStringLiteral("DELETE FROM WK_PRE_PARA"));
    read(QStringLiteral("UPDATE WK_PRE_PARA SET F8 = CASE SEQ WHEN 1 THEN '%1' ELSE F8 END, "
                        "F1 = CASE SEQ WHEN 4 THEN '%2' ELSE F1 END")
             .arg(QString::fromUtf8(c.f8), QString::fromUtf8(c.width)));
    EXPECT_EQ(pv.gintTitleFont, c.titleFont) << c.f8;
    EXPECT_EQ(pv.gtypColInfo[1].lngWidth, c.expectedWidth) << c.width;
  }
  // A row of another SEQ is ignored.
  work.execute(QStringLiteral("INSERT INTO WK_PRE_PARA (SEQ, F1, F2, F3) VALUES (10, '99', '99', '99')"));
  Setting_Parameter(pv);
  EXPECT_EQ(pv.gtypColInfo[1].lngWidth, 0);
  EXPECT_EQ(pv.gtypColInfo[2].strCaption, u"金額  ");
}

TEST_F(ReportParametersRead, TrailingBlanksOfTheCaptions) {
  const QString captions[] = {QStringLiteral("得意先"), QStringLiteral("金額  "), QStringLiteral("日付　"),
                              QStringLiteral("  先頭"),  QStringLiteral("名 　"),  QStringLiteral("   "),
                              QString()};
  const QString expected[] = {QString(), QStringLiteral("  "), QStringLiteral("　"), QString(),
                              QStringLiteral(" 　"), QString(), QString()};
  columns.clear();
  for (const QString& caption : captions) columns.push_back({caption, 0, 5, 0, 1, 0, 0, 0});
  read();
  ASSERT_EQ(pv.gtypColInfo.size(), std::size(captions) + 1);
  for (std::size_t j = 0; j < std::size(captions); ++j) {
    EXPECT_EQ(pv.gtypColInfo[j + 1].strCaption, captions[j]);
    EXPECT_EQ(pv.gtypColInfo[j + 1].strTrailBlank, expected[j]) << captions[j].toStdString();
  }
}

TEST_F(ReportParametersRead, ConditionLinesOnlyWhenPrinted) {
  pv.gstrCndLine = {QStringLiteral("old")};
  parameters.QryFlg = 0;
  parameters.CndCnt = 5;
  read();
  EXPECT_EQ(pv.gintCndCnt, 0);
  EXPECT_EQ(pv.gstrCndLine, std::vector<QString>{QStringLiteral("old")});

  parameters.QryFlg = 2;
  parameters.CndCnt = 0;
  work.execute(QStringLiteral("DELETE FROM WK_PRE_PARA"));
  read();
  EXPECT_EQ(pv.gintCndCnt, 0);
  EXPECT_EQ(pv.gstrCndLine, std::vector<QString>{QStringLiteral("old")});
}

// The count of condition lines is stored with the report and may be stale: the lines there are are read into
// the entries the count gives, without an error.
TEST_F(ReportParametersRead, StaleConditionCount) {
  work.addCondition(QStringLiteral("三行目"));
  parameters.CndCnt = 1;
  read();
  EXPECT_EQ(pv.gstrCndLine, (std::vector<QString>{QStringLiteral("金額 ≧ 100 AND"), QStringLiteral("日付 NOT NULL")}));
  EXPECT_EQ(pv.glngStatus, StatusBusy);
  EXPECT_TRUE(messages.messages().isEmpty());
}

TEST_F(ReportParametersRead, AFailedConditionReadIsReportedAndTheRestIsRead) {
  read(QStringLiteral("DROP TABLE WK_PRE_CND"));
  EXPECT_TRUE(logText().contains(u"mod_MDB_Fnc fncCndDataSet"));
  EXPECT_FALSE(logText().contains(u"Setting_Parameter"));
  EXPECT_EQ(pv.gtypColInfo[3].strTrailBlank, u"　");
}

TEST_F(ReportParametersRead, FailuresKeepWhatWasReadBefore) {
  pv.gstrTitle = QStringLiteral("前の帳票");
  pv.gintColCnt = 9;
  read(QStringLiteral("DELETE FROM WK_PRE_PARA WHERE SEQ = 1"));
  EXPECT_EQ(pv.glngStatus, StatusIdle);
  EXPECT_TRUE(logText().contains(u"mod_Func_Sub  Setting_Parameter (3021 :"));
  EXPECT_EQ(pv.gstrTitle, u"前の帳票");
  EXPECT_EQ(pv.gintColCnt, 9);

  // Row 1 without column rows: row 1 is read, and the columns stay empty records.
  work.execute(QStringLiteral("DELETE FROM WK_PRE_PARA"));
  read(QStringLiteral("DELETE FROM WK_PRE_PARA WHERE SEQ > 1"));
  EXPECT_EQ(pv.glngStatus, StatusIdle);
  EXPECT_EQ(pv.gstrTitle, u"売上一覧");
  EXPECT_EQ(pv.gstrCndLine.size(), 3U);
  ASSERT_EQ(pv.gtypColInfo.size(), 4U);
  for (const typColInfo& column : pv.gtypColInfo) {
    EXPECT_EQ(column.strCaption, QString());
    EXPECT_EQ(column.lngWidth, 0);
  }

  pv.glngStatus = StatusBusy;
  pv.gdbWork.reset();
  Setting_Parameter(pv);
  EXPECT_EQ(pv.glngStatus, StatusIdle);
  EXPECT_TRUE(logText().contains(u"mod_Func_Sub  Setting_Parameter (91 :"));
}

}  // namespace
