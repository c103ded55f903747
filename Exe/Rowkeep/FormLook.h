#pragma once
// What the screens of the table maintenance program share of their look: the colour settings as colours, twips
// as pixels, the screens' font and the caption form of the function keys.
#include "Platform/Controls/SpreadCellType.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <functional>
#include <initializer_list>
#include <utility>

class QEvent;
class QObject;
class QWidget;
class uscHotrow2;

namespace Controls {
class SpreadGrid;
}

namespace FormLook {

// A colour setting (0x00BBGGRR; with the top bit set, the system colour of its low byte) as a colour.
QColor colorOf(qint32 value);
// The system colour of window backgrounds (index 5).
QColor windowColor();
// The system colour of button faces (index 15).
QColor buttonFaceColor();
// Twips as pixels at 96 dots per inch.
int px(int twips);
// "ＭＳ ゴシック" 9.75 points.
QFont formFont();
// The back colour of a widget.
void setBackColor(QWidget& widget, const QColor& color);
// "F" n ":" word, or the empty text for an empty word.
QString keyCaption(int key, const QString& word);
// The captions of a bar: each key given reads keyCaption(key, word), every other key none.
void setKeyCaptions(uscHotrow2& bar, std::initializer_list<std::pair<int, const char*>> words);
// The key font every screen gives its bar: "ＭＳ ゴシック" 9, neither bold nor italic.
void setKeyFont(uscHotrow2& bar);

// The back colour of a list's selected line; its text stays in the text colour, readable on a light setting.
void setSelectionColor(Controls::SpreadGrid& grid, const QColor& color);
// The cell of a list's row-number column: an integer of at most eight digits, right-aligned, without spin buttons.
Controls::SpreadCellType rowNumberCell();
// A double-click on header col of a list: the same column again turns the order round, another sorts ascending;
// then every row is sorted by that column alone.
void sortByHeader(Controls::SpreadGrid& grid, int col, qint32& sortCol, qint16& sortOrder);
// The key preview of a screen: a key pressed anywhere in the form goes to keyDown first, and is swallowed when
// keyDown cleared the code it was given; a key without a code goes on to the control. True when the event was
// swallowed.
bool previewKey(QWidget& form, QObject* watched, QEvent* event, const std::function<void(int&, int)>& keyDown);
// The event filter of a screen with a key bar: the bar losing the focus runs barLostFocus, and keys go through
// previewKey. True when the event was swallowed.
bool filterScreenEvent(QWidget& form, QWidget& bar, QObject* watched, QEvent* event,
                       const std::function<void(int&, int)>& keyDown, const std::function<void()>& barLostFocus);
// Enter typed in an input of the form: the key is swallowed and the focus moves on as a Tab press would move it,
// once the key has been handled.
void enterToTab(QWidget& form, int& keyAscii);

}  // namespace FormLook
