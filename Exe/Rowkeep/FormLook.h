#pragma once
// What the screens of the table maintenance program share of their look: the colour settings as colours, twips
// as pixels, the screens' font and the caption form of the function keys.
#include <QColor>
#include <QFont>
#include <QString>

class QWidget;
class uscHotrow2;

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
// The key font every screen gives its bar: "ＭＳ ゴシック" 9, neither bold nor italic.
void setKeyFont(uscHotrow2& bar);

}  // namespace FormLook
