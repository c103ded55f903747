// The totals dialog and its formula editor, driven through their handlers: a vertical total built with the
// editor, the refusals of "設　定" and "削　除" that leave the title as it was, the close box as a cancel, and a
// calculated item handed back to the screen.
#include "romo2/forms/frmHWSet.h"
#include "TestSupport/ScreenPicture.h"
#include "Platform/Controls/NumberInput.h"
#include "Platform/Controls/SpreadGrid.h"
#include "Platform/Controls/TextInput.h"
#include "TestSupport/ScriptedMessageService.h"
#include "TestSupport/TypedKeys.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace frmHWSetTest {

// fieldRows() and title() build the screen's extracted items and a title with three vertical
// totals on level 1. Each test hands them to an frmHWSet together with a column, the active item
// row and a count of condition rows, then drives its buttons, lists and formula grid through
// handler calls. Results come back two ways. A vertical total is written into the PtnData given to
// the dialog, while the pressed button and a calculated item go into the HWSetValues. The refusal
// tests compare the PtnData with a copy taken first, and a ScriptedMessageService records messages
// and supplies answers to questions.
KomokuRow field(const char* name, int seq, const char* type, qint16 fldType = 0) {
  KomokuRow row;
  row.dspNm = QString::fromUtf8(name);
  row.seq = QString::number(seq);
  row.kType2 = QString::fromUtf8(type);
  row.kType = QString::fromUtf8(type);
  row.fldType = fldType;
  return row;
}

// Rows 1..6; rows 2 and 3 have totals 1 (sum) and 2 (average) on level 1, row 5 the calculated total 3 of
// level 1 over field 12.
QList<KomokuRow> fieldRows() {
  // Rows are 1-based in the dialog: row 2 is field 12 and row 3 field 13, which formulas name as
  // V12 and V13, and row 5 has fldType 1.
  QList<KomokuRow> rows{field("売上.得意先", 10, "10"), field("売上.数量", 12, "00"), field("売上.金額", 13, "00"),
                        field("売上.日付", 14, "20"),   field("税込", 15, "00", 1),   field("売上.区分", 16, "11")};
  rows[1].vsumNo(1) = QStringLiteral("1");
  rows[2].vsumNo(1) = QStringLiteral("2");
  rows[4].vsumNo(1) = QStringLiteral("3");
  return rows;
}

// Each total is on level 1 with the level title "小計" and flag 3; the calc string is left empty
// unless the kind is a formula.
VSumRec total(qint16 number, qint16 kind, const char* calc = "") {
  VSumRec rec;
  rec.intVsumNo = number;
  rec.intVsumLvl = 1;
  rec.intCtsyu = kind;
  rec.strTtlNm = QStringLiteral("小計");
  rec.strCalStr = QString::fromUtf8(calc);
  rec.intTrcFlg = 3;
  return rec;
}

PtnData title() {
  PtnData ptn;
  // A new total copies this break field and space line, which is why it ends up with lngBrkFldNo
  // 10 and intSpcLine 1.
  ptn.BrkFldNo(1) = 10;
  ptn.BrkSpcLine(1) = 1;
  ptn.VSumTbl.append(total(1, 1));
  ptn.VSumTbl.append(total(2, SumKindAverage));
  ptn.VSumTbl.append(total(3, SumKindCalc, "V12*2"));
  return ptn;
}

HWSetValues newTotal(const PtnData& ptn) {
  HWSetValues values;
  // An index one past the last total marks a new one: with three totals it is 4, and the same 4 is
  // handed back after the append.
  values.VSumIdx = static_cast<qint16>(ptn.VSumCnt() + 1);
  return values;
}

// Puts the operand list's item into the formula as a double-click does.
void putField(frmHWSet& dialog, QListWidget* list, int item) {
  // The double-click handlers read the list's current row, so it has to be set first.
  list->setCurrentRow(item);
  if (list == dialog.LstKomokuH) {
    dialog.LstKomokuH_DblClick();
  } else {
    dialog.LstKomokuW_DblClick();
  }
}

TEST(frmHWSetTest, NewCalculatedTotalIsBuiltInTheEditorAndAppended) {
  PtnData ptn = title();
  HWSetValues values = newTotal(ptn);
  frmHWSet dialog(ptn, values, fieldRows(), 8, 6, 0);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("計算式設定画面"));
  EXPECT_EQ(dialog.LblTLebel->text(), QStringLiteral("縦計１"));
  EXPECT_EQ(dialog.ImOUTT->Text(), QStringLiteral("小計")) << "the title of the level";
  EXPECT_EQ(dialog.LblType->text(), QStringLiteral("文字"));
  EXPECT_FALSE(dialog.CmdBtn[frmHWSet::DeleteButton]->isVisible());
  EXPECT_EQ(dialog.CmbOutT->count(), 6) << "タイトルなし and every other row";
  ASSERT_EQ(dialog.LstKomokuH->count(), 2) << "rows with a total of the level that is not a formula";
  EXPECT_EQ(dialog.LstKomokuH->item(1)->text(), QStringLiteral("売上.金額"));
  EXPECT_FALSE(dialog.spdSHIKI->isEnabled());

  // Kind index 3 is the formula kind; it enables the grid and disables OptEdit[0].
  dialog.CmbKSYU->setCurrentIndex(3);
  EXPECT_TRUE(dialog.spdSHIKI->isEnabled());
  EXPECT_FALSE(dialog.OptEdit[0]->isEnabled());
  dialog.spdSHIKI->setActiveCell(1, 1);
  // Operator buttons by index: 5 "(", 1 "+", 6 ")", 3 "*". Together with the two fields and the
  // constant they build (V12+V13)*1.08.
  dialog.CmdOPE_Click(5);
  putField(dialog, dialog.LstKomokuH, 0);
  dialog.CmdOPE_Click(1);
  putField(dialog, dialog.LstKomokuH, 1);
  dialog.CmdOPE_Click(6);
  dialog.CmdOPE_Click(3);
  dialog.imConst->setValue(1.08);
  dialog.AddConst();
  // The grid shows the operator full-width, while GetCalExp gives the half-width "+".
  EXPECT_EQ(dialog.spdSHIKI->GetText(4, 1), QStringLiteral("＋"));
  EXPECT_EQ(dialog.GetCalExp(), QStringLiteral("(V12+V13)*1.08"));
  // The syntax form drops the field numbers, leaving only the shape to be checked.
  EXPECT_EQ(dialog.GetCalExpSyntax(), QStringLiteral("(V+V)*1.08"));
  dialog.ImOUTT->setText(QStringLiteral("合計行"));
  // CmbOutT row 0 is タイトルなし and the other rows are items, so row 2 is field 12 and the total's
  // lngTtlPos becomes 12.
  dialog.CmbOutT->setCurrentRow(2);
  keepPicture(&dialog, QStringLiteral("frmHWSet-tate.png"));

  dialog.CmdBtn_Click(frmHWSet::SetButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(values.HWSetBtn, frmHWSet::SetButton);
  ASSERT_EQ(ptn.VSumCnt(), 4);
  EXPECT_EQ(values.VSumIdx, 4);
  const VSumRec& rec = ptn.VSumTbl(4);
  EXPECT_EQ(rec.intVsumNo, 0) << "numbered by the screen";
  EXPECT_EQ(rec.intVsumLvl, 1);
  EXPECT_EQ(rec.intCtsyu, SumKindCalc);
  EXPECT_EQ(rec.strCalStr, QStringLiteral("(V12+V13)*1.08"));
  EXPECT_EQ(rec.lngTtlPos, 12);
  EXPECT_EQ(rec.lngBrkFldNo, 10);
  EXPECT_EQ(rec.intSpcLine, 1);
  EXPECT_EQ(rec.intTrcFlg, 3);
  EXPECT_EQ(rec.intEditPtn, 0);
  // The level title is written into every total, not only the new one.
  for (const VSumRec& each : ptn.VSumTbl) EXPECT_EQ(each.strTtlNm, QStringLiteral("合計行"));
}

TEST(frmHWSetTest, RefusedFormulaWritesNothingAndTheCloseBoxIsACancel) {
  ScriptedMessageService messages;
  PtnData ptn = title();
  const PtnData before = ptn;
  HWSetValues values = newTotal(ptn);
  frmHWSet dialog(ptn, values, fieldRows(), 8, 6, 0);
  dialog.CmbKSYU->setCurrentIndex(3);
  dialog.spdSHIKI->setActiveCell(1, 1);
  putField(dialog, dialog.LstKomokuH, 0);
  // A constant right after the field, with no operator: stored it would read as field 122.
  dialog.spdSHIKI->setActiveCell(2, 2);
  dialog.imConst->setValue(2);
  dialog.AddConst();
  // Without an operator between them, V12 followed by 2 reads as V122.
  EXPECT_EQ(dialog.GetCalExp(), QStringLiteral("V122"));
  dialog.CmdBtn_Click(frmHWSet::SetButton);
  EXPECT_EQ(messages.lastMessage().text, QStringLiteral("計算式を正しく設定してください。"));
  // The pressed button is recorded even though the check refuses it.
  EXPECT_EQ(values.HWSetBtn, frmHWSet::SetButton);
  EXPECT_TRUE(ptn == before);

  // The formula stays checked after the kind changed away from "計算式".
  dialog.CmbKSYU->setCurrentIndex(2);
  dialog.CmdBtn_Click(frmHWSet::SetButton);
  // A second refusal is added; the kind change did not let the formula through.
  EXPECT_EQ(messages.messages().size(), 2);
  EXPECT_TRUE(ptn == before);

  dialog.show();
  dialog.close();
  // Closing the window records the cancel button in values.
  EXPECT_EQ(values.HWSetBtn, frmHWSet::CancelButton) << "the screen then changes nothing";
  EXPECT_TRUE(ptn == before);
}

TEST(frmHWSetTest, ExistingTotalOpensWithItsValuesAndOldSumKindsBecomeSum) {
  PtnData ptn = title();
  // Kind 3 here is an old sum kind; it opens as "合計" and is saved as 1.
  ptn.VSumTbl(2).intCtsyu = 3;
  ptn.VSumTbl(2).intTrcFlg = 0;
  ptn.VSumTbl(2).intEditPtn = 2;
  // No item has field number 99, so the title combo opens on row 0, and saving writes 0.
  ptn.VSumTbl(2).lngTtlPos = 99;
  HWSetValues values;
  values.HWSetEdit = 1;
  values.VSumIdx = 2;
  frmHWSet dialog(ptn, values, fieldRows(), 8, 3, 0);
  EXPECT_TRUE(dialog.CmdBtn[frmHWSet::DeleteButton]->isEnabled());
  EXPECT_EQ(dialog.CmbKSYU->currentText(), QStringLiteral("合計"));
  EXPECT_EQ(dialog.CmbOutT->currentRow(), 0) << "a title field no longer there";
  // Flag 0 checks none of the three options and is saved as 0.
  EXPECT_FALSE(dialog.OptEdit[0]->isChecked() || dialog.OptEdit[1]->isChecked() || dialog.OptEdit[2]->isChecked());
  EXPECT_EQ(dialog.LstPTN->currentRow(), 2);
  dialog.CmdBtn_Click(frmHWSet::SetButton);
  EXPECT_EQ(ptn.VSumTbl(2).intCtsyu, 1);
  EXPECT_EQ(ptn.VSumTbl(2).intTrcFlg, 0);
  EXPECT_EQ(ptn.VSumTbl(2).intEditPtn, 2);
  EXPECT_EQ(ptn.VSumTbl(2).lngTtlPos, 0);
  // Editing an existing total replaces it, so there are still three.
  EXPECT_EQ(ptn.VSumCnt(), 3);
}

TEST(frmHWSetTest, StoredFormulaTheEditorCannotShowIsReportedAndLeavesTheGridEmpty) {
  ScriptedMessageService messages;
  PtnData ptn = title();
  // A V with no field number cannot be laid out in the grid; the constructor reports it once, with
  // a critical icon, and the grid stays empty.
  ptn.VSumTbl(3).strCalStr = QStringLiteral("V+1");
  HWSetValues values;
  values.HWSetEdit = 1;
  values.VSumIdx = 3;
  frmHWSet dialog(ptn, values, fieldRows(), 8, 5, 0);
  ASSERT_EQ(messages.messages().size(), 1);
  EXPECT_EQ(messages.lastMessage().icon, Ui::Icon::Critical);
  EXPECT_TRUE(messages.lastMessage().text.contains(QStringLiteral("13")));
  EXPECT_EQ(dialog.GetCalExp(), QString());
}

TEST(frmHWSetTest, DeleteRefusedWhileUsedAndAskedBeforeItRemoves) {
  ScriptedMessageService messages;
  PtnData ptn = title();
  const PtnData before = ptn;
  {
    HWSetValues values;
    values.HWSetEdit = 1;
    values.VSumIdx = 1;
    // Total 1 belongs to row 2, field 12, which the formula V12*2 of total 3 names, so the delete
    // is refused.
    frmHWSet dialog(ptn, values, fieldRows(), 8, 2, 0);
    dialog.ImOUTT->setText(QStringLiteral("別の題"));
    dialog.CmdBtn_Click(frmHWSet::DeleteButton);
    EXPECT_EQ(messages.lastMessage().text, QStringLiteral("縦計で使用されている為、削除できません。\r\n"
                                                          "削除を行うには、一度縦計を削除して下さい。"));
    EXPECT_TRUE(ptn == before) << "nothing is written before the checks pass";
    dialog.show();
    dialog.close();
    EXPECT_EQ(values.HWSetBtn, frmHWSet::CancelButton);
  }
  HWSetValues values;
  values.HWSetEdit = 1;
  values.VSumIdx = 2;
  frmHWSet dialog(ptn, values, fieldRows(), 8, 3, 0);
  // Answer 7 leaves the totals as they were; answer 6 lets the delete go through.
  messages.queueAnswer(7);
  dialog.CmdBtn_Click(frmHWSet::DeleteButton);
  EXPECT_EQ(messages.lastMessage().text, QStringLiteral("削除してもよろしいですか？"));
  EXPECT_EQ(messages.lastMessage().defaultButton, Ui::DefaultButton::Second);
  EXPECT_TRUE(ptn == before);
  messages.queueAnswer(6);
  dialog.CmdBtn_Click(frmHWSet::DeleteButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(values.HWSetBtn, frmHWSet::DeleteButton);
  // Removing entry 2 moves total 3 into its place with its own number, and entry 1's title stays
  // "小計".
  ASSERT_EQ(ptn.VSumCnt(), 2);
  EXPECT_EQ(ptn.VSumTbl(2).intVsumNo, 3);
  EXPECT_EQ(ptn.VSumTbl(1).strTtlNm, QStringLiteral("小計"));
}

TEST(frmHWSetTest, TextFieldsAndAFullTableAreRefused) {
  ScriptedMessageService messages;
  struct Case {
    int activeRow;
    int kind;
    bool full;
    const char* message;
  } cases[] = {
      {1, 0, false, "抽出項目が文字型の時は、\r\n計種類に「合計」「平均」の設定はできません。"},
      {1, 1, false, "抽出項目が文字型の時は、\r\n計種類に「合計」「平均」の設定はできません。"},
      {1, 2, false, ""},
      {6, 0, false, ""},
      {6, 2, true, "縦計にこれ以上追加できません。"},
  };
  for (const Case& c : cases) {
    messages.clear();
    PtnData ptn = title();
    while (c.full && ptn.VSumCnt() < 500) ptn.VSumTbl.append(total(static_cast<qint16>(ptn.VSumCnt() + 1), 1));
    const int count = ptn.VSumCnt();
    HWSetValues values = newTotal(ptn);
    frmHWSet dialog(ptn, values, fieldRows(), 9, c.activeRow, 0);
    dialog.CmbKSYU->setCurrentIndex(c.kind);
    dialog.CmdBtn_Click(frmHWSet::SetButton);
    // An empty message marks a case that must be accepted and appended.
    const bool refused = *c.message != 0;
    EXPECT_EQ(dialog.result() == QDialog::Accepted, !refused) << c.activeRow << c.kind;
    EXPECT_EQ(ptn.VSumCnt(), refused ? count : count + 1);
    if (refused) {
      // Row 1 is the text field: sum and average are refused on it, while kind 2 is accepted.
      EXPECT_EQ(messages.lastMessage().text, QString::fromUtf8(c.message));
    }
    if (!refused) {
      EXPECT_EQ(ptn.VSumTbl(ptn.VSumCnt()).intVsumLvl, 2) << "column 9 is level 2";
    }
  }
}

TEST(frmHWSetTest, CalculatedItemOpensSplitAndComesBack) {
  PtnData ptn = title();
  const PtnData before = ptn;
  HWSetValues values;
  // Tab 1 is the calculated item; with it, tab 0 is disabled and the formula is taken from
  // YokoCalStr.
  values.HWSetTab = 1;
  values.HWSetEdit = 1;
  values.YokoDspNm = QStringLiteral("税込");
  values.YokoCalStr = QStringLiteral("(V12+V13)*1.08");
  values.YokoTrcFlg = QStringLiteral("0");
  values.YokoDspPos = QStringLiteral("1");
  values.YokoKetaI = QStringLiteral("00010");
  values.YokoKetaD = QStringLiteral("02");
  values.YokoEditPtn = QStringLiteral("2");
  frmHWSet dialog(ptn, values, fieldRows(), 1, 5, 0);
  keepPicture(&dialog, QStringLiteral("frmHWSet-yoko.png"));
  EXPECT_FALSE(dialog.SSTab->isTabEnabled(0));
  EXPECT_TRUE(dialog.OptBtn[1]->isChecked());
  QStringList operands;
  for (int i = 0; i < dialog.LstKomokuW->count(); ++i) operands << dialog.LstKomokuW->item(i)->text();
  EXPECT_EQ(operands, QStringList({"売上.数量", "売上.金額", "売上.区分"}));
  // The stored formula opens split into grid cells, with field captions and full-width operators.
  EXPECT_EQ(dialog.spdSHIKI->GetText(2, 1), QStringLiteral("売上.数量"));
  EXPECT_EQ(dialog.spdSHIKI->GetText(4, 2), QStringLiteral("×"));
  EXPECT_TRUE(dialog.OptEdit[0]->isChecked());
  EXPECT_TRUE(dialog.OptHYOJI[1]->isChecked());
  EXPECT_TRUE(dialog.OptAdd[1]->isChecked());

  dialog.CmdBtn_Click(frmHWSet::SetButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(values.HWSetBtn, 1);
  EXPECT_EQ(values.HWSetEdit, 1);
  EXPECT_EQ(values.YokoCalStr, QStringLiteral("(V12+V13)*1.08"));
  EXPECT_EQ(values.YokoFldType, QStringLiteral("1"));
  EXPECT_EQ(values.YokoCndFlg, QStringLiteral("0"));
  // As in the format dialog, a stored "0" comes back as "3".
  EXPECT_EQ(values.YokoTrcFlg, QStringLiteral("3"));
  EXPECT_EQ(values.YokoDspPos, QStringLiteral("1"));
  EXPECT_EQ(values.YokoKetaI, QStringLiteral("00010"));
  EXPECT_EQ(values.YokoKetaD, QStringLiteral("02"));
  EXPECT_EQ(values.YokoEditPtn, QStringLiteral("2"));
  // A calculated item goes into values only; the title's totals are untouched.
  EXPECT_TRUE(ptn == before);
}

TEST(frmHWSetTest, CalculatedItemChecks) {
  ScriptedMessageService messages;
  struct Case {
    qint16 edit;
    bool add;
    const char* name;
    int fieldRows;
    int conditionRows;
    const char* message;
  } cases[] = {
      {0, false, "", 6, 0, "未入力エラーです。"},
      {0, false, " ", 500, 0, "抽出項目にこれ以上追加できません。"},
      {0, true, "新項目", 6, 500, "検索条件にこれ以上追加できません。"},
      {0, false, "新項目", 6, 500, ""},
      {1, false, "変更", 6, 500, "検索条件にこれ以上追加できません。"},
      {1, false, "変更", 500, 499, ""},
  };
  for (const Case& c : cases) {
    messages.clear();
    PtnData ptn = title();
    HWSetValues values;
    values.HWSetTab = 1;
    values.HWSetEdit = c.edit;
    values.YokoDspNm = QStringLiteral("税込");
    QList<KomokuRow> rows = fieldRows();
    while (rows.size() < c.fieldRows) rows.append(field("売上.備考", static_cast<int>(rows.size()) + 20, "12"));
    frmHWSet dialog(ptn, values, rows, 1, 1, c.conditionRows);
    // The option behind OptBtn[1] is offered only when editing an existing item.
    EXPECT_EQ(dialog.OptBtn[1]->isEnabled(), c.edit == 1);
    dialog.ImOUTY->setText(QString::fromUtf8(c.name));
    dialog.OptAdd[c.add ? 0 : 1]->setChecked(true);
    putField(dialog, dialog.LstKomokuW, 0);
    dialog.CmdBtn_Click(frmHWSet::SetButton);
    const bool refused = *c.message != 0;
    EXPECT_EQ(dialog.result() == QDialog::Accepted, !refused) << c.name;
    if (refused) {
      EXPECT_EQ(messages.lastMessage().text, QString::fromUtf8(c.message)) << c.name;
    }
    if (!refused) {
      EXPECT_EQ(values.YokoCalStr, QStringLiteral("V12"));
    }
  }
}

TEST(frmHWSetTest, EditorButtons) {
  PtnData ptn = title();
  HWSetValues values;
  values.HWSetTab = 1;
  frmHWSet dialog(ptn, values, fieldRows(), 1, 1, 0);
  dialog.spdSHIKI->setActiveCell(1, 1);
  // One cell holds up to ten "(".
  for (int i = 0; i < 10; ++i) dialog.CmdOPE_Click(5);
  EXPECT_EQ(dialog.spdSHIKI->GetText(1, 1), QString(10, u'('));
  dialog.CmdOPE_Click(5);
  EXPECT_EQ(dialog.spdSHIKI->GetText(1, 1), QStringLiteral("(")) << "the eleventh starts again";

  // An operator on row 10, the last row, adds row 11 and moves there; on row 9, row 10 already
  // exists below, so nothing is added.
  dialog.spdSHIKI->setActiveCell(2, 10);
  dialog.CmdOPE_Click(2);
  EXPECT_EQ(dialog.spdSHIKI->MaxRows(), 11);
  EXPECT_EQ(dialog.spdSHIKI->ActiveRow(), 11);
  dialog.spdSHIKI->setActiveCell(2, 9);
  dialog.CmdOPE_Click(2);
  EXPECT_EQ(dialog.spdSHIKI->MaxRows(), 11) << "a row below exists";

  dialog.MoveShikiCell(false);
  EXPECT_EQ(dialog.spdSHIKI->ActiveCol(), 1);
  dialog.MoveShikiCell(false);
  // Moving back from column 1 of row 10 wraps to column 4 of row 9; moving forward from column 4
  // wraps to column 1 of the next row.
  EXPECT_EQ(dialog.spdSHIKI->ActiveCol(), 4);
  EXPECT_EQ(dialog.spdSHIKI->ActiveRow(), 9);
  dialog.MoveShikiCell(true);
  EXPECT_EQ(dialog.spdSHIKI->ActiveCol(), 1);
  EXPECT_EQ(dialog.spdSHIKI->ActiveRow(), 10);

  dialog.spdSHIKI->setActiveCell(2, 3);
  putField(dialog, dialog.LstKomokuW, 1);
  // Column 5 of a field's row holds its code V13 next to the caption in column 2.
  EXPECT_EQ(dialog.spdSHIKI->GetText(5, 3), QStringLiteral("V13"));
  dialog.spdSHIKI->setActiveCell(2, 3);
  dialog.DelShiki();
  EXPECT_EQ(dialog.spdSHIKI->GetText(5, 3), QString()) << "the code goes with its caption";

  // This button empties the formula and sets the grid back to 10 rows.
  dialog.CmdBtnT_Click(1);
  EXPECT_EQ(dialog.spdSHIKI->MaxRows(), 10);
  EXPECT_EQ(dialog.GetCalExp(), QString());
  EXPECT_EQ(dialog.GetCalExpSyntax(), QString());
}

// Enter in the constant box adds what the box shows while it is still entered, not the constant it held when it
// was last left, also after another window had the keyboard.
TEST(frmHWSetTest, EnterAddsTheConstantAsTyped) {
  PtnData ptn = title();
  HWSetValues values;
  values.HWSetTab = 1;
  frmHWSet dialog(ptn, values, fieldRows(), 1, 1, 0);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  const struct {
    const char* typed;
    bool anotherWindow;
    const char* added;
  } cases[] = {{"5", false, "5"}, {"0.25", true, "0.25"}};
  dialog.spdSHIKI->setActiveCell(2, 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const int row = dialog.spdSHIKI->ActiveRow();
    auto* line = static_cast<QLineEdit*>(dialog.imConst->editor());
    TypedKeys::focusInto(*dialog.imConst);
    line->selectAll();
    // Typing 1.1 and tabbing away leaves a committed value that differs from what is typed next.
    TypedKeys::typeKeys(QStringLiteral("1.1"));
    TypedKeys::pressKey(Qt::Key_Tab);
    ASSERT_DOUBLE_EQ(dialog.imConst->Value().toDouble(), 1.1) << "left holding 1.1";
    TypedKeys::focusInto(*dialog.imConst);
    line->selectAll();
    TypedKeys::typeKeys(QString::fromLatin1(c.typed));
    if (c.anotherWindow) {
      // The second case hands the keyboard to another window before Enter.
      ASSERT_TRUE(TypedKeys::visitAnotherWindow(dialog));
    }
    TypedKeys::pressKey(Qt::Key_Return);
    EXPECT_EQ(dialog.spdSHIKI->GetText(2, row), QString::fromLatin1(c.added));
    // The last part after "+" in the expression is the constant just added.
    EXPECT_EQ(dialog.GetCalExp().section(u'+', -1), QString::fromLatin1(c.added));
    EXPECT_TRUE(dialog.imConst->editor()->hasFocus());
    // "+" after each constant, so the next case's constant follows an operator on a new cell.
    dialog.CmdOPE_Click(1);
  }
}

}  // namespace frmHWSetTest
