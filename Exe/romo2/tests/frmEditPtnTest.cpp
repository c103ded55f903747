// The display format dialog: what it opens with, what "設　定" hands back (display name rule, digits of date
// patterns, boxes held to the format), the cancel, and the decimals check on Enter.
#include "romo2/forms/frmEditPtn.h"
#include "TestSupport/ScreenPicture.h"
#include "Platform/Controls/NumberInput.h"
#include "Platform/Controls/TextInput.h"
#include "TestSupport/ScriptedMessageService.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

namespace {

// Each test builds a text-field record with textField(), opens an frmEditPtn on it, sets controls
// or calls the click and key handlers directly, and then reads the same EditPtnValues back,
// because the dialog writes its result into the values it was given. The checks cover two things:
// which controls the stored strings open with, and which zero-padded strings the set button writes
// back. Those strings are five-digit integer widths, two-digit decimals, the alignment, the
// rounding flag and the pattern number. The third test reads the refused decimals from a
// ScriptedMessageService created before either dialog.
EditPtnValues textField() {
  EditPtnValues values;
  values.EditPtnKNmme = QStringLiteral("得意先名");
  // A position of -1 opens as the left choice, OptHYOJI[1], and the set button writes it back as
  // "1".
  values.EditPtnDspPos = QStringLiteral("-1");
  values.EditPtnKType = QStringLiteral("10");
  values.EditPtnKetaI = QStringLiteral("00040");
  values.EditPtnKetaD = QStringLiteral("00");
  // These two widths are what the LblDefSu labels show: 01234 reads "( 1,234)" and 02 reads "(
  // 2)".
  values.EditPtnKKetaI = QStringLiteral("01234");
  values.EditPtnKKetaD = QStringLiteral("02");
  values.EditPtnTrcFlg = QStringLiteral("0");
  values.EditPtnNo = QStringLiteral("0");
  return values;
}

TEST(frmEditPtnTest, NewTextFieldOpensLeftAlignedAndSetStoresTheFormat) {
  EditPtnValues values = textField();
  frmEditPtn dialog(values);
  keepPicture(&dialog, QStringLiteral("frmEditPtn.png"));
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("編集パターン画面"));
  EXPECT_EQ(dialog.ImKOMOKU->Text(), QStringLiteral("得意先名"));
  EXPECT_EQ(dialog.LblKATA->text(), QStringLiteral("文字"));
  EXPECT_TRUE(dialog.OptHYOJI[1]->isChecked()) << "a new text field is left-aligned";
  EXPECT_TRUE(dialog.OptEdit[0]->isChecked()) << "rounding 0 opens as 四捨五入";
  EXPECT_EQ(dialog.LblDefSu[0]->text(), QStringLiteral("( 1,234)"));
  EXPECT_EQ(dialog.LblDefSu[1]->text(), QStringLiteral("( 2)"));
  // The pattern list offers 9 entries for the text type "10".
  EXPECT_EQ(dialog.LstPTN->count(), 9);
  EXPECT_TRUE(dialog.imDSPKETA->isEnabled());

  dialog.ImNSU->setValue(2);
  // Index 0 steps the decimals counter down from 2 to 1, and set writes that as the two-digit
  // "01".
  dialog.CmdUD_Click(0);
  EXPECT_EQ(dialog.ImNSU->Value().toInt(), 1) << "the arrows step their own counter";
  dialog.CmdBtn_Click(frmEditPtn::SetButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(values.EditPtnDspNm, QString()) << "the catalogue name stays no display name";
  EXPECT_EQ(values.EditPtnDspPos, QStringLiteral("1"));
  EXPECT_EQ(values.EditPtnKetaI, QStringLiteral("00040"));
  EXPECT_EQ(values.EditPtnKetaD, QStringLiteral("01"));
  // Nothing changed the rounding choice, yet the stored "0" comes back as "3", so the flag is
  // written from the dialog rather than copied from the input.
  EXPECT_EQ(values.EditPtnTrcFlg, QStringLiteral("3"));
  EXPECT_EQ(values.EditPtnNo, QStringLiteral("0"));
}

TEST(frmEditPtnTest, DatePatternsStoreFixedDigits) {
  // Each case gives the field type, the integer width it arrives with, the pattern row chosen,
  // whether the digit box and OptEdit[2] are enabled, and the integer width set writes. For
  // example, type "00" on pattern 4 stores "00008", while pattern 2 keeps "00040" and takes
  // decimals 3 as "03".
  struct Case {
    const char* type;
    const char* stored;
    int pattern;
    bool digitsEnabled;
    const char* integer;
  } cases[] = {{"00", "00040", 4, false, "00008"}, {"22", "00040", 8, false, "00006"},
               {"20", "00000", 0, false, "00008"}, {"22", "00000", 1, false, "00006"},
               {"21", "00012", 0, false, "00012"}, {"00", "00040", 2, true, "00040"}};
  // A fresh record and dialog per case, so no case sees another's choices.
  for (const Case& c : cases) {
    EditPtnValues values = textField();
    values.EditPtnKType = QString::fromUtf8(c.type);
    values.EditPtnKetaI = QString::fromUtf8(c.stored);
    frmEditPtn dialog(values);
    dialog.LstPTN->setCurrentRow(c.pattern);
    EXPECT_EQ(dialog.imDSPKETA->isEnabled(), c.digitsEnabled) << c.type << c.pattern;
    EXPECT_EQ(dialog.OptEdit[2]->isEnabled(), c.digitsEnabled) << c.type << c.pattern;
    // Only an enabled digit box takes decimals; the disabled cases write "00".
    if (c.digitsEnabled) dialog.ImNSU->setValue(3);
    dialog.CmdBtn_Click(frmEditPtn::SetButton);
    EXPECT_EQ(values.EditPtnKetaI, QString::fromUtf8(c.integer)) << c.type << c.pattern;
    EXPECT_EQ(values.EditPtnKetaD, c.digitsEnabled ? QStringLiteral("03") : QStringLiteral("00"));
    EXPECT_EQ(values.EditPtnNo, QString::number(c.pattern));
  }
}

TEST(frmEditPtnTest, DisplayNameCancelAndDecimalsCheck) {
  ScriptedMessageService messages;
  EditPtnValues values = textField();
  values.EditPtnDspNm = QStringLiteral("得意先");
  values.EditPtnDspPos = QStringLiteral("0");
  values.EditPtnTrcFlg = QStringLiteral("1");
  // Snapshot taken before the first dialog, for comparing after the cancel.
  const EditPtnValues before = values;
  {
    frmEditPtn dialog(values);
    EXPECT_EQ(dialog.ImKOMOKU->Text(), QStringLiteral("得意先"));
    EXPECT_TRUE(dialog.OptHYOJI[0]->isChecked());
    EXPECT_TRUE(dialog.OptEdit[2]->isChecked());
    dialog.ImKOMOKU->setText(QStringLiteral("得意先名"));
    dialog.CmdBtn_Click(frmEditPtn::CancelButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(values.EditPtnDspNm, before.EditPtnDspNm);
  }
  // The first dialog is gone at the closing brace, and this one opens on the values the cancel
  // left untouched.
  frmEditPtn dialog(values);
  dialog.ImKOMOKU->setText(QStringLiteral("得意先名"));
  dialog.ImNSU->setValue(9);
  // 13 is the Enter key code; with decimals 9 refused, the handler sets the key to 0 so the Enter
  // goes no further.
  int key = 13;
  dialog.ImNSU_KeyPress(key);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(messages.lastMessage().text, QStringLiteral("小数部の範囲が正しくありません。"));
  dialog.CmdBtn_Click(frmEditPtn::SetButton);
  EXPECT_EQ(values.EditPtnDspNm, QStringLiteral("得意先名")) << "another display name gives way to the catalogue name";
  // A stored flag of "1" opened as OptEdit[2] and comes back unchanged.
  EXPECT_EQ(values.EditPtnTrcFlg, QStringLiteral("1"));
  EXPECT_EQ(values.EditPtnKetaD, QStringLiteral("05")) << "what the format holds";
}

}  // namespace
