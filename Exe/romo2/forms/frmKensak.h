#pragma once
// The search definition screen: one title's tables and joins, extracted fields and conditions in three grids,
// built from the catalogue, and the count, CSV, batch file, preview and save of it. Shown modally by the
// title list over the title in memory, in search mode or report-print mode (ScreenMode).
#include "Platform/Vb/VbError.h"
#include "romo2/title/KensakCatalogue.h"
#include "romo2/title/KensakChecks.h"
#include "romo2/title/KensakTransfer.h"
#include "romo2/base/ProgramValues.h"
#include "Platform/Controls/WaitCursor.h"

#include "Platform/Controls/FormDialog.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class clsPreview;
class uscHotrow;

namespace Controls {
class SpreadGrid;
}  // namespace Controls

class frmKensak : public Controls::FormDialog {
  Q_OBJECT

 public:
  // Makes the screen's own preview server object, which hears WiatReady; nullptr for none.
  using PreviewFactory = std::function<std::unique_ptr<clsPreview>()>;
  // Reads the catalogue for the screen; the default reads the program's database for the title's owner and
  // the logged-on user.
  using CatalogueFactory = std::function<std::unique_ptr<Kensak::Catalogue>(ProgramValues&)>;

  // Loads the screen (Form_Load) over values.Ptn.
  frmKensak(ProgramValues& values, QWidget* owner = nullptr, PreviewFactory makePreview = {},
            CatalogueFactory makeCatalogue = {});
  ~frmKensak() override;

  // Shows the screen modally over the title in memory, owned by the title list.
  static void showModal(ProgramValues& values, QWidget* owner);

  // Event handlers.
  void Form_Load();
  void fncbtn_KeyClick(int index);
  void pEvtPreview_WiatReady();
  // The preview server left the bus: a preview it showed has ended with it, and its settings with it.
  void previewServerLost();
  void Opt_Click(int index);
  void Command1_Click();
  void LstTABLE_Click();
  void LstKOMOK_Click();
  void LstKOMOK_DblClick();
  void LstTBLNM_Click(int index);
  void LstKEN_Click(int side);
  void LstKEN_DblClick(int side);
  void spdKOMOKU_Click(int col, int row);
  void spdJYOKEN_Click(int col, int row);
  void spdJOIN_Click(int col, int row);
  void spdKOMOKU_ButtonClicked(int col, int row, int state);
  void spdKOMOKU_ComboDropDown(int col, int row);
  void spdKOMOKU_ComboCloseUp(int col, int row, int selChange);
  void spdJYOKEN_ComboCloseUp(int col, int row, int selChange);
  void spdJYOKEN_KeyPress(int& keyAscii);
  void spdKOMOKU_DblClick(int col, int row);
  void CmdCUPDOWN_Click(int index);
  void CmdJUPDOWN_Click(int index);
  void CmdBtn_Click(int index);

  // Procedures of the form.
  void Init_Disp();
  void Set_ActiveArea(int area);
  void Set_FncBtn(bool full);
  void Set_FncBtn_Prn(bool full);
  void Set_PrnLayout();
  void Set_NoTable();
  void Set_FileTbl();
  void Set_KFieldTbl();
  void Set_JoinTbl();
  void Set_TypeByOpt();
  // Checks the key's chain of input checks shows the first refusal; false stops the command.
  bool IN_CHK(const QString& key);
  bool IN_CHK_JOIN(int index, const QString& key);
  void Add_Item(int area, int side);
  void Get_KFieldTbl_All(int area, const QString& tableNo);
  // The grids into the title in memory.
  void Set_M_ALL();
  // Deletes the active row of the active area (F4).
  void deleteActiveRow();
  // Moves the active row of the area's grid (0 fields, 1 conditions) one place up ('U') or down ('D').
  void Move_Row(QChar direction, int area);

  // The grids as plain tables, read from the widgets.
  Kensak::Grids grids() const;
  int AreaType() const { return m_areaType; }
  int ActiveArea() const { return m_activeArea; }
  qint32 SeqCounter() const { return m_seqCounter; }
  bool PreviewDone() const { return m_previewDone; }

  QLabel* lblTitle = nullptr;
  QLabel* lblKenSu = nullptr;
  QListWidget* LstTABLE = nullptr;
  QListWidget* LstKOMOK = nullptr;
  QListWidget* LstTBLNM = nullptr;
  std::array<QListWidget*, 3> LstKEN{};  // 1 source, 2 target
  QLabel* LblMOTO = nullptr;
  QLabel* LblSAKI = nullptr;
  std::array<QRadioButton*, 2> Opt{};
  QPushButton* Command1 = nullptr;
  std::array<QPushButton*, 2> CmdCUPDOWN{};
  std::array<QPushButton*, 2> CmdJUPDOWN{};
  std::array<QPushButton*, 2> CmdBtn{};
  std::array<QFrame*, 3> Shape1{};
  std::array<QLabel*, 3> LblSelect{};
  Controls::SpreadGrid* spdKOMOKU = nullptr;
  Controls::SpreadGrid* spdJYOKEN = nullptr;
  Controls::SpreadGrid* spdJOIN = nullptr;
  uscHotrow* fncbtn = nullptr;
  QFrame* FramTaiTbl = nullptr;
  QFrame* FramJoin = nullptr;
  QFrame* FramCyu = nullptr;
  QFrame* FramKen = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void buildControls();
  void connectLists();
  void connectGrids();
  void setupGrids();
  Controls::SpreadGrid* gridOf(int area) const;
  // Copies one plain table into its grid widget (cells, locks, row colours) and back.
  void showGrid(int area, const Kensak::GridRows& rows);
  Kensak::GridRows readGrid(int area) const;
  void showGrids(const Kensak::Grids& grids);
  Kensak::CheckContext checkContext(const Kensak::Grids& grids) const;
  // Shows a refusal and moves the cursor to the cell it names; false when refused.
  bool passes(const Kensak::CheckResult& result, Controls::SpreadGrid* grid);
  int currentTableNo() const;
  // The join side's table and field as the lists choose them.
  void clearJoinSide(int side);
  void showCatalogueFailure();
  void reportError(const QString& procedure, const Vb::VbError& error);
  void runCount();
  void startPreview();
  void showOutput(qint16 kind);
  void showReportSettings();
  void showSave();
  void closeScreen();
  // The security checks of the title in memory for the logged-on user; false after saying so.
  bool permittedForUser();
  void exclamation(const QString& text);
  void hourglass(bool on);
  void setKeys(qint16 mode, bool full);
  // A click in an area's grid makes that area the active one.
  void areaClicked(int area, Controls::SpreadGrid& grid, int col, int row);
  void makeOwnPreview();
  // The keys of the screen's mode once a preview has ended.
  void keysAfterPreview();
  // The commands that change the definition have nothing to work on in report-print mode or without tables.
  bool definitionCommandsOff() const;

  ProgramValues& m_values;
  PreviewFactory m_makePreview;
  std::unique_ptr<Kensak::Catalogue> m_catalogue;
  std::unique_ptr<clsPreview> m_preview;
  int m_areaType = 0;
  int m_activeArea = 99;
  qint32 m_seqCounter = 0;
  qint16 m_tateNoCounter = 0;
  bool m_previewDone = true;
  bool m_grpEventsOn = false;
  int m_sortOrdKept = 0;  // the sort order of a grouped row when its list dropped down
  // The hourglass of a command; a key pressed while it shows is ignored.
  std::optional<Controls::WaitCursor> m_hourglass;
  bool m_noTable = false;
  std::array<QString, 3> m_joinTblIdx;  // 1 source, 2 target: position in LstTBLNM, empty when free
  Kensak::FileRec m_curFile;
  Kensak::JoinFiles m_joinFile;
  std::array<QLabel*, 2> m_countLabels{};  // "明細件数" and "件" round the count
};
