#include "Hotrow/FunctionKeyBar.h"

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
    connect(b, &QPushButton::clicked, this, [this, n] { emit KeyClick(n); });
    m_buttons[n - 1] = b;
  }
  setButtonTabOrder();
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
