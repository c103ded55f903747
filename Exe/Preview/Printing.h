#pragma once
// Printing a range of pages, a number of times, on the current printer; and the print of the server object
// that needs no window.
#include "Preview/PreviewProperties.h"
#include "Preview/PreviewValues.h"

namespace mod_PageSetFncSub {

void Print_Proc(PreviewValues& pv, qint32& firstPage, qint32& lastPage, qint16 copies);

}  // namespace mod_PageSetFncSub

namespace clsPreviewCore {

void PreviewPrint(PreviewValues& pv, const PreviewProperties& properties);

}  // namespace clsPreviewCore
