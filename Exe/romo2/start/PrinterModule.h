#pragma once
// The print-only module beside the main program: a batch run that needs the default printer's name loads this
// small module, with the print support alone, instead of the screens module with every form.
#include <QString>

namespace PrinterModule {

// The module's one entry: the default printer's device name (the PDF printer when the system has none).
using PrinterNameEntry = void (*)(QString* name);
inline constexpr char PrinterNameEntryName[] = "romo2DefaultPrinterName";

}  // namespace PrinterModule

extern "C" void romo2DefaultPrinterName(QString* name);
