#pragma once
// The connection-file editor: adds entries, changes an entry's values and moves an entry up or down.
#include <QString>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmEditDBCon : public QWidget {
  Q_OBJECT

 public:
  // menu is shown again when the editor closes; programFolder is where "dbCon.ini" is looked for.
  explicit frmEditDBCon(QWidget* menu, const QString& programFolder = {});

  bool ShowForm();

  void optBtn_Click(int index);
  void optDbModeBtn_Click(int index);
  void cboConnect_Click();
  void cmdBtn_Click(int index);
  void cmdRef_Click();

  // Fills combo with the entry names of the file being edited; returns whether "DB Connect" held any text.
  bool lsSetConnectList(QComboBox* combo);

  QString fileName() const;
  const QStringList& connectNames() const { return strConnectName; }

  QLabel* lblFileName;
  QPushButton* cmdRef;
  QFrame* fmeEdit;
  QRadioButton* optBtn[2];
  QLineEdit* txtConnect;
  QComboBox* cboConnect;
  QRadioButton* optRowBtn[3];
  QLabel* Label[5];
  QLineEdit* txtUserID;
  QLineEdit* txtPassword;
  QLineEdit* txtServiceName;
  QRadioButton* optDbModeBtn[2];
  QLabel* Label1;
  QLabel* Label2;
  QPushButton* cmdBtn[2];

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void clearValues();
  bool valuesAreBlank() const;
  void saveNewEntry();
  void saveChangedEntry();
  void showInformation(const QString& text);
  void showError(const QString& text, bool critical);

  QWidget* m_menu;
  QString m_programFolder;
  QStringList strConnectName;
};
