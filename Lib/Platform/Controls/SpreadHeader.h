#pragma once
// The column headers of the spreadsheet grid: a caption wraps onto as many lines as its column is narrow, as the
// grid's headers do on Windows, so a header row two lines high shows a long caption whole. A line breaks where
// the words of the caption meet, when that fits: 担当者 / コード項目, not 担当者コー / ド項目.
#include <QHeaderView>

namespace Controls {

class SpreadHeader final : public QHeaderView {
 public:
  explicit SpreadHeader(QWidget* parent);

  // Whether the caption of the column shows whole in its section, wrapped as it is drawn.
  bool captionFits(int logicalIndex) const;
  // Whether the caption's lines keep its words whole: they break only where words meet, or the caption has no
  // such place.
  bool captionWordsWhole(int logicalIndex) const;

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

 private:
  QString caption(int logicalIndex) const;
  // The caption as it is drawn in the place: broken into lines between its words when they fit there, else as
  // it is, for the painter to wrap.
  QString laidOut(const QRect& place, const QString& caption) const;
  bool fits(const QRect& place, const QString& text) const;
  // Where the caption is drawn in a section.
  QRect captionRect(const QRect& section) const;
};

}  // namespace Controls
