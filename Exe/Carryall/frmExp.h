#pragma once
// The export screen: the titles of one user or of all users, ticked for export, the transfer file to write, and
// the export run that writes the ticked titles into a new transfer file made from the template.
#include "Carryall/TransferExport.h"
#include "Carryall/TransferSchema.h"
#include "Platform/Vb/VbCurrency.h"

#include "Platform/Controls/FormDialog.h"

#include <memory>

class CarryallValues;
class QComboBox;
class QLabel;
class QPushButton;
class TitlePicker;
class uscHotrow;

namespace Controls {
class SpreadGrid;
}

class frmExp : public Controls::FormDialog {
  Q_OBJECT

 public:
  explicit frmExp(CarryallValues& values, QWidget* parent = nullptr);
  ~frmExp() override;

  // Set-up: captions, keys, the user list (which lists the program user's titles).
  void Form_Load();
  // F1 export, F2 tick all, F3 untick all, F8 close; ignored while a run is busy.
  void FuncBtn_KeyClick(int key);
  // The save dialog for the output file.
  void CmdOutFileBtn_Click();
  // F1: the input checks, the selection, the run and its closing message.
  void FncDsinInfExp();
  // Check 1 ticks, 2 the output file (asking before an existing file is replaced), 3 the template.
  bool FncInChk();
  // The run: asks, makes the file, writes the selection and puts the file in place; true when every chosen title
  // was written. A run that fails leaves an earlier file of the name as it was.
  bool FncExpMain();
  bool FncOutMdbOpen();
  bool FncDsinInfDel();
  bool FncMdbClose();
  // The writer of one table for one title (FncFncExpMdbPTNTBL and its six siblings).
  bool FncFncExpMdb(const TransferSchema::TransferTable& table, const QString& owner, const Vb::Currency& ptnNo);
  // 0 enables F1 to F3, F8 and "参照"; 1 disables them. F4 to F7 stay disabled.
  void SubBtnEnable(qint16 mode);
  // The template's full path beside the program.
  QString templatePath() const;

  TitlePicker* Picker = nullptr;
  QLabel* Label3 = nullptr;
  QComboBox* cmbUserID = nullptr;
  Controls::SpreadGrid* spdTITLE = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* LblOutFileNM = nullptr;
  QPushButton* CmdOutFileBtn = nullptr;
  uscHotrow* FuncBtn = nullptr;

 private:
  CarryallValues& m_values;
  std::unique_ptr<TransferExport::WorkFile> m_file;
  bool m_busy = false;
};
