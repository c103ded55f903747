/*
 * Drives a shown SpreadGrid with real key presses, clicks and sent events, then reads back what it
 * stores and which events it raised. It covers editor limits and paste trimming, edits that
 * survive a window switch, the cancel and by-reference arguments of the grid's events, dropping
 * lists, sizing, block selection and active-row tracking. The fixture shows a 4x5 grid with cell
 * (1,1) active and focused. Tests address cells as the grid does, 1-based column then row, while
 * the underlying QTableWidget is 0-based row then column. settle() pumps events so that deferred
 * work, such as closing an editor, is done before values are read.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include "Platform/Controls/SpreadGrid.h"
#include "Platform/Controls/VbKeys.h"
#include "TestSupport/TypedKeys.h"

namespace SpreadGridEventTest {

using namespace Controls;

// A shown grid driven by keys and clicks as a person would.
class SpreadGridEvents : public testing::Test {
 protected:
  // qWaitForWindowExposed must succeed before focus and key events can reach the grid; the ASSERT
  // stops the test if the window never appears.
  void SetUp() override {
    grid.resize(600, 300);
    grid.setMaxCols(4);
    grid.setMaxRows(5);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    grid.setActiveCell(1, 1);
    grid.setFocus();
    QApplication::processEvents();
  }
  QWidget* viewport() { return grid.table()->viewport(); }
  // Converts the grid's 1-based (col, row) to the model's 0-based (row, col): centre(3, 4) is the
  // centre of index(3, 2), in viewport coordinates.
  QPoint centre(int col, int row) {
    return grid.table()->visualRect(grid.table()->model()->index(row - 1, col - 1)).center();
  }
  void click(int col, int row) { QTest::mouseClick(viewport(), Qt::LeftButton, {}, centre(col, row)); }
  QWidget* focused() { return QApplication::focusWidget(); }
  // Keys go where the focus is, as the user's do: the first one opens the editor, the rest reach it.
  void type(const QString& text) {
    // Each character goes as a Latin-1 key, so only ASCII can be typed this way. focused() is read
    // again for every key because the first key moves the focus from the table to a newly opened
    // editor.
    for (QChar c : text) QTest::keyClick(focused(), c.toLatin1());
  }
  void settle() {
    // Several passes rather than one, since handling one pass can queue more work.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }

  SpreadGrid grid;
};

TEST_F(SpreadGridEvents, TypingIntoAnEditCellKeepsItsLimitsAndRaisesChange) {
  // Column 2 (-1: every row) takes at most 5 digits. For "12a3456789", the 'a' is refused and only
  // the first five digits fit, which gives 12345.
  grid.setCellType(2, -1, SpreadCellType::edit(5, CharKinds::Digits));
  QSignalSpy changes(&grid, &SpreadGrid::Change);
  grid.setActiveCell(2, 1);
  type(QStringLiteral("12a3456789"));
  auto* editor = qobject_cast<QLineEdit*>(focused());
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_EQ(grid.GetText(2, 1), QStringLiteral("12345"));
  // A single Change, raised on the Enter that commits, carrying column then row.
  ASSERT_EQ(changes.size(), 1);
  EXPECT_EQ(changes[0][0].toInt(), 2);
  EXPECT_EQ(changes[0][1].toInt(), 1);
}

// A paste into a cell being typed takes what fits its limits in whole characters, as a text box does: never half a
// double-byte character or a surrogate pair; a cell without limits takes it whole. An older value longer than the
// cell holds can be shortened.
TEST_F(SpreadGridEvents, APasteIntoACellTakesWhatFitsInWholeCharacters) {
  // characters and bytes are the limits handed to SpreadCellType::edit; 0 in both means no limit,
  // as the "no limit" case shows.
  struct Case {
    const char* name;
    int characters;
    int bytes;
    QString before;
    QString pasted;  // none: Backspace instead
    QString after;
  };
  // The expectations count full-width characters as two bytes and half-width kana as one. With 6
  // bytes, "あ" (2) leaves room only for "いう" (4). "abc" (3) leaves 3: one "漢", not half of "字".
  // "ab" (2) takes four one-byte kana.
  const Case cases[] = {
      {"full-width to the byte limit", 40, 6, QStringLiteral("あ"), QStringLiteral("いうえお"), QStringLiteral("あいう")},
      {"not half a double-byte character", 40, 6, QStringLiteral("abc"), QStringLiteral("漢字"),
       QStringLiteral("abc漢")},
      {"half-width kana one byte each", 40, 6, QStringLiteral("ab"), QStringLiteral("ｱｲｳｴｵ"),
       QStringLiteral("abｱｲｳｴ")},
      {"surrogate pairs whole", 3, 0, QStringLiteral("a"), QStringLiteral("𠮷𠮷𠮷"), QStringLiteral("a𠮷𠮷")},
      {"characters", 4, 0, QStringLiteral("ab"), QStringLiteral("cdef"), QStringLiteral("abcd")},
      {"no limit", 0, 0, QStringLiteral("ab"), QStringLiteral("漢字").repeated(40),
       QStringLiteral("ab") + QStringLiteral("漢字").repeated(40)},
      {"nothing fits", 40, 6, QStringLiteral("あいう"), QStringLiteral("え"), QStringLiteral("あいう")},
      {"an older, longer value shortened", 40, 6, QStringLiteral("あいうえ"), QString(), QStringLiteral("あいう")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    grid.setCellType(2, -1, SpreadCellType::edit(c.characters, CharKinds::Any, CharCase::Unchanged, c.bytes));
    grid.SetText(2, 1, c.before);
    grid.editCell(2, 1);
    auto* editor = qobject_cast<QLineEdit*>(focused());
    ASSERT_NE(editor, nullptr);
    // The caret goes to the end, so the paste or Backspace acts after the old value.
    editor->end(false);
    if (c.pasted.isEmpty()) {
      QTest::keyClick(editor, Qt::Key_Backspace);
    } else {
      QApplication::clipboard()->setText(c.pasted);
      QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    }
    // Enter commits; settle lets the editor close before the stored text is read.
    QTest::keyClick(editor, Qt::Key_Return);
    settle();
    EXPECT_EQ(grid.GetText(2, 1), c.after);
  }
}

// The user turns to another program while typing in a cell and comes back: the cell is still being typed, so
// Escape puts the old value back and Enter or a command takes what was typed. Only a move to another control of the
// window, also one that code makes while the window is away, leaves the cell.
TEST_F(SpreadGridEvents, ACellBeingTypedOutlivesASwitchToAnotherWindow) {
  // Column 2 takes whole numbers from 0 to 999, so the typed "12" after "7" reads 712.
  grid.setCellType(2, -1, SpreadCellType::number(0, 999, 0));
  // A second control in the grid's own window; the FocusMovedMeanwhile case moves the focus to it
  // by code while another window is active.
  auto* elsewhere = new QLineEdit(&grid);
  elsewhere->show();
  // How the user returns to the cell being typed: a key, a command that reads the grid, or, in the
  // last case, a focus move made while away.
  enum class Back { Escape, Enter, Command, FocusMovedMeanwhile };
  const struct {
    const char* name;
    int col;
    Back back;
    const char* stored;
  } cases[] = {
      {"text, Escape", 1, Back::Escape, "old"},
      {"number, Escape", 2, Back::Escape, "7"},
      {"text, Enter", 1, Back::Enter, "old12"},
      {"number, Enter", 2, Back::Enter, "712"},
      {"text, a command that reads the grid", 1, Back::Command, "old12"},
      {"number, another control took the focus meanwhile", 2, Back::FocusMovedMeanwhile, "712"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    grid.SetText(1, 1, QStringLiteral("old"));
    grid.SetText(2, 1, QStringLiteral("7"));
    grid.setActiveCell(c.col, 1);
    // The table takes the focus first, so the editor that editCell opens receives it.
    grid.table()->setFocus();
    grid.editCell(c.col, 1);
    auto* editor = qobject_cast<QLineEdit*>(focused());
    ASSERT_NE(editor, nullptr);
    editor->end(false);
    type(QStringLiteral("12"));
    // Another top-level window becomes active; code then moves the focus to elsewhere while that
    // window is active, and the grid is activated again. The cell must be left with the typed 712
    // committed.
    if (c.back == Back::FocusMovedMeanwhile) {
      QWidget other;
      other.show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
      other.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
      elsewhere->setFocus();
      grid.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
      settle();
      EXPECT_EQ(grid.table()->findChild<QLineEdit*>(), nullptr) << "the cell was left";
    } else {
      // After the round trip, the same editor must still have the focus, holding the typed text,
      // while the stored value is still the old one.
      ASSERT_TRUE(TypedKeys::visitAnotherWindow(grid));
      ASSERT_EQ(focused(), editor) << "the cell is still being typed";
      EXPECT_EQ(editor->text(), c.col == 1 ? QStringLiteral("old12") : QStringLiteral("712"));
      EXPECT_EQ(grid.GetText(c.col, 1), c.col == 1 ? QStringLiteral("old") : QStringLiteral("7"));
      switch (c.back) {
        case Back::Escape:
          QTest::keyClick(editor, Qt::Key_Escape);
          break;
        case Back::Enter:
          QTest::keyClick(editor, Qt::Key_Return);
          break;
        case Back::Command:
          // The grid's own settle stands for a command that reads the grid; the case expects the
          // typed text to be stored.
          grid.settle();
          break;
        case Back::FocusMovedMeanwhile:
          break;
      }
      settle();
    }
    EXPECT_EQ(grid.GetText(c.col, 1), QString::fromLatin1(c.stored));
    // An editor still open is cancelled, so that the next case starts with none.
    if (auto* open = grid.table()->findChild<QLineEdit*>()) QTest::keyClick(open, Qt::Key_Escape);
    settle();
  }
}

// Only user edits raise Change; SetText from code raises none.
TEST_F(SpreadGridEvents, CodeWritesRaiseNoChange) {
  QSignalSpy changes(&grid, &SpreadGrid::Change);
  grid.SetText(1, 1, QStringLiteral("x"));
  EXPECT_EQ(changes.size(), 0);
}

// One decimal in 0..100. Typing "150" into the active cell (1,1) is not taken, so 5 stays, shown
// as 5.0.
TEST_F(SpreadGridEvents, ANumberOutsideTheRangeIsNotTaken) {
  grid.setCellType(1, -1, SpreadCellType::number(0, 100, 1));
  grid.SetText(1, 1, QStringLiteral("5"));
  type(QStringLiteral("150"));
  QTest::keyClick(focused(), Qt::Key_Return);
  EXPECT_EQ(grid.GetText(1, 1), QStringLiteral("5.0"));
  // Activated again so that the next typed key opens a new editor on (1,1).
  grid.setActiveCell(1, 1);
  type(QStringLiteral("99.95"));
  QTest::keyClick(focused(), Qt::Key_Return);
  EXPECT_EQ(grid.GetText(1, 1), QStringLiteral("99.9")) << "a second decimal cannot be typed";
}

// Neither a locked cell nor a static one opens a QLineEdit for a typed key, and nothing is written
// to either.
TEST_F(SpreadGridEvents, LockedAndStaticCellsAreNotEdited) {
  grid.setLock(1, 1, true);
  type(QStringLiteral("x"));
  EXPECT_EQ(grid.table()->findChild<QLineEdit*>(), nullptr);
  grid.setCellType(2, 1, SpreadCellType::staticText());
  grid.setActiveCell(2, 1);
  type(QStringLiteral("x"));
  EXPECT_EQ(grid.table()->findChild<QLineEdit*>(), nullptr);
  EXPECT_EQ(grid.GetText(1, 1) + grid.GetText(2, 1), QString());
}

TEST_F(SpreadGridEvents, LeaveCellCancelKeepsTheActiveCellForKeysClicksAndCode) {
  QList<QList<int>> leaves;
  bool refuse = true;
  // Records (col, row, newCol, newRow) and cancels while refuse is true. The three moves are Down
  // to (1,2), a click on (3,4) and setActiveCell(2,2), which returns false. currentRow 0 shows
  // that the table's own cursor also stays.
  QObject::connect(&grid, &SpreadGrid::LeaveCell, [&](int c, int r, int nc, int nr, bool& cancel) {
    leaves.append({c, r, nc, nr});
    cancel = refuse;
  });
  QTest::keyClick(grid.table(), Qt::Key_Down);
  click(3, 4);
  EXPECT_FALSE(grid.setActiveCell(2, 2));
  EXPECT_EQ(grid.ActiveCol(), 1);
  EXPECT_EQ(grid.ActiveRow(), 1);
  EXPECT_EQ(grid.table()->currentRow(), 0);
  ASSERT_EQ(leaves.size(), 3);
  EXPECT_EQ(leaves[0], (QList<int>{1, 1, 1, 2}));
  EXPECT_EQ(leaves[1], (QList<int>{1, 1, 3, 4}));
  EXPECT_EQ(leaves[2], (QList<int>{1, 1, 2, 2}));

  // Once the handler allows the move, the same click succeeds.
  refuse = false;
  click(3, 4);
  EXPECT_EQ(grid.ActiveCol(), 3);
  EXPECT_EQ(grid.ActiveRow(), 4);
}

TEST_F(SpreadGridEvents, LeaveRowFiresOnlyForAnotherRowAndCanCancel) {
  QList<QList<int>> rows;
  // Right stays in row 1 and raises nothing. Down from 1 to 2 is allowed. Down from 2 to 3 is
  // cancelled because nr > 2, so the active row stays 2.
  QObject::connect(&grid, &SpreadGrid::LeaveRow, [&](int r, int nr, bool& cancel) {
    rows.append({r, nr});
    cancel = nr > 2;
  });
  QTest::keyClick(grid.table(), Qt::Key_Right);
  QTest::keyClick(grid.table(), Qt::Key_Down);
  QTest::keyClick(grid.table(), Qt::Key_Down);
  EXPECT_EQ(grid.ActiveRow(), 2);
  EXPECT_EQ(rows, (QList<QList<int>>{{1, 2}, {2, 3}}));
}

TEST_F(SpreadGridEvents, KeyHandlersSwallowAndReplaceKeys) {
  int lastDown = 0;
  // KeyDown passes a VB key code by reference, and setting it to 0 swallows the key. KeyPress does
  // the same with the character code, and a new value replaces the character.
  QObject::connect(&grid, &SpreadGrid::KeyDown, [&](int& key, int) {
    lastDown = key;
    if (key == VbKeyDown) key = 0;
  });
  QObject::connect(&grid, &SpreadGrid::KeyPress, [&](int& ascii) {
    if (ascii == VbKeyReturn) ascii = 0;
    if (ascii == 'a') ascii = 'b';
  });
  QTest::keyClick(grid.table(), Qt::Key_Down);
  EXPECT_EQ(lastDown, VbKeyDown);
  EXPECT_EQ(grid.ActiveRow(), 1) << "a swallowed Down does not move";
  grid.setEnterAction(SpreadGrid::EnterAction::Down);
  QTest::keyClick(grid.table(), Qt::Key_Return);
  EXPECT_EQ(grid.ActiveRow(), 1) << "a swallowed Enter does not move";
  QTest::keyClick(grid.table(), Qt::Key_F5);
  // F5 arrives as VbKeyF1 + 4: function keys are numbered from VbKeyF1.
  EXPECT_EQ(lastDown, VbKeyF1 + 4);
  // Each typed 'a' reaches the cell as 'b'. Tab then commits, giving "bb".
  type(QStringLiteral("a"));
  type(QStringLiteral("a"));
  QTest::keyClick(focused(), Qt::Key_Tab);
  settle();
  EXPECT_EQ(grid.GetText(1, 1), QStringLiteral("bb"));
}

// A KeyDown handler reads the cell as the user typed it (a picker opens on the typed code). A key it takes ends the
// typing with what the cell then holds, a picker's answer not written over when the editor closes; a key it leaves
// goes on to the editor, and Escape still puts the old value back.
TEST_F(SpreadGridEvents, AKeyDownHandlerReadsTheCellAsTyped) {
  // take: the handler zeroes Space. answer: the text it writes. after: the cell once Escape is
  // pressed. changes: the expected Change count.
  struct Case {
    const char* name;
    bool take;
    QString answer;  // written into the cell by the handler, none when empty
    QString after;   // the cell once Escape was pressed
    int changes;
  };
  const Case cases[] = {
      {"a picker's answer", true, QStringLiteral("00"), QStringLiteral("00"), 1},
      {"a key taken without a write", true, QString(), QStringLiteral("12"), 1},
      {"a key left to the editor", false, QString(), QStringLiteral("old"), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    grid.SetText(2, 1, QStringLiteral("old"));
    grid.setActiveCell(2, 1);
    QString read;
    // The connection is kept so that it can be disconnected at the end of each case; otherwise
    // handlers from earlier cases would also run.
    const QMetaObject::Connection down = QObject::connect(&grid, &SpreadGrid::KeyDown, [&](int& key, int) {
      if (key != VbKeySpace) return;
      read = grid.GetText(2, 1);
      if (!c.take) return;
      key = 0;
      if (!c.answer.isEmpty()) grid.SetText(2, 1, c.answer);
    });
    QSignalSpy changes(&grid, &SpreadGrid::Change);
    grid.editCell(2, 1);
    auto* editor = qobject_cast<QLineEdit*>(focused());
    ASSERT_NE(editor, nullptr);
    // Selecting all makes the typed "12" replace "old".
    editor->selectAll();
    type(QStringLiteral("12"));
    QTest::keyClick(editor, Qt::Key_Space);
    // The handler already sees "12" although nothing has been committed.
    EXPECT_EQ(read, QStringLiteral("12"));
    // focused() rather than editor, since a taken key may already have closed the editor. Traced
    // per case: the answer "00" stays with one Change; a taken key commits "12" with one Change; a
    // key left to the editor lets Escape restore "old" with no Change.
    QTest::keyClick(focused(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(grid.GetText(2, 1), c.after);
    EXPECT_EQ(changes.size(), c.changes);
    QObject::disconnect(down);
  }
}

TEST_F(SpreadGridEvents, EnterMovesDownWhenAsked) {
  // With EnterAction::Down, Enter in the editor commits "x" and moves to row 2; Enter on the table
  // with no editor open moves on to row 3.
  grid.setEnterAction(SpreadGrid::EnterAction::Down);
  type(QStringLiteral("x"));
  QTest::keyClick(focused(), Qt::Key_Return);
  EXPECT_EQ(grid.GetText(1, 1), QStringLiteral("x"));
  EXPECT_EQ(grid.ActiveRow(), 2);
  QTest::keyClick(grid.table(), Qt::Key_Return);
  EXPECT_EQ(grid.ActiveRow(), 3);
}

TEST_F(SpreadGridEvents, CheckBoxesToggleByClickAndSpaceAndRaiseButtonClickedAlsoForCode) {
  // Check box values are "1" and "0". ButtonClicked carries (col, row, state) and is also raised
  // for SetText from code, but the second, identical SetText raises nothing.
  grid.setCellType(2, -1, SpreadCellType::checkBox());
  QList<QList<int>> clicks;
  QObject::connect(&grid, &SpreadGrid::ButtonClicked, [&](int c, int r, int state) { clicks.append({c, r, state}); });
  click(2, 1);
  EXPECT_EQ(grid.GetValue(2, 1), QStringLiteral("1"));
  QTest::keyClick(grid.table(), Qt::Key_Space);
  EXPECT_EQ(grid.GetValue(2, 1), QStringLiteral("0"));
  grid.SetText(2, 3, QStringLiteral("1"));
  grid.SetText(2, 3, QStringLiteral("1"));
  EXPECT_EQ(clicks, (QList<QList<int>>{{2, 1, 1}, {2, 1, 0}, {2, 3, 1}})) << "no event when the value stays";
  // A locked box ignores the click and keeps "0".
  grid.setLock(2, 1, true);
  click(2, 1);
  EXPECT_EQ(grid.GetValue(2, 1), QStringLiteral("0")) << "a locked box does not change";
}

TEST_F(SpreadGridEvents, ButtonCellsRaiseButtonClicked) {
  // The type is set on the single cell (3,2), not on a column.
  grid.setCellType(3, 2, SpreadCellType::button(QStringLiteral("参照")));
  QSignalSpy clicks(&grid, &SpreadGrid::ButtonClicked);
  click(3, 2);
  ASSERT_EQ(clicks.size(), 1);
  EXPECT_EQ(clicks[0][0].toInt(), 3);
  EXPECT_EQ(clicks[0][1].toInt(), 2);
}

TEST_F(SpreadGridEvents, ChoosingAComboItemRaisesDropDownSelChangeAndCloseUp) {
  // Items are separated by tabs, and the value is the item's index. SetValue "0" selects "＝".
  // Alt+Down drops the list, Down and Return choose index 1, "≠", and the events come in the order
  // drop, sel, close with changed = 1.
  grid.setCellType(2, -1, SpreadCellType::comboBox(QStringLiteral("＝\t≠\t～")));
  QStringList events;
  QObject::connect(&grid, &SpreadGrid::ComboDropDown, [&](int c, int r) { events << QStringLiteral("drop %1,%2").arg(c).arg(r); });
  QObject::connect(&grid, &SpreadGrid::ComboSelChange, [&](int c, int r) { events << QStringLiteral("sel %1,%2").arg(c).arg(r); });
  QObject::connect(&grid, &SpreadGrid::ComboCloseUp, [&](int c, int r, int changed) {
    events << QStringLiteral("close %1,%2,%3").arg(c).arg(r).arg(changed);
  });
  grid.SetValue(2, 3, QStringLiteral("0"));
  grid.setActiveCell(2, 3);
  QTest::keyClick(grid.table(), Qt::Key_Down, Qt::AltModifier);
  settle();
  auto* combo = grid.table()->findChild<QComboBox*>();
  ASSERT_NE(combo, nullptr);
  ASSERT_TRUE(combo->view()->isVisible());
  QTest::keyClick(combo->view(), Qt::Key_Down);
  QTest::keyClick(combo->view(), Qt::Key_Return);
  settle();
  EXPECT_EQ(grid.GetValue(2, 3), QStringLiteral("1"));
  EXPECT_EQ(grid.GetText(2, 3), QStringLiteral("≠"));
  EXPECT_EQ(events, (QStringList{"drop 2,3", "sel 2,3", "close 2,3,1"}));
}

// A function key is the screen's command whatever cell is active: the grid opens no editor and no list for it and
// hands it on to the screen; a list drops with Alt+Down.
TEST_F(SpreadGridEvents, FunctionKeysGoToTheScreenOnEveryCell) {
  grid.setCellType(2, -1, SpreadCellType::comboBox(QStringLiteral("＝\t≠")));
  grid.setCellType(3, -1, SpreadCellType::number(0, 99, 0));
  grid.setCellType(4, -1, SpreadCellType::checkBox());
  QList<int> downs;
  QObject::connect(&grid, &SpreadGrid::KeyDown, [&](int& key, int) { downs.append(key); });
  // Columns 1 to 4 are a plain cell, a list, a number and a check box. For each of F2, F4 and F12,
  // the key is raised once as KeyDown, left unaccepted, and opens no editor or list, and the box
  // stays "0".
  for (int col = 1; col <= 4; ++col) {
    for (Qt::Key key : {Qt::Key_F2, Qt::Key_F4, Qt::Key_F12}) {
      // key - Qt::Key_F1 + 1 gives the function key's number, since Qt numbers F1, F2, ...
      // consecutively.
      SCOPED_TRACE(QStringLiteral("column %1, F%2").arg(col).arg(key - Qt::Key_F1 + 1).toStdString());
      grid.setActiveCell(col, 2);
      downs.clear();
      // Sent with sendEvent rather than QTest, so that isAccepted can be read afterwards.
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
      QApplication::sendEvent(grid.table(), &press);
      settle();
      EXPECT_FALSE(press.isAccepted()) << "the key goes on to the screen";
      EXPECT_EQ(downs, QList<int>{VbKeyF1 + (key - Qt::Key_F1)});
      EXPECT_EQ(grid.table()->findChild<QComboBox*>(), nullptr);
      EXPECT_EQ(grid.table()->findChild<QLineEdit*>(), nullptr);
      EXPECT_EQ(grid.GetValue(4, 2), QStringLiteral("0"));
    }
  }
  // Typed into a cell being edited, the key is raised once and still goes on to the screen.
  grid.editCell(1, 2);
  auto* editor = qobject_cast<QLineEdit*>(focused());
  ASSERT_NE(editor, nullptr);
  downs.clear();
  QKeyEvent typed(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
  QApplication::sendEvent(editor, &typed);
  EXPECT_FALSE(typed.isAccepted());
  EXPECT_EQ(downs, QList<int>{VbKeyF1 + 3});
  QTest::keyClick(editor, Qt::Key_Escape);
  settle();

  // Function keys aside, Alt+Down on a list cell still drops the list.
  grid.setActiveCell(2, 2);
  QTest::keyClick(grid.table(), Qt::Key_Down, Qt::AltModifier);
  settle();
  auto* combo = grid.table()->findChild<QComboBox*>();
  ASSERT_NE(combo, nullptr);
  EXPECT_TRUE(combo->view()->isVisible());
  combo->hidePopup();
  settle();
}

TEST_F(SpreadGridEvents, AClickOnTheArrowOrADoubleClickAnywhereDropsTheListOnAnyRow) {
  grid.setCellType(2, -1, SpreadCellType::comboBox(QStringLiteral("昇順\t降順")));
  // Column 2, a list, is made 4 wide.
  grid.setColWidth(2, 4);
  const struct {
    const char* name;
    SpreadGrid::OperationMode mode;
    int row;
    bool onArrow;
    bool twice;
    bool drops;
  } cases[] = {
      {"arrow, active row", SpreadGrid::OperationMode::Normal, 1, true, false, true},
      {"arrow, another row", SpreadGrid::OperationMode::Normal, 4, true, false, true},
      {"arrow, another row of a row-mode grid", SpreadGrid::OperationMode::RowMode, 3, true, false, true},
      {"text, double click, another row", SpreadGrid::OperationMode::Normal, 5, false, true, true},
      {"text, double click, row-mode grid", SpreadGrid::OperationMode::RowMode, 2, false, true, true},
      {"arrow, double click", SpreadGrid::OperationMode::RowMode, 4, true, true, true},
      {"text, one click: the cell is chosen, the list stays shut", SpreadGrid::OperationMode::Normal, 3, false, false,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    grid.setOperationMode(c.mode);
    grid.setActiveCell(1, 1);
    settle();
    QSignalSpy drops(&grid, &SpreadGrid::ComboDropDown);
    // Model column 1 is grid column 2, the list column, in the row under test.
    const QRect cell = grid.table()->visualRect(grid.table()->model()->index(c.row - 1, 1));
    // 3 px inside the right edge hits the arrow; 4 px inside the left edge hits the text.
    const QPoint at(c.onArrow ? cell.right() - 3 : cell.left() + 4, cell.center().y());
    // A double click is a click and then the double-click event, as the window system sends it.
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, at);
    if (c.twice) QTest::mouseDClick(viewport(), Qt::LeftButton, {}, at);
    settle();
    // Every click, including one that does not drop the list, makes its row active.
    EXPECT_EQ(grid.ActiveRow(), c.row);
    auto* combo = grid.table()->findChild<QComboBox*>();
    EXPECT_EQ(drops.size(), c.drops ? 1 : 0);
    EXPECT_EQ(combo != nullptr && combo->view()->isVisible(), c.drops);
    if (combo != nullptr) {
      combo->hidePopup();
      settle();
    }
  }
  // Cell (2,3), model index (2,1), is locked. A click on the arrow, a click on the text and a
  // double click must all leave its list shut.
  grid.setLock(2, 3, true);
  QSignalSpy drops(&grid, &SpreadGrid::ComboDropDown);
  const QRect locked = grid.table()->visualRect(grid.table()->model()->index(2, 1));
  QTest::mouseClick(viewport(), Qt::LeftButton, {}, QPoint(locked.right() - 3, locked.center().y()));
  QTest::mouseClick(viewport(), Qt::LeftButton, {}, locked.center());
  QTest::mouseDClick(viewport(), Qt::LeftButton, {}, locked.center());
  settle();
  EXPECT_EQ(drops.size(), 0) << "a locked list does not drop";
}

TEST_F(SpreadGridEvents, RowsFollowTheFontAndListColumnsKeepRoomForTheArrow) {
  const QFontMetrics metrics(grid.table()->font());
  const int row = grid.table()->rowHeight(0);
  // Rows are the font's height plus a padding of 0 to 6 px. Doubling the point size keeps that
  // same padding, as the row-5 check shows.
  EXPECT_GE(row, metrics.height());
  EXPECT_LE(row, metrics.height() + 6);
  QFont large = grid.font();
  large.setPointSize(large.pointSize() * 2);
  grid.setFont(large);
  EXPECT_EQ(grid.table()->rowHeight(4), QFontMetrics(large).height() + (row - metrics.height()));
  // Both columns get width 4. Once column 2 is a list, it is wider by one row height, the room
  // kept for the arrow.
  grid.setColWidth(1, 4);
  grid.setColWidth(2, 4);
  grid.setCellType(2, -1, SpreadCellType::comboBox(QStringLiteral("昇順\t降順")));
  const int arrow = grid.table()->rowHeight(1);
  EXPECT_EQ(grid.table()->columnWidth(1), grid.table()->columnWidth(0) + arrow);
  // -1 sets every row; at 30 points the arrow's room grows with the row height.
  grid.setRowHeight(-1, 30);
  EXPECT_EQ(grid.table()->columnWidth(1), grid.table()->columnWidth(0) + grid.table()->rowHeight(1))
      << "the arrow grows with the rows";
}

TEST_F(SpreadGridEvents, ClicksAndDoubleClicksCarryColumnAndRowHeadersIncluded) {
  // Click and DblClick carry (col, row). A column-header click reports row 0;
  // sectionViewportPosition(2) is grid column 3, hence {3, 0}.
  QSignalSpy clicks(&grid, &SpreadGrid::Click);
  QSignalSpy doubles(&grid, &SpreadGrid::DblClick);
  click(2, 3);
  QTest::mouseDClick(viewport(), Qt::LeftButton, {}, centre(2, 3));
  QHeaderView* header = grid.table()->horizontalHeader();
  const QPoint headerPoint(header->sectionViewportPosition(2) + 5, header->height() / 2);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, headerPoint);
  // At least two, not exactly two, because the double click also produces clicks.
  ASSERT_GE(clicks.size(), 2);
  EXPECT_EQ(clicks.first(), (QList<QVariant>{2, 3}));
  EXPECT_EQ(clicks.last(), (QList<QVariant>{3, 0}));
  ASSERT_EQ(doubles.size(), 1);
  EXPECT_EQ(doubles[0], (QList<QVariant>{2, 3}));
  EXPECT_EQ(grid.ActiveRow(), 3) << "a header click does not move the active cell";
}

TEST_F(SpreadGridEvents, ShiftAndControlClicksSelectBlocks) {
  // Shift extends from (1,1) to (2,2), and Control adds the single cell (4,5) as a second block.
  click(1, 1);
  QTest::mouseClick(viewport(), Qt::LeftButton, Qt::ShiftModifier, centre(2, 2));
  QTest::mouseClick(viewport(), Qt::LeftButton, Qt::ControlModifier, centre(4, 5));
  EXPECT_EQ(grid.selectedBlocks(), (QList<SpreadBlock>{{1, 1, 2, 2}, {4, 5, 4, 5}}));
}

TEST_F(SpreadGridEvents, TextTipShowsTextWiderThanItsColumnAndAsksTheScreen) {
  // Column 1 is made narrow (4) so that the long caption is wider than it, while "ab" fits.
  grid.setColWidth(1, 4);
  grid.SetText(1, 2, QStringLiteral("とても長い項目名"));
  grid.SetText(1, 3, QStringLiteral("ab"));
  QList<bool> shown;
  // The grid asks the screen for every hovered cell, with tip set to the cell's text and show true
  // only when the text is wider than its column. The handler records show before it changes it.
  QObject::connect(&grid, &SpreadGrid::TextTipFetch, [&](int, int row, QString& tip, bool& show) {
    shown.append(show);
    if (row == 3) show = false;
    EXPECT_EQ(tip, grid.GetText(1, row));
  });
  for (int row : {2, 3}) {
    const QPoint at = centre(1, row);
    // A tool-tip help event sent straight to the viewport, as the window system would send it on
    // hovering.
    QHelpEvent help(QEvent::ToolTip, at, viewport()->mapToGlobal(at));
    QApplication::sendEvent(viewport(), &help);
  }
  EXPECT_EQ(shown, (QList<bool>{true, false}));
}

TEST_F(SpreadGridEvents, ActiveRowStaysByNumberAcrossDeletes) {
  // Deleting row 3 keeps the active row number 3, now holding the former row 4, and the table's
  // 0-based current row 2. Cutting the grid to 2 rows clamps the active row to 2.
  grid.setActiveCell(1, 3);
  grid.DeleteRows(3, 1);
  EXPECT_EQ(grid.ActiveRow(), 3);
  EXPECT_EQ(grid.table()->currentRow(), 2);
  grid.setMaxRows(2);
  EXPECT_EQ(grid.ActiveRow(), 2);
}

}  // namespace SpreadGridEventTest
