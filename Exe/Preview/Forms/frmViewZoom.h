#pragma once
// The page view of the preview window: the paper picture at the chosen zoom and the menus "印刷",
// "ページ設定", "拡大・縮小" and "閉じる".
#include "ReportEngine/PreviewValues.h"

#include <QWidget>

#include <array>

class MDIFrm_Main;
class PaperPicture;
class QAction;
class QMenu;

class frmViewZoom : public QWidget {
  Q_OBJECT

 public:
  // The zoom percent of each item of "拡大・縮小" (1 To 7).
  static constexpr std::array<qint16, 8> ZoomPercent{0, 60, 70, 80, 90, 100, 110, 120};

  frmViewZoom(PreviewValues& pv, MDIFrm_Main& frame, QWidget* parent);

  void Form_Load();
  void Form_Init(qint32 page);
  void Set_Frm_Size();
  // Reads the report lines of glngOutPage and draws them on the cleared paper; the paper stays cleared when
  // they cannot be read.
  void drawPage();

  void m_Print_Click();
  void m_PageSet_Click();
  void sm_Zoom_Click(int index);
  void m_Close_Click();

  // The page view and its menus, as the print dialog disables and enables them.
  void setViewEnabled(bool enabled);
  // The menus as the frame's menu bar shows them while this view is its child.
  QList<QAction*> menuActions() const;
  // The size of the paper at the current zoom, in twips.
  QSize paperTwips() const { return m_paperTwips; }

  PaperPicture* PicturePapar = nullptr;
  QAction* m_Print = nullptr;
  QAction* m_PageSet = nullptr;
  QMenu* m_Zoom = nullptr;
  std::array<QAction*, 8> sm_Zoom{};  // 1 To 7
  QAction* m_Close = nullptr;

 private:
  void checkZoomItem();

  PreviewValues& m_pv;
  MDIFrm_Main& m_frame;
  QSize m_paperTwips;
  bool m_workDbOpen = false;
};
