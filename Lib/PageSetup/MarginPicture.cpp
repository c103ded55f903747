/*
 * Paints a white page in A4 proportions with a black outline. Without margin lines it shows a few
 * grey text lines; with them it shows four margin lines, inset by an eighth of the shorter side,
 * each in its own colour. Every setter calls update, so the next paint shows the change.
 */
#include "PageSetup/MarginPicture.h"

#include <QPainter>

#include <algorithm>

namespace PageSetup {

const QColor MarginPicture::LineGrey(0xE0, 0xE0, 0xE0);
const QColor MarginPicture::LineRed(0xFF, 0x00, 0x00);

MarginPicture::MarginPicture(Shape shape, int longSide, bool marginLines, QWidget* parent)
    : QWidget(parent), m_marginLines(marginLines) {
  // Integer division: a long side of 150 gives a short side of 150*210/297, which is 106.
  const int shortSide = longSide * 210 / 297;
  setFixedSize(shape == Shape::Portrait ? QSize(shortSide, longSide) : QSize(longSide, shortSide));
  // Every margin line starts grey.
  m_lineColors.fill(LineGrey);
}

void MarginPicture::setLineColor(int index, const QColor& color) {
  // std::array::at throws std::out_of_range for an index outside 0 to 3.
  m_lineColors.at(static_cast<std::size_t>(index)) = color;
  update();
}

void MarginPicture::setSideLines(bool on) {
  m_sideLines = on;
  update();
}

void MarginPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Shrinking by one pixel keeps the outline's right and bottom edges inside the widget.
  const QRect page = rect().adjusted(0, 0, -1, -1);
  painter.fillRect(page, Qt::white);
  painter.setPen(Qt::black);
  painter.drawRect(page);
  if (!m_marginLines) {
    // A few lines of text, so that the page shows which way it stands.
    painter.setPen(Qt::gray);
    // Text lines every 4 pixels, starting 5 below the top and 4 in from each side.
    for (int y = page.top() + 5; y < page.bottom() - 3; y += 4) painter.drawLine(page.left() + 4, y, page.right() - 4, y);
    return;
  }
  // A 106 by 150 portrait page gives an inset of 13.
  const int inset = std::min(width(), height()) / 8;
  const int top = page.top() + inset;
  const int left = page.left() + inset;
  const int bottom = page.bottom() - inset;
  const int right = page.right() - inset;
  // The side lines sit at half the inset and are drawn before the margin lines, so the margin
  // lines cross over them.
  if (m_sideLines) {
    painter.setPen(LineGrey);
    painter.drawLine(page.left() + inset / 2, page.top(), page.left() + inset / 2, page.bottom());
    painter.drawLine(page.right() - inset / 2, page.top(), page.right() - inset / 2, page.bottom());
  }
  // The order top, left, bottom, right matches the index used by setLineColor.
  const std::array<QLine, 4> lines{QLine(page.left(), top, page.right(), top), QLine(left, page.top(), left, page.bottom()),
                                   QLine(page.left(), bottom, page.right(), bottom),
                                   QLine(right, page.top(), right, page.bottom())};
  // The grey lines first, so that a red one stays whole where they cross.
  for (bool red : {false, true}) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // Any colour other than LineGrey is painted in the second pass, two pixels wide.
      if ((m_lineColors.at(i) != LineGrey) != red) continue;
      painter.setPen(QPen(m_lineColors.at(i), red ? 2 : 1));
      painter.drawLine(lines.at(i));
    }
  }
}

}  // namespace PageSetup
