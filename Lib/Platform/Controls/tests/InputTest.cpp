/*
 * Drives the text, number, date and time inputs on a shown form through key clicks, pastes and
 * focus moves, and checks the text and value each keeps. The Inputs fixture lays out all five
 * boxes once. typeInto focuses a box and sends it keys, and leave moves the focus to the last box
 * so that the checks made on exit run. Rules applied while typing (length, bytes, character kinds,
 * digit places) are read straight after the keys. Range, date and time checks are read only after
 * leave. Two further tests cover key-code translation and a frame whose disabling reaches its
 * child input.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "Platform/Controls/DateInput.h"
#include "Platform/Controls/Frame3D.h"
#include "Platform/Controls/NumberInput.h"
#include "Platform/Controls/TextInput.h"
#include "Platform/Controls/TimeInput.h"
#include "Platform/Controls/VbKeys.h"

namespace InputTest {

using namespace Controls;

// A shown form holding the inputs, so that keys and the focus behave as on a screen.
class Inputs : public testing::Test {
 protected:
  // typeInto sends each key to QApplication::focusWidget, so the form must be exposed and active
  // for the focus set on a box to be where the keys arrive.
  void SetUp() override {
    auto* layout = new QVBoxLayout(&form);
    // The widgets are members declared after form, so they are destroyed before it and leave their
    // parent first; form never deletes them a second time.
    for (QWidget* w : std::initializer_list<QWidget*>{&text, &number, &date, &time, &next}) layout->addWidget(w);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QApplication::setActiveWindow(&form);
  }
  // Keys go to whatever holds the focus after setFocus, not to input itself, because an input may
  // pass the focus to its inner editor.
  void typeInto(QWidget* input, const QString& keys) {
    input->setFocus();
    for (QChar c : keys) {
      // keyClick takes only a Latin-1 char, so any other character is sent as a Key_unknown event
      // that carries the character as its text.
      if (c.unicode() < 0x80)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
      else
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }
  // Processing events after the focus moves lets the left box run its exit checks (range, date,
  // time, display format) before the test reads it.
  void leave() {
    next.setFocus();
    QApplication::processEvents();
  }

  QWidget form;
  TextInput text{&form};
  NumberInput number{&form};
  DateInput date{&form};
  TimeInput time{&form};
  // next is the target of leave; some tests also type into it directly.
  TextInput next{&form};
};

// Of "user 01-ABCDEFGHIJKLMN", the space and hyphen are refused as not alphanumeric. The first 15
// of the rest are kept: "user01" (6) plus "ABCDEFGHI" (9).
TEST_F(Inputs, TextTakesAtMostMaxLengthCharactersOfTheAllowedKinds) {
  text.setMaxLength(15);
  text.setAllowedKinds(CharKinds::Alphanumeric);
  typeInto(&text, QStringLiteral("user 01-ABCDEFGHIJKLMN"));
  EXPECT_EQ(text.Text(), QStringLiteral("user01ABCDEFGHI"));

  next.setMaxLength(3);
  // next has only a length limit here, so each full-width kana counts as one and three of the four
  // fit.
  typeInto(&next, QStringLiteral("あいうえ"));
  EXPECT_EQ(next.Text(), QStringLiteral("あいう")) << "full-width characters count one each";
}

// A column of six code page bytes: typing stops at three full-width characters; a longer value that code set (one
// stored before the limit) can be shortened key by key down to what fits, on one line and on several.
TEST_F(Inputs, TextHoldsItsColumnsBytesAndAnOlderLongerValueCanBeShortened) {
  for (bool multiLine : {false, true}) {
    SCOPED_TRACE(multiLine);
    text.setMultiLine(multiLine);
    text.setMaxLength(6);
    // With six bytes, each full-width kana costs two, so three of them fill the box and the fourth
    // is refused.
    text.setMaxBytes(6);
    text.setText(QString());
    typeInto(&text, QStringLiteral("あいうえ"));
    EXPECT_EQ(text.Text(), QStringLiteral("あいう"));
    // setText stores this nine-byte value (five one-byte kana plus two two-byte characters) past
    // the byte limit.
    text.setText(QStringLiteral("ｱｲｳｴｵ漢字"));
    text.setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    // Backspace is allowed while the text is still over the limit because it shortens the text:
    // nine bytes become seven, then five.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    EXPECT_EQ(text.Text(), QStringLiteral("ｱｲｳｴｵ漢")) << "shortened toward the limit";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    EXPECT_EQ(text.Text(), QStringLiteral("ｱｲｳｴｵ"));
    // 字 would make seven bytes and is refused; ｶ makes six and fits.
    typeInto(&text, QStringLiteral("字"));
    EXPECT_EQ(text.Text(), QStringLiteral("ｱｲｳｴｵ")) << "a character that does not fit is still refused";
    typeInto(&text, QStringLiteral("ｶ"));
    EXPECT_EQ(text.Text(), QStringLiteral("ｱｲｳｴｵｶ"));
  }
}

// A paste longer than the box holds takes what fits, in whole characters: never half a double-byte character or
// a surrogate pair, at the caret or over a selection, on one line and on several; a paste of which nothing fits
// changes nothing.
TEST_F(Inputs, APasteTakesWhatFitsInWholeCharacters) {
  // The cases with bytes 0 expect only the character limit to apply.
  struct Case {
    const char* name;
    int characters;
    int bytes;
    QString text;
    int from;  // the selection the paste replaces, or the caret when it is empty
    int length;
    QString pasted;
    QString after;
  };
  // Worked case "not half a double-byte character": abc uses three of six bytes, 漢 takes two more,
  // and 字 would need two with only one left. The surrogate case keeps a𠮷𠮷 under a limit of 3, so
  // each pair counts as one character.
  const Case cases[] = {
      {"full-width to the byte limit", 6, 6, QStringLiteral("あ"), 1, 0, QStringLiteral("いうえお"), QStringLiteral("あいう")},
      {"not half a double-byte character", 6, 6, QStringLiteral("abc"), 3, 0, QStringLiteral("漢字"), QStringLiteral("abc漢")},
      {"half-width kana one byte each", 6, 6, QStringLiteral("ab"), 2, 0, QStringLiteral("ｱｲｳｴｵ"), QStringLiteral("abｱｲｳｴ")},
      {"into the middle", 4, 0, QStringLiteral("ad"), 1, 0, QStringLiteral("bcXYZ"), QStringLiteral("abcd")},
      {"over a selection", 4, 0, QStringLiteral("aXYd"), 1, 2, QStringLiteral("bcXYZ"), QStringLiteral("abcd")},
      {"surrogate pairs whole", 3, 0, QStringLiteral("a"), 1, 0, QStringLiteral("𠮷𠮷𠮷"), QStringLiteral("a𠮷𠮷")},
      {"nothing fits", 6, 6, QStringLiteral("あいう"), 3, 0, QStringLiteral("え"), QStringLiteral("あいう")},
  };
  for (bool multiLine : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (multiLine ? " (lines)" : ""));
      text.setMultiLine(multiLine);
      text.setMaxLength(c.characters);
      text.setMaxBytes(c.bytes);
      text.setText(c.text);
      text.setFocus();
      // The multi-line editor is a QPlainTextEdit and the single-line one a QLineEdit. The
      // selection runs from `from` to `from + length`; a length of zero only places the caret.
      if (multiLine) {
        auto* editor = qobject_cast<QPlainTextEdit*>(text.editor());
        ASSERT_NE(editor, nullptr);
        QTextCursor cursor = editor->textCursor();
        cursor.setPosition(c.from);
        cursor.setPosition(c.from + c.length, QTextCursor::KeepAnchor);
        editor->setTextCursor(cursor);
      } else {
        auto* editor = qobject_cast<QLineEdit*>(text.editor());
        ASSERT_NE(editor, nullptr);
        editor->setSelection(c.from, c.length);
      }
      QApplication::clipboard()->setText(c.pasted);
      // The paste arrives as Ctrl+V to the focused editor rather than through setText.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
      EXPECT_EQ(text.Text(), c.after);
    }
  }
}

// Text returns what was typed, while the QLineEdit shows it masked in Password echo mode.
TEST_F(Inputs, PasswordTextIsHiddenButReadable) {
  text.setPasswordChar(QLatin1Char('*'));
  typeInto(&text, QStringLiteral("secret"));
  EXPECT_EQ(text.Text(), QStringLiteral("secret"));
  auto* line = qobject_cast<QLineEdit*>(text.editor());
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->echoMode(), QLineEdit::Password);
  EXPECT_NE(line->displayText(), QStringLiteral("secret"));
}

TEST_F(Inputs, SelTextReplacesTheSelectionKeptWhenTheBoxWasLeft) {
  text.setMaxLength(12);
  typeInto(&text, QStringLiteral("abcdef"));
  auto* line = qobject_cast<QLineEdit*>(text.editor());
  ASSERT_NE(line, nullptr);
  // This selects "bc". setSelText still replaces it after the box has lost the focus, giving
  // aXYdef and one Change signal.
  line->setSelection(1, 2);
  leave();
  QSignalSpy changes(&text, &TextInput::Change);
  text.setSelText(QStringLiteral("XY"));
  EXPECT_EQ(text.Text(), QStringLiteral("aXYdef"));
  EXPECT_EQ(changes.count(), 1);

  // The caret then sits after XY, so Z is inserted there. 0123456 would make 14 characters, over
  // MaxLength 12, and is refused whole.
  text.setSelText(QStringLiteral("Z"));
  EXPECT_EQ(text.Text(), QStringLiteral("aXYZdef")) << "then at the caret";
  text.setSelText(QStringLiteral("0123456"));
  EXPECT_EQ(text.Text(), QStringLiteral("aXYZdef")) << "the maximum length holds as for typing";
}

// Each listed code goes to a Qt key and back unchanged, and Key_Enter maps to the same code as
// Return.
TEST(VbKeys, QtKeysTranslateToVirtualKeyCodesAndBack) {
  for (int vb : std::initializer_list<int>{VbKeyReturn, VbKeyEscape, VbKeySpace, VbKeyDown, 'A', '7', VbKeyF1, VbKeyF12})
    EXPECT_EQ(vbKeyCode(qtKeyOf(vb)), vb) << vb;
  EXPECT_EQ(vbKeyCode(Qt::Key_Enter), VbKeyReturn);
  EXPECT_EQ(vbShift(Qt::ShiftModifier | Qt::AltModifier), 5);
}

// MaxLength limits typing in the multi-line editor too, but setText from code stores all 17
// characters.
TEST_F(Inputs, MultiLineTextKeepsItsLimits) {
  text.setMultiLine(true);
  text.setMaxLength(4);
  typeInto(&text, QStringLiteral("abcdef"));
  EXPECT_EQ(text.Text(), QStringLiteral("abcd"));
  text.setText(QStringLiteral("code may set more"));
  EXPECT_EQ(text.Text(), QStringLiteral("code may set more"));
}

TEST_F(Inputs, EnterActsAsTabWhenAskedAndHandlersCanSwallowKeys) {
  text.setEnterAsTab(true);
  text.setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  // EnterAsTab moves the focus to the next box in the layout. isAncestorOf allows for that focus
  // landing on number's inner editor.
  EXPECT_TRUE(number.isAncestorOf(QApplication::focusWidget()));

  int keyUps = 0;
  // The handler gets the key by reference; setting it to 0 swallows the 5, so typing 152 leaves
  // 12.
  QObject::connect(&number, &NumberInput::KeyPress, [](int& ascii) {
    if (ascii == '5') ascii = 0;
  });
  QObject::connect(&number, &NumberInput::KeyUp, [&](int& key, int) {
    if (key == VbKeyShift) ++keyUps;
  });
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("152"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Shift);
  EXPECT_EQ(number.Text(), QStringLiteral("12"));
  EXPECT_EQ(keyUps, 1);
}

TEST_F(Inputs, NumberDigitsDecimalsNullAndDisplay) {
  number.setFormat(QStringLiteral("###0.00"));
  // Once left, the box shows the display format with separators; on focus it goes back to the
  // plain form.
  number.setDisplayFormat(QStringLiteral("#,##0.00;;{};0"));
  number.setMinValue(-9999.99);
  number.setMaxValue(9999.99);
  EXPECT_TRUE(number.Value().isNull());
  typeInto(&number, QStringLiteral("12345.678"));
  leave();
  // ###0.00 allows four integer digits and two decimals. From 12345.678 the typed 5 and 8 are
  // refused, leaving 1234.67.
  EXPECT_DOUBLE_EQ(number.Value().toDouble(), 1234.67) << "a fifth integer digit and a third decimal are refused";
  EXPECT_EQ(number.Text(), QStringLiteral("1,234.67"));
  number.setFocus();
  EXPECT_EQ(number.Text(), QStringLiteral("1234.67"));
  number.Clear();
  leave();
  EXPECT_TRUE(number.Value().isNull());
  EXPECT_EQ(number.Text(), QString());
}

TEST_F(Inputs, NumberOutOfRangeRaisesInvalidRangeAndGoesBack) {
  number.setFormat(QStringLiteral("##0"));
  number.setMinValue(10);
  number.setMaxValue(500);
  number.setValue(20);
  QSignalSpy invalid(&number, &NumberInput::InvalidRange);
  // The two backspaces delete "20". 999 is over MaxValue 500, so leaving raises InvalidRange once
  // and the value goes back to 20.
  typeInto(&number, QStringLiteral("\b\b999"));
  leave();
  EXPECT_EQ(invalid.size(), 1);
  EXPECT_DOUBLE_EQ(number.Value().toDouble(), 20);
}

// With ClampOnExit, a value outside 1..99 becomes the nearer bound on leaving and no InvalidRange
// is raised. An emptied box becomes the minimum, 1.
TEST_F(Inputs, NumberClampOnExitHoldsTheRangeWithoutAMessage) {
  number.setFormat(QStringLiteral("#####0"));
  number.setMinValue(1);
  number.setMaxValue(99);
  number.setClampOnExit(true);
  QSignalSpy invalid(&number, &NumberInput::InvalidRange);
  struct Case {
    const char* typed;
    double expected;
  };
  for (const Case c : {Case{"150", 99}, Case{"0", 1}, Case{"", 1}, Case{"42", 42}}) {
    number.setFocus();
    // Ctrl+A and Delete empty the box before each typed case.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.typed));
    leave();
    EXPECT_DOUBLE_EQ(number.Value().toDouble(), c.expected) << c.typed;
  }
  EXPECT_EQ(invalid.size(), 0);
}

TEST_F(Inputs, NumberSpinStepsWithinTheRangeAndCodeRaisesChange) {
  number.setFormat(QStringLiteral("#0"));
  number.setMinValue(1);
  number.setMaxValue(3);
  number.setSpin(true);
  QSignalSpy changes(&number, &NumberInput::Change);
  // setValue from code raises Change. Up then steps from 2 to 3, and a second Up stays at MaxValue
  // 3.
  number.setValue(2);
  EXPECT_EQ(changes.size(), 1);
  number.setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
  EXPECT_DOUBLE_EQ(number.Value().toDouble(), 3);
}

TEST_F(Inputs, DateFormatsNullAndValuesFromText) {
  EXPECT_TRUE(date.Value().isNull());
  // A text holding a date and a time keeps only the date.
  date.setValue(QStringLiteral("2024-03-05 07:08:09"));
  EXPECT_EQ(date.Value().toDate(), QDate(2024, 3, 5));
  EXPECT_EQ(date.Text(), QStringLiteral("2024/03/05"));
  date.setFormat(DateInput::DateFormat::YearMonth);
  EXPECT_EQ(date.Text(), QStringLiteral("2024/03"));
  EXPECT_EQ(date.Value().toDate(), QDate(2024, 3, 5)) << "a year-month input keeps the day it was given";
  // A year/month text is given day 1.
  date.setValue(QStringLiteral("2023/11"));
  EXPECT_EQ(date.Value().toDate(), QDate(2023, 11, 1));
  date.Clear();
  EXPECT_TRUE(date.Value().isNull());
}

TEST_F(Inputs, TypedDatesAreCheckedOnLeaving) {
  // 2024/02/29 is a leap day, so it is taken and shown with slashes.
  typeInto(&date, QStringLiteral("20240229"));
  leave();
  EXPECT_EQ(date.Value().toDate(), QDate(2024, 2, 29));
  EXPECT_EQ(date.Text(), QStringLiteral("2024/02/29"));

  bool handledByClearing = true;
  // The handler marks the event handled and clears the value, so a refused date leaves null rather
  // than the previous date.
  QObject::connect(&date, &DateInput::InvalidRange, [&](bool& handled) {
    handled = true;
    if (handledByClearing) date.setValue(QVariant());
  });
  QSignalSpy invalid(&date, &DateInput::InvalidRange);
  // Ten backspaces remove the ten characters of 2024/02/29 before the impossible 2023/02/30 is
  // typed.
  typeInto(&date, QStringLiteral("\b\b\b\b\b\b\b\b\b\b2023/02/30"));
  leave();
  EXPECT_EQ(invalid.size(), 1);
  EXPECT_TRUE(date.Value().isNull());

  // A date before MinDate is refused the same way, so the range event count reaches 2.
  date.setMinDate(QDate(2000, 1, 1));
  typeInto(&date, QStringLiteral("1999/12/31"));
  leave();
  EXPECT_EQ(invalid.size(), 2);
  EXPECT_TRUE(date.Value().isNull());
}

TEST_F(Inputs, TimeValuesAndNull) {
  time.setValue(QStringLiteral("2024-03-05 07:08:09"));
  EXPECT_EQ(time.Text(), QStringLiteral("07:08:09"));
  // Eight backspaces clear 07:08:09. 25:00 is no time, so leaving brings back the last one.
  typeInto(&time, QStringLiteral("\b\b\b\b\b\b\b\b25:00"));
  leave();
  EXPECT_EQ(time.Value().toTime(), QTime(7, 8, 9)) << "no time keeps the last one";
  time.Clear();
  EXPECT_TRUE(time.Value().isNull());
}

// A time is typed with colons or as its four or six digits, as a date is typed as its eight; any other text is
// answered by the range event and the last time comes back.
TEST_F(Inputs, TypedTimesAreCheckedOnLeaving) {
  // Four digits read as hours and minutes, six as hours, minutes and seconds. Three digits (930),
  // five digits (12345), and hours of 24 or 25 are refused.
  const struct {
    const char* typed;
    QTime taken;  // null: refused
  } cases[] = {{"1230", QTime(12, 30)},     {"0930", QTime(9, 30)},  {"123456", QTime(12, 34, 56)},
               {"9:30", QTime(9, 30)},      {"23:59:59", QTime(23, 59, 59)},
               {"25:99:00", QTime()},       {"2530", QTime()},       {"930", QTime()},
               {"12345", QTime()},          {"24:00", QTime()}};
  QSignalSpy refused(&time, &TimeInput::InvalidRange);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    time.setValue(QTime(7, 8, 9));
    refused.clear();
    typeInto(&time, QStringLiteral("\b\b\b\b\b\b\b\b") + QString::fromLatin1(c.typed));
    // The box must show exactly the typed text before leaving, so that the exit check is what is
    // measured.
    ASSERT_EQ(time.Text(), QString::fromLatin1(c.typed));
    leave();
    // A refused case expects the 07:08:09 set at the start of the loop and exactly one range
    // event.
    const QTime kept = c.taken.isValid() ? c.taken : QTime(7, 8, 9);
    EXPECT_EQ(time.Value().toTime(), kept);
    EXPECT_EQ(time.Text(), kept.toString(QStringLiteral("HH:mm:ss")));
    EXPECT_EQ(refused.size(), c.taken.isValid() ? 0 : 1);
  }
  // A stored text gives its time only with colons: the digits of a year and month are no time.
  time.setValue(QStringLiteral("202404"));
  EXPECT_TRUE(time.Value().isNull());
}

// Disabling the frame makes its child input report disabled. Style3D Sunken sets the QFrame
// shadow.
TEST(Frame3D, DisablingTheContainerDisablesItsInputs) {
  Frame3D frame;
  auto* input = new TextInput(&frame);
  frame.setEnabled(false);
  EXPECT_FALSE(input->isEnabled());
  frame.setStyle3D(Frame3D::Style::Sunken);
  EXPECT_EQ(frame.frameShadow(), QFrame::Sunken);
}

}  // namespace InputTest
