#include "Preview/Server/PrintHold.h"

#include "Platform/Controls/InputHold.h"

#include <QApplication>
#include <QCursor>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

namespace PrintHold {

namespace {

// The windows open as the print began, with their titles, and the input to them dropped.
class Hold {
 public:
  Hold() {
    for (QWidget* window : m_input.windows()) m_titles.emplace_back(window, window->windowTitle());
    QApplication::setOverrideCursor(Qt::WaitCursor);
  }

  ~Hold() {
    QApplication::restoreOverrideCursor();
    for (const auto& [window, title] : m_titles) {
      if (window) window->setWindowTitle(title);
    }
  }

  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;

  void showPage(qint32 printed, qint32 toPrint) {
    for (const auto& [window, title] : m_titles) {
      if (window) window->setWindowTitle(QStringLiteral("%1  印刷中 %2 / %3 ページ").arg(title).arg(printed).arg(toPrint));
    }
  }

 private:
  Controls::InputHold m_input;
  std::vector<std::pair<QPointer<QWidget>, QString>> m_titles;
};

std::unique_ptr<Hold> g_hold;

}  // namespace

void install(PreviewValues& pv) {
  pv.Printing = [](bool printing) {
    if (printing) {
      g_hold = std::make_unique<Hold>();
    } else {
      g_hold.reset();
    }
  };
  pv.PagePrinted = [](qint32 printed, qint32 toPrint) {
    if (g_hold) g_hold->showPage(printed, toPrint);
    // Input comes now, while the hold drops it, rather than when the print has ended.
    QCoreApplication::processEvents();
  };
}

void uninstall(PreviewValues& pv) {
  pv.Printing = nullptr;
  pv.PagePrinted = nullptr;
  g_hold.reset();
}

}  // namespace PrintHold
