// A demo title given three break levels, a sum, an average, a count and a calculated vertical total, and a
// calculated item "(V5+V6)*1.08", all through the dialogs, is saved and loads back as it was built (both
// dialects). The screen's part (numbering a new total, writing a calculated item's row) is done as it does it.
#include "romo2/forms/frmBrkSet.h"
#include "romo2/forms/frmHWSet.h"
#include "Platform/Controls/NumberInput.h"
#include "Platform/Controls/SpreadGrid.h"
#include "Platform/Controls/TextInput.h"
#include "TestSupport/DemoStore.h"
#include "TestSupport/ScriptedMessageService.h"
#include "TitleStore/ModGetPtnData.h"
#include "TitleStore/ModSavePtnData.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>

namespace TitleFromDialogsTest {

// The field grid's rows of the model, as the screen shows them.
QList<KomokuRow> rowsOf(const PtnData& ptn) {
  // A row's display name falls back to strKNmme when strDspNm is empty.
  QList<KomokuRow> rows;
  for (const SelFldRec& rec : ptn.SelFldTbl) {
    KomokuRow row;
    row.dspNm = rec.strDspNm.isEmpty() ? rec.strKNmme : rec.strDspNm;
    row.seq = QString::number(rec.lngSeq);
    row.kType2 = rec.strKType;
    row.kType = rec.strKType;
    row.fldType = rec.intFldType;
    // Break levels 1 through 10 each become text, and a zero number becomes an empty cell rather
    // than "0".
    for (int k = 1; k <= 10; ++k) row.vsumNo(k) = rec.intVsumNo(k) ? QString::number(rec.intVsumNo(k)) : QString();
    rows.append(row);
  }
  return rows;
}

class TitleFromDialogs : public testing::TestWithParam<Db::Dialect> {
 protected:
  // Loads title 2 of user "admin" from the demo store of the test's dialect.
  TitleFromDialogs() : demo(GetParam()) {
    ptn.PtnHdr.strUserID = QStringLiteral("admin");
    ptn.PtnHdr.lngPtnNo = 2;
    EXPECT_TRUE(ModGetPtnData::getPtnData(demo.store, ptn, reporter));
  }

  // A new total of kind on field row `row` at level 3, numbered by the screen after "設　定".
  void addTotal(int row, int kind, const std::function<void(frmHWSet&)>& formula = {}) {
    HWSetValues values;
    // The new total takes the slot after the last one. With four totals already present, the
    // dialog fills slot 5.
    values.VSumIdx = static_cast<qint16>(ptn.VSumCnt() + 1);
    frmHWSet dialog(ptn, values, rowsOf(ptn), 10, row, ptn.CndCnt());
    dialog.CmbKSYU->setCurrentIndex(kind);
    if (formula) formula(dialog);
    dialog.CmdBtn_Click(frmHWSet::SetButton);
    ASSERT_EQ(values.HWSetBtn, frmHWSet::SetButton);
    // The screen's part: the number is one above the highest number so far, whatever the slot
    // order. With totals numbered up to 4 the new one gets 5, and the field's level-3 total cell
    // is given the same 5.
    qint16 next = 0;
    for (const VSumRec& rec : ptn.VSumTbl) next = std::max(next, rec.intVsumNo);
    ptn.VSumTbl(values.VSumIdx).intVsumNo = static_cast<qint16>(next + 1);
    ptn.SelFldTbl(row).intVsumNo(3) = static_cast<qint16>(next + 1);
  }

  DemoStore demo;
  RecordingReporter reporter;
  PtnData ptn;
};

TEST_P(TitleFromDialogs, BuiltTitleLoadsBackAsSaved) {
  ScriptedMessageService messages;
  ASSERT_EQ(ptn.SelFldCnt(), 6);
  {
    // Levels: field 3, field 1, the grand total.
    frmBrkSet dialog(ptn, rowsOf(ptn));
    // Each pair is (level, combo index). The checks below show index 4 choosing field 3, index 2
    // choosing field 1 and index 1 the grand total (0).
    for (const auto& [level, index] : {std::pair{1, 4}, {2, 2}, {3, 1}}) {
      dialog.varKOMOKU->SetValue(level, 1, QString::number(index));
      dialog.varKOMOKU_ComboSelChange(level, 1);
    }
    dialog.CmdBtn_Click(frmBrkSet::SetButton);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
  }
  addTotal(5, 0);
  addTotal(6, 1);
  addTotal(2, 2);
  // Operator button 4 puts the "/" into the formula built from list rows 1 and 2, as the check of
  // "V5/V6" shows.
  addTotal(4, 3, [](frmHWSet& dialog) {
    dialog.spdSHIKI->setActiveCell(1, 1);
    dialog.LstKomokuH->setCurrentRow(1);
    dialog.LstKomokuH_DblClick();
    dialog.CmdOPE_Click(4);
    dialog.LstKomokuH->setCurrentRow(2);
    dialog.LstKomokuH_DblClick();
  });
  // Four totals are added here and eight are expected later, so the loaded demo title already held
  // four.
  EXPECT_EQ(ptn.VSumTbl(ptn.VSumCnt()).strCalStr, QStringLiteral("V5/V6"));

  HWSetValues item;
  item.HWSetTab = 1;
  {
    frmHWSet dialog(ptn, item, rowsOf(ptn), 1, 1, ptn.CndCnt());
    dialog.ImOUTY->setText(QStringLiteral("税込"));
    dialog.spdSHIKI->setActiveCell(1, 1);
    dialog.CmdOPE_Click(5);
    // Each operand row is found by its UserRole data with "V" put in front. Operator 1 follows V5
    // and nothing follows V6.
    for (const auto& [operand, op] : {std::pair{QStringLiteral("V5"), 1}, {QStringLiteral("V6"), 0}}) {
      for (int i = 0; i < dialog.LstKomokuW->count(); ++i) {
        if (u'V' + dialog.LstKomokuW->item(i)->data(Qt::UserRole).toString() == operand)
          dialog.LstKomokuW->setCurrentRow(i);
      }
      dialog.LstKomokuW_DblClick();
      if (op) dialog.CmdOPE_Click(op);
    }
    // Traced against the expected result, "(V5+V6)*1.08": button 5 opened the bracket, 1 gave "+",
    // 6 closes it and 3 gives "*" before the constant.
    dialog.CmdOPE_Click(6);
    dialog.CmdOPE_Click(3);
    dialog.imConst->setValue(1.08);
    dialog.AddConst();
    dialog.CmdBtn_Click(frmHWSet::SetButton);
    ASSERT_EQ(item.HWSetBtn, frmHWSet::SetButton) << messages.texts().join(u'|').toStdString();
  }
  EXPECT_EQ(item.YokoCalStr, QStringLiteral("(V5+V6)*1.08"));
  // The screen's part: the item is written as row 7 after the six fields. strKeta joins the
  // integer-digit and decimal-digit strings end to end.
  SelFldRec calc;
  calc.lngSeq = 7;
  calc.intSelOrd = 7;
  calc.intFldType = 1;
  calc.intDspFlg = 0;
  calc.strDspNm = item.YokoDspNm;
  calc.strCalStr = item.YokoCalStr;
  calc.strKeta = item.YokoKetaI + item.YokoKetaD;
  calc.intTrcFlg = static_cast<qint16>(item.YokoTrcFlg.toInt());
  calc.intEeditPtn = static_cast<qint16>(item.YokoEditPtn.toInt());
  calc.intDspPos = static_cast<qint16>(item.YokoDspPos.toInt());
  ptn.SelFldTbl.append(calc);

  EXPECT_EQ(ptn.BrkFldNo(1), 3);
  EXPECT_EQ(ptn.BrkFldNo(2), 1);
  EXPECT_EQ(ptn.BrkFldNo(3), 0);
  EXPECT_EQ(ptn.VSumCnt(), 8);
  ASSERT_TRUE(ModSavePtnData::savePtn(demo.store, ptn, QStringLiteral("admin"), QStringLiteral("集計いろいろ"),
                                      [](const QString&) { return true; }));
  PtnData loaded;
  // The saved header is copied over, so getPtnData reads back the title just saved.
  loaded.PtnHdr = ptn.PtnHdr;
  ASSERT_TRUE(ModGetPtnData::getPtnData(demo.store, loaded, reporter));
  // The line width is copied from the built title, so the comparison below does not depend on it.
  loaded.PrnSet.intLineWide = ptn.PrnSet.intLineWide;
  EXPECT_EQ(loaded, ptn);
}

INSTANTIATE_TEST_SUITE_P(BothDialects, TitleFromDialogs, testing::Values(Db::Dialect::Oracle, Db::Dialect::SqlServer));

}  // namespace TitleFromDialogsTest
