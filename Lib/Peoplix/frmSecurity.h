#pragma once
// The function permission grid: one line per SECURITY_TBL row with the permission of each of the four groups,
// all lines saved by the execute key. Shown without the modal flag.
#include "Platform/Controls/FormDialog.h"

class uscHotrow;

namespace Controls {
class ArrayGrid;
}

namespace Peoplix {

class modPeoplixMain;

class frmSecurity : public Controls::FormDialog {
  Q_OBJECT

 public:
  explicit frmSecurity(modPeoplixMain& module, QWidget* parent = nullptr);

  void Form_Load();
  // Fills the grid from SECURITY_TBL.
  void DispProc();
  void uscHotrow_KeyClick(int index);
  // Writes every line's four permissions, stopping at the first statement that fails.
  void F1_proc();
  void CloseProc();

  Controls::ArrayGrid* TDBGrid = nullptr;
  uscHotrow* Hotrow = nullptr;
  // The lines found at load.
  qint16 RowCount = 0;

 private:
  modPeoplixMain& m_module;
};

}  // namespace Peoplix
