#pragma once
// The utility's menu window: opens the connection-file editor or ends the program.
#include <QPointer>
#include <QWidget>

class QPushButton;
class frmEditDBCon;

class frmMainMenu : public QWidget {
  Q_OBJECT

 public:
  explicit frmMainMenu(QWidget* parent = nullptr);

  void ShowForm();
  void cmdBtn_Click(int index);

  QPushButton* cmdBtn(int index) const;
  // The open editor, or nullptr.
  frmEditDBCon* editor() const;

 private:
  QPushButton* m_settings;
  QPushButton* m_quit;
  QPointer<frmEditDBCon> m_editor;
};
