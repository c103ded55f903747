#pragma once
// The one start of every program with a screen: its application object, made only where a display can be
// reached, showing the system's Japanese forms whatever the session's locale, with the fonts, the held-key rule,
// Qt's Japanese texts and the message boxes of a screen.
#include <QApplication>

#include <memory>

namespace Ui {

// Makes the program's application and sets it up as every program with a screen does. Where the window system it
// would open cannot be reached (DISPLAY unset, or naming a display that does not answer) it says so in Japanese on
// standard error, naming DISPLAY, and gives nothing: the program then ends with exit code 1, where the toolkit
// would print its own English message and abort. Dates, times and numbers take Japanese forms (QLocale's default and
// the system locale the toolkit's own dialogs read) whatever LANG and LC_ALL say; the C library keeps the session's
// locale. Boxes are real dialogs only on a screen: on the offscreen and minimal platforms they are logged and
// answered with their default.
std::unique_ptr<QApplication> startScreenProgram(int& argc, char** argv);

// Why no display can be reached for this command line and environment, in the user's words; empty when it can, or
// when the program runs on a platform without a window system (offscreen, minimal) or one other than X.
QString unreachableDisplay(int argc, char** argv);

}  // namespace Ui
