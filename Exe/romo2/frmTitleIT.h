#pragma once
// The title list: the saved titles of one user, in the search screen's mode or the report print mode.
#include "romo2/ProgramValues.h"

#include <QDialog>

class frmTitleIT : public QDialog {
  Q_OBJECT

 public:
  // The mode comes from values.ScreenMode, which the caller sets first.
  explicit frmTitleIT(ProgramValues& values, QWidget* owner = nullptr);

 private:
  ProgramValues& m_values;
};
