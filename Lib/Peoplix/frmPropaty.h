#pragma once
// The user property dialog: adds a user (name, description, password, group, level) or changes the group,
// level and description of the selected user.
#include "Platform/Controls/FormDialog.h"

#include <array>

class QComboBox;
class QFrame;
class QLabel;
class uscHotrow;

namespace Controls {
class TextInput;
}

namespace Peoplix {

class modPeoplixMain;

class frmPropaty : public Controls::FormDialog {
  Q_OBJECT

 public:
  explicit frmPropaty(modPeoplixMain& module, QWidget* parent = nullptr);

  void Form_Load();
  void uscHotrow_KeyClick(int index);
  // Checks the input, asks, and inserts the new user or updates the selected one.
  void F1_proc();
  void CloseProc();
  void ImUserName_KeyPress(int& keyAscii);
  void ImSetsumei_KeyPress(int& keyAscii);
  void ImPassword_KeyPress(int& keyAscii);
  void ImPassword2_KeyPress(int& keyAscii);
  void cboSecurityGroup_KeyPress(int& keyAscii);
  void cboSecLevel_KeyPress(int& keyAscii);

  std::array<QFrame*, 2> Frame{};
  std::array<QLabel*, 6> Label{};
  Controls::TextInput* ImUserName = nullptr;
  Controls::TextInput* ImSetsumei = nullptr;
  Controls::TextInput* ImPassword = nullptr;
  Controls::TextInput* ImPassword2 = nullptr;
  QComboBox* cboSecurityGroup = nullptr;
  QComboBox* cboSecLevel = nullptr;
  uscHotrow* Hotrow = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool newMode() const;
  // Whether change mode shows the description as it was read.
  bool setsumeiKept() const;
  // The input checks and the question of the F1 key; false after a refusal shown to the user.
  bool confirmed();
  // Adds the user of the input; false after the refusal or failure has been shown.
  bool added();
  // Changes the chosen user; false after the refusal or failure has been shown.
  bool changed();

  modPeoplixMain& m_module;
};

}  // namespace Peoplix
