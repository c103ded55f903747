#pragma once
// The password dialog of the batch information file writer: confirms the password of the user a file is
// written for, and keeps the user and password for the next file when asked.
#include "romo2/base/ProgramValues.h"

#include "Platform/Controls/FormDialog.h"

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace Controls {
class TextInput;
}

class frmBatPsWd : public Controls::FormDialog {
  Q_OBJECT

 public:
  enum Button { CancelButton = 0, ExecuteButton = 1 };

  explicit frmBatPsWd(ProgramValues& values, QWidget* parent = nullptr);

  void Form_Load();
  void CmdBtn_Click(int index);
  void imPasWrd_KeyPress(int& keyAscii);

  QPushButton* CmdBtn(int index) const { return index == ExecuteButton ? m_execute : m_cancel; }

  QGroupBox* Frame1 = nullptr;
  Controls::TextInput* imUserID = nullptr;
  Controls::TextInput* imPasWrd = nullptr;
  QCheckBox* chkPasSave = nullptr;

 private:
  ProgramValues& m_values;
  QPushButton* m_execute = nullptr;
  QPushButton* m_cancel = nullptr;
};
