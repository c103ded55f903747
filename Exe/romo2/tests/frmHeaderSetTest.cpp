// The header and footer dialog: the side it edits, the fixed items put into the chosen box, the format codes,
// and Enter moving through the boxes.
#include "romo2/forms/frmHeaderSet.h"
#include "Platform/Controls/TextInput.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Builds a record with a different text in every header and footer slot, so a test can tell which
// side the dialog shows and stores; date code 1 and time code 2 open the lists at their second and
// third items.
PrnRec texts() {
  PrnRec prn;
  prn.strHeadL = QStringLiteral("見出し左");
  prn.strHeadC = QStringLiteral("見出し中");
  prn.strHeadR = QStringLiteral("見出し右");
  prn.strFootL = QStringLiteral("脚注左");
  prn.strFootC = QStringLiteral("ページ ");
  prn.strFootR = QStringLiteral("脚注右");
  prn.intDtFormat = 1;
  prn.intTmFormat = 2;
  return prn;
}

// Reaches the line edit inside a text box so a test can set its caret or selection; qobject_cast
// gives null if the editor is some other widget.
QLineEdit* lineOf(Controls::TextInput* box) { return qobject_cast<QLineEdit*>(box->editor()); }

TEST(frmHeaderSetTest, FooterModeShowsAndStoresTheFooterAndTheSharedFormats) {
  PrnRec prn = texts();
  // Side 2 is the footer and side 1 the header, as the two tests check.
  frmHeaderSet dialog(prn, 2);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ヘッダ/フッタ設定画面"));
  EXPECT_EQ(dialog.lblKbn->text(), QStringLiteral("フッタ設定"));
  EXPECT_EQ(dialog.ImHeaderItem[0]->Text(), QStringLiteral("脚注左"));
  EXPECT_EQ(dialog.ImHeaderItem[2]->Text(), QStringLiteral("脚注右"));
  EXPECT_EQ(dialog.cboDateFormat->currentText(), QStringLiteral("yyyy年mm月dd日"));
  EXPECT_EQ(dialog.cboTimeFormat->currentText(), QStringLiteral("HH:MM"));
  EXPECT_EQ(dialog.cboDateFormat->count(), 3);
  EXPECT_EQ(dialog.cboTimeFormat->count(), 4);

  dialog.ImHeaderItem[0]->setText(QStringLiteral("新しい脚注"));
  dialog.cboDateFormat->setCurrentIndex(2);
  dialog.cboTimeFormat->setCurrentIndex(3);
  // The Set button writes the three boxes into the shown side of prn, stores both list indexes as
  // the codes and accepts.
  dialog.CmdBtn_Click(frmHeaderSet::SetButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  PrnRec expected = texts();
  expected.strFootL = QStringLiteral("新しい脚注");
  expected.intDtFormat = 2;
  expected.intTmFormat = 3;
  // Only strFootL and the two codes differ from texts(), so nothing was written into the header
  // slots.
  EXPECT_TRUE(prn == expected) << "the header texts stay, the formats serve both sides";
}

TEST(frmHeaderSetTest, HeaderModeStoresTheHeaderAndCancelStoresNothing) {
  PrnRec prn = texts();
  {
    frmHeaderSet dialog(prn, 1);
    EXPECT_EQ(dialog.lblKbn->text(), QStringLiteral("ヘッダ設定"));
    EXPECT_EQ(dialog.ImHeaderItem[1]->Text(), QStringLiteral("見出し中"));
    dialog.ImHeaderItem[1]->setText(QStringLiteral("変更"));
    dialog.cboDateFormat->setCurrentIndex(0);
    dialog.CmdBtn_Click(frmHeaderSet::CancelButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(prn == texts());
  }
  frmHeaderSet dialog(prn, 1);
  dialog.ImHeaderItem[2]->setText(QStringLiteral("右"));
  dialog.CmdBtn_Click(frmHeaderSet::SetButton);
  EXPECT_EQ(prn.strHeadR, QStringLiteral("右"));
  EXPECT_EQ(prn.strFootR, QStringLiteral("脚注右"));
}

TEST(frmHeaderSetTest, FixedItemGoesIntoTheChosenBoxAtItsCaretOrSelection) {
  PrnRec prn = texts();
  frmHeaderSet dialog(prn, 2);
  // No position button is checked yet, so the fixed item has no box to go to.
  dialog.cmdTeikei_Click(2);
  EXPECT_EQ(dialog.ImHeaderItem[0]->Text(), QStringLiteral("脚注左")) << "no position chosen: nothing changes";
  EXPECT_EQ(dialog.ImHeaderItem[1]->Text(), QStringLiteral("ページ "));
  EXPECT_EQ(dialog.ImHeaderItem[2]->Text(), QStringLiteral("脚注右"));

  // A box taking focus checks its position button, which picks where fixed items go.
  dialog.ImHeaderItem_GotFocus(1);
  EXPECT_TRUE(dialog.optHaderPos[1]->isChecked());
  lineOf(dialog.ImHeaderItem[1])->setCursorPosition(4);
  // Item 2 is &[OUT_DATE]; caret 4 is the end of the four characters of "ページ ", so it is appended.
  dialog.cmdTeikei[2]->click();
  EXPECT_EQ(dialog.ImHeaderItem[1]->Text(), QStringLiteral("ページ &[OUT_DATE]"));

  dialog.optHaderPos[2]->setChecked(true);
  // The first two characters are selected, so &[PAGE_NO] replaces 脚注 and leaves 右.
  lineOf(dialog.ImHeaderItem[2])->setSelection(0, 2);
  dialog.cmdTeikei_Click(0);
  EXPECT_EQ(dialog.ImHeaderItem[2]->Text(), QStringLiteral("&[PAGE_NO]右"));
  // The caret stays after the text just put in, so the next item follows &[PAGE_NO].
  dialog.cmdTeikei_Click(1);
  EXPECT_EQ(dialog.ImHeaderItem[2]->Text(), QStringLiteral("&[PAGE_NO]&[TOTAL_PAGE]右"));
  lineOf(dialog.ImHeaderItem[2])->setCursorPosition(dialog.ImHeaderItem[2]->Text().size());
  dialog.cmdTeikei_Click(3);
  EXPECT_EQ(dialog.ImHeaderItem[2]->Text(), QStringLiteral("&[PAGE_NO]&[TOTAL_PAGE]右&[OUT_TIME]"));
  EXPECT_EQ(prn.strFootR, QStringLiteral("脚注右")) << "stored only on 設定";
}

TEST(frmHeaderSetTest, CodesOutsideTheListsOpenAtTheFirstItemAndStoreIt) {
  PrnRec prn = texts();
  // 7 is past the three date items and -2 is below zero; both open at index 0, which Set then
  // stores.
  prn.intDtFormat = 7;
  prn.intTmFormat = -2;
  frmHeaderSet dialog(prn, 1);
  EXPECT_EQ(dialog.cboDateFormat->currentText(), QStringLiteral("yyyy/mm/dd"));
  EXPECT_EQ(dialog.cboTimeFormat->currentText(), QStringLiteral("HH:MM:SS"));
  dialog.CmdBtn_Click(frmHeaderSet::SetButton);
  EXPECT_EQ(prn.intDtFormat, 0);
  EXPECT_EQ(prn.intTmFormat, 0);
}

TEST(frmHeaderSetTest, EnterMovesThroughTheBoxesToSetWithoutStoring) {
  PrnRec prn = texts();
  frmHeaderSet dialog(prn, 1);
  // The dialog must be shown and active for focus and key presses to reach its widgets.
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  QApplication::setActiveWindow(&dialog);
  dialog.optHaderPos[0]->setFocus();
  EXPECT_TRUE(dialog.ImHeaderItem[0]->editor()->hasFocus()) << "a position button hands the focus to its box";
  EXPECT_TRUE(dialog.optHaderPos[0]->isChecked());
  QTest::keyClick(dialog.ImHeaderItem[0]->editor(), Qt::Key_Return);
  EXPECT_TRUE(dialog.ImHeaderItem[1]->editor()->hasFocus());
  EXPECT_TRUE(dialog.optHaderPos[1]->isChecked());
  QTest::keyClick(dialog.ImHeaderItem[1]->editor(), Qt::Key_Return);
  QTest::keyClick(dialog.ImHeaderItem[2]->editor(), Qt::Key_Return);
  // Enter on the last box only moves the focus to Set: the dialog stays open and prn is unchanged.
  EXPECT_TRUE(dialog.CmdBtn[frmHeaderSet::SetButton]->hasFocus());
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.ImHeaderItem[2]->Text(), QStringLiteral("見出し右")) << "Enter types nothing";
  EXPECT_TRUE(prn == texts());
}

}  // namespace
