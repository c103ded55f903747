#pragma once
// The up-down spinner of the screens: two arrows attached to a number input (its buddy) that step the buddy's
// value by the increment within the spinner's range. The buddy's range follows the spinner's, so leaving the
// buddy holds it to the same bounds.
#include <QSpinBox>

namespace Controls {

class NumberInput;

class UpDown : public QSpinBox {
  Q_OBJECT

 public:
  explicit UpDown(QWidget* parent = nullptr);
  // A spinner beside the box (same parent, same height) over the range min..max in steps of step.
  static UpDown* attachedTo(NumberInput* box, int min, int max, int step);

  void setBuddy(NumberInput* buddy);
  NumberInput* buddy() const { return m_buddy; }
  int Min() const { return minimum(); }
  int Max() const { return maximum(); }
  void setMin(int value);
  void setMax(int value);
  int Increment() const { return singleStep(); }
  void setIncrement(int value) { setSingleStep(value); }

  // Steps from the number the buddy shows (the spinner's own when it shows none), as the arrows do.
  void stepBy(int steps) override;

 signals:
  void GotFocus();
  // An arrow changed the buddy's value.
  void Change();

 protected:
  StepEnabled stepEnabled() const override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  void syncBuddyRange();

  NumberInput* m_buddy = nullptr;
};

}  // namespace Controls
