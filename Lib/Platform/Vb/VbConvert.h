#pragma once
// VB's conversion and test functions: Val, CInt, CLng, CDbl, CStr, Str, IsNumeric, IsDate, date serials.
//
// Conversions of a value that is not numeric throw VbError 13; a result outside the target type throws
// VbError 6. Empty converts as 0 (as "" for CStr); Null throws VbError 94. The Japanese run time reads
// full-width digits in numeric text as digits.
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

namespace Vb {

// Val: the number at the start of the text; blanks, tabs and line feeds anywhere are skipped, "&H" and "&O"
// read hexadecimal and octal, the first character that fits no number ends it; nothing readable gives 0.
double val(const QString& text);

// IsNumeric: numbers, Booleans, Empty, and texts that read wholly as a number (blanks around, a sign,
// digit-group commas, one decimal point, an exponent, "&H"/"&O" forms). Null, dates and "" are not numeric.
bool isNumeric(const QVariant& value);

// The number a text stands for by the IsNumeric rule; nothing when it is not numeric.
std::optional<double> parseNumber(const QString& text);

// IsDate: valid date values, and texts in a date form ("yyyy/m/d", "yyyy-m-d", "yy/m/d", "yyyy/m",
// "yyyy年m月d日", each optionally followed by a time "h:n" or "h:n:s"; or a time alone) that name a real date
// and time.
bool isDate(const QVariant& value);

// The date and time a value stands for by the IsDate rule; nothing when it is not a date. A time alone
// stands on 1899/12/30, VB's day zero.
std::optional<QDateTime> parseDate(const QVariant& value);

// VB's date serial: days since 1899/12/30, the time of day as the fraction (VB's rule for days before day
// zero: the fraction counts forward from the whole day). Dates outside 100/1/1 - 9999/12/31 have none.
double dateSerial(const QDateTime& dateTime);
std::optional<QDateTime> fromDateSerial(double serial);

// CInt / CLng: halves round to even; 16 / 32 bit range.
qint16 cInt(const QVariant& value);
qint32 cLng(const QVariant& value);
qint16 cInt(double value);
qint32 cLng(double value);

// CDbl: numbers, numeric texts, Booleans (-1 / 0), dates (their serial), Decimal and Currency.
double cDbl(const QVariant& value);

// CStr of a double: 15 significant digits, no trailing zeros, "0.5", "-0.5", and "1E+16" / "1E-05" where
// VB writes the exponent form (ten to the 15th and above, below ten to the -4th).
QString cStr(double value);
// The same, and CStr of a 64-bit integer, written into text: its buffer is reused when text holds it alone, as a
// loop's text of each row's value does.
void setCStr(QString& text, double value);
void setCStr(QString& text, qint64 value);
// CStr of any value: texts as they are, numbers as above (Single with 7 digits), dates as
// "yyyy/mm/dd h:nn:ss" (the time left out at midnight, the date left out on day zero), Booleans as
// "True"/"False", Decimal and Currency in plain digits, Empty as ""; Null throws VbError 94.
QString cStr(const QVariant& value);

// Str: CStr of a number with a leading blank when it is not negative.
QString str(double value);

}  // namespace Vb
