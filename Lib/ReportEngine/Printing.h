#pragma once
// Printing a range of pages, a number of times, on the current printer; and the print of the server object
// that needs no window.
#include "ReportEngine/PreviewProperties.h"
#include "ReportEngine/PreviewValues.h"

#include <QPageSize>

class QPrinter;

namespace mod_PageSetFncSub {

// The paper of a paper code: 8 A3, 9 A4, 12 JIS B4, 13 JIS B5. Throws Vb::VbError 380 for any other code.
QPageSize::PageSizeId pageSizeId(qint16 paperCode);

// Lays the report out, plans its pages and prints pages firstPage to lastPage (kept within the page count)
// copies times on the current printer; the server is idle afterwards.
void Print_Proc(PreviewValues& pv, qint32& firstPage, qint32& lastPage, qint16 copies);

// The range check of Print_Proc: a range that starts at or after the last page prints the last page, and no
// range goes past it.
void clampPrintRange(qint32 pageCount, qint32& firstPage, qint32& lastPage);

// Prints the planned pages firstPage to lastPage, copies times, each page on a sheet of its own, and ends the
// document; the zoom is 100 while it draws and as it was afterwards. False when the lines of a page could not
// be read: the job is then abandoned. Throws Vb::VbError when the printer refuses the paper or the job, or
// could not take the document whole (482; the PDF printer then leaves no file).
bool printPages(PreviewValues& pv, QPrinter& printer, qint32 firstPage, qint32 lastPage, qint16 copies);

}  // namespace mod_PageSetFncSub

namespace clsPreviewCore {

// Prints the chosen pages with the settings of the properties, without a window; a print leaves the zoom at 100.
// The server is idle when it returns, whatever happened; a failure of the properties themselves (Vb::VbError)
// reaches the caller.
void PreviewPrint(PreviewValues& pv, const PreviewProperties& properties);

}  // namespace clsPreviewCore
