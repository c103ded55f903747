#pragma once
// The control break dialog: the break item and the blank line of each of the ten total levels of the title.
// "設　定" writes them, and the break field and blank line of every vertical total, into the title.
#include "romo2/title/BrkLevels.h"
#include "romo2/base/ModFnc.h"
#include "TitleStore/PtnData.h"

#include "Platform/Controls/FormDialog.h"

#include <QList>

#include <map>

class QGroupBox;
class QPushButton;

namespace Controls {
class SpreadGrid;
}

class frmBrkSet : public Controls::FormDialog {
  Q_OBJECT

 public:
  enum Button : int { CancelButton = 0, SetButton = 1 };

  // rows: the search screen's field rows in grid order (name and sequence are read).
  frmBrkSet(PtnData& ptn, QList<KomokuRow> rows, QWidget* owner = nullptr);

  void Form_Load();
  int SetBrkList(int level, qint32 brkFldNo);
  void RefreshBrkList(int level);
  bool SaveBrkSet();

  void CmdBtn_Click(int index);
  void varKOMOKU_ButtonClicked(int col, int row, int state);
  void varKOMOKU_ComboSelChange(int col, int row);

  QGroupBox* Frame1;
  Controls::SpreadGrid* varKOMOKU;
  std::map<int, QPushButton*> CmdBtn;

 private:
  // Shows the levels' lists, choices and boxes in the grid.
  void showLevels();

  PtnData& m_ptn;
  BrkLevels m_levels;
  bool m_showing = false;
};
