#pragma once
// The windows of the preview server, as the server object opens them: each shows without waiting and the call
// returns at once; the server learns that the user is done from the server state (idle again) and from
// anyOpen().
#include "Preview/PreviewValues.h"

namespace PreviewWindows {

// The page settings dialog of the job prepared in pv, from which the user previews, prints or cancels.
void showPageSetting(PreviewValues& pv);
// The preview window on page 1 of the job prepared in pv.
void showPreview(PreviewValues& pv);
// True while any window of the server is open.
bool anyOpen();

}  // namespace PreviewWindows
