#pragma once
// The about box: the program's name and version, the maker's notice and where to ask.
#include "Platform/Controls/FormDialog.h"

class QLabel;
class QPushButton;

class frmAbout : public Controls::FormDialog {
  Q_OBJECT

 public:
  explicit frmAbout(QWidget* parent = nullptr);

  void Form_Load();
  void cmdOK_Click();

  QLabel* lblDB = nullptr;
  QLabel* lblTitle = nullptr;
  QLabel* lblVersion = nullptr;
  QLabel* lblDescription = nullptr;
  QLabel* lblDisclaimer = nullptr;
  QLabel* lblEmail = nullptr;
  QPushButton* cmdOK = nullptr;
};
