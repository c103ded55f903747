/*
 * Shows one report page as a white paper picture scaled by gintZoom and carries the menus of the
 * preview window. Form_Load either lays out page 1 through Form_Init or, when gblnMdbOK is false,
 * collapses the view and leaves only "閉じる". Form_Init prepares the paper, sizes the view, runs the
 * preview processing, updates the frame's page display and calls drawPage. drawPage reads the
 * page's data and draws it through pv.PicturePapar, which PaperSurface sets only for the length of
 * the drawing. Printing disables the view until the print dialog closes; a zoom change runs
 * Form_Init again on the current page.
 */
#include "Preview/Forms/frmViewZoom.h"

#include "Platform/Controls/Fonts.h"
#include "Platform/Vb/VbError.h"
#include "ReportEngine/ColumnLayout.h"
#include "Preview/Forms/MDIFrm_Main.h"
#include "Preview/Forms/PreviewPaper.h"
#include "Preview/Forms/frmPrintOption.h"
#include "ReportEngine/PageDrawing.h"
#include "Preview/PreviewWindows.h"
#include "ReportEngine/ServerError.h"
#include "ReportEngine/SettingParameter.h"
#include "ReportEngine/mod_F_Const.h"
#include "ReportEngine/mod_MDB_Fnc.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QPainter>

namespace {

// Where the page view stands in the frame's workspace: 700 twips from the left, 300 from the top.
constexpr QPoint ViewOrigin(700 / TwipsPerPixel, 300 / TwipsPerPixel);

// The paper painter is the surface of the page drawing only while this lives, also when the drawing throws.
class PaperSurface {
 public:
  PaperSurface(PreviewValues& pv, QPainter& painter) : m_pv(pv) { m_pv.PicturePapar = &painter; }
  ~PaperSurface() { m_pv.PicturePapar = nullptr; }
  // Copies are deleted, so only one object ever resets the pointer.
  PaperSurface(const PaperSurface&) = delete;
  PaperSurface& operator=(const PaperSurface&) = delete;

 private:
  PreviewValues& m_pv;
};

}  // namespace

frmViewZoom::frmViewZoom(PreviewValues& pv, MDIFrm_Main& frame, QWidget* parent)
    : QWidget(parent), m_pv(pv), m_frame(frame) {
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  PicturePapar = new PaperPicture(this);

  auto* menus = new QActionGroup(this);
  // The group does no exclusive checking; it only lets setViewEnabled switch every menu together.
  // The zoom items are checked by hand.
  menus->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
  m_Print = menus->addAction(QStringLiteral("印刷"));
  m_PageSet = menus->addAction(QStringLiteral("ページ設定"));
  m_Zoom = new QMenu(QStringLiteral("拡大・縮小"), this);
  menus->addAction(m_Zoom->menuAction());
  // Item i shows ZoomPercent[i]; index 0 is unused, so item 5 reads "100%".
  for (int i = 1; i < static_cast<int>(ZoomPercent.size()); ++i) {
    sm_Zoom[i] = m_Zoom->addAction(QStringLiteral("%1%").arg(ZoomPercent[i]));
    sm_Zoom[i]->setCheckable(true);
    connect(sm_Zoom[i], &QAction::triggered, this, [this, i] { sm_Zoom_Click(i); });
  }
  m_Close = menus->addAction(QStringLiteral("閉じる"));
  connect(m_Print, &QAction::triggered, this, &frmViewZoom::m_Print_Click);
  connect(m_PageSet, &QAction::triggered, this, &frmViewZoom::m_PageSet_Click);
  connect(m_Close, &QAction::triggered, this, &frmViewZoom::m_Close_Click);
}

QList<QAction*> frmViewZoom::menuActions() const {
  return {m_Print, m_PageSet, m_Zoom->menuAction(), m_Close};
}

void frmViewZoom::setViewEnabled(bool enabled) {
  setEnabled(enabled);
  // All four menus are in the group, so "閉じる" is disabled too while the print dialog is open.
  m_Print->actionGroup()->setEnabled(enabled);
}

void frmViewZoom::Form_Load() {
  try {
    if (m_pv.gblnMdbOK) {
      Form_Init(1);
      return;
    }
    // Without the work tables there is nothing to show: only "閉じる" is left.
    move(ViewOrigin);
    // The width is kept and the height drops to zero.
    resize(width(), 0);
    PicturePapar->hide();
    m_PageSet->setEnabled(false);
    m_Print->setEnabled(false);
    m_Zoom->menuAction()->setEnabled(false);
    m_frame.setPageControlsAvailable(false);
  } catch (const Vb::VbError& error) {
    serverError(m_pv, error, QStringLiteral("frmViewZoom  Form_Load"));
  }
}

void frmViewZoom::Form_Init(qint32 page) {
  try {
    move(ViewOrigin);
    PicturePapar->Cls(PicturePapar->size());
    // The paper is prepared before Set_Frm_Size reads glngPicWidth, glngPicHeight and gintZoom.
    mod_Func_Sub::set_papar(m_pv);
    Set_Frm_Size();
    mod_Func_Sub::Setting_Parameter(m_pv);
    // A nonzero gintHeadTy selects PreviewMt_Proc, zero selects Preview_Proc.
    if (m_pv.gintHeadTy != 0) {
      mod_Func_Sub::PreviewMt_Proc(m_pv);
    } else {
      mod_Func_Sub::Preview_Proc(m_pv);
    }
    mod_F_Const::subPagePointSet(m_pv);
    m_pv.glngCurPage = page;
    m_frame.lblPageDsp->setText(QStringLiteral("/ %1ページ").arg(m_pv.glngPageCnt));
    m_frame.PageDsp_Init();
    // drawPage reads glngOutPage, so it must be set before the draw.
    m_pv.glngOutPage = page;
    checkZoomItem();
    drawPage();
  } catch (const Vb::VbError& error) {
    serverError(m_pv, error, QStringLiteral("frmViewZoom  Form_Init"));
  }
}

void frmViewZoom::Set_Frm_Size() {
  // Int(zoom / 100 x size), in whole numbers so that no binary fraction moves a size by a twip.
  const qint64 zoom = m_pv.gintZoom;
  // The 64-bit product cannot overflow, and the division truncates: zoom 80 on 11906 twips gives
  // 952480 / 100 = 9524.
  m_paperTwips = QSize(static_cast<int>(zoom * m_pv.glngPicWidth / 100),
                       static_cast<int>(zoom * m_pv.glngPicHeight / 100));
  const QSize pixels(m_paperTwips.width() / TwipsPerPixel, m_paperTwips.height() / TwipsPerPixel);
  resize(pixels);
  PicturePapar->setGeometry(QRect(QPoint(0, 0), pixels));
  PicturePapar->Cls(pixels);
  // The frame refits its workspace to the new size.
  m_frame.fitWorkspace();
}

void frmViewZoom::drawPage() {
  PicturePapar->Cls(PicturePapar->size());
  if (!mod_MDB_Fnc::fncPageDataSet(m_pv, m_pv.glngOutPage)) return;
  QPainter painter(&PicturePapar->sheet());
  QFont font(Fonts::familyFor(m_pv.gstrFontName));
  // The body font size scales with the zoom: 10.5 points at 80 gives 8.4. A size of zero or less
  // keeps the family's default size.
  const double pointSize = m_pv.gintZoom / 100.0 * m_pv.gsngFontSize;
  if (pointSize > 0) font.setPointSizeF(pointSize);
  painter.setFont(font);
  {
    const PaperSurface surface(m_pv, painter);
    mod_Func_Sub::drawReportPage(m_pv, 1);
  }
  PicturePapar->update();
}

void frmViewZoom::checkZoomItem() {
  // A zoom that is not in ZoomPercent leaves every item unchecked.
  for (int i = 1; i < static_cast<int>(ZoomPercent.size()); ++i) sm_Zoom[i]->setChecked(ZoomPercent[i] == m_pv.gintZoom);
}

void frmViewZoom::m_Print_Click() {
  try {
    setViewEnabled(false);
    auto* dialog = new frmPrintOption(m_pv, this, &m_frame);
    dialog->Form_Load();
    dialog->show();
  } catch (const Vb::VbError& error) {
    serverError(m_pv, error, QStringLiteral("frmViewZoom  m_Print_Click"));
  }
}

void frmViewZoom::m_PageSet_Click() {
  try {
    // The settings dialog brings a new page view when it closes (showPageView), laid out afresh on page 1.
    m_frame.setNavigationEnabled(false);
    m_frame.unloadViewZoom();
    PreviewWindows::showViewerPageSetting(m_pv);
  } catch (const Vb::VbError& error) {
    serverError(m_pv, error, QStringLiteral("frmViewZoom  m_PageSet_Click"));
  }
}

void frmViewZoom::sm_Zoom_Click(int index) {
  try {
    // An index outside 1 to 7 is reported through serverError, and the zoom is left unchanged.
    if (index < 1 || index >= static_cast<int>(ZoomPercent.size())) throw Vb::VbError(Vb::ErrSubscript);
    for (int i = 1; i < static_cast<int>(ZoomPercent.size()); ++i) sm_Zoom[i]->setChecked(false);
    sm_Zoom[index]->setChecked(true);
    m_pv.gintZoom = ZoomPercent[index];
    // The whole layout runs again at the new zoom and stays on the current page.
    Form_Init(m_pv.glngCurPage);
  } catch (const Vb::VbError& error) {
    serverError(m_pv, error, QStringLiteral("frmViewZoom  sm_Zoom_Click"));
  }
}

void frmViewZoom::m_Close_Click() {
  try {
    // The frame is held in a local, so no member of this view is read after unloadViewZoom.
    MDIFrm_Main& frame = m_frame;
    frame.unloadViewZoom();
    frame.close();
  } catch (const Vb::VbError& error) {
    serverError(m_pv, error, QStringLiteral("frmViewZoom  m_Close_Click"));
  }
}
