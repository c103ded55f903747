#pragma once
// The display format of a field without the dialogs: the edit patterns, when the digit controls apply, the
// seven-character digit text (five integer digits, two decimals) a format stores, and the rounding options.
#include <QString>
#include <QStringList>

namespace EditPtnRules {

// What the digit text can hold: five integer digits; decimals as the arrows step them.
inline constexpr int MaxDigits = 99999;
inline constexpr int MaxDecimals = 5;

// The nine edit patterns by index; the first four are the numeric ones, the only ones a calculated item has.
QStringList patternCaptions();
inline constexpr int NumericPatternCount = 4;
inline bool isDatePattern(int index) { return index >= NumericPatternCount && index <= 8; }

// The digit controls for a pattern on a field of type code kType: enabled for the numeric patterns on a field
// that is no date; on a date field (types "20", "21", "22") a numeric pattern puts forcedDigits ("8", or "6" for
// "22") into the disabled digits box.
struct DigitControls {
  bool enabled = true;
  QString forcedDigits;
};
DigitControls digitControls(int patternIndex, const QString& kType);

// The digits and decimals a format stores: for a date pattern "00006" on type "22" and "00008" on any other,
// with "00"; otherwise the boxes' values, held within 0..MaxDigits and 0..MaxDecimals (a box without a number
// counts 0), formatted "00000" and "00".
struct Keta {
  QString integer;
  QString decimals;
};
Keta ketaOf(int patternIndex, const QString& kType, const QString& digitsText, const QString& decimalsText);

// The display name after "設　定": the box text when it differs from the catalogue name, or when it equals
// it and the stored display name is another one; else the stored display name stays.
QString displayNameAfterSet(const QString& boxText, const QString& catalogueName, const QString& dspNm);

// The rounding option of a rounding code: 0 "四捨五入" for 3, 1 "切上げ" for 2, 2 "切捨て" for 1, -1 for any
// other code; and the code of an option (-1 none gives "0").
int roundingOption(qint16 code);
QString roundingCode(int option);

}  // namespace EditPtnRules
