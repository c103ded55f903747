#pragma once
// Pictures of screens, for looking at them: saved into the folder ROMO_SCREENSHOT_DIR names, when it is set; and
// the fact of a layout that every picture must show.
#include <QString>
#include <QStringList>

class QWidget;

// Saves a PNG picture of the screen under the name into that folder (made when missing), with the Windows font
// names drawn by their substitutes; nothing when the variable is not set. A picture that cannot be saved fails
// the test.
void keepPicture(QWidget* screen, const QString& name);

// What the screen shows cut off, each by its object name (its class where it has none) and its place: the widgets
// given a place that reach partly beyond the widget they stand in (one wholly beyond is not shown at all), the
// push buttons whose caption is wider or taller than the button, and the column headers of tables whose caption
// does not show whole. What a scroll area holds is not looked at.
QStringList cutOffWidgets(const QWidget* screen);
// Fails the test, naming them, when the screen shows a widget cut off.
void expectNothingCutOff(const QWidget* screen);
