// Escape and Enter on the main program's screens. Escape presses the about box's OK, the one cancel button a
// screen has; everywhere else it does nothing, whatever has been typed. Enter in a box presses no button, but the
// save dialog's "実　行" that it makes its default.
#include "romo2/forms/frmAbout.h"
#include "romo2/forms/frmBatPsWd.h"
#include "romo2/forms/frmBrkSet.h"
#include "romo2/forms/frmEditPtn.h"
#include "romo2/forms/frmFileSave.h"
#include "romo2/forms/frmHWSet.h"
#include "romo2/forms/frmHeaderSet.h"
#include "romo2/forms/frmPOutType.h"
#include "romo2/tests/TitleListFixture.h"
#include "romo2/title/TitleList.h"
#include "TestSupport/InputBoxes.h"
#include "TestSupport/TypedKeys.h"
#include "TitleStore/ModGetPtnData.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

namespace romo2EscapeTest {

KomokuRow amountField() {
  KomokuRow row;
  row.dspNm = QStringLiteral("売上.金額");
  row.seq = QStringLiteral("10");
  row.kType = QStringLiteral("00");
  row.kType2 = QStringLiteral("00");
  return row;
}

class Escape : public testing::Test, public TitleListFixture {
 protected:
  Escape() : TitleListFixture(Db::Dialect::Oracle) {
    ModGetPtnData::setDefaultPrnSet(prn);
    demo.values.Bat.BatUser = QStringLiteral("yamada");
    ptn.BrkFldNo(1) = 10;
    hwset.VSumIdx = 1;
    editPtn.EditPtnKNmme = QStringLiteral("得意先名");
    editPtn.EditPtnDspPos = QStringLiteral("-1");
    editPtn.EditPtnKType = QStringLiteral("10");
    editPtn.EditPtnKetaI = QStringLiteral("00040");
    editPtn.EditPtnKetaD = QStringLiteral("00");
    editPtn.EditPtnTrcFlg = QStringLiteral("0");
  }

  struct Screen {
    const char* name;
    std::function<std::unique_ptr<QDialog>()> make;
    bool escapeCloses;
  };
  std::vector<Screen> screens() {
    return {
        {"about box", [] { return std::make_unique<frmAbout>(); }, true},
        {"title list", [this] { return open(TitleList::ModeSearch, QStringLiteral("admin"), QStringLiteral("3")); },
         false},
        {"batch password", [this] { return std::make_unique<frmBatPsWd>(demo.values); }, false},
        {"save as", [this] { return std::make_unique<frmFileSave>(demo.values); }, false},
        {"header and footer", [this] { return std::make_unique<frmHeaderSet>(prn, 1); }, false},
        {"report format",
         [this] { return std::make_unique<frmPOutType>(prn, std::vector<ReportFormat::FieldRow>{}); }, false},
        {"control breaks", [this] { return std::make_unique<frmBrkSet>(ptn, QList<KomokuRow>{amountField()}); },
         false},
        {"totals",
         [this] { return std::make_unique<frmHWSet>(ptn, hwset, QList<KomokuRow>{amountField()}, 8, 1, 0); }, false},
        {"display format", [this] { return std::make_unique<frmEditPtn>(editPtn); }, false},
    };
  }

  PrnRec prn;
  PtnData ptn;
  HWSetValues hwset;
  EditPtnValues editPtn;
};

TEST_F(Escape, ClosesOnlyTheAboutBox) {
  for (const Screen& c : screens()) {
    SCOPED_TRACE(c.name);
    messages.clear();
    std::unique_ptr<QDialog> screen = c.make();
    ASSERT_NE(screen, nullptr);
    screen->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
    // The focus goes where the window system puts it on the screen's first show.
    QApplication::setActiveWindow(screen.get());
    QApplication::processEvents();
    if (QApplication::focusWidget() == nullptr) TypedKeys::focusInto(*screen);
    QSignalSpy finished(screen.get(), &QDialog::finished);
    TypedKeys::pressKey(Qt::Key_Escape);
    EXPECT_EQ(screen->isVisible(), !c.escapeCloses);
    EXPECT_EQ(finished.size(), c.escapeCloses ? 1 : 0);
    EXPECT_TRUE(messages.texts().isEmpty());
  }
}

// Every box of every screen: Enter there leaves the screen open and presses no button; in the save dialog it presses
// "実　行", its default, which asks for a name first.
TEST_F(Escape, EnterInABoxPressesOnlyTheSaveDialogsDefault) {
  for (const Screen& c : screens()) {
    std::unique_ptr<QDialog> screen = c.make();
    ASSERT_NE(screen, nullptr);
    screen->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
    const InputBoxes::ButtonPresses presses(*screen);
    const bool save = dynamic_cast<frmFileSave*>(screen.get()) != nullptr;
    for (QWidget* box : InputBoxes::of(*screen)) {
      SCOPED_TRACE(std::string(c.name) + ", " + InputBoxes::describe(*box).toStdString());
      InputBoxes::pressEnterIn(*box);
      ASSERT_TRUE(screen->isVisible());
      if (!save) {
        EXPECT_EQ(presses.captions(), QStringList{});
      }
    }
    if (save) {
      ASSERT_FALSE(presses.captions().isEmpty());
      const QStringList& pressed = presses.captions();
      EXPECT_EQ(QSet<QString>(pressed.begin(), pressed.end()), QSet<QString>{QStringLiteral("実　行")});
    }
  }
}

}  // namespace romo2EscapeTest
