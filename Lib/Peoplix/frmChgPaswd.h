#pragma once
// The password change dialog: the new password twice, stored in its stored form for the selected user.
#include "Platform/Controls/FormDialog.h"

#include <array>

class QLabel;
class uscHotrow;

namespace Controls {
class TextInput;
}

namespace Peoplix {

class modPeoplixMain;

class frmChgPaswd : public Controls::FormDialog {
  Q_OBJECT

 public:
  explicit frmChgPaswd(modPeoplixMain& module, QWidget* parent = nullptr);

  void Form_Load();
  void uscHotrow_KeyClick(int index);
  // Checks the two boxes, asks, and writes the new password's stored form.
  void F1_Proc();
  void CloseProc();
  void ImPassword_KeyPress(int& keyAscii);
  void ImPassword2_KeyPress(int& keyAscii);

  std::array<QLabel*, 3> Label{};
  QLabel* lblUserName = nullptr;
  Controls::TextInput* ImPassword = nullptr;
  Controls::TextInput* ImPassword2 = nullptr;
  uscHotrow* Hotrow = nullptr;

 private:
  bool writePassword();

  modPeoplixMain& m_module;
};

}  // namespace Peoplix
