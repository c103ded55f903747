/*
 * Lays out twelve label and text-box pairs from a twips table and converts them to pixels.
 * PropertyPage_SelectionChanged copies the captions of the first selected bar into the boxes.
 * PropertyPage_ApplyChanges writes them back. Both walk the keys in kKeyOrder rather than 1 to 12.
 * Any text change, including one made while loading, sets the changed flag, and only applying
 * clears it.
 */
#include "Hotrow/PropertyPage1.h"

#include "Hotrow/uscHotrow.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>

namespace {

// Label and box positions in twips; 15 twips are one pixel.
struct Place {
  int labelLeft, labelTop, boxLeft, boxTop;
};
// Entry n - 1 places key n. Keys 1 to 6 use the left column and keys 7 to 12 use the right, for
// example key 7 at label (3150, 105), which is pixel (210, 7).
constexpr Place kPlaces[12] = {
    {105, 105, 90, 315},     {90, 735, 90, 945},      {90, 1365, 90, 1575},    {105, 1995, 105, 2205},
    {105, 2625, 105, 2835},  {105, 3255, 105, 3465},  {3150, 105, 3150, 315},  {3150, 735, 3150, 945},
    {3150, 1365, 3150, 1575}, {3150, 1995, 3150, 2205}, {3150, 2625, 3150, 2835}, {3150, 3255, 3150, 3465}};

// The order in which the boxes are filled and applied.
constexpr int kKeyOrder[12] = {9, 7, 11, 10, 6, 5, 4, 3, 2, 12, 8, 1};

// Integer division truncates: 105 twips give 7 pixels and 90 give 6.
int px(int twips) { return twips / 15; }

}  // namespace

PropertyPage1::PropertyPage1(QWidget* parent) : QWidget(parent) {
  setWindowTitle(QStringLiteral("ﾎﾞﾀﾝのCaption"));
  resize(px(6015), px(4005));
  QFont labelFont(QStringLiteral("ＭＳ Ｐゴシック"));
  labelFont.setPointSizeF(9.75);
  labelFont.setBold(true);
  QWidget* previous = nullptr;
  for (int n = 1; n <= 12; ++n) {
    const Place& p = kPlaces[n - 1];
    auto* label = new QLabel(QStringLiteral("F%1KeyCaption:").arg(n), this);
    label->setObjectName(QStringLiteral("lblF%1KeyCaption").arg(n));
    label->setFont(labelFont);
    label->setGeometry(px(p.labelLeft), px(p.labelTop), px(2700), px(240));
    auto* box = new QLineEdit(this);
    box->setObjectName(QStringLiteral("txtF%1KeyCaption").arg(n));
    box->setGeometry(px(p.boxLeft), px(p.boxTop), px(2700), px(330));
    // Programmatic setText fires textChanged too, so loading a selection marks the page changed.
    connect(box, &QLineEdit::textChanged, this, [this] { m_changed = true; });
    // The boxes are created in key order, so Tab goes through keys 1 to 6 of the left column and
    // then 7 to 12.
    if (previous) setTabOrder(previous, box);
    previous = box;
    m_boxes[n - 1] = box;
  }
}

void PropertyPage1::setSelectedControls(const QList<uscHotrow*>& controls) {
  m_selected = controls;
  PropertyPage_SelectionChanged();
}

void PropertyPage1::PropertyPage_SelectionChanged() {
  // With no selection the boxes keep whatever they held, and the changed flag is untouched.
  if (m_selected.isEmpty()) return;
  const uscHotrow* bar = m_selected.first();
  for (int n : kKeyOrder) m_boxes[n - 1]->setText(bar->keyCaption(n));
}

void PropertyPage1::PropertyPage_ApplyChanges() {
  if (m_selected.isEmpty()) return;
  uscHotrow* bar = m_selected.first();
  for (int n : kKeyOrder) bar->setKeyCaption(n, m_boxes[n - 1]->text());
  m_changed = false;
}
