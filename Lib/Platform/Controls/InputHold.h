#pragma once
// While it lives, the windows of the program that were shown as it began take no input from the user: clicks,
// keys, the wheel, shortcuts and the window manager's close sent to them are dropped, never carried out later.
// A window opened after it began (a box of the work that holds them) takes its input as usual. For work that the
// program runs while its windows stay on the screen: a modal dialog that the toolkit does not know as modal, a
// print that draws its pages between the program's events.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace Controls {

class InputHold : public QObject {
 public:
  InputHold();
  ~InputHold() override;
  InputHold(const InputHold&) = delete;
  InputHold& operator=(const InputHold&) = delete;

  // Whether the object (a widget, or a window of the window system) is or belongs to a window held.
  bool holds(const QObject* object) const;
  // The windows held that are still there.
  QList<QWidget*> windows() const;

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override;

 private:
  QList<QPointer<QWidget>> m_windows;
};

}  // namespace Controls
