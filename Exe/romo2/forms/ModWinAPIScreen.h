#pragma once
// The system routines of the main program that reach the printers, which only the screen side links.
#include <QString>

namespace ModWinAPI {

// Device name of the default printer: the system's, else the PDF printer; "" when it cannot be read.
QString cmGetPrinterName();

}  // namespace ModWinAPI
