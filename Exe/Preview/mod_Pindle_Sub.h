#pragma once
// Paper in character cells, the current printer, and the rounding of displayed values.
#include "Preview/PreviewValues.h"

#include <QString>
#include <QVariant>

namespace mod_Pindle_Sub {

// Paper, orientation and margins into printable lines and characters and the margins in cells.
void Get_Papar_Format(PreviewValues& pv);

// Makes the printer of exactly that device name the process's current printer; false when there is none.
bool gfncSetPrinter(PreviewValues& pv, const QString& deviceName);

// The process's current printer (the default printer until gfncSetPrinter chose another); empty when there is
// none.
QString currentPrinterName();

// The value rounded to decimals places: kind 1 truncates, 2 rounds up, any other rounds half up, all in exact
// decimal and towards minus infinity. A value that is not a number gives 0; an error gives the value itself.
QVariant gfncRoundVal(const QVariant& value, qint16 kind = 3, qint16 decimals = 0);

}  // namespace mod_Pindle_Sub
