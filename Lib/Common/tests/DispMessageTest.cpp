/*
 * Tests the message boxes of cmfDispMessage. A table of member-function pointers drives all eight
 * box operations, and each case states the icon, button set and default answer it expects.
 * ScriptedMessageService records every box. When no answer is queued, it answers as Enter would,
 * so each operation's return value shows its default button. A second test queues an answer and
 * checks the title taken from setMsgTitle and a text that was never set.
 */
#include "TestSupport/ScriptedMessageService.h"
#include "Common/cmfDispMessage.h"
#include "Common/modMain.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using Common::cmfDispMessage;
using Ui::Buttons;
using Ui::Icon;

// Each operation takes no arguments and returns the answer of the box it shows.
struct BoxCase {
  const char* name;
  int (cmfDispMessage::*operation)();
  Icon icon;
  Buttons buttons;
  int enterAnswer;  // what Enter (the default button) answers
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class DispMessageBoxes : public ::testing::TestWithParam<BoxCase> {};

TEST_P(DispMessageBoxes, ShowTheirFixedStyleAndAnswerTheDefaultButton) {
  const BoxCase& c = GetParam();
  ScriptedMessageService boxes;
  cmfDispMessage message;
  message.setMessageString(QStringLiteral("一行目\r\n二行目"));
  // No answer is queued, so the value returned is the default button's answer.
  EXPECT_EQ((message.*c.operation)(), c.enterAnswer);

  const Ui::MessageRequest box = boxes.lastMessage();
  // With no caption of the caller's, the box carries the system's name, never the component's English one.
  EXPECT_EQ(box.title, QStringLiteral("ＤＢ「ロモ」2！"));
  EXPECT_EQ(box.text, QStringLiteral("一行目\r\n二行目"));
  EXPECT_EQ(box.icon, c.icon);
  EXPECT_EQ(box.buttons, c.buttons);
  // The recorded box must also mark that button as its default, not just return its answer.
  EXPECT_EQ(Ui::defaultAnswer(box), c.enterAnswer);
}

// Pairs such as QuestionYes and QuestionNo differ only in their default button. Instance names
// come from each case's name.
INSTANTIATE_TEST_SUITE_P(
    Operations, DispMessageBoxes,
    ::testing::Values(
        BoxCase{"ExclamationOk", &cmfDispMessage::DispMsgExclamationOk, Icon::Exclamation, Buttons::OkCancel, Ui::Ok},
        BoxCase{"ExclamationCan", &cmfDispMessage::DispMsgExclamationCan, Icon::Exclamation, Buttons::OkCancel,
                Ui::Cancel},
        BoxCase{"QuestionYes", &cmfDispMessage::DispMsgQuestionYes, Icon::Question, Buttons::YesNo, Ui::Yes},
        BoxCase{"QuestionNo", &cmfDispMessage::DispMsgQuestionNo, Icon::Question, Buttons::YesNo, Ui::No},
        BoxCase{"Exclamation", &cmfDispMessage::DispMsgExclamation, Icon::Exclamation, Buttons::Ok, Ui::Ok},
        BoxCase{"Critical", &cmfDispMessage::DispMsgCritical, Icon::Critical, Buttons::Ok, Ui::Ok},
        BoxCase{"QuestionYesCan", &cmfDispMessage::DispMsgQuestionYesCan, Icon::Question, Buttons::YesNoCancel,
                Ui::Yes},
        BoxCase{"Information", &cmfDispMessage::DispMsgInformation, Icon::Information, Buttons::Ok, Ui::Ok}),
    [](const auto& info) { return std::string(info.param.name); });

// The operation returns the queued No rather than the default, and a text that was never set still
// shows a box, with empty text.
TEST(DispMessage, UsesMsgTitleAndShowsEmptyTextsToo) {
  ScriptedMessageService boxes;
  boxes.queueAnswer(Ui::No);
  cmfDispMessage message;
  message.setMsgTitle(QStringLiteral("ＤＢ「ロモ」2！"));
  EXPECT_EQ(message.DispMsgQuestionYes(), Ui::No);
  EXPECT_EQ(boxes.lastMessage().title, QStringLiteral("ＤＢ「ロモ」2！"));
  EXPECT_EQ(boxes.lastMessage().text, QString());
}

}  // namespace
