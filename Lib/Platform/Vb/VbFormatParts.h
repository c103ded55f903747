#pragma once
// The two halves of Format: numbers and dates, and the pattern reading they share. Not for use outside this
// library.
#include "Platform/Vb/VbNumberText.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace Vb::FormatParts {

// Splits a pattern at ";" outside quotes and escapes.
QStringList sectionsOf(const QString& pattern);

// True for the letters that make a pattern a date pattern.
bool isDateLetter(QChar c);

// A pattern with a digit place formats numbers; one with date letters and no digit place formats dates.
bool isDatePattern(const QString& pattern);

QString formatNumber(const NumberText::Parsed& number, const QString& pattern);
QString formatDate(const QDateTime& value, const QString& pattern);

}  // namespace Vb::FormatParts
