#pragma once
// The selection dialog: the user picks a connection entry, types his user name and password, and executes.
#include "Platform/Controls/FormDialog.h"

#include "Gatepick/ConnectState.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace Controls {
class Frame3D;
class TextInput;
}  // namespace Controls

namespace Gatepick {

class frmConnect : public Controls::FormDialog {
  Q_OBJECT

 public:
  // The button indexes.
  static constexpr int ExecuteButton = 0;
  static constexpr int CancelButton = 99;

  // Loads the dialog (Form_Load) without showing it.
  explicit frmConnect(ConnectState& state, QWidget* parent = nullptr);

  void Form_Load();
  // Execute (index 0) opens the entry's database and checks the user; cancel (index 99) forgets the entry.
  void CmdBtn_Click(int index);
  QPushButton* CmdBtn(int index) const;

  QLabel* Label1 = nullptr;
  QComboBox* CmbDB = nullptr;
  QGroupBox* Frame1 = nullptr;
  Controls::TextInput* imtUSERNM = nullptr;
  Controls::TextInput* imtPASSWRD = nullptr;
  Controls::Frame3D* ImFrame3D1 = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void execute();
  void cancel();
  void imtUSERNM_KeyPress(int& keyAscii);
  void imtPASSWRD_KeyPress(int& keyAscii);

  ConnectState& m_state;
  QPushButton* m_execute = nullptr;
  QPushButton* m_cancel = nullptr;
};

}  // namespace Gatepick
