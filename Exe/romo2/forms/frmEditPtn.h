#pragma once
// The display format dialog of one extracted table field: display name, alignment, display digits and
// decimals, rounding and edit pattern. It works on the values the search screen hands over and gives back.
#include "romo2/title/EditPtnValues.h"

#include "Platform/Controls/FormDialog.h"

#include <QString>

#include <array>
#include <map>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace Controls {
class NumberInput;
class TextInput;
}  // namespace Controls

class frmEditPtn : public Controls::FormDialog {
  Q_OBJECT

 public:
  enum Button : int { CancelButton = 0, SetButton = 1 };

  frmEditPtn(EditPtnValues& values, QWidget* owner = nullptr);

  void Form_Load();
  void initForm();
  void SetKata();
  void SetPtnList();
  void DispData();
  void EnableKeta(bool flag);
  // False (with its message) when the decimals box holds more than five.
  bool chkDecimal();

  void LstPTN_Click();
  void CmdBtn_Click(int index);
  void CmdUD_Click(int index);
  void ImKOMOKU_KeyPress(int& keyAscii);
  void imDSPKETA_KeyPress(int& keyAscii);
  void ImNSU_KeyPress(int& keyAscii);

  Controls::TextInput* ImKOMOKU;
  std::array<QRadioButton*, 2> OptHYOJI{};
  QLabel* LblKATA;
  QLabel* lblDspKeta;
  Controls::NumberInput* imDSPKETA;
  std::array<QLabel*, 2> LblDefSu{};
  QLabel* lblNsu;
  Controls::NumberInput* ImNSU;
  std::array<QToolButton*, 2> CmdUD{};
  std::array<QRadioButton*, 3> OptEdit{};
  QListWidget* LstPTN;
  std::map<int, QPushButton*> CmdBtn;

 private:
  EditPtnValues& m_values;
  QButtonGroup* m_alignment;
  QButtonGroup* m_rounding;
  int m_decimals = 0;  // the decimals counter the arrows step
};
