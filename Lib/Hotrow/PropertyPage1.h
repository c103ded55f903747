#pragma once
// The page on which a screen's developer types the twelve key captions of a function-key bar.
#include <QList>
#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class uscHotrow;

class PropertyPage1 : public QWidget {
  Q_OBJECT

 public:
  explicit PropertyPage1(QWidget* parent = nullptr);

  // The bars being edited; only the first one is read and written.
  void setSelectedControls(const QList<uscHotrow*>& controls);
  bool changed() const { return m_changed; }

  void PropertyPage_SelectionChanged();
  void PropertyPage_ApplyChanges();

  QLineEdit* captionBox(int n) const { return m_boxes[n - 1]; }

 private:
  std::array<QLineEdit*, 12> m_boxes{};
  QList<uscHotrow*> m_selected;
  bool m_changed = false;
};
