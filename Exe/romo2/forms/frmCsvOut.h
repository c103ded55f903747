#pragma once
// The output dialog: the CSV file of the title in memory, or a batch information file that runs it later.
#include "romo2/base/ProgramValues.h"

#include "Platform/Ui/MessageService.h"

#include "Platform/Controls/FormDialog.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace Controls {
class TextInput;
}

class frmCsvOut : public Controls::FormDialog {
  Q_OBJECT

 public:
  enum Button { CancelButton = 0, OutputButton = 1 };
  // The output kinds of a batch information file, in the order of the option buttons.
  enum OutKind { OutPreview = 0, OutCsv = 1, OutCsvWithTitle = 2, OutPrint = 3 };

  // The mode comes from values.CsvOutMode. chosenUser is the user chosen in the title list's user list: a batch
  // information file is written for that user.
  frmCsvOut(ProgramValues& values, const QString& chosenUser, QWidget* owner = nullptr);

  void Form_Load();
  void OptOut_Click(int index);
  void cmdSansyo_Click();
  void cmdSansyoCSV_Click();
  void CmdBtn_Click(int index);
  // The input check before output: a file name, and in batch mode a CSV file name for a CSV output kind.
  bool chkInput();

  QRadioButton* OptOut(int index) const { return m_options.at(index); }
  QPushButton* CmdBtn(int index) const { return index == OutputButton ? m_output : m_cancel; }
  // The file dialog as it will be shown next.
  const Ui::FileDialogRequest& CommonDialog1() const { return m_commonDialog; }

  QGroupBox* Frame1 = nullptr;
  Controls::TextInput* ImFile = nullptr;
  QPushButton* cmdSansyo = nullptr;
  QCheckBox* chkKomoku = nullptr;
  QGroupBox* Frame3 = nullptr;
  QGroupBox* Frame2 = nullptr;
  Controls::TextInput* imFileCsv = nullptr;
  QPushButton* cmdSansyoCSV = nullptr;

 private:
  bool batchMode() const { return m_values.CsvOutMode == 2; }
  int chosenKind() const;
  // The file chosen in the save dialog; empty when it was cancelled.
  QString chooseFile(Controls::TextInput& box);
  void setCsvDialog();
  void setBatchDialog();
  // Produces the output; false when it stays for the user (a refused password).
  bool output();
  bool writeBatch();
  // True once the password of the chosen user is confirmed, or when the file is for the logged-on user.
  bool confirmUser();

  ProgramValues& m_values;
  QString m_chosenUser;
  std::array<QRadioButton*, 4> m_options{};
  QPushButton* m_output = nullptr;
  QPushButton* m_cancel = nullptr;
  Ui::FileDialogRequest m_commonDialog;
};
