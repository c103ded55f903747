// Stand-ins for the parts of the preview window that the page settings dialogs call, until the window is
// built: only what the tests of the dialogs link against.
#include "Preview/PreviewWindows.h"

void PreviewWindows::showPreview(PreviewValues&) {}
void PreviewWindows::showPageView(PreviewValues&) {}
void PreviewWindows::setPageNavigationEnabled(bool) {}
