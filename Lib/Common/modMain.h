#pragma once
// The component's shared writer of event-log records and its error report.
#include "Platform/Vb/VbError.h"

#include <QDateTime>
#include <QString>

namespace Common::modMain {

// The component's application title, the caption of its boxes when the caller names none: the system's name,
// which a user reads where the Windows component showed the name of its type library.
QString appTitle();

// The user part of a record: the process's user name with trailing blanks removed, or empty when the name
// takes 20 bytes or more in code page 932 (it did not fit the 20-byte buffer the name was asked into).
QString userPart(const QString& userName);

// " [ yyyy/mm/dd hh:nn:ss user ] message".
QString eventLogRecord(const QString& message, const QDateTime& now, const QString& userName);

// Writes one record of the application event log under the given event type. A log that cannot take it is
// no failure of the caller's report: standard error then gets the log's failure and the record, and the
// report (its box, its handling) goes on.
void EventLogWrite(const QString& message, int eventType);

// "実行時エラー：" + number + two line breaks + text: the text of every error box of the component.
QString errorBoxText(const QString& number, const QString& text);

// Shows the component's critical box with OK alone.
void showCritical(const QString& text, const QString& caption);

// The error report of the component's own procedures that trap errors: the record namePart + "(" + number +
// " : " + text + ")" of type 1, then the critical box under the component's title. The text is the error's
// description, which for a failed system call ends with the system's reason.
void errorReport(const QString& namePart, const Vb::VbError& error);

// The value of an Integer property: VbError 6 when it does not fit 16 bits, as assigning it would overflow.
qint16 toInteger(int value);

}  // namespace Common::modMain
