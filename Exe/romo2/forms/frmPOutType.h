#pragma once
// The report format dialog: the print settings of the title in memory on six tabs (report form, header and
// footer, page, margins, ruled lines, printing). It writes them only on "設　定"; the header and footer texts
// are written by the header and footer dialog it opens.
#include "romo2/title/ReportFormat.h"
#include "TitleStore/PtnData.h"

#include "Platform/Controls/FormDialog.h"

#include <QString>

#include <array>
#include <map>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace PageSetup {
class MarginPicture;
}  // namespace PageSetup

namespace Controls {
class NumberInput;
class SpreadGrid;
class TextInput;
class UpDown;
}  // namespace Controls

class frmPOutType : public Controls::FormDialog {
  Q_OBJECT

 public:
  enum Button : int { CancelButton = 0, SetButton = 1 };

  // The item lists come from the rows of the search screen's field grid (fieldRows); prnSet is the print
  // settings of the title in memory. The dialog opens filled from them.
  frmPOutType(PrnRec& prnSet, std::vector<ReportFormat::FieldRow> rows, QWidget* owner = nullptr);

  // The rows of the search screen's field grid spdKOMOKU as the dialog reads them.
  static std::vector<ReportFormat::FieldRow> fieldRows(const Controls::SpreadGrid& spdKOMOKU);

  void Form_Load();
  void loadSettings();
  void loadHeaderFooter();
  void fillPaperCombos();
  void loadMargins();
  void loadRuledLines();
  // Checks the report form and stores every control into the print settings; false when a check refused.
  bool saveSettings();

  void CmdBtn_Click(int index);
  void cmdHeaderSet_Click();
  void cmdFooterSet_Click();
  void OptITMT_Click(int index);
  void OptNPAGE_Click(int index);
  void Combo1_Click();
  void Combo2_Click();
  void chkTitle_Click();
  void Opt_Click(int index);
  void chkDefPrinter_Click();
  void ChkRecLine_Click();
  void ChkOutLine_Click();
  void ChkHor_Click();
  void ChkVer_Click();
  void txtStP_Change();
  void txtEnP_Change();
  void txtBusu_Validate();
  void txtStP_Validate();
  void txtEnP_Validate();
  void ImtxtMargin_Validate(int index);
  void ImtxtMargin_GotFocus(int index);
  void ImtxtMargin_LostFocus(int index);
  void UpDownMargin_GotFocus(int index);
  void UpDownMargin_Change(int index);
  // "LINE": the line of margin index turns red, the others grey; "LINE_LOST": all grey.
  void showMarginLine(const QString& mode, int index = 0);

  QTabWidget* SSTab1;
  std::map<int, QPushButton*> CmdBtn;

  // 帳票出力形式
  std::array<QRadioButton*, 2> OptITMT{};
  QComboBox* Combo2;
  std::array<QRadioButton*, 3> OptMsi{};
  std::array<QRadioButton*, 2> OptNPAGE{};
  QComboBox* Combo1;

  // ヘッダ／フッタ
  QCheckBox* chkTitle;
  Controls::TextInput* ImTitle;
  QComboBox* cboTitlePos;
  QComboBox* cboTitleFontSize;
  std::array<Controls::TextInput*, 3> ImHeaderItem{};
  QComboBox* cboCndPrint;
  QPushButton* cmdHeaderSet;
  std::array<Controls::TextInput*, 3> ImFooterItem{};
  QPushButton* cmdFooterSet;

  // ページ
  std::array<QRadioButton*, 2> Opt{};
  QComboBox* cmbSIZE;
  QComboBox* cmbFSIZE;
  QCheckBox* chkDefPrinter;
  QComboBox* cmbPRINT;
  QComboBox* Combo_Zoom;

  // 余白
  std::array<Controls::NumberInput*, 4> ImtxtMargin{};
  std::array<Controls::UpDown*, 4> UpDownMargin{};
  PageSetup::MarginPicture* ImFrmA4T;
  PageSetup::MarginPicture* ImFrmA4Y;

  // 罫線
  QCheckBox* ChkRecLine;
  QGroupBox* FrmOutSide;
  QGroupBox* FrmInSide;
  QCheckBox* ChkOutLine;
  QComboBox* CboOutLineType;
  QCheckBox* ChkHor;
  QComboBox* CboHorLineType;
  QCheckBox* ChkVer;
  QCheckBox* ChkRec;
  QComboBox* CboVerLineType;

  // 印刷
  std::map<int, QRadioButton*> OptPrt;
  Controls::NumberInput* txtStP;
  Controls::NumberInput* txtEnP;
  Controls::UpDown* UpDownStP;
  Controls::UpDown* UpDownEnP;
  Controls::NumberInput* txtBusu;
  Controls::UpDown* UpDownBusu;

  // The default printer's name, taken when the dialog opens.
  QString mstrDefPrinter;

 private:
  QWidget* makeReportTab();
  QWidget* makeHeaderFooterTab();
  QWidget* makePageTab();
  QWidget* makeMarginTab();
  QWidget* makeLineTab();
  QWidget* makePrintTab();
  void makeButtons();
  void connectHandlers();

  void loadReportForm();
  void storeRuledLines();
  void showHeaderSet(qint16 mode);
  // The exclamation box of a refused check, with the focus on the list to correct.
  void refuse(const QString& message, QComboBox* list);
  // A number box corrected by its rule.
  static void correct(Controls::NumberInput* box, const ReportFormat::BoxRule& rule);

  PrnRec& m_prn;
  std::vector<ReportFormat::FieldRow> m_rows;
};
