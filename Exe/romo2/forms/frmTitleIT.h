#pragma once
// The title list: the saved titles of one user, in the search screen's mode or the report print mode.
#include "romo2/base/ProgramValues.h"

#include "Platform/Controls/FormDialog.h"

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class clsPreview;
class uscHotrow;

namespace Common {
class cmfDispMessage;
}
namespace Controls {
class SpreadGrid;
}

class frmTitleIT : public Controls::FormDialog {
  Q_OBJECT

 public:
  // Makes the screen's own preview server object, which hears the server's WiatReady; nullptr for none.
  using PreviewFactory = std::function<std::unique_ptr<clsPreview>()>;

  // The mode comes from values.ScreenMode, which the caller sets first. Loads the screen (Form_Load). The program
  // makes the screen's own preview server object with programPreview.
  frmTitleIT(ProgramValues& values, QWidget* owner, PreviewFactory makePreview);
  // The screen's own preview server object as the program makes it.
  static std::unique_ptr<clsPreview> programPreview();
  ~frmTitleIT() override;

  // The one place the search definition screen is shown from, modally and owned by this list, once F1 has put
  // the chosen title (or a new one) into the title in memory. Set by the search screen's module; while it is
  // empty F1 prepares the title and reloads the list without showing a screen.
  std::function<void(frmTitleIT& owner)> showSearchScreen;

  // Event handlers.
  void Form_Load();
  void Form_Unload();
  void cmbUserID_Click();
  void optAll_Click();
  void optValid_Click();
  void cmdUP_Click();
  void cmdDW_Click();
  void spdTITLE_Click(int col, int row);
  void spdTITLE_DblClick(int col, int row);
  void spdTITLE_KeyPress(int& keyAscii);
  void spdTITLE_LeaveCell(int col, int row, int newCol, int newRow, bool& cancel);
  void CmdBtn_KeyClick(int key);
  void pEvtPreview_WiatReady();
  // The preview server left the bus: a preview it showed has ended with it.
  void previewServerLost();

  // Procedures of the form.
  void PtnTbl_Get();
  bool dspUid();
  void SetKeyCaptions();
  void EnableKeys(bool on);
  void SetKeyState();
  void GetSelTitle();
  void InitPtnData();
  void GetMaxKomokuNo();
  bool ChkSelFld(int kind);
  void Del_PtnData();
  void SavePtnOrder();
  void SwapRows(int row1, int row2);

  // Titles listed, with the new-title row when there is one.
  int rowCount() const { return m_rowCount; }
  // True while no preview started here is running.
  bool previewIdle() const { return m_previewIdle; }
  // The screen's own preview server object; none when it could not be made.
  clsPreview* ownPreview() const { return m_preview.get(); }

  QLabel* lblHeading = nullptr;
  QComboBox* cmbUserID = nullptr;
  QRadioButton* optAll = nullptr;
  QRadioButton* optValid = nullptr;
  Controls::SpreadGrid* spdTITLE = nullptr;
  QPushButton* cmdUP = nullptr;
  QPushButton* cmdDW = nullptr;
  uscHotrow* CmdBtn = nullptr;

 protected:
  void done(int result) override;

 private:
  void buildControls();
  void setupGrid();
  // The user chosen in the user list.
  QString chosenUser() const;
  bool allShown() const;
  // The search definition screen for the active row (F1).
  void openTitle();
  // The checks before an output of the active row's title; loads it. False stops the key's action.
  bool checkSelectedTitle();
  // Loads the title of PtnHdr; false (after saying so) when it cannot be read.
  bool loadTitle();
  void showOutputDialog(qint16 mode);
  void startPreview();
  // Makes the screen's own preview server object; a failure is logged, and shown as well when report is set.
  void makeOwnPreview(bool report);
  // The hourglass pointer of a command, or the default pointer.
  void hourglass(bool on);
  // A box of the message component under the program's title; show is the component's kind of box.
  int message(const QString& text, int (Common::cmfDispMessage::*show)());
  void exclamation(const QString& text);
  void critical(const QString& text);

  ProgramValues& m_values;
  PreviewFactory m_makePreview;
  std::unique_ptr<clsPreview> m_preview;
  int m_rowCount = 0;
  int m_lastSortCol = 0;
  bool m_previewIdle = true;
  bool m_unloaded = false;
  bool m_hourglass = false;
};
