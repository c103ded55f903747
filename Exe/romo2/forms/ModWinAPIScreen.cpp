#include "romo2/forms/ModWinAPIScreen.h"

#include "Platform/Print/Printers.h"

namespace ModWinAPI {

QString cmGetPrinterName() { return Print::defaultPrinterName(); }

}  // namespace ModWinAPI
