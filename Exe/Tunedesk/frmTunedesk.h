#pragma once
// The parameter screen: one catalogued table's name, security string and maintenance switches in the upper
// part, and one grid row per field of the table with its catalogue values and maintenance settings.
#include "Platform/Vb/VbError.h"
#include "Tunedesk/ParamChecks.h"
#include "Tunedesk/ParamRecords.h"
#include "Tunedesk/TunedeskValues.h"

#include <QHash>
#include <QStringList>
#include <QWidget>

#include <array>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class clsKindmark;
class scsWardmap;
class uscHotrow;

namespace Controls {
class Frame3D;
class SpreadGrid;
class TextInput;
}  // namespace Controls

class frmTunedesk : public QWidget {
  Q_OBJECT

 public:
  // The field grid's columns.
  enum GridColumn {
    ColName = 1, ColField, ColKey, ColNotNull, ColType, ColKeta, ColSecurity, ColDsp, ColDspSeq, ColEdit,
    ColMultiLine, ColRequired, ColSearch, ColPerson, ColMref, ColMrefSql, ColDefault, ColDefType, ColDefApply,
    ColSeq, ColLoadedType, ColSchMode, ColAutoNum, ColImeMode, ColDspKeta, ColRegFormat, ColDspFormat
  };
  static constexpr int GridColumns = ColDspFormat;
  // The screen modes.
  enum Mode { ModeStart = 1, ModeChange = 2, ModeDelete = 3 };

  explicit frmTunedesk(TunedeskValues& values, QWidget* parent = nullptr);
  ~frmTunedesk() override;

  // Sets the screen up, reads the lists and shows it (not modally).
  void ShowForm();
  void lsSetKeyCaption();
  // Empties the screen and reads both lists anew.
  void lsInitDisplay();
  void lsSetPtnNmList();
  void lsSetTableList();
  void lsSetMode(int mode);
  void lsSetEnabledMntOK(bool flag);
  static QString lfMark(qint16 value);

  // Loads the chosen table (currentTableNo) into the header and the grid.
  void lsDisplayData();
  // F1: checks and writes (change mode) or deletes (delete mode).
  void lsHotrow_1();
  bool lfChkInput(qint16 item, const QString& text = {});
  bool lfChkType(const QString& loaded, const QString& entered);
  bool lfUpdateDB();
  bool lfDeleteDB();
  // Enter in the grid: checks the cell left and goes on.
  void lsEditCol(int row, int col);
  // Enter acts as Tab: the key is cleared and the focus moves to the next control.
  void lsEnterKey(QWidget* control, int& keyAscii);
  void lsClose();

  // Handlers, one per control event.
  void Form_KeyDown(int& keyCode, int shift);
  void Opt_Click(int index);
  void Opt_KeyPress(int index, int& keyAscii);
  void cboTBL_Click();
  void cboTBL_KeyPress(int& keyAscii);
  void ImNMME_KeyPress(int& keyAscii);
  void ImFTGT_KeyPress(int& keyAscii);
  void chkMntOK_Click();
  void chkMntOK_KeyPress(int& keyAscii);
  void chkInsOK_KeyPress(int& keyAscii);
  void chkUpdOK_KeyPress(int& keyAscii);
  void chkDelOK_KeyPress(int& keyAscii);
  void chkPrtOK_Click();
  void chkPrtOK_KeyPress(int& keyAscii);
  void cboPrtPtnNm_KeyPress(int& keyAscii);
  void chkCsvOK_Click();
  void chkCsvOK_KeyPress(int& keyAscii);
  void cboCsvPtnNm_KeyPress(int& keyAscii);
  void vaSpread_Click(int col, int row);
  void vaSpread_DblClick(int col, int row);
  void vaSpread_KeyDown(int& keyCode, int shift);
  void vaSpread_KeyPress(int& keyAscii);
  void uscHotrow_KeyClick(int index);

  // The field grid's rows as records, and one record written into a row.
  FieldRow gridRow(int row);
  void setGridRow(int row, const FieldRow& field);

  // Form state.
  QString currentTableNo;
  QString tableKind = QStringLiteral("00");
  QStringList nameParts;
  // The physical table's declared column types, by column name in capitals.
  QHash<QString, QString> columnTypes;
  bool col8Toggle = false;
  bool col10Toggle = false;
  ParamChecks::TypeMatrix typeMatrix{};
  int mode = ModeStart;

  std::array<QPushButton*, 3> Opt{};  // 1 change, 2 delete
  Controls::Frame3D* ImFrame3D2 = nullptr;
  QGroupBox* fmeTableInfo = nullptr;
  QLabel* lblTableViewNM = nullptr;
  QComboBox* cboTBL = nullptr;
  Controls::Frame3D* imContainer1 = nullptr;
  QLabel* Label1 = nullptr;
  Controls::TextInput* txtTBL_SPC = nullptr;
  QLabel* lblINI_SIZE = nullptr;
  Controls::TextInput* ImINI_SIZE = nullptr;
  QLabel* lblNXT_SIZE = nullptr;
  Controls::TextInput* ImNXT_SIZE = nullptr;
  Controls::Frame3D* imContainer2 = nullptr;
  QLabel* lblNMME = nullptr;
  Controls::TextInput* ImNMME = nullptr;
  QLabel* lblFTGT = nullptr;
  Controls::TextInput* ImFTGT = nullptr;
  QGroupBox* fmeMntOK = nullptr;
  QCheckBox* chkMntOK = nullptr;
  QCheckBox* chkInsOK = nullptr;
  QCheckBox* chkUpdOK = nullptr;
  QCheckBox* chkDelOK = nullptr;
  QGroupBox* Frame2 = nullptr;
  QCheckBox* chkPrtOK = nullptr;
  std::array<QLabel*, 2> Label{};
  QComboBox* cboPrtPtnNm = nullptr;
  QGroupBox* Frame3 = nullptr;
  QCheckBox* chkCsvOK = nullptr;
  QComboBox* cboCsvPtnNm = nullptr;
  QGroupBox* fmeGrid = nullptr;
  Controls::SpreadGrid* vaSpread = nullptr;
  uscHotrow* Hotrow = nullptr;

 protected:
  // Form_QueryUnload: releases the database and the session; never cancels.
  void closeEvent(QCloseEvent* event) override;
  // Key preview and the key presses of the controls that are no input controls of their own.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildLayout();
  void buildGrid();
  void connectEvents();
  void reportError(const QString& handler, const Vb::VbError& error);
  void clearDisplay();
  void fillHeader(const LoadedTable& table);
  void fillGrid(const std::vector<FieldRow>& fields);
  void choosePattern(QComboBox* list, const QString& name);
  bool passesHeaderChecks();
  bool passesRowChecks();
  void showExclamation(const QString& text);
  // The pickers: made on first use and kept while the screen lives.
  scsWardmap& wardmap();
  clsKindmark& kindmark();
  QString pickSecurity(const QString& start);
  void pickInGrid(int row, int col);
  void setColumnChecked(int col, bool checked);
  void clearOtherRows(int col, int row);
  void goToCell(int row, int col);
  TableSwitches switchesOnScreen() const;

  TunedeskValues& m_values;
  std::unique_ptr<scsWardmap> m_wardmap;
  std::unique_ptr<clsKindmark> m_kindmark;
};
