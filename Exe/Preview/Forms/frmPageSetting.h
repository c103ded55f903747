#pragma once
// The page settings dialog of a job: the user reviews the page settings, ruled lines, page range and copies,
// then previews, prints or cancels. Modeless and topmost; it works on the server state directly.
#include "Preview/Forms/PageSettingForm.h"

class QGroupBox;

class frmPageSetting : public PageSettingForm {
  Q_OBJECT

 public:
  explicit frmPageSetting(PreviewValues& pv, QWidget* parent = nullptr);

  // Fills the controls from the server state, marks the dialog open and keeps it above other windows.
  void Form_Load();
  void subForm_Init();

  void ChkRecLine_Click();
  void ChkOutLine_Click();
  void ChkHor_Click();
  void ChkVer_Click();
  void Command1_Click(int index);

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
  std::map<int, QRadioButton*> OptPrt;
  Controls::NumberInput* txtStP;
  Controls::NumberInput* txtEnP;
  Controls::NumberInput* txtBusu;
  Controls::UpDown* UpDownStP;
  Controls::UpDown* UpDownEnP;
  Controls::UpDown* UpDownBusu;

  // 9 while open; the index of the button that closed the dialog.
  qint16 mintCmdIndex = 9;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* makeLineTab();
  QWidget* makePrintTab();
  void writeLineSettings();
  void writePrintSettings();
};
