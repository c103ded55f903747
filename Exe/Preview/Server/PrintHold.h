#pragma once
// The server while a print draws its pages: its windows show that it prints (a busy pointer, the page printed in
// their titles); what the user does in them meanwhile (a click, a key, a close) is dropped, never carried out
// once the print has ended, since closing a window would release the server state and the work database that
// the print reads; between two pages the callers are answered and the windows drawn again. A box that the print
// itself shows (an error) takes its input as usual.
#include "ReportEngine/PreviewValues.h"

namespace PrintHold {

// Hooks the hold into every print of the server state.
void install(PreviewValues& pv);
void uninstall(PreviewValues& pv);

}  // namespace PrintHold
