#pragma once
// The program-wide values of the batch run and of the batch information file writer.
#include <QList>
#include <QString>

// One condition of the loaded title as the writer puts it into a batch information file.
struct BatCndValue {
  QString strStm;   // operator code as text
  QString strVal1;  // value 1 in its written form: in apostrophes, or NULL for the empty text
  QString strVal2;  // value 2, the same

  friend bool operator==(const BatCndValue&, const BatCndValue&) = default;
};

struct BatchValues {
  // The run.
  QString BatRunOutput = QStringLiteral("P");  // the file's Output, upper-cased
  QString BatRunCsvName;

  // The writer (interactive use).
  QString BatchOutput;  // the output kind chosen in the output dialog
  QString BatUser;      // the user chosen in the title list
  QString BatKeptUser;  // the user and password last confirmed in the password dialog
  QString BatKeptPassword;
  qint16 BatPsWdKeep = 0;  // 1: reuse the kept user and password without asking
  qint16 BatPsWdOk = 0;    // 1: the password dialog was confirmed
  // Element 0 stays empty; element n belongs to condition n.
  QList<BatCndValue> BatCndValues{BatCndValue()};
};
