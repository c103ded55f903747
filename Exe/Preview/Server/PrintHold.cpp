#include "Preview/Server/PrintHold.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <QWindow>

#include <memory>
#include <utility>
#include <vector>

namespace PrintHold {

namespace {

bool isUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::Close:
      return true;
    default:
      return false;
  }
}

// The windows open as the print began, with their titles, and the input to them dropped.
class Hold : public QObject {
 public:
  Hold() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (!window->isVisible()) continue;
      m_titles.emplace_back(window, window->windowTitle());
      m_held.insert(window);
      if (QWindow* handle = window->windowHandle()) m_held.insert(handle);
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::instance()->installEventFilter(this);
  }

  ~Hold() override {
    QCoreApplication::instance()->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
    for (const auto& [window, title] : m_titles) {
      if (window) window->setWindowTitle(title);
    }
  }

  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;

  void showPage(qint32 page, qint32 pages) {
    for (const auto& [window, title] : m_titles) {
      if (window) window->setWindowTitle(QStringLiteral("%1  印刷中 %2 / %3 ページ").arg(title).arg(page).arg(pages));
    }
  }

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (!isUserInput(event->type()) || !held(receiver)) return false;
    event->ignore();
    return true;
  }

 private:
  bool held(QObject* receiver) const {
    if (m_held.contains(receiver)) return true;
    const auto* widget = qobject_cast<const QWidget*>(receiver);
    return widget && m_held.contains(widget->window());
  }

  std::vector<std::pair<QPointer<QWidget>, QString>> m_titles;
  QSet<const QObject*> m_held;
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
  pv.PagePrinted = [&pv] {
    if (g_hold) g_hold->showPage(pv.glngOutPage, pv.glngPageCnt);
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
