#pragma once
// The definition output screen: choose whose titles to list, mark titles, choose an existing folder, and F1
// writes one definition CSV file per marked title into it.
#include "Dumpwell/DsinOutputRun.h"

#include <QWidget>

class DumpwellValues;
class QLabel;
class QPushButton;
class TitlePicker;
class uscHotrow;

class frmTitleIt : public QWidget {
  Q_OBJECT

 public:
  explicit frmTitleIt(DumpwellValues& values, QWidget* parent = nullptr);

  // "保存先フォルダを指定してください。", the prompt of the folder dialog.
  static const QString FolderPrompt;

  void Form_Load();
  void SubFormInit();
  bool FncdspUid();
  void SubPtnTbl_Get();
  void CmdDirBtn_Click();
  void SubDirSansyo();
  void FuncBtn_KeyClick(int index);
  // Writes value into the check column of every title row.
  void SubChkAll(qint16 value);
  // 0: F1 to F3, F8 and the folder button usable, F4 to F7 not; 1: none of them usable.
  void SubBtnEnable(qint16 mode);
  // 1: some title is marked; 2: the folder is set and exists; any other kind passes.
  bool FncInChk(qint16 kind);
  bool FncOutMain();
  void SubSelGet();
  bool FncCSVMakeMain();

  // True while an output run holds the screen: keys and the folder button do nothing.
  bool busy() const { return m_busy; }
  const DsinOutputRun& outputRun() const { return m_run; }

  TitlePicker* picker = nullptr;
  QLabel* lbl1 = nullptr;
  QLabel* LblDir = nullptr;
  QPushButton* CmdDirBtn = nullptr;
  uscHotrow* FuncBtn = nullptr;

 private:
  DumpwellValues& m_values;
  DsinOutputRun m_run;
  bool m_busy = false;
};
