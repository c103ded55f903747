#pragma once
// The windows of the preview server, as the server object opens them: each shows without waiting and the call
// returns at once; the server learns that the user is done from the server state (idle again) and from
// anyOpen().
#include "ReportEngine/PreviewValues.h"

namespace PreviewWindows {

// Whether a window takes the keyboard as it opens. One that leaves it opens at the bottom of the windows that stay
// on top (still in front of every other window), marked as asking for the user: a report that waited to be shown,
// or one of a batch run, opens while the user may be typing in another program or answering its box, which
// stays in front of it and keeps the keys.
enum class Keyboard { Take, Leave };

// The page settings dialog of the job prepared in pv, from which the user previews, prints or cancels.
void showPageSetting(PreviewValues& pv, Keyboard keyboard);
// The preview window on page 1 of the job prepared in pv.
void showPreview(PreviewValues& pv, Keyboard keyboard);
// True while any window of the server is open.
bool anyOpen();
// True while the user works in a window of the server: any window but the preview window, which only shows its
// report (a box, a page settings dialog, the print dialog, the preview's page settings dialog; each of these stays
// open while a print it started is under way). A job that comes meanwhile waits (JobQueue).
bool inUse();
// Closes every window of the server as its user would. A new job rewrites the one server state and replaces the
// work database that every window reads: a window left open would show and print the new job's report under
// its own settings.
void closeAll();

// Between the preview window and its page settings dialog: the dialog opens from the page view's menu, which
// closes the page view; while the dialog is open the page navigation is disabled; when it closes the page view
// shows again, laid out anew on page 1.
void showViewerPageSetting(PreviewValues& pv);
void showPageView(PreviewValues& pv);
void setPageNavigationEnabled(bool enabled);

}  // namespace PreviewWindows
