#pragma once
// Lets a form see every key before its controls and turns Enter into Tab, so Enter moves to the next control.
#include <QObject>

class QWidget;

class EnterAsTab : public QObject {
  Q_OBJECT

 public:
  // Watches form and every widget inside it, now and later.
  explicit EnterAsTab(QWidget* form);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* m_form;
};
