#pragma once
// The header and footer dialog: the three texts of one side (left, centre, right) with their fixed items, and
// the output date and time formats. It writes straight into the print settings on "設　定".
#include "TitleStore/PtnData.h"

#include "Platform/Controls/FormDialog.h"

#include <array>
#include <map>

class QComboBox;
class QLabel;
class QPushButton;

namespace Controls {
class TextInput;
}

class frmHeaderSet : public Controls::FormDialog {
  Q_OBJECT

 public:
  enum Button : int { CancelButton = 0, SetButton = 1 };

  // headerMode 1 edits the header, any other value the footer. The dialog opens filled from prnSet.
  frmHeaderSet(PrnRec& prnSet, qint16 headerMode, QWidget* owner = nullptr);

  void Form_Load();
  void InitHeader();
  // Stores the three texts of the side and the two format codes; always true.
  bool SaveHeader();

  void CmdBtn_Click(int index);
  void cmdTeikei_Click(int index);
  void ImHeaderItem_GotFocus(int index);
  void ImHeaderItem_KeyPress(int index, int& keyAscii);
  void optHaderPos_GotFocus(int index);

  qint16 intHeaderMode;

  QLabel* lblKbn;
  std::array<QPushButton*, 4> cmdTeikei{};
  std::array<QPushButton*, 3> optHaderPos{};
  std::array<Controls::TextInput*, 3> ImHeaderItem{};
  QComboBox* cboDateFormat;
  QComboBox* cboTimeFormat;
  std::map<int, QPushButton*> CmdBtn;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  PrnRec& m_prn;
};
