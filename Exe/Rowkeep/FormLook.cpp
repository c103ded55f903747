/*
 * Turns the stored colour and size settings of the maintenance screens into Qt colours, pixels and
 * fonts, and provides the behaviour every screen shares: function-key captions, list selection and
 * header sorting, key preview and Enter-as-Tab. colorOf either unpacks the red, green and blue
 * bytes or passes the low byte to systemColor, which reads the application palette. A screen's
 * event filter calls filterScreenEvent. That function reports the key bar losing focus and hands
 * key presses to previewKey, which gives them to the screen's keyDown.
 */
#include "Rowkeep/FormLook.h"

#include "Hotrow2/uscHotrow2.h"
#include "Platform/Controls/InputBase.h"
#include "Platform/Controls/SpreadGrid.h"
#include "Platform/Controls/VbKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPalette>
#include <QTableWidget>
#include <QWidget>

namespace FormLook {

namespace {

// With this bit set, the value is a system colour index rather than RGB.
constexpr quint32 SystemColourBit = 0x80000000u;
// 1440 twips per inch over 96 pixels per inch.
constexpr int TwipsPerPixel = 15;

QColor systemColor(int index) {
  const QPalette palette = QApplication::palette();
  // Only these four indexes have their own palette role; any other index gives the window colour.
  switch (index) {
    case 5:
      return palette.color(QPalette::Base);
    case 8:
      return palette.color(QPalette::Text);
    case 15:
      return palette.color(QPalette::Button);
    case 13:
      return palette.color(QPalette::Highlight);
    default:
      return palette.color(QPalette::Window);
  }
}

}  // namespace

QColor colorOf(qint32 value) {
  const auto bits = quint32(value);
  // 0x80000005 gives index 5, the Base colour. 0x000000FF gives QColor(255, 0, 0): the low byte is
  // red, the next green, the third blue.
  if ((bits & SystemColourBit) != 0) return systemColor(int(bits & 0xFFu));
  return QColor(int(bits & 0xFFu), int((bits >> 8) & 0xFFu), int((bits >> 16) & 0xFFu));
}

QColor windowColor() { return systemColor(5); }
QColor buttonFaceColor() { return systemColor(15); }

// Integer division truncates: 1000 twips give 66 pixels.
int px(int twips) { return twips / TwipsPerPixel; }

QFont formFont() {
  QFont font(QStringLiteral("ＭＳ ゴシック"));
  font.setPointSizeF(9.75);
  return font;
}

void setBackColor(QWidget& widget, const QColor& color) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::Window, color);
  widget.setPalette(palette);
  // Without auto-fill the palette's Window colour would not be painted behind the widget.
  widget.setAutoFillBackground(true);
}

QString keyCaption(int key, const QString& word) {
  return word.isEmpty() ? QString() : u'F' + QString::number(key) + u':' + word;
}

void setKeyCaptions(uscHotrow2& bar, std::initializer_list<std::pair<int, const char*>> words) {
  // Every key is cleared first, so captions left by an earlier setting disappear for keys not
  // listed.
  for (int key = 1; key <= FunctionKeyBar::KeyCount; ++key) bar.setKeyCaption(key, QString());
  for (const auto& [key, word] : words) bar.setKeyCaption(key, keyCaption(key, QString::fromUtf8(word)));
}

void setKeyFont(uscHotrow2& bar) {
  bar.setFKeyFontBold(false);
  bar.setFKeyFontItalic(false);
  bar.setFKeyFontName(QStringLiteral("ＭＳ ゴシック"));
  bar.setFKeyFontSize(QStringLiteral("9"));
}

void setSelectionColor(Controls::SpreadGrid& grid, const QColor& color) {
  grid.setSelBackColor(color);
  QPalette palette = grid.table()->palette();
  // Selected text keeps the normal text colour instead of the palette's highlighted-text colour.
  palette.setColor(QPalette::HighlightedText, palette.color(QPalette::Text));
  grid.table()->setPalette(palette);
}

Controls::SpreadCellType rowNumberCell() {
  Controls::SpreadCellType number = Controls::SpreadCellType::integer(-99999999, 99999999);
  number.alignment = Qt::AlignRight | Qt::AlignVCenter;
  return number;
}

void sortByHeader(Controls::SpreadGrid& grid, int col, qint32& sortCol, qint16& sortOrder) {
  // Column 0 or less is the row-header column and does nothing. sortOrder 1 means ascending and 2
  // descending.
  if (col < 1) return;
  if (col == sortCol) {
    sortOrder = sortOrder == 1 ? 2 : 1;
  } else {
    sortCol = col;
    sortOrder = 1;
  }
  // Rows 1 to MaxRows are sorted on col alone; any order other than 1 sorts descending.
  grid.SortRows(1, grid.MaxRows(), col, sortOrder == 1);
}

bool previewKey(QWidget& form, QObject* watched, QEvent* event, const std::function<void(int&, int)>& keyDown) {
  if (event->type() != QEvent::KeyPress) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  // Only key presses on widgets inside this form, while it is shown, reach keyDown; anything else
  // is left to Qt.
  if (widget == nullptr || widget->window() != &form || !form.isVisible()) return false;
  return Controls::vbKeyHandled(*static_cast<QKeyEvent*>(event), keyDown);
}

bool filterScreenEvent(QWidget& form, QWidget& bar, QObject* watched, QEvent* event,
                       const std::function<void(int&, int)>& keyDown, const std::function<void()>& barLostFocus) {
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || widget->window() != &form || !form.isVisible()) return false;
  // The bar itself or any child losing focus counts, and the event is not consumed, so the widget
  // still handles it.
  if (event->type() == QEvent::FocusOut && (widget == &bar || bar.isAncestorOf(widget))) {
    barLostFocus();
    return false;
  }
  return previewKey(form, watched, event, keyDown);
}

void enterToTab(QWidget& form, int& keyAscii) {
  if (keyAscii != Controls::VbKeyReturn) return;
  // Clearing the code tells the caller the key was consumed. The queued call runs after the
  // current event returns, so the Tab goes to whichever widget has the focus at that point.
  keyAscii = 0;
  // After the key has been handled, as a Tab pressed on the keyboard would arrive.
  QMetaObject::invokeMethod(&form, [&form] { Controls::sendTab(form.focusWidget()); }, Qt::QueuedConnection);
}

}  // namespace FormLook
