#pragma once
// Conversions between field values, texts and SQL shared by the table maintenance program, the connection
// editor, the parameter maintenance and the transfer programs. Nothing here keeps state or reads a global.
//
// A field value is a QVariant under the one rule of VbVariant.h: Empty is an invalid variant, Null a valid
// one that isNull(). Run-time errors of the conversions (VbError 6 for overflow, 13 for a type mismatch)
// reach the caller.
#include "Platform/Db/SqlText.h"
#include "Platform/Vb/VbCurrency.h"
#include "Platform/Vb/VbDecimal.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace modFunc {

// The command line as the programs read it on Windows: the arguments after the program's path joined by one
// blank. processArguments is what QCoreApplication::arguments() gives, the program's path first.
QString commandLine(const QStringList& processArguments);

// The arguments of a command line: split at blanks and tabs (a run of them is one separator; quotation marks
// mean nothing, so no argument holds a blank), at most maxCount of them, the rest of the line ignored.
// Argument k is element k - 1; the count is the list's size, 0 for an empty or blank line.
QStringList pfGetCmdLineArgs(const QString& commandLine, int maxCount = 10);
// The same on the process's own arguments (see commandLine).
QStringList pfGetCmdLineArgs(const QStringList& processArguments, int maxCount = 10);

// One value of a profile file through a buffer of 512 characters: at most 511 bytes, blanks around it
// removed, never half a double-byte character. value is emptied first; false when the file, section or key
// is missing or the value is empty.
bool pfGetIniString(const QString& fileName, const QString& section, const QString& key, QString& value);

// A column or table name quoted for the database kind: 0 (Oracle) in double quotes, 1 (SQL Server) in
// brackets, the closing mark inside the name doubled in both; any other kind gives an empty text.
QString pfQuoteName(const QString& name, int dbMode);
// The Oracle form whatever the database kind, as the parameter maintenance quotes physical names.
QString pfQuoteNameOra(const QString& name);

// The value converted, or the default when the value is Empty, Null, or a text that is blank or not numeric.
// Numbers, dates and Booleans are converted directly; integers round halves to even.
Vb::Decimal pfNvlDec(const QVariant& value, const Vb::Decimal& defaultValue);
Vb::Currency pfNvlCur(const QVariant& value, Vb::Currency defaultValue);
qint16 pfNvlInt(const QVariant& value, qint16 defaultValue);
qint32 pfNvlLng(const QVariant& value, qint32 defaultValue);

// A numeric value for SQL: "null" for Empty, Null or a zero-length text; a text unchanged, blanks included;
// any other value in VB's number-to-text form.
QString pfNullOrValue(const QVariant& value);
// A text literal for SQL: "null" for Empty, Null or a zero-length text; otherwise the value as text between
// apostrophes, each apostrophe inside doubled, a literal of the dialect (Db::sqlLiteral).
QString pfSqlString(const QVariant& value, Db::Dialect dialect);
// The value as text; empty for Empty or Null. trimRight removes trailing half-width blanks.
QString pfNvlStr(const QVariant& value, bool trimRight = false);
// The text with LIKE wildcards escaped by "\" (callers add " escape '\' "): "\" first, then "%" and "_".
QString pfEscapeLike(const QString& text);

}  // namespace modFunc
