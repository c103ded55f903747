#pragma once
// Paper in character cells, the current printer, and the rounding of displayed values.
#include "ReportEngine/PreviewValues.h"

#include <QString>
#include <QVariant>

namespace mod_Pindle_Sub {

// Paper, orientation and margins into printable lines and characters and the margins in cells.
void Get_Papar_Format(PreviewValues& pv);

// Makes the printer of exactly that device name the process's current printer; false when there is none.
bool gfncSetPrinter(PreviewValues& pv, const QString& deviceName);

// The process's current printer: the system's default printer until gfncSetPrinter chose another. Every print
// job of the process goes to this printer (Print::makePrinter(currentPrinterName(), ...)).
QString currentPrinterName();

// The value rounded to decimals places: kind 1 truncates, 2 rounds up when the first dropped digit is not 0,
// any other rounds half up, all in exact decimal and towards minus infinity. A number (Integer, Long, Single,
// Double or Byte: qint16, qint32, float, double, uchar) comes back as a Vb::Decimal (read it with Vb::cDbl,
// Vb::cStr or Vb::format, not QVariant::toDouble); any other value gives the Integer 0; an error (decimals of
// 10 or more, or below 0) gives the value itself.
QVariant gfncRoundVal(const QVariant& value, qint16 kind = 3, qint16 decimals = 0);

}  // namespace mod_Pindle_Sub
