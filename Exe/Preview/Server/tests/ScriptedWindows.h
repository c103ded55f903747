#pragma once
// Scripted windows of the preview server, in place of its real windows for these tests: a window "opens"
// without showing anything and stays open until the test closes it, as the user would. In the test server
// program, ROMO_WINDOW_SCRIPT_DIR names a folder: a file "close" there closes the open window, after the window
// has read the work database's report lines and written "<window> <lines>" to the file "log" there.
#include "ReportEngine/PreviewValues.h"

namespace ScriptedWindows {

enum class Window { None, PageSetting, Preview };

Window open();
// The user closes the open window: the server turns idle.
void close(PreviewValues& pv);
// A box or a dialog of the server waits for its user, or has been answered. The page settings window is in use
// while it is open; the preview window only shows its report.
void setBoxOpen(bool open);

}  // namespace ScriptedWindows
