#include "Hotrow/FunctionKeyBar.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPushButton>

#include <stdexcept>

FunctionKeyBar::FunctionKeyBar(const Layout& layout, QWidget* parent) : QWidget(parent), m_layout(layout) {
  setFixedHeight(layout.size.height());
  resize(layout.size);
  for (int n = 1; n <= KeyCount; ++n) {
    auto* b = new QPushButton(this);
    b->setObjectName(QStringLiteral("cmdBtn%1").arg(n));
    b->setGeometry(QRect(QPoint(layout.buttonLeft[n - 1], layout.buttonTop), layout.buttonSize));
    b->setFont(layout.font);
    b->setFocusPolicy(Qt::StrongFocus);
    b->setAutoDefault(false);
    b->installEventFilter(this);
    connect(b, &QPushButton::clicked, this, [this, n] { emit KeyClick(n); });
    m_buttons[n - 1] = b;
  }
  setButtonTabOrder();
  connect(qApp, &QApplication::focusChanged, this, &FunctionKeyBar::focusMoved);
}

void FunctionKeyBar::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  for (QPushButton* b : m_buttons) {
    if (b->isEnabled() && !b->isHidden()) {
      b->setFocus(event->reason());
      return;
    }
  }
}

// A focused key is clicked by Enter as well as by Space, as a command button is; a button outside a dialog
// would ignore Enter.
bool FunctionKeyBar::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    auto* b = qobject_cast<QPushButton*>(watched);
    if (b && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
      b->click();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

bool FunctionKeyBar::holdsFocus(const QWidget* widget) const {
  return widget && (widget == this || isAncestorOf(widget));
}

// Only a move inside the bar's window counts: another window taking the focus (a message box, another
// program) leaves the bar's focus where it was.
void FunctionKeyBar::focusMoved(QWidget* old, QWidget* now) {
  if (holdsFocus(old) && now && !holdsFocus(now) && now->window() == window()) emit LostFocus();
}

void FunctionKeyBar::showKeysThrough(int n) {
  checkKey(n);
  setFixedWidth(m_layout.buttonLeft[n - 1] + m_layout.buttonSize.width());
}

void FunctionKeyBar::placeButtonsIn(QWidget* host) {
  for (int n = 1; n <= KeyCount; ++n) {
    QPushButton* b = m_buttons[n - 1];
    const bool hidden = b->isHidden();
    b->setParent(host);
    b->setGeometry(QRect(QPoint(m_layout.buttonLeft[n - 1], m_layout.buttonTop), m_layout.buttonSize));
    b->setHidden(hidden);
  }
  setButtonTabOrder();
}

// Tab order F1 to F12 within the bar.
void FunctionKeyBar::setButtonTabOrder() {
  for (int n = 1; n < KeyCount; ++n) setTabOrder(m_buttons[n - 1], m_buttons[n]);
}

void FunctionKeyBar::checkKey(int n) const {
  if (n < 1 || n > KeyCount) throw std::out_of_range("function key number must be 1 to 12");
}

QPushButton* FunctionKeyBar::cmdBtn(int n) const { return n >= 1 && n <= KeyCount ? m_buttons[n - 1] : nullptr; }

QString FunctionKeyBar::keyCaption(int n) const {
  checkKey(n);
  return m_buttons[n - 1]->text();
}

void FunctionKeyBar::setKeyCaption(int n, const QString& caption) {
  checkKey(n);
  m_buttons[n - 1]->setText(caption);
}

// The key's own setting, whether or not the bar itself is shown yet.
bool FunctionKeyBar::keyVisible(int n) const {
  checkKey(n);
  return !m_buttons[n - 1]->isHidden();
}

void FunctionKeyBar::setKeyVisible(int n, bool visible) {
  checkKey(n);
  m_buttons[n - 1]->setVisible(visible);
}

bool FunctionKeyBar::keyTabStop(int n) const {
  checkKey(n);
  return m_buttons[n - 1]->focusPolicy() & Qt::TabFocus;
}

void FunctionKeyBar::setKeyTabStop(int n, bool tabStop) {
  checkKey(n);
  m_buttons[n - 1]->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

bool FunctionKeyBar::keyEnabled(int n) const {
  checkKey(n);
  return m_buttons[n - 1]->isEnabled();
}

void FunctionKeyBar::setKeyEnabled(int n, bool enabled) {
  checkKey(n);
  m_buttons[n - 1]->setEnabled(enabled);
}
