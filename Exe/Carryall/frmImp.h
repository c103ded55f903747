#pragma once
// The import screen: a transfer file's titles, ticked for import with a choice per title for a name the target
// user already owns (skip or overwrite), the target user, and the import run with a result per row.
#include "Carryall/ImportTarget.h"
#include "Platform/Db/DesktopDb.h"
#include "Platform/Vb/VbCurrency.h"

#include "Platform/Controls/FormDialog.h"

#include <memory>
#include <vector>

class CarryallValues;
class QComboBox;
class QLabel;
class QPushButton;
class uscHotrow;

namespace Controls {
class SpreadGrid;
}

class frmImp : public Controls::FormDialog {
  Q_OBJECT

 public:
  // Grid columns.
  enum Column {
    ColCheck = 1,
    ColMode = 2,
    ColUser = 3,
    ColTitle = 4,
    ColResult = 5,
    ColMessage = 6,
    ColPtnNo = 7,
    ColumnCount = 7
  };
  static constexpr int MinimumRows = 15;
  // Result codes of a row.
  enum Result : qint16 { ResultSkip = 1, ResultOverwritten = 2, ResultWritten = 3, ResultError = 4 };

  explicit frmImp(CarryallValues& values, QWidget* parent = nullptr);
  ~frmImp() override;

  void Form_Load();
  void SubFormInit();
  // The target users of USERINFO_TBL; the program's user chosen when listed.
  bool FncDspUid();
  // The file dialog, then the reading of the chosen file.
  void CmdGetFileBtn_Click();
  // F1 import, F2 tick all, F3 untick all, F12 close; ignored while a run is busy.
  void FuncBtn_KeyClick(int key);
  void spdTITLE_DblClick(int col, int row);
  void spdTITLE_LeaveRow(int row, int newRow, bool& cancel);
  void SubChkAll(qint16 value);
  // 0 enables F1 to F3, F12 and "参照"; 1 disables them; F4 to F11 stay disabled.
  void SubBtnEnable(qint16 mode);
  // Checks the chosen file (kinds 1 and 2), then lists its titles.
  bool FncFileRead();
  void SubPtnTbl_Get();
  // The file holds the seven tables, as tables.
  bool FncTblChk();
  // 1 the file, 2 its tables, 3 a tick, 4 no two ticked titles to overwrite share a name; other kinds pass.
  bool FncInChk(qint16 kind);
  bool FncMdbOpen();
  bool FncMdbClose();
  void SubSelGet();
  // F1: the checks, the selection, the run.
  bool FncDsinInfImp();
  // The run: true when it went through (titles that failed are counted in failedCount()).
  bool FncImpMain();
  // How many titles of the target user carry the name; -1 after a reported failure.
  qint16 FncPtnTbl_Get(const QString& strPtnNm);
  // The result caption of code in column 5 of the current row.
  void SubRsltSet(qint16 code);

  int titleCount() const { return m_titleCount; }
  int failedCount() const { return m_failedCount; }

  QLabel* Label1 = nullptr;
  QLabel* LblGetFileNm = nullptr;
  QPushButton* CmdGetFileBtn = nullptr;
  QLabel* Label3 = nullptr;
  QComboBox* cmbUserID = nullptr;
  Controls::SpreadGrid* spdTITLE = nullptr;
  uscHotrow* FuncBtn = nullptr;

 private:
  void buildGrid();
  // The ticked title of the current row is the one the file holds under its owner and number, by the name listed;
  // false after the row shows its error.
  bool checkListedTitle();
  // Writes one ticked title of the current row for the target user; false after the row shows its result (an
  // error, or skipped for a name taken meanwhile).
  bool importTitle(qint16& result);
  // The current row shows "エラー" and the reason, and counts as failed.
  void failRow(const QString& message);
  // The title store on the program's database.
  StoreContext store() const;

  CarryallValues& m_values;
  std::unique_ptr<Db::DesktopDb> m_file;
  // The target user's titles by name, for the run under way.
  std::unique_ptr<ImportTarget::TargetTitles> m_targetTitles;
  int m_titleCount = 0;
  int m_currentRow = 0;
  int m_failedCount = 0;
  std::vector<int> m_importedRows;
  bool m_busy = false;
};
