#pragma once
// A page seen from above, as the page settings dialogs draw it beside their orientation choice and their margin
// boxes: optionally with the four margin lines (top, left, bottom, right) in their colours.
#include <QColor>
#include <QWidget>

#include <array>

namespace PageSetup {

class MarginPicture : public QWidget {
  Q_OBJECT

 public:
  // The colour of a margin line at rest, and of the line whose margin is being edited.
  static const QColor LineGrey;
  static const QColor LineRed;

  enum class Shape { Portrait, Landscape };
  // longSide in pixels; the short side keeps the proportions of A4.
  MarginPicture(Shape shape, int longSide, bool marginLines, QWidget* parent = nullptr);

  QColor lineColor(int index) const { return m_lineColors.at(static_cast<std::size_t>(index)); }
  void setLineColor(int index, const QColor& color);
  // Two more light grey lines down the sides, which never change.
  void setSideLines(bool on);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool m_marginLines;
  bool m_sideLines = false;
  std::array<QColor, 4> m_lineColors;
};

}  // namespace PageSetup
