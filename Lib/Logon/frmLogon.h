#pragma once
// The logon dialog: the user types a name and a password, the accept key checks them against the user table.
#include "Platform/Controls/FormDialog.h"

#include <array>

class QLabel;
class uscHotrow;

namespace Controls {
class TextInput;
}

namespace Logon {

class ModLogon;

class frmLogon : public Controls::FormDialog {
  Q_OBJECT

 public:
  // Loads the dialog (Form_Load) without showing it.
  explicit frmLogon(ModLogon& module, QWidget* parent = nullptr);

  void Form_Load();
  // The key bar: key 1 accepts, key 2 cancels, other keys do nothing.
  void uscHotrow_KeyClick(int index);
  // Accept: checks the typed user; closes the dialog when the user table knows him.
  void F1_proc();
  // Cancel: forgets what was typed and closes the dialog.
  void F2_proc();

  std::array<QLabel*, 2> Label{};
  Controls::TextInput* ImUserName = nullptr;
  Controls::TextInput* ImPassword = nullptr;
  uscHotrow* Hotrow = nullptr;

 private:
  void ImUserName_KeyPress(int& keyAscii);
  void ImPassword_KeyPress(int& keyAscii);

  ModLogon& m_module;
};

}  // namespace Logon
