#pragma once
// The user-and-title picker of the transfer programs' screens: the user combo ("all users" first, then the
// registered users) and the title grid with its check column, which lists the chosen user's saved titles.
#include "Platform/Vb/VbCurrency.h"

#include <QString>
#include <QWidget>

#include <vector>

class QComboBox;
class QLabel;
class TransferValues;

namespace Controls {
class SpreadGrid;
}

class TitlePicker : public QWidget {
  Q_OBJECT

 public:
  // How the screen that holds the picker names and reports things.
  struct Settings {
    // The form's name, which begins the ModuleName of every error report ("frmExp").
    QString formName;
    // The first combo entry ("全ユーザー").
    QString allUsersCaption;
    // The user list's errors go out in the form of the database kind (DBMode set, ErrorCodeS on SQL Server);
    // otherwise, as every other error of the picker, with the 16-bit ErrorCode.
    bool userListErrorsByKind = false;
  };

  // Grid columns.
  enum Column { ColCheck = 1, ColUser = 2, ColTitle = 3, ColPtnNo = 4, ColumnCount = 4 };
  // The grid never shows fewer rows.
  static constexpr int MinimumRows = 15;

  // A checked title row.
  struct PickedTitle {
    QString userId;
    Vb::Currency ptnNo;
    QString ptnNm;
  };

  TitlePicker(TransferValues& values, Settings settings, QWidget* parent = nullptr);

  // Fills the user combo and chooses the program's user when listed, which lists that user's titles; false
  // after a reported error (the combo keeps what was added).
  bool FncdspUid();
  // The combo's choice: its tooltip shows the chosen text, and the grid lists the titles of the choice.
  void cmbUserID_Click();
  // Lists the titles of the chosen entry; when the statement gives no result the grid keeps its rows.
  void SubPtnTbl_Get();
  // A double-click on a title row's check cell, with the active cell in the check column, toggles the check.
  void spdTITLE_DblClick(int col, int row);
  // The active cell never goes below the last title row.
  void spdTITLE_LeaveRow(int row, int newRow, bool& cancel);
  // Writes value into the check column of every title row.
  void SubChkAll(qint16 value);

  // The number of titles listed: the grid's title rows are 1 to this.
  int titleCount() const { return m_titleCount; }
  // Some title row holds the check value 1.
  bool anyChecked() const;
  // The title rows whose check is not 0, in grid order. Throws Vb::VbError when a row's number is no number.
  std::vector<PickedTitle> checkedTitles() const;

  QLabel* Label3 = nullptr;
  QComboBox* cmbUserID = nullptr;
  Controls::SpreadGrid* spdTITLE = nullptr;

 private:
  void setUpGrid();

  TransferValues& m_values;
  Settings m_settings;
  int m_titleCount = 0;
};
