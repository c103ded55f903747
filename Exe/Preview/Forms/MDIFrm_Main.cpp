/*
 * Builds the preview frame: a scroll area whose desk widget holds the page view (frmViewZoom),
 * with a page bar below it holding first, previous, next and last buttons, a page number box and a
 * page count label. All page movement changes glngCurPage in the shared PreviewValues and then
 * calls PageDsp, which refreshes the box and buttons and, while a view is loaded, sets glngOutPage
 * and redraws. The menu bar shows the view's actions while a view is loaded and the frame's own
 * disabled actions otherwise. g_current lets the PreviewWindows functions reach the frame, and
 * MDIForm_Load must follow construction to load the first view.
 */
#include "Preview/Forms/MDIFrm_Main.h"

#include "Platform/Controls/OwnedWindow.h"
#include "Platform/Controls/Fonts.h"
#include "Platform/Controls/Frame3D.h"
#include "Platform/Controls/NumberInput.h"
#include "Platform/Controls/VbKeys.h"
#include "Platform/Controls/WindowPlace.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"
#include "Preview/Forms/frmViewZoom.h"
#include "Preview/PreviewWindows.h"
#include "ReportEngine/ServerError.h"
#include "ReportEngine/mod_MDB_Fnc.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Points at the frame constructed last. QPointer turns null by itself once that frame is
// destroyed, and MDIForm_Unload clears it earlier.
QPointer<MDIFrm_Main> g_current;

// Indexes into cmdPgCng. This order differs from the order on the bar, which runs first, previous,
// box, next, last.
enum PageButton { NextPage = 0, LastPage = 1, PreviousPage = 2, FirstPage = 3 };

QPushButton* pageButton(QWidget* parent, const QString& caption, const QString& windowsFont) {
  auto* button = new QPushButton(caption, parent);
  QFont font(Fonts::familyFor(windowsFont));
  font.setPointSize(9);
  font.setBold(true);
  button->setFont(font);
  // The design size is 435 × 330 twips, which integer division at 15 to the pixel turns into 29 ×
  // 22 pixels.
  button->setFixedSize(435 / TwipsPerPixel, 330 / TwipsPerPixel);
  return button;
}

}  // namespace

// pv is held by reference, so the PreviewValues must outlive the frame.
MDIFrm_Main::MDIFrm_Main(PreviewValues& pv) : QMainWindow(nullptr, Qt::WindowStaysOnTopHint), m_pv(pv) {
  // Closing deletes the frame; closeEvent runs MDIForm_Unload before that happens.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("印刷プレビュー"));

  m_workspace = new QScrollArea;
  // The desk keeps the size fitWorkspace gives it instead of following the viewport, so the scroll
  // bars reach the whole page view.
  m_workspace->setWidgetResizable(false);
  m_workspace->viewport()->setBackgroundRole(QPalette::Dark);
  m_desk = new QWidget;
  m_desk->setBackgroundRole(QPalette::Dark);
  m_desk->setAutoFillBackground(true);
  m_workspace->setWidget(m_desk);

  PicToolBar = new QWidget;
  // 480 twips is 32 pixels.
  PicToolBar->setFixedHeight(480 / TwipsPerPixel);
  ImFrameCtrl = new Controls::Frame3D(PicToolBar);
  ImFrameCtrl->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  auto* bar = new QHBoxLayout(PicToolBar);
  bar->setContentsMargins(0, 0, 0, 0);
  bar->addWidget(ImFrameCtrl);
  bar->addStretch();

  const QString gothic = QStringLiteral("ＭＳ ゴシック");
  cmdPgCng[FirstPage] = pageButton(ImFrameCtrl, QStringLiteral("≪"), gothic);
  cmdPgCng[PreviousPage] = pageButton(ImFrameCtrl, QStringLiteral("<"), gothic);
  // Only the next-page button takes the second font family; the other three use the gothic one.
  cmdPgCng[NextPage] = pageButton(ImFrameCtrl, QStringLiteral(">"), QStringLiteral("ＭＳ 明朝"));
  cmdPgCng[LastPage] = pageButton(ImFrameCtrl, QStringLiteral("≫"), gothic);
  ImPage = new Controls::NumberInput(ImFrameCtrl);
  ImPage->setFormat(QStringLiteral("#####0"));
  // The box accepts negative numbers, but ImPage_KeyPress puts the current page back when one is
  // entered.
  ImPage->setMinValue(-99999);
  ImPage->setMaxValue(99999);
  // 900 × 330 twips gives 60 × 22 pixels.
  ImPage->setFixedSize(900 / TwipsPerPixel, 330 / TwipsPerPixel);
  ImPage->setFont(Fonts::gothic(9));
  lblPageDsp = new QLabel(QStringLiteral("/ 99999 ページ"), ImFrameCtrl);
  lblPageDsp->setFont(Fonts::gothic(9));
  auto* controls = new QHBoxLayout(ImFrameCtrl);
  controls->setContentsMargins(4, 2, 4, 2);
  controls->addWidget(cmdPgCng[FirstPage]);
  controls->addWidget(cmdPgCng[PreviousPage]);
  controls->addWidget(ImPage);
  controls->addWidget(cmdPgCng[NextPage]);
  controls->addWidget(cmdPgCng[LastPage]);
  controls->addWidget(lblPageDsp);
  for (int i = 0; i < static_cast<int>(cmdPgCng.size()); ++i) {
    // Each lambda captures its own index, so cmdPgCng_Click receives the PageButton value of the
    // button that was clicked.
    connect(cmdPgCng[i], &QPushButton::clicked, this, [this, i] { cmdPgCng_Click(i); });
  }
  // keyAscii arrives by reference, so the handler can swallow the key by setting it to 0.
  connect(ImPage, &Controls::NumberInput::KeyPress, this, &MDIFrm_Main::ImPage_KeyPress);

  auto* client = new QWidget;
  auto* column = new QVBoxLayout(client);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // A stretch of 1 gives all spare height to the workspace, while the bar keeps its fixed height
  // at the bottom.
  column->addWidget(m_workspace, 1);
  column->addWidget(PicToolBar);
  setCentralWidget(client);

  // The frame's own menus show only while no page view is loaded, and do nothing.
  for (const char* caption : {"印刷", "ページ設定", "拡大・縮小", "閉じる"}) {
    auto* action = new QAction(QString::fromUtf8(caption), this);
    action->setEnabled(false);
    m_ownMenus << action;
  }
  // These placeholders stay on the bar until loadViewZoom puts the view's actions in their place.
  showMenus(m_ownMenus);
  g_current = this;
}

MDIFrm_Main::~MDIFrm_Main() = default;

// Null before any frame is built, after MDIForm_Unload and after the frame is destroyed.
MDIFrm_Main* MDIFrm_Main::current() { return g_current; }

frmViewZoom* MDIFrm_Main::viewZoom() const { return m_view; }

// Errors are reported through serverError instead of being passed on, so the frame is still shown
// by showPreview.
void MDIFrm_Main::MDIForm_Load() {
  try {
    loadViewZoom();
  } catch (const Vb::VbError& error) {
    serverError(m_pv, error, QStringLiteral("MDIFrm_Main  MDIForm_Load"));
  }
}

void MDIFrm_Main::MDIForm_Unload() {
  // Both closeEvent and a direct call reach this point, so the status reset and the work database
  // close happen only once.
  if (m_unloaded) return;
  m_unloaded = true;
  // The pointer is cleared only if it still names this frame, so a newer frame stays current.
  if (g_current == this) g_current = nullptr;
  try {
    m_pv.glngStatus = StatusIdle;
    mod_MDB_Fnc::closeWorkDb(m_pv);
  } catch (const Vb::VbError& error) {
    serverError(m_pv, error, QStringLiteral("mod_PageSetting  MDIForm_Unload"));
  }
}

void MDIFrm_Main::closeEvent(QCloseEvent* event) {
  MDIForm_Unload();
  // The close is always accepted; with WA_DeleteOnClose the frame is then deleted.
  event->accept();
}

void MDIFrm_Main::showMenus(const QList<QAction*>& actions) {
  // Clearing first keeps the two sets of actions from piling up when the bar switches between
  // them.
  menuBar()->clear();
  for (QAction* action : actions) menuBar()->addAction(action);
}

void MDIFrm_Main::loadViewZoom() {
  // Any view still loaded is dropped first, so at most one view sits on the desk.
  unloadViewZoom();
  // Parented to the desk, so the view scrolls inside the workspace.
  m_view = new frmViewZoom(m_pv, *this, m_desk);
  showMenus(m_view->menuActions());
  m_view->show();
  m_view->Form_Load();
}

void MDIFrm_Main::unloadViewZoom() {
  if (!m_view) return;
  // The menus switch back before the view goes, so the bar never lists actions of a view that is
  // being deleted.
  showMenus(m_ownMenus);
  m_view->hide();
  // deleteLater keeps a view whose own handler caused this call from being destroyed under that
  // handler. Nulling m_view at once makes viewZoom return null straight away.
  m_view->deleteLater();
  m_view = nullptr;
}

// Enables or disables the whole frame of buttons and box together. setPageControlsAvailable works
// on the controls one by one instead.
void MDIFrm_Main::setNavigationEnabled(bool enabled) { ImFrameCtrl->setEnabled(enabled); }

void MDIFrm_Main::setPageControlsAvailable(bool available) {
  for (QPushButton* button : cmdPgCng) button->setEnabled(available);
  ImPage->setEnabled(available);
  lblPageDsp->setVisible(available);
}

void MDIFrm_Main::fitWorkspace() {
  if (!m_view) return;
  const QRect view = m_view->geometry();
  // The desk reaches the view's right and bottom edges plus a margin equal to the view's left and
  // top offsets. Example: a 500 × 700 view at (10, 20) has right 509 and bottom 719, so the desk
  // becomes 520 × 740.
  m_desk->resize(view.right() + 1 + view.left(), view.bottom() + 1 + view.top());
}

void MDIFrm_Main::cmdPgCng_Click(int index) {
  try {
    // No bound check is made here; setPageButtons keeps the page within 1 to glngPageCnt by
    // disabling the buttons at either end.
    switch (index) {
      case NextPage:
        ++m_pv.glngCurPage;
        break;
      case LastPage:
        m_pv.glngCurPage = m_pv.glngPageCnt;
        break;
      case PreviousPage:
        --m_pv.glngCurPage;
        break;
      case FirstPage:
        m_pv.glngCurPage = 1;
        break;
      default:
        // An index outside the four raises a subscript error, which serverError reports; the page
        // does not change.
        throw Vb::VbError(Vb::ErrSubscript);
    }
    PageDsp();
  } catch (const Vb::VbError& error) {
    serverError(m_pv, error, QStringLiteral("MDIFrm_Main  cmdPgCng_Click"));
  }
}

void MDIFrm_Main::ImPage_KeyPress(int& keyAscii) {
  // Only Enter is handled; every other key passes through unchanged.
  if (keyAscii != Controls::VbKeyReturn) return;
  // Enter goes no further than this box: a page it cannot show leaves the box as typed.
  keyAscii = 0;
  const double value = Vb::val(ImPage->Text());
  // With glngPageCnt at 12, typing 13 or 0 does nothing, typing 5 shows page 5, and typing -3 puts
  // the current page back in the box.
  if (value == 0 || value > m_pv.glngPageCnt) return;
  if (value > 0) {
    m_pv.glngCurPage = Vb::cLng(value);
    PageDsp();
  } else {
    ImPage->setValue(m_pv.glngCurPage);
  }
}

// With a count of 1, page 1 disables all four buttons. With a count of 5, page 1 enables only next
// and last, page 5 enables only first and previous, and page 3 enables all four. last is tested
// only when the page is not the first, so a single page falls under the first case.
void MDIFrm_Main::setPageButtons() {
  const bool first = m_pv.glngCurPage == 1;
  const bool last = !first && m_pv.glngCurPage == m_pv.glngPageCnt;
  const bool forward = first ? m_pv.glngPageCnt != 1 : !last;
  const bool back = !first;
  cmdPgCng[FirstPage]->setEnabled(back);
  cmdPgCng[PreviousPage]->setEnabled(back);
  cmdPgCng[NextPage]->setEnabled(forward);
  cmdPgCng[LastPage]->setEnabled(forward);
}

// Does the same as PageDsp, but only for the page bar, without drawing.
void MDIFrm_Main::PageDsp_Init() {
  try {
    ImPage->setValue(m_pv.glngCurPage);
    setPageButtons();
  } catch (const Vb::VbError& error) {
    serverError(m_pv, error, QStringLiteral("mod_F_Const  PageDsp_Init"));
  }
}

void MDIFrm_Main::PageDsp() {
  try {
    ImPage->setValue(m_pv.glngCurPage);
    setPageButtons();
    // Without a view only the page bar is refreshed.
    if (!m_view) return;
    // glngOutPage is set to the shown page before drawPage runs.
    m_pv.glngOutPage = m_pv.glngCurPage;
    m_view->drawPage();
  } catch (const Vb::VbError& error) {
    serverError(m_pv, error, QStringLiteral("mod_PageSetting  PageDsp"));
  }
}

namespace PreviewWindows {

// No pointer is kept here; the frame deletes itself on close and is reached afterwards only
// through MDIFrm_Main::current.
void showPreview(PreviewValues& pv, Keyboard keyboard) {
  auto* frame = new MDIFrm_Main(pv);
  frame->MDIForm_Load();
  if (keyboard == Keyboard::Leave) {
    // With Keyboard::Leave the maximised showing is passed to showUnasked as a callback; otherwise
    // the frame is maximised at once.
    Controls::showUnasked(*frame, [frame] { Controls::showMaximizedOnScreen(*frame); });
  } else {
    Controls::showMaximizedOnScreen(*frame);
  }
}

bool anyOpen() {
  const QWidgetList windows = QApplication::topLevelWidgets();
  // Counts any visible top-level widget, not only preview frames.
  return std::any_of(windows.begin(), windows.end(), [](const QWidget* window) { return window->isVisible(); });
}

bool inUse() {
  // The server counts as in use when a modal widget is active or when any visible top-level window
  // is something other than a preview frame.
  if (QApplication::activeModalWidget()) return true;
  const QWidgetList windows = QApplication::topLevelWidgets();
  return std::any_of(windows.begin(), windows.end(), [](const QWidget* window) {
    return window->isVisible() && !qobject_cast<const MDIFrm_Main*>(window);
  });
}

void closeAll() {
  // Closes every visible top-level window; a preview frame unloads through its closeEvent.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible()) window->close();
  }
}

// The PreviewValues argument is not used. The call acts on the current frame and does nothing when
// there is none.
void showPageView(PreviewValues&) {
  MDIFrm_Main* frame = MDIFrm_Main::current();
  if (!frame) return;
  // Navigation is enabled again before the new view loads.
  frame->setNavigationEnabled(true);
  frame->loadViewZoom();
}

void setPageNavigationEnabled(bool enabled) {
  if (MDIFrm_Main* frame = MDIFrm_Main::current()) frame->setNavigationEnabled(enabled);
}

}  // namespace PreviewWindows
