/*
 * Turns the three Style values into QFrame frame styles and line widths, and keeps the background
 * colour in the palette's Window role.
 */
#include "Platform/Controls/Frame3D.h"

namespace Controls {

Frame3D::Frame3D(QWidget* parent) : QFrame(parent) { setStyle3D(Style::Raised); }

void Frame3D::setStyle3D(Style style) {
  m_style = style;
  switch (style) {
    case Style::Flat:
      setFrameStyle(QFrame::NoFrame);
      break;
    case Style::Raised:
      setFrameStyle(QFrame::Panel | QFrame::Raised);
      break;
    case Style::Sunken:
      setFrameStyle(QFrame::Panel | QFrame::Sunken);
      break;
  }
  setLineWidth(style == Style::Flat ? 0 : 2);
}

QColor Frame3D::BackColor() const { return palette().color(QPalette::Window); }

void Frame3D::setBackColor(const QColor& color) {
  QPalette p = palette();
  p.setColor(QPalette::Window, color);
  setPalette(p);
  // Without auto-fill a QFrame does not paint its Window colour, so the colour just set would not
  // show.
  setAutoFillBackground(true);
}

}  // namespace Controls
