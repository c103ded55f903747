#include "Platform/Controls/SpreadHeader.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeader>

namespace Controls {

namespace {

constexpr int CaptionFlags = Qt::AlignCenter | Qt::TextWordWrap;

// The kind of writing a character belongs to; 0 for the marks, digits and signs that any kind uses.
int writingOf(QChar c) {
  switch (c.script()) {
    case QChar::Script_Han:
      return 1;
    case QChar::Script_Katakana:
      return 2;
    case QChar::Script_Hiragana:
      return 3;
    case QChar::Script_Latin:
      return 4;
    default:
      return 0;
  }
}

// Whether two words meet before the character at `at`: at a blank, or where kanji, katakana, hiragana or latin
// letters give way to another of them. A mark such as ー or a digit belongs to the word it follows.
bool wordsMeet(const QString& text, qsizetype at) {
  if (text.at(at - 1).isSpace() || text.at(at).isSpace()) return true;
  int before = 0;
  for (qsizetype i = at - 1; i >= 0 && before == 0; --i) before = writingOf(text.at(i));
  const int after = writingOf(text.at(at));
  return before != 0 && after != 0 && before != after;
}

// The lines of a text in a width, each broken at the last place on it where words meet; empty when a line has
// no such place.
QStringList linesBetweenWords(const QString& text, int width, const QFontMetrics& metrics) {
  QStringList lines;
  for (QString rest : text.split(u'\n')) {
    while (metrics.horizontalAdvance(rest) > width) {
      qsizetype fitting = 1;
      while (fitting < rest.size() && metrics.horizontalAdvance(rest.left(fitting + 1)) <= width) ++fitting;
      qsizetype cut = fitting;
      while (cut > 0 && !wordsMeet(rest, cut)) --cut;
      if (cut == 0) return {};
      lines << rest.left(cut).trimmed();
      rest = rest.mid(cut).trimmed();
    }
    lines << rest;
  }
  return lines;
}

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

QString SpreadHeader::laidOut(const QRect& place, const QString& caption) const {
  const QStringList lines = linesBetweenWords(caption, place.width(), fontMetrics());
  if (lines.isEmpty()) return caption;
  const QString broken = lines.join(u'\n');
  return fits(place, broken) ? broken : caption;
}

bool SpreadHeader::fits(const QRect& place, const QString& text) const {
  const QRect needed = fontMetrics().boundingRect(place, CaptionFlags, text);
  return needed.width() <= place.width() && needed.height() <= place.height();
}

bool SpreadHeader::captionFits(int logicalIndex) const {
  const QRect place = captionRect(QRect(0, 0, sectionSize(logicalIndex), height()));
  return fits(place, laidOut(place, caption(logicalIndex)));
}

bool SpreadHeader::captionWordsWhole(int logicalIndex) const {
  const QRect place = captionRect(QRect(0, 0, sectionSize(logicalIndex), height()));
  const QString text = caption(logicalIndex);
  if (laidOut(place, text) != text) return true;
  for (const QString& line : text.split(u'\n')) {
    if (fontMetrics().horizontalAdvance(line) <= place.width()) continue;
    for (qsizetype at = 1; at < line.size(); ++at) {
      if (wordsMeet(line, at)) return false;
    }
  }
  return true;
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
  const QString text = laidOut(place, caption(logicalIndex));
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
