#pragma once
// The up-down spinner beside a number box: its two arrows step the box's value within the spinner's range.
#include <QWidget>

class QToolButton;

namespace Controls {
class NumberInput;
}

class UpDown : public QWidget {
  Q_OBJECT

 public:
  UpDown(Controls::NumberInput* buddy, QWidget* parent);

  int Min() const { return m_min; }
  int Max() const { return m_max; }
  // The range of the spinner, which the box is held to as well when the focus leaves it.
  void setRange(int min, int max);

  // One step up or down from the box's value, kept within the range.
  void stepUp() { step(+1); }
  void stepDown() { step(-1); }

 private:
  void step(int direction);

  Controls::NumberInput* m_buddy;
  QToolButton* m_up;
  QToolButton* m_down;
  int m_min = 0;
  int m_max = 100;
};
