// The control break dialog as the user drives it: the grid shows the title's levels, a choice rebuilds the
// lists after it, a tick without item is taken back, and only a "設　定" that passes the level rule writes.
#include "romo2/forms/frmBrkSet.h"
#include "TestSupport/ScreenPicture.h"
#include "Platform/Controls/SpreadGrid.h"
#include "TestSupport/ScriptedMessageService.h"

#include <gtest/gtest.h>

#include <QPushButton>

namespace frmBrkSetTest {

QList<KomokuRow> fieldRows() {
  QList<KomokuRow> rows;
  const char* names[] = {"売上.得意先", "売上.商品", "売上.金額"};
  for (int k = 1; k <= 3; ++k) {
    KomokuRow row;
    row.dspNm = QString::fromUtf8(names[k - 1]);
    row.seq = QString::number(k * 10);
    rows.append(row);
  }
  return rows;
}

PtnData title() {
  PtnData ptn;
  ptn.BrkFldNo(1) = 20;
  ptn.BrkFldNo(2) = 10;
  ptn.BrkFldNo(3) = 0;
  ptn.BrkSpcLine(1) = 1;
  for (qint16 level : {1, 3}) {
    VSumRec rec;
    rec.intVsumNo = level;
    rec.intVsumLvl = level;
    rec.intCtsyu = 1;
    ptn.VSumTbl.append(rec);
  }
  return ptn;
}

TEST(frmBrkSetTest, ShowsTheLevelsAndWritesThemOnSet) {
  PtnData ptn = title();
  frmBrkSet dialog(ptn, fieldRows());
  keepPicture(&dialog, QStringLiteral("frmBrkSet.png"));
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("集計キー設定画面"));
  EXPECT_EQ(dialog.varKOMOKU->GetText(10, 0), QStringLiteral("縦計１０"));
  EXPECT_EQ(dialog.varKOMOKU->GetText(1, 1), QStringLiteral("売上.商品"));
  EXPECT_EQ(dialog.varKOMOKU->GetText(2, 1), QStringLiteral("売上.得意先"));
  EXPECT_EQ(dialog.varKOMOKU->GetText(3, 1), QStringLiteral("最終表示(総合計等)"));
  EXPECT_EQ(dialog.varKOMOKU->GetValue(4, 1), QStringLiteral("0"));
  EXPECT_EQ(dialog.varKOMOKU->GetValue(5, 1), QStringLiteral("-1"));
  EXPECT_EQ(dialog.varKOMOKU->GetText(1, 2), QStringLiteral("1"));

  // The user ticks level 4, which has only the empty item: the tick is taken back.
  dialog.varKOMOKU->SetValue(4, 2, QStringLiteral("1"));
  dialog.varKOMOKU_ButtonClicked(4, 2, 1);
  EXPECT_EQ(dialog.varKOMOKU->GetText(4, 2), QStringLiteral("0"));

  // Level 1 now breaks on the first field: level 2 (the first field too) is still offered.
  dialog.varKOMOKU->SetValue(1, 1, QStringLiteral("2"));
  dialog.varKOMOKU_ComboSelChange(1, 1);
  EXPECT_EQ(dialog.varKOMOKU->GetText(2, 1), QStringLiteral("売上.得意先"));
  dialog.varKOMOKU->SetValue(3, 2, QStringLiteral("1"));
  dialog.varKOMOKU_ButtonClicked(3, 2, 1);

  dialog.CmdBtn_Click(frmBrkSet::SetButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(ptn.BrkFldNo(1), 10);
  EXPECT_EQ(ptn.BrkFldNo(2), 10);
  EXPECT_EQ(ptn.BrkFldNo(3), 0);
  EXPECT_EQ(ptn.BrkFldNo(4), -1);
  EXPECT_EQ(ptn.BrkSpcLine(3), 1);
  EXPECT_EQ(ptn.VSumTbl(2).lngBrkFldNo, 0);
  EXPECT_EQ(ptn.VSumTbl(2).intSpcLine, 1);
}

TEST(frmBrkSetTest, LevelRuleRefusesAndCancelWritesNothing) {
  ScriptedMessageService messages;
  PtnData ptn = title();
  const PtnData before = ptn;
  {
    frmBrkSet dialog(ptn, fieldRows());
    // Level 2 emptied: the total of level 3 has no break any more.
    dialog.varKOMOKU->SetValue(2, 1, QStringLiteral("0"));
    dialog.varKOMOKU_ComboSelChange(2, 1);
    EXPECT_EQ(dialog.varKOMOKU->GetValue(3, 1), QStringLiteral("-1"));
    dialog.CmdBtn_Click(frmBrkSet::SetButton);
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(messages.lastMessage().text,
              QStringLiteral("3番目まで縦集計が設定されています。\r\nブレイク項目を設定して下さい。"));
    EXPECT_EQ(messages.lastMessage().icon, Ui::Icon::Exclamation);
    EXPECT_TRUE(ptn == before);
    dialog.CmdBtn_Click(frmBrkSet::CancelButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
  }
  EXPECT_TRUE(ptn == before);
}

}  // namespace frmBrkSetTest
