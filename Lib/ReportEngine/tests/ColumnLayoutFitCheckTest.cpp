// The fit check reads the report parameters from the work database before it lays the report out.
#include "ReportEngine/ColumnLayout.h"

#include "LayoutTestValues.h"
#include "TestSupport/WorkDbFixture.h"

#include "TestSupport/EventLogCapture.h"
#include "TestSupport/ScriptedMessageService.h"

#include <gtest/gtest.h>

namespace ColumnLayoutFitCheckTest {

using namespace mod_Func_Sub;

// Fixture that stores a title, a head position and two column rows as report parameters in the
// work database, then opens it and sets the page metrics, so each test drives fncPageFitChk from
// stored parameters rather than from hand-filled columns.
class FitCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PreviewWork::ReportParameters parameters;
    parameters.Title = QStringLiteral("売上一覧");
    parameters.HeadPos = 1;
    work.setParameters(parameters, {{QStringLiteral("得意先"), 0, 10, 0, 1, 0, 0, 0},
                                    {QStringLiteral("金額"), 1, 7, 2, 0, 0, 3, 0}});
    openWorkDb(pv, work);
    setPageMetrics(pv);
    // Marked busy before each check, so that a failing layout's change of status shows in the
    // values the tests read.
    pv.glngStatus = StatusBusy;
  }

  WorkDbFixture work;
  PreviewValues pv;
  ScriptedMessageService messages;
};

// True when any box shown so far carries the does-not-fit line; joining all recorded texts lets
// one search cover every message.
bool warned(const ScriptedMessageService& messages) {
  return messages.texts().join(u'\n').contains(u"１ページに項目が収まりません。");
}

TEST_F(FitCheckTest, ReadsTheParametersAndLaysOutThePlainReport) {
  EXPECT_TRUE(fncPageFitChk(pv, 0));
  EXPECT_FALSE(warned(messages));
  ASSERT_EQ(pv.gintColCnt, 2);
  EXPECT_EQ(pv.gtypColInfo[1].intLineNo, 1);
  EXPECT_EQ(pv.gtypColInfo[2].intMaxLenB, 10);
  EXPECT_EQ(pv.gtypTitleItem.strText, QStringLiteral("売上一覧"));
}

TEST_F(FitCheckTest, AHeaderTypeChoosesTheHeaderItemLayout) {
  PreviewWork::ReportParameters parameters;
  parameters.HeadPos = 1;
  parameters.HeadTy = 1;
  work.setParameters(parameters, {{QStringLiteral("得意先"), 0, 10, 0, 1, 0, 0, 0},
                                  {QStringLiteral("金額"), 1, 7, 2, 0, 0, 3, 0}});
  EXPECT_TRUE(fncPageFitChk(pv, 0));
  EXPECT_EQ(pv.gtypColInfo[1].intPosX, 9);
  EXPECT_EQ(pv.gtypColInfo[2].intLineNo, 4);
}

TEST_F(FitCheckTest, WarnsOnceWhenNothingFits) {
  // Three page lines leave no room for a record, so the check fails and warns once.
  pv.gintPageLines = 3;
  EXPECT_FALSE(fncPageFitChk(pv, 0));
  ASSERT_EQ(messages.messages().size(), 1);
  const Ui::MessageRequest box = messages.lastMessage();
  EXPECT_EQ(box.title, QStringLiteral("印刷ﾌﾟﾚﾋﾞｭｰ"));
  EXPECT_EQ(box.text.split(QStringLiteral("\r\n")),
            QStringList({QStringLiteral("１ページに項目が収まりません。"),
                         QStringLiteral("用紙・フォントを変更するか又は、表示項目を減らしてください。")}));
  EXPECT_EQ(box.icon, Ui::Icon::Exclamation);
  EXPECT_EQ(box.buttons, Ui::Buttons::Ok);

  // With 1 as the second argument the check still fails, but the count stays at one: no second box
  // is shown.
  EXPECT_FALSE(fncPageFitChk(pv, 1));
  EXPECT_EQ(messages.messages().size(), 1);
}

TEST_F(FitCheckTest, AFailedLayoutIsReportedWithoutTheWarning) {
  const EventLogCapture log;
  // A width unit of 0 makes the layout itself fail, which is logged under Preview_Proc and is not
  // treated as a does-not-fit case.
  pv.gintWidthUnit = 0;
  EXPECT_FALSE(fncPageFitChk(pv, 0));
  EXPECT_FALSE(warned(messages));
  EXPECT_TRUE(log.texts().join(u'\n').contains(u"mod_Func_Sub  Preview_Proc"));
}

TEST_F(FitCheckTest, ParametersThatCannotBeReadLayOutNothing) {
  const EventLogCapture log;
  // A parameter file name with no stored parameters makes Setting_Parameter log its failure; the
  // layout never runs, so there is no Preview_Proc entry and the preset column keeps a display
  // width of 0.
  pv.gstrParaFile = QStringLiteral("WK_PRE_NONE");
  pv.gtypColInfo.assign(2, typColInfo{});
  pv.gintColCnt = 1;
  EXPECT_FALSE(fncPageFitChk(pv, 0));
  EXPECT_EQ(pv.gtypColInfo[1].intDispWidth, 0);
  EXPECT_FALSE(warned(messages));
  const QString logged = log.texts().join(u'\n');
  EXPECT_TRUE(logged.contains(u"mod_Func_Sub  Setting_Parameter"));
  EXPECT_FALSE(logged.contains(u"Preview_Proc"));
}

}  // namespace ColumnLayoutFitCheckTest
