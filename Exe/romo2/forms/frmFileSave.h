#pragma once
// The save dialog of the search screen: stores the title in memory under a name for a chosen user, after
// checking that the user may read every table and field the title uses. The search screen shows it modally;
// after a save (result Accepted) Ptn.PtnHdr describes the stored title and savedName() is its name.
#include "romo2/base/ProgramValues.h"

#include "Platform/Controls/FormDialog.h"

class QComboBox;
class QPushButton;

namespace Controls {
class SpreadGrid;
class TextInput;
}  // namespace Controls

class frmFileSave : public Controls::FormDialog {
  Q_OBJECT

 public:
  enum Button { CancelButton = 0, ExecuteButton = 1 };
  // Columns of the title grid.
  enum TitleColumn { ColName = 1, ColUpDate = 2, ColUser = 3, ColPtnNo = 4 };
  // Rows the title grid shows when fewer titles are listed.
  static constexpr int EmptyRows = 14;

  frmFileSave(ProgramValues& values, QWidget* owner = nullptr);

  void Form_Load();
  bool dspUid();
  void cmbUserID_Click();
  bool dspPtn();
  void varTITLE_Click(int col, int row);
  void varTITLE_DblClick(int col, int row);
  void varTITLE_LeaveCell(int col, int row, int newCol, int newRow, bool& cancel);
  void CmdBtn_Click(int index);
  bool chkTargetUser(const QString& userName);
  bool chkSelFields(const QString& userName);
  bool chkCndFields(const QString& userName);
  bool chkJoinFields(const QString& userName);
  void savePtn();

  QPushButton* CmdBtn(int index) const { return index == ExecuteButton ? m_execute : m_cancel; }
  // The number of titles listed in the grid.
  int listedCount() const { return m_listed; }
  // The name the title was saved under; empty until a save succeeded.
  const QString& savedName() const { return m_savedName; }

  Controls::TextInput* ImENTRY = nullptr;
  QComboBox* cmbUserID = nullptr;
  Controls::SpreadGrid* varTITLE = nullptr;

 private:
  void execute();
  // Groups "0" and "1" save only for themselves.
  bool mayChooseOthers() const;
  // A yes/no question under the program's title; true for yes.
  bool askYesNo(const QString& text);
  void showExclamation(const QString& text);

  ProgramValues& m_values;
  QPushButton* m_execute = nullptr;
  QPushButton* m_cancel = nullptr;
  int m_listed = 0;
  QString m_savedName;
};
