// The security string dialog shown by WardmapShow, driven through its handlers and keys while it is modal.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "Hotrow/uscHotrow.h"
#include "Platform/Controls/Fonts.h"
#include "Platform/Controls/Frame3D.h"
#include "TestSupport/ScreenPicture.h"
#include "Wardmap/frmWardmap.h"
#include "Wardmap/scsWardmap.h"

namespace {

using Wardmap::frmWardmap;

// Shows the dialog for a string and runs the steps while it is open; a dialog the steps leave open is a
// failure. Returns the string the caller reads back.
QString show(scsWardmap& wardmap, const QString& value, const std::function<void(frmWardmap&)>& steps) {
  wardmap.setSecurityString(value);
  QTimer::singleShot(0, [&] {
    frmWardmap* form = wardmap.form();
    ASSERT_NE(form, nullptr);
    steps(*form);
    if (form->isVisible()) {
      ADD_FAILURE() << "the dialog stayed open";
      form->close();
    }
  });
  wardmap.WardmapShow();
  EXPECT_EQ(wardmap.form(), nullptr);
  return wardmap.SecurityString();
}

QString shownDigits(const frmWardmap& form) {
  QString digits;
  for (int position = 1; position <= frmWardmap::Positions; ++position) digits += QString::number(form.chosenDigit(position));
  return digits;
}

struct Case {
  const char* name;
  QString passed;
  QString shown;     // the chosen option of positions 1 to 4, as digits
  QString onSet;     // read back after key 1 without a change
  QString onBack;    // read back after key 2 or the close box
};

const Case Cases[] = {
    {"PlainString", "0122", "0122", "0122", "0122"},
    {"ShortStringIsPadded", "12", "1200", "1200", "12  "},
    {"EmptyString", "", "0000", "0000", "    "},
    {"LetterCountsAsNone", "01a2", "0102", "0102", "01a2"},
    {"LongStringIsCut", "01220", "0122", "0122", "0122"},
    {"DigitAboveTwoCountsAsNone", "3921", "0021", "0021", "3921"},
    {"OnlyPlainDigitsCount", QStringLiteral("１２-+"), "0000", "0000", QStringLiteral("１２-+")},
    {"BlanksCountAsNone", " 2 1", "0201", "0201", " 2 1"},
};

class WardmapCase : public ::testing::TestWithParam<Case> {};

TEST_P(WardmapCase, ShowsTheStringAndReturnsItOnEachWayOut) {
  const Case& c = GetParam();
  scsWardmap wardmap;
  QString shown;
  EXPECT_EQ(show(wardmap, c.passed,
                 [&](frmWardmap& form) {
                   shown = shownDigits(form);
                   form.uscHotrow_KeyClick(1);
                 }),
            c.onSet);
  EXPECT_EQ(shown, c.shown);
  EXPECT_EQ(show(wardmap, c.passed, [](frmWardmap& form) { form.uscHotrow_KeyClick(2); }), c.onBack);
  EXPECT_EQ(show(wardmap, c.passed, [](frmWardmap& form) { form.close(); }), c.onBack);
}

INSTANTIATE_TEST_SUITE_P(Strings, WardmapCase, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(frmWardmap, SetKeyReturnsTheChosenOptionsInPositionOrder) {
  scsWardmap wardmap;
  EXPECT_EQ(show(wardmap, "0000",
                 [](frmWardmap& form) {
                   form.OptPowerUser[2]->click();
                   form.OptGuest[1]->click();
                   EXPECT_FALSE(form.OptPowerUser[0]->isChecked());
                   form.uscHotrow_KeyClick(1);
                 }),
            "0201");
  // The object is reused: the next showing starts from the string it is given, not from the last dialog.
  EXPECT_EQ(show(wardmap, "2221",
                 [](frmWardmap& form) {
                   EXPECT_EQ(shownDigits(form), "2221");
                   form.OptAdministrator[0]->setChecked(true);
                   form.uscHotrow_KeyClick(2);
                 }),
            "2221");
}

TEST(frmWardmap, OtherKeysAndEscapeLeaveTheDialogOpen) {
  scsWardmap wardmap;
  EXPECT_EQ(show(wardmap, "1111",
                 [](frmWardmap& form) {
                   form.OptUser[2]->setChecked(true);
                   form.uscHotrow_KeyClick(3);
                   form.uscHotrow_KeyClick(12);
                   QTest::keyClick(&form, Qt::Key_Escape);
                   EXPECT_TRUE(form.isVisible());
                   QTest::mouseClick(form.Hotrow->cmdBtn(1), Qt::LeftButton);
                 }),
            "1121");
}

// Pictures of the dialog go to ROMO_SCREENSHOT_DIR when it is set, for looking at them.
TEST(frmWardmap, LayoutCaptionsAndKeys) {
  Fonts::installSubstitutions();
  QString buffer = "0122";
  frmWardmap form(buffer);
  EXPECT_EQ(form.windowTitle(), "ｾｷｭﾘﾃｨの設定");
  EXPECT_FALSE(form.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(form.minimumSize(), form.maximumSize());
  const QString levels[] = {"セキュリティレベル１", "セキュリティレベル２", "セキュリティレベル３", "セキュリティレベル４"};
  const std::array<QRadioButton*, 3>* rows[] = {&form.OptAdministrator, &form.OptPowerUser, &form.OptUser,
                                                 &form.OptGuest};
  for (int p = 0; p < frmWardmap::Positions; ++p) {
    EXPECT_EQ(form.lblLevel[p]->text(), levels[p]);
    EXPECT_GE(form.lblLevel[p]->width(), form.lblLevel[p]->fontMetrics().horizontalAdvance(levels[p]));
    if (p > 0) {
      EXPECT_GT(form.ImFrame3D1[p]->y(), form.ImFrame3D1[p - 1]->y()) << "rows top to bottom";
    }
    const QString choices[] = {"な　　し", "読み取り", "変　　更"};
    for (int i = 0; i < frmWardmap::Choices; ++i) {
      QRadioButton* option = (*rows[p])[i];
      EXPECT_EQ(option->text(), choices[i]);
      EXPECT_EQ(option->parentWidget(), static_cast<QWidget*>(form.ImFrame3D1[p]));
      EXPECT_GE(option->width(), option->sizeHint().width()) << option->text().toStdString();
    }
  }
  EXPECT_EQ(form.Hotrow->keyCaption(1), "設定");
  EXPECT_EQ(form.Hotrow->keyCaption(2), "戻る");
  for (int n = 3; n <= uscHotrow::KeyCount; ++n) {
    EXPECT_EQ(form.Hotrow->keyCaption(n), "") << n;
    EXPECT_FALSE(form.Hotrow->keyTabStop(n)) << n;
  }
  EXPECT_GE(form.Hotrow->y(), form.ImFrame3D1[3]->geometry().bottom());
  keepPicture(&form, "frmWardmap.png");
}

}  // namespace
