/*
 * Gives FunctionKeyBar a fixed 1024 by 43 layout and stores captions and tab stops in a
 * name-to-value bag. Reading fills every key, using defaults where entries are missing. Writing
 * inserts only values that differ from those defaults and removes the others, so an old entry
 * never outlives a return to the default.
 */
#include "Hotrow/uscHotrow.h"

namespace {

// Design layout in pixels (15 twips each): three groups of four 78 x 43 buttons.
FunctionKeyBar::Layout hotrowLayout() {
  FunctionKeyBar::Layout l;
  l.size = QSize(1024, 43);
  l.buttonSize = QSize(78, 43);
  l.buttonTop = 0;
  // The steps are 84 within a group and 91 between groups: 252 to 343, and 595 to 686.
  l.buttonLeft = {0, 84, 168, 252, 343, 427, 511, 595, 686, 770, 854, 938};
  l.font = QFont(QStringLiteral("ＭＳ 明朝"));
  l.font.setPointSizeF(11.25);
  l.font.setBold(true);
  return l;
}

QString captionEntry(int n) { return QStringLiteral("F%1KeyCaption").arg(n); }
QString tabStopEntry(int n) { return QStringLiteral("F%1KeyTabStop").arg(n); }

}  // namespace

uscHotrow::uscHotrow(QWidget* parent) : FunctionKeyBar(hotrowLayout(), parent) {}

void uscHotrow::UserControl_ReadProperties(const PropertyBag& bag) {
  for (int n = 1; n <= KeyCount; ++n) {
    // A missing caption takes objectName() as it is at read time, so the instance name must be set
    // before this call.
    setKeyCaption(n, bag.value(captionEntry(n), objectName()).toString());
    setKeyTabStop(n, bag.value(tabStopEntry(n), true).toBool());
  }
}

void uscHotrow::UserControl_WriteProperties(PropertyBag& bag) const {
  for (int n = 1; n <= KeyCount; ++n) {
    // A caption equal to the instance name is dropped. When the bar is read back under that name,
    // it gets the same caption again.
    if (keyCaption(n) != objectName())
      bag.insert(captionEntry(n), keyCaption(n));
    else
      bag.remove(captionEntry(n));
    if (!keyTabStop(n))
      bag.insert(tabStopEntry(n), false);
    else
      bag.remove(tabStopEntry(n));
  }
}
