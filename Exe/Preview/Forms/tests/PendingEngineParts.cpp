// A stand-in for the viewer's page settings dialog, which is not in this tree yet: these tests open it only to
// see the page view close.
#include "Preview/PreviewWindows.h"

namespace PreviewWindows {

void showViewerPageSetting(PreviewValues&) {}

}  // namespace PreviewWindows
