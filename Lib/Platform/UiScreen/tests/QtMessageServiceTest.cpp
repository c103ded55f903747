#include "Platform/UiScreen/QtMessageService.h"
#include "TestSupport/ScreenPicture.h"
#include "TestSupport/TypedKeys.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

using Ui::Buttons;
using Ui::DefaultButton;
using Ui::Icon;
using Ui::MessageRequest;

// Shows the request through the Qt service and lets `act` drive the box once it is up.
int showAndDrive(const MessageRequest& request, const std::function<void(QMessageBox*)>& act) {
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
      ADD_FAILURE() << "no message box is shown";
      return;
    }
    act(box);
    if (box->isVisible()) {
      ADD_FAILURE() << "the box stayed open";
      box->done(0);
    }
  });
  Ui::QtMessageService service;
  return service.show(request, nullptr);
}

void press(QMessageBox* box, Qt::Key key) { QTest::keyClick(box, key); }

struct KeyCase {
  const char* name;
  Buttons buttons;
  DefaultButton defaultButton;
  Qt::Key key;
  int answer;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class QtMessageBoxKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(QtMessageBoxKeys, AnswersLikeTheWindowsBox) {
  const KeyCase& c = GetParam();
  MessageRequest request{QStringLiteral("題"), QStringLiteral("本文"), Icon::Question, c.buttons, c.defaultButton};
  EXPECT_EQ(showAndDrive(request, [&](QMessageBox* box) { press(box, c.key); }), c.answer);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, QtMessageBoxKeys,
    ::testing::Values(
        KeyCase{"EscapeOnOkOnlyIsOk", Buttons::Ok, DefaultButton::First, Qt::Key_Escape, Ui::Ok},
        KeyCase{"EscapeOnOkCancelIsCancel", Buttons::OkCancel, DefaultButton::First, Qt::Key_Escape, Ui::Cancel},
        KeyCase{"EscapeOnYesNoCancelIsCancel", Buttons::YesNoCancel, DefaultButton::First, Qt::Key_Escape, Ui::Cancel},
        KeyCase{"EnterPressesSecondDefault", Buttons::OkCancel, DefaultButton::Second, Qt::Key_Return, Ui::Cancel},
        KeyCase{"EnterPressesYes", Buttons::YesNo, DefaultButton::First, Qt::Key_Return, Ui::Yes},
        KeyCase{"EnterPressesNo", Buttons::YesNo, DefaultButton::Second, Qt::Key_Return, Ui::No},
        KeyCase{"EnterPressesThirdDefault", Buttons::YesNoCancel, DefaultButton::Third, Qt::Key_Return, Ui::Cancel}),
    [](const auto& info) { return std::string(info.param.name); });

struct HeldKeyCase {
  const char* name;
  Buttons buttons;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  int answer;
};

void PrintTo(const HeldKeyCase& c, std::ostream* os) { *os << c.name; }

class QtMessageBoxHeldKeys : public ::testing::TestWithParam<HeldKeyCase> {};

// A key held down since before the box opened (the Enter that pressed the button behind it, above all) repeats
// into the box. In neither form that the window system sends does a repeat answer it; a new press of the key does.
TEST_P(QtMessageBoxHeldKeys, OnlyANewPressAnswers) {
  const HeldKeyCase& c = GetParam();
  const MessageRequest request{QStringLiteral("題"), QStringLiteral("本文"), Icon::Question, c.buttons,
                               DefaultButton::First};
  const int answer = showAndDrive(request, [&](QMessageBox* box) {
    QWidget* target = box->focusWidget() != nullptr ? box->focusWidget() : box;
    for (const TypedKeys::Repeat form : {TypedKeys::Repeat::Marked, TypedKeys::Repeat::SameMoment}) {
      for (int i = 0; i < 3; ++i) TypedKeys::repeatKey(*target, c.key, c.modifiers, form);
      // A button's letter clicks it after a moment, as the button shows itself pressed.
      EXPECT_FALSE(QTest::qWaitFor([box] { return !box->isVisible(); }, 300))
          << (form == TypedKeys::Repeat::Marked ? "marked repeats" : "same-moment repeats") << " answered it";
    }
    QTest::keyClick(target, c.key, c.modifiers);
    EXPECT_TRUE(QTest::qWaitFor([box] { return !box->isVisible(); }, 1000)) << "a new press left it open";
  });
  EXPECT_EQ(answer, c.answer);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, QtMessageBoxHeldKeys,
    ::testing::Values(HeldKeyCase{"Return", Buttons::Ok, Qt::Key_Return, Qt::NoModifier, Ui::Ok},
                      HeldKeyCase{"KeypadEnter", Buttons::Ok, Qt::Key_Enter, Qt::KeypadModifier, Ui::Ok},
                      HeldKeyCase{"Escape", Buttons::OkCancel, Qt::Key_Escape, Qt::NoModifier, Ui::Cancel},
                      HeldKeyCase{"Space", Buttons::OkCancel, Qt::Key_Space, Qt::NoModifier, Ui::Ok},
                      HeldKeyCase{"ReturnOnYes", Buttons::YesNo, Qt::Key_Return, Qt::NoModifier, Ui::Yes},
                      HeldKeyCase{"LetterOfYes", Buttons::YesNo, Qt::Key_Y, Qt::NoModifier, Ui::Yes},
                      HeldKeyCase{"LetterOfNo", Buttons::YesNo, Qt::Key_N, Qt::NoModifier, Ui::No},
                      HeldKeyCase{"AltLetterOfNo", Buttons::YesNoCancel, Qt::Key_N, Qt::AltModifier, Ui::No}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QtMessageService, YesNoBoxIgnoresEscapeAndCloseButton) {
  MessageRequest request{QStringLiteral("題"), QStringLiteral("続けますか？"), Icon::Question, Buttons::YesNo,
                         DefaultButton::Second};
  const int answer = showAndDrive(request, [](QMessageBox* box) {
    press(box, Qt::Key_Escape);
    box->close();
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(box->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    press(box, Qt::Key_Return);
  });
  EXPECT_EQ(answer, Ui::No);
}

TEST(QtMessageService, CloseButtonOnOkCancelAnswersCancel) {
  MessageRequest request{QStringLiteral("題"), QStringLiteral("本文"), Icon::Exclamation, Buttons::OkCancel};
  EXPECT_EQ(showAndDrive(request, [](QMessageBox* box) { box->close(); }), Ui::Cancel);
}

TEST(QtMessageService, ShowsCaptionIconAndCrLfAsLineBreaks) {
  MessageRequest request{QStringLiteral("エラー表示"), QStringLiteral("実行時エラー：53\r\n\r\nファイル"),
                         Icon::Critical, Buttons::Ok};
  showAndDrive(request, [](QMessageBox* box) {
    EXPECT_EQ(box->windowTitle(), QStringLiteral("エラー表示"));
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    EXPECT_EQ(box->text(), QStringLiteral("実行時エラー：53\n\nファイル"));
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    const auto buttons = box->buttons();
    ASSERT_EQ(buttons.size(), 1);
    buttons.first()->click();
  });
}

// A long path, unbroken by any blank, wraps inside the box: the box stays on the screen and its text shows whole.
TEST(QtMessageService, LongPathWrapsInsideTheBox) {
  const QString path = QStringLiteral("/home/user/") + QString(30, u'x') + QStringLiteral("/報告書フォルダ/") +
                       QString(120, u'y') + QStringLiteral(".csv");
  MessageRequest request{QStringLiteral("題"), QStringLiteral("実行時エラー：75\r\n\r\n") + path + QStringLiteral(" は、書き込む権限がありません。"),
                         Icon::Critical, Buttons::Ok};
  showAndDrive(request, [&](QMessageBox* box) {
    const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    EXPECT_LE(box->frameGeometry().width(), box->screen()->availableGeometry().width());
    EXPECT_LE(label->minimumSizeHint().width(), label->width());
    EXPECT_GE(label->height(), label->heightForWidth(label->width()));
    // Only break opportunities were added: the text reads as it was given.
    EXPECT_EQ(box->text().remove(QChar(0x200B)), request.text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    keepPicture(box, QStringLiteral("long-path-box.png"));
    box->buttons().first()->click();
  });
}

TEST(QtMessageService, ClickedButtonGivesItsAnswer) {
  MessageRequest request{QStringLiteral("題"), QStringLiteral("本文"), Icon::Question, Buttons::YesNoCancel};
  const int answer = showAndDrive(request, [](QMessageBox* box) {
    for (QAbstractButton* button : box->buttons())
      if (button->text() == QStringLiteral("いいえ(&N)")) button->click();
  });
  EXPECT_EQ(answer, Ui::No);
}

// A box whose caller names no window belongs to the window in front of the user, so that the window manager
// stacks it above that window: the modal dialog that is open, else the window that stays on top.
TEST(QtMessageService, BoxWithoutWindowBelongsToTheWindowInFront) {
  const MessageRequest request{QStringLiteral("題"), QStringLiteral("本文"), Icon::Information, Buttons::Ok,
                               DefaultButton::First};
  QWidget plain;
  plain.show();
  QWidget onTop(nullptr, Qt::WindowStaysOnTopHint);
  onTop.show();
  QWidget* owner = nullptr;
  showAndDrive(request, [&](QMessageBox* box) {
    owner = box->parentWidget();
    press(box, Qt::Key_Return);
  });
  EXPECT_EQ(owner, &onTop);

  QDialog modal(&plain);
  QTimer::singleShot(0, [&] {
    showAndDrive(request, [&](QMessageBox* box) {
      owner = box->parentWidget();
      press(box, Qt::Key_Return);
    });
    modal.accept();
  });
  modal.exec();
  EXPECT_EQ(owner, &modal);
}

// The window a box or file dialog belongs to may go while it waits for an answer (a new job of the preview
// server closes the preview): it goes with the window and answers as when closed.
TEST(QtMessageService, BoxAndFileDialogWhoseWindowGoesAnswerAsClosed) {
  Ui::QtMessageService service;
  const auto whileWindowGoes = [](const std::function<void()>& show) {
    auto* window = new QWidget(nullptr, Qt::WindowStaysOnTopHint);
    window->show();
    QTimer::singleShot(0, [window] { delete window; });
    show();
  };
  whileWindowGoes([&] {
    EXPECT_EQ(service.show({QStringLiteral("題"), QStringLiteral("続けますか？"), Icon::Question, Buttons::YesNo,
                            DefaultButton::First},
                           nullptr),
              0);
  });
  whileWindowGoes([&] { EXPECT_EQ(service.chooseFile({}, nullptr), QString()); });
}

}  // namespace
