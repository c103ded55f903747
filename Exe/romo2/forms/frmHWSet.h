#pragma once
// The totals dialog: on its tab "縦計設定" one vertical total of a field at one level, on its tab "横計設定" one
// calculated item; the formula of either is assembled in the formula editor in its middle. It writes no grid:
// vertical totals go into the title's totals, a calculated item into the exchanged values, and the search
// screen writes its grids from them after the dialog closed.
#include "romo2/title/CalShiki.h"
#include "romo2/title/HWSetValues.h"
#include "romo2/base/ModFnc.h"
#include "TitleStore/PtnData.h"

#include "Platform/Controls/FormDialog.h"

#include <QList>
#include <QString>

#include <array>
#include <map>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace Controls {
class NumberInput;
class SpreadGrid;
class TextInput;
}  // namespace Controls

class frmHWSet : public Controls::FormDialog {
  Q_OBJECT

 public:
  enum Button : int { CancelButton = 0, SetButton = 1, DeleteButton = 2 };

  // rows: the search screen's field rows in grid order; activeCol and activeRow: the field grid's active cell
  // (a total column 8..17 for a vertical total); jyokenRows: the rows of the condition grid.
  frmHWSet(PtnData& ptn, HWSetValues& values, QList<KomokuRow> rows, int activeCol, int activeRow, int jyokenRows,
           QWidget* owner = nullptr);

  void Form_Load();
  void InitForm();
  void DispVsum();
  void DispHsum();
  void SaveVsum();
  void SaveHsum();
  // -1 passed, 0 refused with its message; keys "OUTY", "KOMOKUMAX", "JYOKENMAX", "TYPECHK", "TATEMAX".
  int ChkInput(const QString& key);

  void CmdBtn_Click(int index);
  void CmbKSYU_Click();
  void CmdUD_Click(int index);
  void OptBtn_Click(int index);
  void ImOUTY_KeyPress(int& keyAscii);
  void imDSPKETA_KeyPress(int& keyAscii);
  void LstKomokuH_KeyPress(int& keyAscii);
  void LstKomokuW_KeyPress(int& keyAscii);
  void CmbOutT_Click();

  // The formula editor.
  void DispCalTok(const CalTokTbl& tokens);
  QString GetCalExp() const;
  QString GetCalExpSyntax() const;
  int ChkCalExpSyntax(const QString& text) const;
  void ChkCalExp(const QString& text, int& result) const;
  void EnableShiki(bool flag);
  void AddShikiRow();
  void CmdOPE_Click(int index);
  void AddConst();
  void CmdConAdd_Click();
  void imConst_KeyPress(int& keyAscii);
  void LstKomokuH_DblClick();
  void LstKomokuW_DblClick();
  void MoveShikiCell(bool next);
  void CmdNextBack_Click(int index);
  void DelShiki();
  void CmdBtnT_Click(int index);
  // The rows of the formula grid.
  QList<ShikiRow> shikiRows() const;

  QTabWidget* SSTab;
  QGroupBox* fraTate;
  Controls::TextInput* ImOUTT;
  QComboBox* CmbKSYU;
  QLabel* LblTLebel;
  QListWidget* CmbOutT;
  QListWidget* LstKomokuH;
  QGroupBox* fraYoko;
  std::array<QPushButton*, 2> OptBtn{};
  Controls::TextInput* ImOUTY;
  QListWidget* LstKomokuW;
  QGroupBox* fraAdd;
  std::array<QRadioButton*, 2> OptAdd{};
  QLabel* LblType;
  QLabel* lblNsu;
  Controls::NumberInput* ImNSU;
  std::array<QToolButton*, 2> CmdUD{};
  std::array<QRadioButton*, 3> OptEdit{};
  QListWidget* LstPTN;
  QGroupBox* fraHyoji;
  std::array<QRadioButton*, 2> OptHYOJI{};
  QLabel* lblDspKeta;
  Controls::NumberInput* imDSPKETA;
  std::map<int, QPushButton*> CmdBtn;

  QGroupBox* fraShiki;
  QGroupBox* fraOpe;
  QGroupBox* fraConst;
  Controls::SpreadGrid* spdSHIKI;
  std::map<int, QPushButton*> CmdOPE;
  std::array<QToolButton*, 2> CmdNextBack{};
  Controls::NumberInput* imConst;
  QPushButton* CmdConAdd;
  std::array<QPushButton*, 2> CmdBtnT{};

 public slots:
  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildLayout();
  QWidget* buildShiki();
  void showMessage(const QString& text);
  // Fills the formula grid from a stored calculation text; one it cannot split is reported for procedure.
  void showFormula(const QString& text, const QString& procedure);
  // The record the vertical-total tab edits: an existing total, or the new one "設　定" appends.
  VSumRec& editedTotal();
  int totalLevel() const;
  // Puts the operand of a list item into the active row of the formula.
  void putOperand(QListWidget& list, bool addRow);

  PtnData& m_ptn;
  HWSetValues& m_values;
  QList<KomokuRow> m_rows;
  int m_activeCol;
  int m_activeRow;
  int m_jyokenRows;
  VSumRec m_newTotal;
  QString m_activeType;  // trimmed type code of the active field row
  int m_decimals = 0;
  QButtonGroup* m_rounding;
  QButtonGroup* m_alignment;
  QButtonGroup* m_add;
  QButtonGroup* m_edit;
};
