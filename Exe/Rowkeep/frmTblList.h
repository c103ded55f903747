#pragma once
// "テーブル一覧": the tables open for maintenance; opens the data list of the chosen one, and hands its CSV
// output, print and preview to the main program.
#include "Rowkeep/RowkeepValues.h"

#include "Platform/Controls/FormDialog.h"

#include <functional>

class uscHotrow2;

namespace Controls {
class SpreadGrid;
}

class frmTblList : public Controls::FormDialog {
  Q_OBJECT

 public:
  // openDataList opens the data list of CurTblInfo and says whether it is shown.
  frmTblList(RowkeepValues& values, std::function<bool()> openDataList, QWidget* parent = nullptr);
  ~frmTblList() override;

  bool ShowForm();

  bool lfDispTableList();
  bool lfInsertNewRow(int n);
  bool lfSaveSelectLineData(int n);
  void lsSetFKeyCaption();
  void lsSetFKeyByRow(int n);
  bool lfShowDataList();

  void lsKeyF1();
  void lsKeyF2();
  void lsKeyF8();
  void lsKeyF9();
  void lsKeyF10();
  void lsKeyF12();

  void Form_KeyDown(int& keyCode, int shift);
  void uscHotrow_KeyClick(int index);
  void vaSpread_Click(int col, int row);
  void vaSpread_LeaveCell(int col, int row, int newCol, int newRow, bool& cancel);
  void vaSpread_DblClick(int col, int row);
  void vaSpread_KeyPress(int& keyAscii);
  void Form_Unload();

  Controls::SpreadGrid* vaSpread = nullptr;
  uscHotrow2* uscHotrow = nullptr;
  qint16 mintSortOrder = 0;
  qint32 mlngSortCol = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void unloadForm();
  void reportError(const QString& procedure, const Vb::VbError& failure);

  RowkeepValues& m_values;
  std::function<bool()> m_openDataList;
};
