#pragma once
// VB's Format function for the number and date patterns the system uses.
//
// A pattern with a digit place ("0" or "#") formats a number: "," between places groups thousands, "," after
// the last integer place divides by 1000, "." starts the decimals (the shown value is rounded half away from
// zero), "%" multiplies by 100, text in quotes or after "\" and any other character stand as they are, and
// sections "positive;negative;zero" choose by sign. A negative value without its own section gets "-", also
// when it rounds to zero ("-0"), as the run time writes it. Digits beyond the integer places stand in front.
// Any other pattern with date letters formats a date: yyyy yy y(day of year) mm m dd d ddd dddd hh h nn n ss s
// (m after an hour or before seconds is minutes), aaa aaaa (Japanese weekday), ggg gg g (era name, its first
// character, its initial), ee e (era year, a plain number: year 1 is "01" / "1"), case-insensitive.
// Numbers format as dates through their date serial and dates as numbers through theirs; a number outside
// the date range with a date pattern throws VbError 6. A text is formatted as the date or number it reads as
// and otherwise comes back unchanged; Empty and Null give "". An empty pattern gives CStr of the value.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace Vb {

class Decimal;
class Currency;

QString format(const QVariant& value, const QString& pattern);
QString format(double value, const QString& pattern);
QString format(const Decimal& value, const QString& pattern);
QString format(const Currency& value, const QString& pattern);
QString format(const QDate& value, const QString& pattern);
QString format(const QDateTime& value, const QString& pattern);

// "#,##0" with n decimals ("#,##0.00" for 2) and the plain form "#0" / "#0.00": the patterns the report
// builds from a column's decimal count.
QString numberPattern(int decimals, bool grouping);

}  // namespace Vb
