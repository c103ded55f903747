/*
 * Checks the scripted service tests install: once constructed it is in force, answers boxes from a
 * queue and then with each default, answers file dialogs from a queue and then empty, records
 * every request, and when destroyed gives back the service before it.
 */
#include "TestSupport/ScriptedMessageService.h"

#include <gtest/gtest.h>

namespace {

using Ui::Buttons;
using Ui::DefaultButton;
using Ui::Icon;
using Ui::MessageRequest;

TEST(ScriptedMessageService, AnswersQueuedThenDefaultButtonAndRecordsEveryBox) {
  ScriptedMessageService messages;
  messages.queueAnswer(Ui::No);
  const MessageRequest yesNo{QStringLiteral("題"), QStringLiteral("一"), Icon::Question, Buttons::YesNo,
                             DefaultButton::First};
  const MessageRequest okCancel{QStringLiteral("題"), QStringLiteral("二"), Icon::Exclamation, Buttons::OkCancel,
                                DefaultButton::Second};
  // The queued No answers the first box; with the queue empty, the OK/Cancel box whose default is
  // its second button gives Cancel, and the repeated Yes/No box gives Yes.
  EXPECT_EQ(Ui::showMessage(yesNo), Ui::No);
  EXPECT_EQ(Ui::showMessage(okCancel), Ui::Cancel);
  EXPECT_EQ(Ui::showMessage(yesNo), Ui::Yes);
  ASSERT_EQ(messages.messages().size(), 3);
  EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("一")}));
  EXPECT_EQ(messages.messages().at(1).icon, Icon::Exclamation);
  EXPECT_EQ(messages.lastMessage().buttons, Buttons::YesNo);
}

TEST(ScriptedMessageService, FileDialogsAnswerQueuedPathsThenCancel) {
  ScriptedMessageService messages;
  messages.queueFile(QStringLiteral("/tmp/a.csv"));
  Ui::FileDialogRequest request;
  request.kind = Ui::FileDialogRequest::Kind::Save;
  request.title = QStringLiteral("保存");
  EXPECT_EQ(Ui::chooseFile(request), QStringLiteral("/tmp/a.csv"));
  // Only one path was queued, so the second dialog is answered empty, as if cancelled, yet it is
  // still recorded.
  EXPECT_EQ(Ui::chooseFile(request), QString());
  ASSERT_EQ(messages.fileDialogs().size(), 2);
  EXPECT_EQ(messages.fileDialogs().first().kind, Ui::FileDialogRequest::Kind::Save);
}

TEST(ScriptedMessageService, NestedServicesRestoreTheOuterOne) {
  ScriptedMessageService outer;
  {
    ScriptedMessageService inner;
    Ui::showMessage({});
    EXPECT_EQ(inner.messages().size(), 1);
  }
  // Once inner is gone, a box reaches outer again, and inner's box was never recorded there.
  Ui::showMessage({});
  EXPECT_EQ(outer.messages().size(), 1);
}

TEST(MessageService, EscapeAnswersFollowTheButtons) {
  EXPECT_EQ(Ui::escapeAnswer(Buttons::Ok), Ui::Ok);
  EXPECT_EQ(Ui::escapeAnswer(Buttons::OkCancel), Ui::Cancel);
  EXPECT_EQ(Ui::escapeAnswer(Buttons::YesNoCancel), Ui::Cancel);
  EXPECT_EQ(Ui::escapeAnswer(Buttons::YesNo), 0);
}

}  // namespace
