// The main menu: which places a group may use, the number box, the command lines of the programs it starts,
// the title list in its two modes, and the end of the program that removes the work database.
#include "PreviewClient/clsPreview.h"
#include "Platform/Controls/TextInput.h"
#include "Platform/Db/Engine/RowLocks.h"
#include "Platform/Os/TempName.h"
#include "TestSupport/EnvGuard.h"
#include "TestSupport/ScriptedMessageService.h"
#include "romo2/start/MenuLaunch.h"
#include "romo2/start/ModMain.h"
#include "romo2/base/ProgramVersion.h"
#include "romo2/forms/frmAbout.h"
#include "romo2/forms/frmMenu.h"
#include "romo2/forms/frmTitleIT.h"
#include "romo2/tests/DemoProgram.h"
#include "romo2/tests/ModalAnswer.h"
#include "TestSupport/ScreenPicture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

#include <functional>
#include <set>

namespace {

// Tests for the main menu and for the launch lines it builds. Each fixture makes a frmMenu over
// the demo program's values and calls its handlers directly: button clicks, the number box's key
// handler, colour marking and the version item. The tests then check which buttons are enabled,
// what the scripted message service recorded, how often unloaded fired and which files remain.
// UserLevel has to be set before the menu is constructed, because the tests read the enabled
// places right after construction. kMissing is the text the missing-file message puts after a
// program's full path.
const QString kMissing = QStringLiteral("のファイルが存在しません。");

// A logged-on user over the demo database, the program folder being the test's own folder (no program files).
class frmMenuTest : public ::testing::Test {
 protected:
  // Each value is fixed so that the expected launch arguments can be written out in full: user
  // "romo", password "romo2demo", a service with a blank, logon user "admin" and group "3", in
  // that order.
  frmMenuTest() : demo(Db::Dialect::Oracle) {
    ProgramValues& v = demo.values;
    v.RunMode = RunInteractive;
    v.IniPath = demo.dir.file(QStringLiteral("romo2.ini"));
    v.DbUserId = QStringLiteral("romo");
    v.DbPassword = QStringLiteral("romo2demo");
    v.DbService = QStringLiteral("/srv/romo demo.db");
    v.LogonUser = QStringLiteral("admin");
    v.Ptn.PtnHdr.strUserID = QStringLiteral("admin");
    v.UserLevel = QStringLiteral("3");
  }

  // The prefix that both the missing-file messages and the launch lines put before a program name.
  QString programFolder() const { return demo.dir.path(); }
  // Walks places 1 to PlaceCount and collects every place whose button is enabled, for comparison
  // with a GroupCase set.
  std::set<int> enabledPlaces(const frmMenu& menu) const {
    std::set<int> places;
    for (int index = 1; index <= frmMenu::PlaceCount; ++index) {
      if (menu.CmdBtn(index)->isEnabled()) places.insert(index);
    }
    return places;
  }

  DemoProgram demo;
  ScriptedMessageService messages;
};

// group is the UserLevel text; mayStart says whether a click on a program place ends in one
// missing-file message or in none.
struct GroupCase {
  const char* group;
  std::set<int> enabled;
  bool mayStart;
};

// The group is quoted so that the empty-group case shows as "" in test output.
void PrintTo(const GroupCase& c, std::ostream* os) { *os << '"' << c.group << '"'; }

class frmMenuGroupTest : public frmMenuTest, public ::testing::WithParamInterface<GroupCase> {};

// Places 1, 2 and 15; in the number test, place 15 is the one that closes the menu.
const std::set<int> kEveryone{1, 2, 15};
// Everyone's places plus the six program places 6 to 9, 11 and 12.
const std::set<int> kPowerUsers{1, 2, 6, 7, 8, 9, 11, 12, 15};

// Places without a program file here: a permitted click says the file is missing, a refused one does nothing.
TEST_P(frmMenuGroupTest, GroupDecidesThePlacesAndTheClickHandlerRefusesTheSame) {
  // This is set before construction because the constructor decides which buttons are enabled.
  demo.values.UserLevel = QString::fromLatin1(GetParam().group);
  frmMenu menu(demo.values);
  EXPECT_EQ(enabledPlaces(menu), GetParam().enabled);
  menu.show();
  // The folder holds no program files, so a permitted click gets exactly as far as the
  // missing-file message. Clearing the messages first keeps the count per place.
  for (int index : {6, 7, 8, 9, 11, 12}) {
    messages.clear();
    menu.CmdBtn_Click(index);
    EXPECT_EQ(messages.messages().size(), GetParam().mayStart ? 1 : 0) << index;
    // The handler has to restore the pointer even when it stops at the missing file.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the pointer is back to the default after " << index;
  }
  EXPECT_TRUE(menu.isVisible());
}

// The empty group keeps the buttons as designed, yet the handler refuses it.
INSTANTIATE_TEST_SUITE_P(Groups, frmMenuGroupTest,
                         ::testing::Values(GroupCase{"0", kEveryone, false}, GroupCase{"1", kEveryone, false},
                                           GroupCase{"2", kPowerUsers, true}, GroupCase{"3", kPowerUsers, true},
                                           GroupCase{"", kPowerUsers, false}));

// Nothing means no message and no unload; MissingFile means a single message naming place 6's
// program; Closed means unloaded fired once.
enum class Outcome { Nothing, MissingFile, Closed };

struct NumberCase {
  const char* name;
  const char* group;
  const char* text;
  Outcome outcome;
};

void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

class frmMenuNumberTest : public frmMenuTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(frmMenuNumberTest, EnterActsOnAnEnabledPlaceOnly) {
  demo.values.UserLevel = QString::fromLatin1(GetParam().group);
  frmMenu menu(demo.values);
  menu.show();
  int unloaded = 0;
  // Counts how many times unloaded is emitted while keys are fed in.
  QObject::connect(&menu, &frmMenu::unloaded, [&unloaded] { ++unloaded; });
  menu.imtNO->setText(QString::fromUtf8(GetParam().text));

  // Any key other than Enter is passed back unchanged and acts on nothing, even when the box holds
  // a valid enabled number.
  int other = 'A';
  menu.imtNO_KeyPress(other);
  EXPECT_EQ(other, 'A');
  EXPECT_EQ(messages.messages().size(), 0);
  EXPECT_EQ(unloaded, 0);

  // The key code is passed by reference; the handler sets Enter (13) to 0 so that nothing else
  // sees it.
  int enter = 13;
  menu.imtNO_KeyPress(enter);
  EXPECT_EQ(enter, 0) << "Enter is swallowed";
  EXPECT_EQ(unloaded, GetParam().outcome == Outcome::Closed ? 1 : 0);
  if (GetParam().outcome == Outcome::MissingFile) {
    // Number 6 under group "3" reaches place 6, whose program file Intake is absent.
    EXPECT_EQ(messages.texts(), QStringList({programFolder() + QStringLiteral("/Intake") + kMissing}));
  } else {
    EXPECT_EQ(messages.messages().size(), 0);
  }
}

// For example, "DisabledPlace" types 3, which is not among group 3's places, so Enter does
// nothing. "Empty" and "Text" hold no number at all. The last argument names each instance after
// its case.
INSTANTIATE_TEST_SUITE_P(Numbers, frmMenuNumberTest,
                         ::testing::Values(NumberCase{"Zero", "3", "0", Outcome::Nothing},
                                           NumberCase{"DisabledPlace", "3", "3", Outcome::Nothing},
                                           NumberCase{"ProgramForGuest", "0", "6", Outcome::Nothing},
                                           NumberCase{"ProgramForAdministrator", "3", "6", Outcome::MissingFile},
                                           NumberCase{"End", "0", "15", Outcome::Closed},
                                           NumberCase{"BeyondTheLast", "3", "16", Outcome::Nothing},
                                           NumberCase{"Empty", "3", "", Outcome::Nothing},
                                           NumberCase{"Text", "3", "ab", Outcome::Nothing}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(frmMenuTest, CaptionMenusColoursAndTheAboutBox) {
  frmMenu menu(demo.values);
  EXPECT_EQ(menu.windowTitle(), QStringLiteral("ＤＢ「ロモ」2！Ver.") + ProgramVersion::text());
  EXPECT_EQ(menu.CmdBtn(12)->text(), QStringLiteral("検索情報出力／取込"));
  EXPECT_EQ(menu.lblNo(12)->text(), QStringLiteral("12"));
  QStringList menus;
  for (QAction* action : menu.menuBar()->actions()) menus << action->text();
  EXPECT_EQ(menus, QStringList({"処理", "ヘルプ"}));
  EXPECT_EQ(menu.meuEnd->text(), QStringLiteral("終了"));
  EXPECT_EQ(menu.meuVer->text(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));

  // The default shape colour is the application's button face, read from the palette rather than
  // written out.
  const QColor face = QApplication::palette().color(QPalette::Button);
  EXPECT_EQ(menu.Shape(4)->palette().color(QPalette::Window), face);
  // SetBtnColor(0, 4) marks place 4 with a dark blue shape and a yellow number. Mode 2 leaves the
  // mark as it is, and mode 1 restores the face colour and a black number.
  menu.SetBtnColor(0, 4);
  EXPECT_EQ(menu.Shape(4)->palette().color(QPalette::Window), QColor(0, 0, 0x9F));
  EXPECT_EQ(menu.lblNo(4)->palette().color(QPalette::WindowText), QColor(Qt::yellow));
  menu.SetBtnColor(2, 4);
  EXPECT_EQ(menu.Shape(4)->palette().color(QPalette::Window), QColor(0, 0, 0x9F));
  menu.SetBtnColor(1, 4);
  EXPECT_EQ(menu.Shape(4)->palette().color(QPalette::Window), face);
  EXPECT_EQ(menu.lblNo(4)->palette().color(QPalette::WindowText), QColor(Qt::black));

  menu.show();
  // The version box opens without being modal, and the menu stays visible beside it.
  menu.meuVer_Click();
  ASSERT_NE(menu.about(), nullptr);
  EXPECT_TRUE(menu.about()->isVisible());
  EXPECT_FALSE(menu.about()->isModal());
  EXPECT_TRUE(menu.isVisible());
}

TEST_F(frmMenuTest, PlacesOneAndTwoShowTheTitleListModallyInTheirMode) {
  // The list's own preview server object is not this test's business, nor a server that another test left on
  // the shared session bus: the list opens without one.
  frmMenu menu(demo.values);
  // The factory is replaced by one that returns an empty pointer, so the list runs with no preview
  // object.
  menu.makeListPreview = [] { return std::unique_ptr<clsPreview>(); };
  menu.show();
  QList<qint16> modes;
  // The callback runs on each title list the menu opens. It records ScreenMode at that moment,
  // checks the parent and the pointer, and rejects the dialog so that the click can return.
  const ModalAnswer<frmTitleIT> list([&](frmTitleIT& dialog) {
    modes << demo.values.ScreenMode;
    EXPECT_EQ(dialog.parentWidget(), &menu);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the open list is not under the hourglass";
    dialog.reject();
  });
  menu.CmdBtn_Click(1);
  menu.CmdBtn_Click(2);
  // Place 1 sets screen mode 1 and place 2 sets mode 2 before its list opens.
  EXPECT_EQ(modes, QList<qint16>({1, 2}));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(menu.isVisible());
}

TEST_F(frmMenuTest, MissingProgramFileIsReportedWithItsPath) {
  frmMenu menu(demo.values);
  menu.show();
  // Place 12's program Carryall is absent; the message carries its full path, the program title
  // and a critical icon.
  menu.CmdBtn_Click(12);
  EXPECT_EQ(messages.texts(), QStringList({programFolder() + QStringLiteral("/Carryall") + kMissing}));
  EXPECT_EQ(messages.lastMessage().title, QStringLiteral("ＤＢ「ロモ」2！"));
  EXPECT_EQ(messages.lastMessage().icon, Ui::Icon::Critical);
}

// The menu's three ways out each remove the work database, the files the engine keeps beside it and the
// temporary file, and release the temporary file's hold.
TEST_F(frmMenuTest, ClosingTheMenuRemovesTheWorkDatabaseAndTheTemporaryFile) {
  // TMPDIR is pointed into the test folder so that every held temporary file is made there; the
  // folder must exist before the first one is made.
  const EnvGuard tmp("TMPDIR", demo.dir.file(QStringLiteral("tmp")).toLocal8Bit());
  ASSERT_TRUE(QDir(demo.dir.path()).mkpath(QStringLiteral("tmp")));
  // The three ways out: the end place, the End menu item and closing the window.
  const std::function<void(frmMenu&)> ways[] = {[](frmMenu& menu) { menu.CmdBtn_Click(frmMenu::EndPlace); },
                                                [](frmMenu& menu) { menu.meuEnd->trigger(); },
                                                [](frmMenu& menu) { menu.close(); }};
  for (const auto& closeMenu : ways) {
    // Each pass makes a new held file, because the menu takes it and its close removes it.
    auto held = std::make_unique<Os::HeldTempFile>(QStringLiteral("QZK"));
    demo.values.WorkTempFile = held->path();
    demo.values.WorkDbPath = ModMain::workDbPathOf(held->path());
    // Creates an empty work database and each file the engine keeps beside it, so that their
    // removal can be seen.
    QStringList files = QStringList{demo.values.WorkDbPath} + Db::Engine::filesBeside(demo.values.WorkDbPath);
    for (const QString& file : files) {
      QFile made(file);
      ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    }
    // The temporary file is added only to the list that is checked after closing.
    files << demo.values.WorkTempFile;

    // The menu takes ownership of the held file, and its hold, from here on.
    frmMenu menu(demo.values, std::move(held));
    menu.show();
    int unloaded = 0;
    QObject::connect(&menu, &frmMenu::unloaded, [&unloaded] { ++unloaded; });
    closeMenu(menu);
    // Exactly one unloaded per way out, whichever path is taken.
    EXPECT_EQ(unloaded, 1);
    EXPECT_FALSE(menu.isVisible());
    for (const QString& file : files) EXPECT_FALSE(QFile::exists(file)) << file.toStdString();
  }
}

// The menu as a guest and as an administrator see it: fifteen places in three columns of five, numbered from top
// to bottom, each number beside its button and each caption whole; the programs' places open to the
// administrator only; the focused place marked.
TEST_F(frmMenuTest, PlacesForAGuestAndAnAdministrator) {
  const int programPlaces[] = {6, 7, 8, 9, 11, 12};
  for (const char* group : {"0", "3"}) {
    SCOPED_TRACE(group);
    demo.values.UserLevel = QString::fromLatin1(group);
    frmMenu menu(demo.values);
    menu.show();
    // Place 1 gets both the real focus and the focus handler, which marks it.
    menu.CmdBtn(1)->setFocus();
    menu.CmdBtn_GotFocus(1);
    for (int index = 1; index <= frmMenu::PlaceCount; ++index) {
      const QPushButton* button = menu.CmdBtn(index);
      const QRect place = button->geometry();
      EXPECT_EQ(button->parentWidget(), menu.Shape(index)->parentWidget()) << index;
      EXPECT_LT(menu.Shape(index)->geometry().right(), place.left()) << index;
      // The button has to be at least as wide as its caption's text.
      EXPECT_GE(place.width(), button->fontMetrics().horizontalAdvance(button->text())) << index;
      // Places 2 to 5 of a column sit below the one before with the same left edge. Place 6, for
      // example, gives (6-1)%5 = 0, so it is compared with place 1 to its left instead, with the
      // same top.
      if ((index - 1) % 5 > 0) {
        const QRect above = menu.CmdBtn(index - 1)->geometry();
        EXPECT_GT(place.top(), above.bottom()) << index;
        EXPECT_EQ(place.left(), above.left()) << index;
      } else if (index > 1) {
        const QRect left = menu.CmdBtn(index - 5)->geometry();
        EXPECT_GT(place.left(), left.right()) << index;
        EXPECT_EQ(place.top(), left.top()) << index;
      }
    }
    // The program places are enabled for group "3" only.
    for (int index : programPlaces) EXPECT_EQ(menu.CmdBtn(index)->isEnabled(), group[0] == '3') << index;
    // The focused place 1 carries the mark colour, while place 2 keeps the button face.
    EXPECT_EQ(menu.Shape(1)->palette().color(QPalette::Window), QColor(0, 0, 0x9F));
    EXPECT_EQ(menu.Shape(2)->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Button));
    // Saves a picture of the menu for each group.
    keepPicture(&menu, QStringLiteral("frmMenu-group%1.png").arg(QString::fromLatin1(group)));
  }
}

struct LaunchCase {
  const char* name;
  int place;
  const char* fileMade;  // the program file present in the folder, or none
  qint16 dbMode;
  const char* program;   // the expected program file in the folder
  QStringList arguments;
  bool passwordInEnvironment;
};

void PrintTo(const LaunchCase& c, std::ostream* os) { *os << c.name; }

class MenuLaunchTest : public frmMenuTest, public ::testing::WithParamInterface<LaunchCase> {};

// Each value is one argument as it stands (the service name has a blank); the system's own programs get "*" in
// the password's place and the password in their environment only.
TEST_P(MenuLaunchTest, LineOfThePlace) {
  const LaunchCase& c = GetParam();
  // Writes a small shell script under the case's file name; an empty returned path means the write
  // failed.
  if (c.fileMade) {
    ASSERT_FALSE(demo.dir.write(QString::fromLatin1(c.fileMade), "#!/bin/sh\n").isEmpty());
  }
  demo.values.DbMode = c.dbMode;
  // Only program places have an entry; the test stops here if this one has none.
  const MenuLaunch::LaunchProgram* program = MenuLaunch::programOf(c.place);
  ASSERT_NE(program, nullptr);
  // Builds the path, the arguments and the environment for the place without starting anything.
  const MenuLaunch::LaunchLine line = MenuLaunch::launchLine(demo.values, *program, programFolder());
  EXPECT_EQ(line.program, programFolder() + u'/' + QString::fromLatin1(c.program));
  EXPECT_EQ(line.arguments, c.arguments);
  // The password variable is the only environment entry, and it is present for the system's own
  // programs only.
  EXPECT_EQ(line.environment.value(QStringLiteral("ROMO_DB_PASSWORD")),
            c.passwordInEnvironment ? QStringLiteral("romo2demo") : QString());
  EXPECT_EQ(line.environment.keys().size(), c.passwordInEnvironment ? 1 : 0);
}

// Must equal the DbService set in the fixture, as the expected arguments compare against it.
const QString kService = QStringLiteral("/srv/romo demo.db");

// Outside programs get the real password and DbMode as the sixth argument. Place 9 also gets the
// group before the mode. Places 11 and 12 get five arguments, ending in the mode. Place 7's
// program is found under its ".exe" file name.
INSTANTIATE_TEST_SUITE_P(
    Places, MenuLaunchTest,
    ::testing::Values(
        LaunchCase{"OutsideProgramSixArguments", 6, "INTAKE", 0, "INTAKE",
                   {"romo", "romo2demo", kService, "admin", "3", "0"}, false},
        LaunchCase{"OutsideProgramUnderItsWindowsName", 7, "broadfix.exe", 1, "broadfix.exe",
                   {"romo", "romo2demo", kService, "admin", "3", "1"}, false},
        LaunchCase{"OwnProgramWithTheGroup", 9, "Staffdesk", 0, "Staffdesk",
                   {"romo", "*", kService, "admin", "3", "0"}, true},
        LaunchCase{"OwnProgramFiveArguments", 11, "Dumpwell", 1, "Dumpwell", {"romo", "*", kService, "admin", "1"},
                   true},
        LaunchCase{"MissingFileIsNamedWithoutExe", 12, nullptr, 0, "Carryall", {"romo", "*", kService, "admin", "0"},
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

// Places 0 to 16: only 6 to 12, without 10, return a program.
TEST(MenuLaunch, OnlyTheSixProgramPlacesStartAProgram) {
  for (int place = 0; place <= 16; ++place) {
    const bool starts = place >= 6 && place <= 12 && place != 10;
    EXPECT_EQ(MenuLaunch::programOf(place) != nullptr, starts) << place;
  }
}

}  // namespace
