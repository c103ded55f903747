#pragma once
// The output dialog: the CSV file of the title in memory, or a batch information file that runs it later.
#include "romo2/ProgramValues.h"

#include <QDialog>

class frmCsvOut : public QDialog {
  Q_OBJECT

 public:
  // The mode comes from values.CsvOutMode. chosenUser is the user chosen in the title list's user list: a batch
  // information file is written for that user.
  frmCsvOut(ProgramValues& values, const QString& chosenUser, QWidget* owner = nullptr);

 private:
  ProgramValues& m_values;
  QString m_chosenUser;
};
