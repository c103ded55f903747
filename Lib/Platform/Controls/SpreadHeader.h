#pragma once
// The column headers of the spreadsheet grid: a caption wraps onto as many lines as its column is narrow, as the
// grid's headers do on Windows, so a header row two lines high shows a long caption whole.
#include <QHeaderView>

namespace Controls {

class SpreadHeader final : public QHeaderView {
 public:
  explicit SpreadHeader(QWidget* parent);

  // Whether the caption of the column shows whole in its section, wrapped as it is drawn.
  bool captionFits(int logicalIndex) const;

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

 private:
  QString caption(int logicalIndex) const;
  bool fits(const QRect& place, const QString& text) const;
  // Where the caption is drawn in a section.
  QRect captionRect(const QRect& section) const;
};

}  // namespace Controls
