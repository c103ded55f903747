#pragma once
// The 3D frame and container of the screens: a panel that holds other controls; disabling it disables them.
#include <QColor>
#include <QFrame>

namespace Controls {

class Frame3D : public QFrame {
  Q_OBJECT

 public:
  enum class Style { Flat, Raised, Sunken };

  explicit Frame3D(QWidget* parent = nullptr);

  Style style3D() const { return m_style; }
  void setStyle3D(Style style);
  QColor BackColor() const;
  void setBackColor(const QColor& color);

 private:
  Style m_style = Style::Raised;
};

}  // namespace Controls
