/*
 * Runs each case's box through the headless service and checks both the answer it returns and the
 * one event-log entry it leaves; a last test checks that the headless service is in force by
 * default and cancels file dialogs.
 */
#include "Platform/Ui/HeadlessMessageService.h"
#include "TestSupport/EventLogCapture.h"

#include <gtest/gtest.h>

namespace {

using Ui::Buttons;
using Ui::DefaultButton;
using Ui::Icon;

// The cases write the event type as a plain number: 1 with the Critical icon, 2 with Exclamation,
// 4 with Question and Information.
struct HeadlessCase {
  const char* name;
  Icon icon;
  Buttons buttons;
  DefaultButton defaultButton;
  int eventType;
  int answer;
};

class HeadlessAnswers : public testing::TestWithParam<HeadlessCase> {};

TEST_P(HeadlessAnswers, LogsTheBoxAndTakesItsDefaultAnswer) {
  const HeadlessCase& c = GetParam();
  EventLogCapture log;
  Ui::HeadlessMessageService service;
  EXPECT_EQ(service.show({QStringLiteral("ＤＢ「ロモ」2！"), QStringLiteral("一行目\r\n二行目"), c.icon, c.buttons,
                          c.defaultButton},
                         nullptr),
            c.answer);
  // Each box leaves exactly one entry, the title joined to the text by ": " and the CR LF inside
  // the text kept as it is.
  ASSERT_EQ(log.entries().size(), 1);
  EXPECT_EQ(log.entries().first(), (EventLogEntry{c.eventType, QStringLiteral("ＤＢ「ロモ」2！: 一行目\r\n二行目")}));
}

// The last case asks for a third button on a two-button box, so it gets the first button's answer,
// Yes.
INSTANTIATE_TEST_SUITE_P(
    Boxes, HeadlessAnswers,
    testing::Values(HeadlessCase{"CriticalOk", Icon::Critical, Buttons::Ok, DefaultButton::First, 1, Ui::Ok},
                    HeadlessCase{"WarningYesNoSecond", Icon::Exclamation, Buttons::YesNo, DefaultButton::Second, 2,
                                 Ui::No},
                    HeadlessCase{"QuestionOkCancel", Icon::Question, Buttons::OkCancel, DefaultButton::First, 4,
                                 Ui::Ok},
                    HeadlessCase{"InformationThirdOfTwo", Icon::Information, Buttons::YesNo, DefaultButton::Third, 4,
                                 Ui::Yes}),
    [](const testing::TestParamInfo<HeadlessCase>& info) { return std::string(info.param.name); });

TEST(HeadlessMessageService, IsInForceUntilAScreenServiceIsInstalledAndCancelsFileDialogs) {
  // No service is installed in this test, so messageService() gives the headless one.
  EXPECT_NE(dynamic_cast<Ui::HeadlessMessageService*>(&Ui::messageService()), nullptr);
  EXPECT_TRUE(Ui::chooseFile({}).isEmpty());
}

}  // namespace
