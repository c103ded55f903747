/*
 * Holds the rules of the field format dialog apart from its widgets: which digit controls a
 * pattern enables, the zero-padded digit text a format stores, and the mapping between rounding
 * codes and option indices. Box text passes through heldWithin, which keeps the numbers inside the
 * fixed widths.
 */
#include "romo2/title/EditPtnRules.h"

#include "Platform/Vb/VbConvert.h"

#include <algorithm>
#include <cmath>

namespace EditPtnRules {

namespace {

bool isDateType(const QString& kType) { return kType == u"20" || kType == u"21"; }

int heldWithin(const QString& text, int maximum) {
  const std::optional<double> number = Vb::parseNumber(text);
  if (!number || !std::isfinite(*number)) return 0;
  // Clamping before rounding keeps the result within 0..maximum. For example, "7.6" with maximum 5
  // gives 5, "-3" gives 0, and "2.5" rounds away from zero to 3.
  return static_cast<int>(std::lround(std::clamp(*number, 0.0, static_cast<double>(maximum))));
}

}  // namespace

QStringList patternCaptions() {
  return {QStringLiteral("編集なし"), QStringLiteral("001234"),           QStringLiteral("1,234"),
          QStringLiteral("\\1,234"),  QStringLiteral("yyyy/mm/dd"),       QStringLiteral("yyyy/mm"),
          QStringLiteral("mm/dd"),    QStringLiteral("平成99年99月99日"), QStringLiteral("平成99年99月")};
}

DigitControls digitControls(int patternIndex, const QString& kType) {
  if (isDatePattern(patternIndex)) return {false, QString()};
  if (isDateType(kType)) return {false, QStringLiteral("8")};
  if (kType == u"22") return {false, QStringLiteral("6")};
  return {true, QString()};
}

Keta ketaOf(int patternIndex, const QString& kType, const QString& digitsText, const QString& decimalsText) {
  if (isDatePattern(patternIndex)) {
    return {kType == u"22" ? QStringLiteral("00006") : QStringLiteral("00008"), QStringLiteral("00")};
  }
  // For example, digits "12" and decimals "3" give "00012" and "03".
  return {QStringLiteral("%1").arg(heldWithin(digitsText, MaxDigits), 5, 10, QLatin1Char('0')),
          QStringLiteral("%1").arg(heldWithin(decimalsText, MaxDecimals), 2, 10, QLatin1Char('0'))};
}

QString displayNameAfterSet(const QString& boxText, const QString& catalogueName, const QString& dspNm) {
  if (boxText != catalogueName) return boxText;
  // With box text and catalogue name both "A", a stored name "B" becomes "A", while a stored "A"
  // or "" stays.
  if (!dspNm.isEmpty() && dspNm != catalogueName) return boxText;
  return dspNm;
}

int roundingOption(qint16 code) {
  switch (code) {
    case 3:
      return 0;
    case 2:
      return 1;
    case 1:
      return 2;
    default:
      return -1;
  }
}

// This is the inverse of roundingOption for codes 1..3. Any other code becomes -1 and then "0".
QString roundingCode(int option) {
  switch (option) {
    case 0:
      return QStringLiteral("3");
    case 1:
      return QStringLiteral("2");
    case 2:
      return QStringLiteral("1");
    default:
      return QStringLiteral("0");
  }
}

}  // namespace EditPtnRules
