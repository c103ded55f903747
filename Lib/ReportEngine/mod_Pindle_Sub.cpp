/*
 * Turns paper, orientation and margins into the page's printable lines and columns and its margins
 * in character cells, keeps the printer chosen for the process, and rounds numbers for display in
 * exact decimal. Get_Papar_Format reads the paper fields and the gsng per-inch densities of
 * PreviewValues and writes gintPageLines, gintPageCols and the four gcur margins, reporting any
 * error through serverError. The printer choice is a function-local static shared by every caller
 * in the process, and only gfncSetPrinter changes it.
 */
#include "ReportEngine/mod_Pindle_Sub.h"

#include "Platform/Print/Printers.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbDecimal.h"
#include "Platform/Vb/VbError.h"
#include "ReportEngine/ServerError.h"

#include <cmath>
#include <optional>

namespace mod_Pindle_Sub {

namespace {

constexpr double MillimetresPerInch = 25.4;

struct PaperSize {
  int width = 0;  // millimetres, portrait
  int height = 0;
};

// B4 and B5 are the JIS sizes; B4 is laid out 354 mm long, as the report layout always has been.
PaperSize paperSize(qint16 code) {
  switch (code) {
    case 9: return {210, 297};
    case 8: return {297, 420};
    case 13: return {182, 257};
    case 12: return {257, 354};
    // An unknown paper code gives 0 by 0, so the margins make the printable size negative.
    default: return {};
  }
}

// a - b - c in 16-bit arithmetic: every step must stay a 16-bit value.
qint16 integerDifference(int a, qint16 b, qint16 c) {
  // Vb::cInt raises an error outside the 16-bit range, so margins that are too large fail through
  // serverError instead of wrapping.
  const qint16 first = Vb::cInt(static_cast<double>(a - b));
  return Vb::cInt(static_cast<double>(first - c));
}

Vb::Currency inches(qint16 millimetres) { return Vb::Currency::fromDouble(millimetres / MillimetresPerInch); }

// Int(inches x per inch) - 1, as a 16-bit value.
qint16 cellsIn(Vb::Currency inchValue, float perInch) {
  // For example, 190 mm is about 7.48 in; at 10 characters per inch that is floor(74.8) - 1 = 73
  // columns.
  return Vb::cInt(std::floor(inchValue.toDouble() * static_cast<double>(perInch)) - 1.0);
}

Vb::Currency cells(Vb::Currency inchValue, float perInch) {
  return Vb::Currency::fromDouble(inchValue.toDouble() * static_cast<double>(perInch));
}

// The selection of gfncSetPrinter; without one the process prints on the system's default printer.
std::optional<QString>& selectedPrinter() {
  static std::optional<QString> name;
  return name;
}

bool isVbNumber(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Float:
    case QMetaType::Double:
    case QMetaType::UChar:
      return !value.isNull();
    default:
      return false;
  }
}

// CDec of an Integer, Long, Single, Double or Byte; a Single keeps the seven digits it shows.
Vb::Decimal toDecimal(const QVariant& value) {
  // Going through the text drops the float's binary tail: 0.1F as a double is 0.100000001…, but
  // its text is "0.1".
  if (value.typeId() == QMetaType::Float) return Vb::Decimal::fromVariant(Vb::cStr(value));
  return Vb::Decimal::fromVariant(value);
}

}  // namespace

void Get_Papar_Format(PreviewValues& pv) {
  try {
    PaperSize paper = paperSize(pv.gintPaparSize);
    // Orientation 2 swaps the sides before the margins are taken off, so the left and right
    // margins come off the long side.
    if (pv.gintOrientation == 2) std::swap(paper.width, paper.height);
    const qint16 widthMm = integerDifference(paper.width, pv.gintLeftMargin, pv.gintRightMargin);
    const qint16 heightMm = integerDifference(paper.height, pv.gintTopMargin, pv.gintBottomMargin);
    const Vb::Currency width = inches(widthMm);
    const Vb::Currency height = inches(heightMm);
    const Vb::Currency top = inches(pv.gintTopMargin);
    const Vb::Currency left = inches(pv.gintLeftMargin);
    const Vb::Currency bottom = inches(pv.gintBottomMargin);
    const Vb::Currency right = inches(pv.gintRightMargin);
    pv.gintPageLines = cellsIn(height, pv.gsngLinePerInch);
    pv.gintPageCols = cellsIn(width, pv.gsngCharPerInch);
    pv.gcurTopMgn = cells(top, pv.gsngLinePerInch);
    pv.gcurLeftMgn = cells(left, pv.gsngCharPerInch);
    pv.gcurBottomMgn = cells(bottom, pv.gsngLinePerInch);
    pv.gcurRightMgn = cells(right, pv.gsngCharPerInch);
  } catch (const Vb::VbError& e) {
    serverError(pv, e, QStringLiteral("mod_Pindle_Sub  Get_Papar_Format"));
  }
}

bool gfncSetPrinter(PreviewValues& /*pv*/, const QString& deviceName) {
  // Only an exact, case-sensitive match is accepted; an unknown name leaves the earlier choice in
  // place.
  if (!Print::printerNames().contains(deviceName, Qt::CaseSensitive)) return false;
  selectedPrinter() = deviceName;
  return true;
}

// The default printer's name is read on every call until a printer has been chosen.
QString currentPrinterName() { return selectedPrinter().value_or(Print::defaultPrinterName()); }

QVariant gfncRoundVal(const QVariant& value, qint16 kind, qint16 decimals) {
  if (!isVbNumber(value)) return QVariant::fromValue(qint16(0));
  try {
    const Vb::Decimal v = toDecimal(value);
    // With decimals 10, the power of ten overflows a Long; with a negative value it becomes 0 and
    // the division fails; both errors return the value unchanged.
    const Vb::Decimal b(Vb::cLng(std::pow(10.0, decimals)));
    const Vb::Decimal scaled = v * b;
    if (kind == 1) return QVariant::fromValue(scaled.floor() / b);
    // Only the first dropped digit is tested: at 2 places, 1.234 gives scaled 123.4 and digit 4,
    // so the result is 1.24, while 1.2304 gives digit 0, so the result is 1.23.
    if (kind == 2) {
      const Vb::Decimal ten(10);
      const Vb::Decimal firstDropped = (scaled * ten).floor();
      const Vb::Decimal digit = firstDropped - ten * (firstDropped / ten).floor();
      if (digit.isZero()) return QVariant::fromValue(scaled.floor() / b);
      static const Vb::Decimal almostOne = *Vb::Decimal::fromString(QStringLiteral("0.999999"));
      return QVariant::fromValue((scaled + almostOne).floor() / b);
    }
    static const Vb::Decimal half = *Vb::Decimal::fromString(QStringLiteral("0.5"));
    // Adding half and flooring rounds up on a tie in both signs: 2.345 gives 2.35, and -2.345
    // gives -234.5 + 0.5 = -234, so -2.34.
    return QVariant::fromValue((scaled + half).floor() / b);
  } catch (const Vb::VbError&) {
    return value;
  }
}

}  // namespace mod_Pindle_Sub
