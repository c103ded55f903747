#pragma once
// What the user manager's dialogs share: places in twips, the framed labels before their inputs, the key bar
// captions, and the messages of their checks.
#include <QList>
#include <QPair>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;
class uscHotrow;

namespace Controls {
class TextInput;
}

namespace Peoplix {

class modPeoplixMain;

// A design rectangle in twips as pixels (15 twips a pixel).
QRect twips(int left, int top, int width, int height);
// A framed label with its caption, in the dialogs' label font.
QLabel* framedLabel(QWidget* parent, const QString& caption, const QRect& place);
// The key bar with only the given keys enabled and captioned; every other key disabled and without caption.
void setKeys(uscHotrow& bar, const QList<QPair<int, QString>>& keys);
// The dialogs are as wide as the user list.
inline constexpr int DialogWidthTwips = 11745;
// Places the key bar at the dialog's left edge, top in twips, as wide as on the user list: it shows F1 to F9 whole
// (the keys the dialogs use) and ends inside the dialog, the keys beyond its edge not shown.
void placeKeys(uscHotrow& bar, int topTwips);
// A dialog window: fixed size, no minimise or maximise button, centred on the screen.
void setDialogFrame(QWidget& dialog, const QString& caption, const QSize& size);

// The character code of the Enter key, which moves on from an input.
inline constexpr int KeyEnter = 13;
// modPeoplixMain::PropatyMode of a user being added.
inline constexpr qint16 ModeNew = 1;

inline const QString InputError = QStringLiteral("入力エラーです。");
inline const QString PasswordMismatch = QStringLiteral(
    "新しいﾊﾟｽﾜｰﾄﾞを確認できませんでした。新しいﾊﾟｽﾜｰﾄﾞと確認入力ﾊﾟｽﾜｰﾄﾞを一致させてください。");
inline const QString ExecuteCaption = QStringLiteral("実　　行");
inline const QString BackCaption = QStringLiteral("戻　　る");
// A password box: at most 15 half-width characters, shown as "*".
Controls::TextInput* passwordBox(QWidget* parent, const char* name, const QRect& place);
// The check of the Enter key in a box that must not be blank: false after the input error when it holds only
// blanks.
bool filledOnEnter(modPeoplixMain& module, const Controls::TextInput& box);
// The check of the Enter key in the confirmation box: false after the mismatch message when the two passwords
// differ without their blanks at either end, as the logon compares them.
bool sameOnEnter(modPeoplixMain& module, const Controls::TextInput& first, const Controls::TextInput& second);

// The question before a write, with its two line breaks.
QString confirmText(const QString& action);

}  // namespace Peoplix
