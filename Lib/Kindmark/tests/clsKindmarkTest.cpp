// The type code dialog shown by KindmarkShow, driven through its handlers and keys while it is modal.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "Hotrow/uscHotrow.h"
#include "Kindmark/clsKindmark.h"
#include "Kindmark/frmKindmark.h"
#include "Platform/Controls/Fonts.h"
#include "Platform/Controls/Frame3D.h"
#include "TestSupport/ScreenPicture.h"

namespace {

using Kindmark::frmKindmark;

// Shows the dialog for a code and runs the steps while it is open; a dialog the steps leave open is a failure.
// Returns the code the caller reads back.
QString show(clsKindmark& kindmark, const QString& value, const std::function<void(frmKindmark&)>& steps) {
  kindmark.setSetType(value);
  QTimer::singleShot(0, [&] {
    frmKindmark* form = kindmark.form();
    ASSERT_NE(form, nullptr);
    steps(*form);
    if (form->isVisible()) {
      ADD_FAILURE() << "the dialog stayed open";
      form->close();
    }
  });
  kindmark.KindmarkShow();
  EXPECT_EQ(kindmark.form(), nullptr);
  return kindmark.SetType();
}

// The caption of the chosen option, or "" when none is chosen.
QString shownCaption(const frmKindmark& form) {
  for (int index : frmKindmark::Indexes) {
    if (form.optBtn(index)->isChecked()) return form.optBtn(index)->text();
  }
  return {};
}

struct Case {
  const char* name;
  QString passed;
  QString shown;   // caption of the chosen option
  QString onSet;   // read back after key 1 without a change
  QString onBack;  // read back after key 2 or the close box
};

const Case Cases[] = {
    {"Number", "00", "数値型", "00", "00"},
    {"VariableText", "10", "文字型（可変長） ", "10", "10"},
    {"FixedText", "11", "文字型（固定長）", "11", "11"},
    {"LongestText", "12", "文字型(可変長最大)", "12", "12"},
    {"DateText", "20", "日付(年月日)型文字列 ", "20", "20"},
    {"Date", "21", "日付型", "21", "21"},
    {"YearMonthText", "22", "日付(年月)型文字列", "22", "22"},
    {"EmptyShowsNumber", "", "数値型", "00", "  "},
    {"LettersShowNumber", "abc", "数値型", "00", "ab"},
    {"LongCodeIsCut", "101", "文字型（可変長） ", "10", "10"},
    {"LeadingNumberCounts", "0x", "数値型", "00", "0x"},
    // Numeric values without an option choose nothing; setting then changes nothing.
    {"UnknownCodeChoosesNothing", "99", "", "99", "99"},
    {"SingleDigitChoosesNothing", "1", "", "1 ", "1 "},
    {"LeadingDigitWithoutOption", "2x", "", "2x", "2x"},
    {"NegativeChoosesNothing", "-5", "", "-5", "-5"},
};

class KindmarkCase : public ::testing::TestWithParam<Case> {};

TEST_P(KindmarkCase, ShowsTheCodeAndReturnsItOnEachWayOut) {
  const Case& c = GetParam();
  clsKindmark kindmark;
  QString shown;
  EXPECT_EQ(show(kindmark, c.passed,
                 [&](frmKindmark& form) {
                   shown = shownCaption(form);
                   form.uscHotrow_KeyClick(1);
                 }),
            c.onSet);
  EXPECT_EQ(shown, c.shown);
  EXPECT_EQ(show(kindmark, c.passed, [](frmKindmark& form) { form.uscHotrow_KeyClick(2); }), c.onBack);
  EXPECT_EQ(show(kindmark, c.passed, [](frmKindmark& form) { form.close(); }), c.onBack);
}

INSTANTIATE_TEST_SUITE_P(Codes, KindmarkCase, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(frmKindmark, SetKeyReturnsTheOptionChosenLast) {
  clsKindmark kindmark;
  EXPECT_EQ(show(kindmark, "10",
                 [](frmKindmark& form) {
                   form.optBtn(20)->click();
                   form.optBtn(21)->click();
                   EXPECT_EQ(form.chosenCode(), "21");
                   form.uscHotrow_KeyClick(1);
                 }),
            "21");
  // A choice made and then left with the back key changes nothing, and the next showing starts afresh.
  EXPECT_EQ(show(kindmark, "22",
                 [](frmKindmark& form) {
                   form.optBtn(0)->setChecked(true);
                   form.uscHotrow_KeyClick(2);
                 }),
            "22");
  EXPECT_EQ(show(kindmark, "99",
                 [](frmKindmark& form) {
                   form.optBtn(12)->setChecked(true);
                   form.uscHotrow_KeyClick(1);
                 }),
            "12");
}

TEST(frmKindmark, EnterOnAnOptionMovesToTheKeyBarAndOtherKeysDoNothing) {
  clsKindmark kindmark;
  EXPECT_EQ(show(kindmark, "11",
                 [](frmKindmark& form) {
                   QApplication::setActiveWindow(&form);
                   form.optBtn(11)->setFocus();
                   QTest::keyClick(form.optBtn(11), Qt::Key_Return);
                   EXPECT_EQ(QApplication::focusWidget(), form.Hotrow->cmdBtn(1));
                   EXPECT_TRUE(form.isVisible());
                   form.uscHotrow_KeyClick(5);
                   QTest::keyClick(&form, Qt::Key_Escape);
                   EXPECT_TRUE(form.isVisible());
                   QTest::keyClick(form.Hotrow->cmdBtn(1), Qt::Key_Return);
                 }),
            "11");
}

TEST(frmKindmark, ArrowKeysOnTheOptionsChooseTheNextAndThePreviousOne) {
  clsKindmark kindmark;
  EXPECT_EQ(show(kindmark, "11",
                 [](frmKindmark& form) {
                   QApplication::setActiveWindow(&form);
                   form.optBtn(11)->setFocus();
                   QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
                   EXPECT_EQ(form.chosenCode(), "12");
                   QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
                   QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
                   form.uscHotrow_KeyClick(1);
                 }),
            "10");
}

// Pictures of the dialog go to ROMO_SCREENSHOT_DIR when it is set, for looking at them.
TEST(frmKindmark, LayoutCaptionsAndKeys) {
  Fonts::installSubstitutions();
  QString buffer = "20";
  frmKindmark form(buffer);
  EXPECT_EQ(form.windowTitle(), "ﾀｲﾌﾟの設定");
  EXPECT_FALSE(form.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(form.minimumSize(), form.maximumSize());
  EXPECT_EQ(form.optBtn(1), nullptr);
  int lastTop = -1;
  for (int index : frmKindmark::Indexes) {
    QRadioButton* option = form.optBtn(index);
    ASSERT_NE(option, nullptr) << index;
    EXPECT_EQ(option->parentWidget(), static_cast<QWidget*>(form.ImFrame3D1));
    EXPECT_GT(option->y(), lastTop) << "screen order " << index;
    EXPECT_GE(option->width(), option->sizeHint().width()) << option->text().toStdString();
    lastTop = option->y();
  }
  EXPECT_EQ(form.Hotrow->keyCaption(1), "設定");
  EXPECT_EQ(form.Hotrow->keyCaption(2), "戻る");
  for (int n = 3; n <= uscHotrow::KeyCount; ++n) {
    EXPECT_EQ(form.Hotrow->keyCaption(n), "") << n;
    EXPECT_FALSE(form.Hotrow->keyTabStop(n)) << n;
  }
  EXPECT_GE(form.Hotrow->y(), form.ImFrame3D1->geometry().bottom());
  keepPicture(&form, "frmKindmark.png");
}

}  // namespace
