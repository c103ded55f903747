#pragma once
// The user list: every user in id order, with the menu to add, delete, open the properties of, or change the
// password of the highlighted user.
#include "Platform/Controls/FormDialog.h"

class QMenu;
class QMenuBar;
class uscHotrow;

namespace Controls {
class ArrayGrid;
}

namespace Peoplix {

class modPeoplixMain;

class frmUserInfo : public Controls::FormDialog {
  Q_OBJECT

 public:
  explicit frmUserInfo(modPeoplixMain& module, QWidget* parent = nullptr);

  void Form_Load();
  // The first fill of the list.
  void InitDispProc();
  // Fills the list again; the first row becomes current.
  void DispProc();
  // Copies the current row into the selected-user values.
  void GetSelectedUser();
  // Deletes the user of the current row unless he may not be deleted.
  void UserDelete_Proc();
  // 1 new user, 2 delete, 3 properties, 4 password change.
  void mnuUser_Click(int index);
  void CloseProc();
  void uscHotrow_KeyClick(int index);

  void TDBGrid_DblClick();
  void TDBGrid_KeyPress(int& keyAscii);
  void TDBGrid_MouseDown(int button, int shift, int x, int y);
  // The current row changed: a double click may open the properties again.
  void TDBGrid_RowColChange(int lastRow);
  // The grid scrolled: the row under a double click may not be the current one.
  void TDBGrid_Scroll(int cancel);

  QMenuBar* menuBar = nullptr;
  QMenu* mnuU = nullptr;
  Controls::ArrayGrid* TDBGrid = nullptr;
  uscHotrow* Hotrow = nullptr;
  qint16 UserCount = 0;
  qint16 SuppressOpen = 0;

 private:
  // Fills the array from the database; false when the list is not to be re-bound.
  bool fillList();
  void openProperties();

  modPeoplixMain& m_module;
};

}  // namespace Peoplix
