#include "Preview/Forms/frmPageSettingChild.h"

#include "PageSetup/MarginPicture.h"
#include "Preview/Forms/MDIFrm_Main.h"
#include "Platform/Vb/VbError.h"
#include "Preview/Forms/mod_PageSetting.h"
#include "Preview/PreviewWindows.h"
#include "ReportEngine/ServerError.h"
#include "ReportEngine/mod_Pindle_Sub.h"

#include <QCloseEvent>
#include <QPushButton>

namespace {

enum ChildCommand : int { ChildOk = 0, ChildCancel = 1 };

}  // namespace

frmPageSettingChild::frmPageSettingChild(PreviewValues& pv, QWidget* parent) : PageSettingForm(pv, parent) {
  // Left only through its two buttons.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  ImFrmA4T->setSideLines(true);
  ImFrmA4Y->setSideLines(true);
  addCommands({{ChildOk, QStringLiteral("OK")}, {ChildCancel, QStringLiteral("ｷｬﾝｾﾙ")}});
  for (const auto& [index, button] : Command1) {
    connect(button, &QPushButton::clicked, this, [this, i = index] { Command1_Click(i); });
  }
}

void frmPageSettingChild::Form_Load() {
  subForm_Init();
  actions.setPageNavigationEnabled(false);
}

void frmPageSettingChild::subForm_Init() {
  try {
    subSettingSave(0);
    fillPageTab();
    fillMarginTab();
  } catch (const Vb::VbError& error) {
    serverError(pv(), error, QStringLiteral("mod_PageSetting  subForm_Init"));
  }
}

void frmPageSettingChild::subSettingSave(int mode) {
  PreviewValues& state = pv();
  const auto copy = [](auto& from, auto& to) {
    to.gintPaparSize = from.gintPaparSize;
    to.gstrFontName = from.gstrFontName;
    to.gsngFontSize = from.gsngFontSize;
    to.gintZoom = from.gintZoom;
    to.gintLeftMargin = from.gintLeftMargin;
    to.gintRightMargin = from.gintRightMargin;
    to.gintTopMargin = from.gintTopMargin;
    to.gintBottomMargin = from.gintBottomMargin;
    to.gintOrientation = from.gintOrientation;
    to.gblnTermLine = from.gblnTermLine;
    to.gstrPrinterName = from.gstrPrinterName;
    to.gintPrnFlg = from.gintPrnFlg;
  };
  if (mode == 0) copy(state, m_saved);
  if (mode == 1) copy(m_saved, state);
}

void frmPageSettingChild::Command1_Click(int index) {
  PreviewValues& state = pv();
  try {
    if (index == ChildOk) {
      writePageSettings();
      mintOkRefused = 0;
      if (!actions.pageFits(state)) {
        mintOkRefused = 1;
        return;
      }
    } else if (mintOkRefused == 1) {
      subSettingSave(1);
      mod_PageSetting::deriveFontMetrics(state);
      mod_Pindle_Sub::Get_Papar_Format(state);
    }
    actions.showPageView(state);
    close();
  } catch (const Vb::VbError& error) {
    serverError(state, error, QStringLiteral("frmPageSettingChild  Command1_Click"));
  }
}

void frmPageSettingChild::closeEvent(QCloseEvent* event) {
  // The window manager's close (a close box it draws anyway, Alt+F4) is refused: only the two buttons leave the
  // dialog, and they bring the page view back.
  if (event->spontaneous()) {
    event->ignore();
    return;
  }
  actions.setPageNavigationEnabled(true);
  event->accept();
}

void PreviewWindows::showViewerPageSetting(PreviewValues& pv) {
  // A child of the preview window: the window manager stacks it in front of that always-on-top window, and it
  // goes when the window is closed under it.
  auto* dialog = new frmPageSettingChild(pv, MDIFrm_Main::current());
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->Form_Load();
  dialog->showCentred();
}
