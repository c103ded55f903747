#pragma once
// The preview window: a frame that stays above the client's windows, with the page view in its workspace and
// the page bar at its bottom (first, previous, page number, next, last, page count).
#include "ReportEngine/PreviewValues.h"

#include <QMainWindow>
#include <QPointer>

#include <array>

class QAction;
class QLabel;
class QPushButton;
class QScrollArea;
class frmViewZoom;

namespace Controls {
class Frame3D;
class NumberInput;
}  // namespace Controls

// The preview windows' design sizes are in twips, 15 to a pixel.
inline constexpr int TwipsPerPixel = 15;

class MDIFrm_Main : public QMainWindow {
  Q_OBJECT

 public:
  explicit MDIFrm_Main(PreviewValues& pv);
  ~MDIFrm_Main() override;

  // The preview window that is open, if any.
  static MDIFrm_Main* current();

  void MDIForm_Load();
  void MDIForm_Unload();
  void cmdPgCng_Click(int index);
  void ImPage_KeyPress(int& keyAscii);
  // The page box and the four buttons for glngCurPage.
  void PageDsp_Init();
  // Shows glngCurPage with the layout, page plan and zoom in force.
  void PageDsp();

  // The page view, while one is loaded.
  frmViewZoom* viewZoom() const;
  // Loads a new page view (on page 1 of a fresh layout), replacing one still loaded.
  void loadViewZoom();
  // Closes the page view; the frame's own menus, all disabled, stand in for its menus.
  void unloadViewZoom();
  void setNavigationEnabled(bool enabled);
  // Without a report the page buttons and the page box are disabled and the page count hidden.
  void setPageControlsAvailable(bool available);
  // The workspace grows with the page view, so that the whole paper can be scrolled to.
  void fitWorkspace();

  QWidget* PicToolBar = nullptr;
  Controls::Frame3D* ImFrameCtrl = nullptr;
  std::array<QPushButton*, 4> cmdPgCng{};  // 0 ">", 1 "≫", 2 "<", 3 "≪"
  Controls::NumberInput* ImPage = nullptr;
  QLabel* lblPageDsp = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void showMenus(const QList<QAction*>& actions);
  void setPageButtons();

  PreviewValues& m_pv;
  QScrollArea* m_workspace = nullptr;
  QWidget* m_desk = nullptr;
  QPointer<frmViewZoom> m_view;
  QList<QAction*> m_ownMenus;
  bool m_unloaded = false;
};
