#include "TestSupport/InputBoxes.h"

#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QWidget>

namespace InputBoxes {

namespace {

// Brings the pages that hold the control to the front, innermost last.
void showPagesOf(QWidget& box) {
  for (QWidget* inner = &box; inner->parentWidget() != nullptr; inner = inner->parentWidget()) {
    auto* stack = qobject_cast<QStackedWidget*>(inner->parentWidget());
    if (stack == nullptr) continue;
    if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) {
      tabs->setCurrentWidget(inner);
    } else {
      stack->setCurrentWidget(inner);
    }
  }
}

// Hidden by the screen itself, not only by standing on a page behind another.
bool hiddenByTheScreen(const QWidget& box, const QWidget& window) {
  for (const QWidget* w = &box; w != &window && w != nullptr; w = w->parentWidget()) {
    const bool page = qobject_cast<const QStackedWidget*>(w->parentWidget()) != nullptr;
    if (!page && w->isHidden()) return true;
  }
  return false;
}

}  // namespace

QList<QWidget*> of(QWidget& window) {
  QList<QWidget*> boxes;
  for (QWidget* w = window.nextInFocusChain(); w != &window; w = w->nextInFocusChain()) {
    const bool takesTab = (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
    if (!takesTab || w->window() != &window || qobject_cast<QPushButton*>(w) != nullptr) continue;
    if (!w->isEnabledTo(&window) || hiddenByTheScreen(*w, window)) continue;
    boxes.append(w);
  }
  return boxes;
}

void pressEnterIn(QWidget& box) {
  showPagesOf(box);
  QWidget* window = box.window();
  window->activateWindow();
  QApplication::setActiveWindow(window);
  box.setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QApplication::processEvents();
}

QString describe(const QWidget& box) {
  const QString kind = QString::fromLatin1(box.metaObject()->className());
  for (const QWidget* w = &box; w != nullptr; w = w->parentWidget()) {
    if (!w->objectName().isEmpty()) return kind + u' ' + w->objectName();
    if (const auto* group = qobject_cast<const QGroupBox*>(w); group != nullptr && !group->title().isEmpty()) {
      return kind + u' ' + group->title();
    }
  }
  return kind;
}

ButtonPresses::ButtonPresses(QWidget& window) : QObject(&window), m_window(window) {
  for (QPushButton* button : window.findChildren<QPushButton*>()) {
    connect(button, &QPushButton::clicked, this, [this, button] { m_captions.append(button->text()); });
  }
  m_watch.setInterval(20);
  connect(&m_watch, &QTimer::timeout, this, [this] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal != &m_window) modal->close();
  });
  m_watch.start();
}

}  // namespace InputBoxes
