#include "Platform/Controls/SpreadHeader.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeader>

namespace Controls {

namespace {

constexpr int CaptionFlags = Qt::AlignCenter | Qt::TextWordWrap;

}  // namespace

SpreadHeader::SpreadHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
  // Clicks on a caption are the grid's events, as on the table's own header.
  setSectionsClickable(true);
}

QString SpreadHeader::caption(int logicalIndex) const {
  return model() ? model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString() : QString();
}

QRect SpreadHeader::captionRect(const QRect& section) const {
  const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
  return section.adjusted(margin, 0, -margin, 0);
}

bool SpreadHeader::fits(const QRect& place, const QString& text) const {
  const QRect needed = fontMetrics().boundingRect(place, CaptionFlags, text);
  return needed.width() <= place.width() && needed.height() <= place.height();
}

bool SpreadHeader::captionFits(int logicalIndex) const {
  return fits(captionRect(QRect(0, 0, sectionSize(logicalIndex), height())), caption(logicalIndex));
}

void SpreadHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  if (!rect.isValid()) return;
  QStyleOptionHeader option;
  initStyleOption(&option);
  option.rect = rect;
  option.section = logicalIndex;
  if (isEnabled()) option.state |= QStyle::State_Enabled;
  style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);
  const QRect place = captionRect(rect);
  const QString text = caption(logicalIndex);
  painter->save();
  painter->setFont(font());
  painter->setPen(palette().color(QPalette::ButtonText));
  if (fits(place, text) || text.contains(u'\n')) {
    painter->drawText(place, CaptionFlags, text);
  } else {
    // Lines that the header has no room for would be drawn over each other: one line, shortened, says more.
    painter->drawText(place, Qt::AlignCenter, fontMetrics().elidedText(text, textElideMode(), place.width()));
  }
  painter->restore();
}

}  // namespace Controls
