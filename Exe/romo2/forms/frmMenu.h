#pragma once
// The main menu of interactive use: the title list in its two modes, the programs of the system started with
// the current connection and user, and the end of the program. It owns the work database from its showing on
// and removes it when it closes.
#include "romo2/base/ProgramValues.h"
#include "romo2/forms/frmTitleIT.h"

#include <QMainWindow>

#include <array>
#include <memory>

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class frmAbout;

namespace Controls {
class TextInput;
class WaitCursor;
}
namespace Os {
class HeldTempFile;
}
namespace MenuLaunch {
struct LaunchProgram;
}

class frmMenu : public QMainWindow {
  Q_OBJECT

 public:
  static constexpr int PlaceCount = 15;
  static constexpr int EndPlace = 15;

  // workTemp is the hold on the work database's temporary file, released once the menu has removed both.
  explicit frmMenu(ProgramValues& values, std::unique_ptr<Os::HeldTempFile> workTemp = nullptr,
                   QWidget* parent = nullptr);
  ~frmMenu() override;

  void Form_Load();
  void CmdBtn_Click(int index);
  void CmdBtn_GotFocus(int index);
  void CmdBtn_LostFocus(int index);
  void imtNO_KeyPress(int& keyAscii);
  void meuEnd_Click();
  void meuVer_Click();
  void Form_QueryUnload();
  // Mode 0 highlights the place, 1 gives it its normal colours; other modes do nothing.
  void SetBtnColor(int mode, int index);
  // True when a file exists at path; else says so and returns false.
  bool ChkExeFile(const QString& path);

  // Places 1 to 15.
  QPushButton* CmdBtn(int index) const { return m_places.at(index - 1).button; }
  QFrame* Shape(int index) const { return m_places.at(index - 1).shape; }
  QLabel* lblNo(int index) const { return m_places.at(index - 1).number; }

  QGroupBox* Frame1 = nullptr;
  Controls::TextInput* imtNO = nullptr;
  QAction* meuEnd = nullptr;
  QAction* meuVer = nullptr;
  frmAbout* about() const { return m_about; }
  // The maker of the preview server object of the title list that places 1 and 2 open; the program's own
  // (frmTitleIT::programPreview) unless a test sets another.
  frmTitleIT::PreviewFactory makeListPreview;

 signals:
  // The menu has closed and removed the work database: the program ends.
  void unloaded();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Place {
    QFrame* shape = nullptr;
    QLabel* number = nullptr;
    QPushButton* button = nullptr;
  };

  void buildPlaces();
  void buildMenuBar();
  void showTitleList(int index, Controls::WaitCursor& hourglass);
  void startProgram(const MenuLaunch::LaunchProgram& program);
  bool mayStartPrograms() const;

  ProgramValues& m_values;
  std::unique_ptr<Os::HeldTempFile> m_workTemp;
  std::array<Place, PlaceCount> m_places{};
  frmAbout* m_about = nullptr;
  bool m_unloaded = false;
};
