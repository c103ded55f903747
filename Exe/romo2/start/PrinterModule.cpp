/*
 * Exports the default printer's device name through an unmangled C entry, so a loader can look it
 * up by its plain name.
 */
#include "romo2/start/PrinterModule.h"

#include "Platform/Print/Printers.h"

// name must point to a QString the caller owns; its old value is replaced.
extern "C" Q_DECL_EXPORT void romo2DefaultPrinterName(QString* name) { *name = Print::defaultPrinterName(); }
