#pragma once
// The servers' own error numbers and texts for what the embedded engine refuses.
#include "Platform/Db/DbBackend.h"

namespace Db::Engine {

ServerError syntaxError(Dialect dialect, const QString& near);
ServerError unknownTable(Dialect dialect, const QString& name);
ServerError unknownFunction(Dialect dialect, const QString& name);
// A row that another connection holds locked, refused at once (Oracle NOWAIT, SQL Server LOCK_TIMEOUT 0) or
// after the lock time-out.
ServerError lockConflict(Dialect dialect);
// Another program holds a write on the file past the busy timeout: the server's lock wait that timed out.
ServerError writeBusy(Dialect dialect);
ServerError logonDenied(Dialect dialect, const QString& user);
ServerError cannotOpen(Dialect dialect, const QString& path, const QString& reason);
// The file is locked by another program past the busy timeout.
ServerError fileBusy(Dialect dialect, const QString& path);
// The database file had no room to grow (errnoValue: ENOSPC, EDQUOT or EFBIG): the server's general error, which
// callers know, naming the file and why.
ServerError diskFull(Dialect dialect, const QString& path, int errnoValue);
// A text where a number is asked for.
ServerError invalidNumber(Dialect dialect);
// A number past what its type holds: Oracle's NUMBER, or SQL Server's type (int, bigint, numeric, lower case).
ServerError arithmeticOverflow(Dialect dialect, const QString& sqlServerType);
// A text that is no date where a date is asked for.
ServerError badDate(Dialect dialect);
// A number with more digits than the file holds exactly (a 64-bit integer, or a double that reads back as the same
// decimal), naming the column ("TABLE"."COLUMN") when a statement stores it.
ServerError inexactNumber(Dialect dialect, const QString& column, const QString& number);
// A date outside the range of SQL Server's DATETIME or SMALLDATETIME (typeName, lower case).
ServerError dateOutOfRange(Dialect dialect, const QString& typeName);
// Anything else the engine cannot do, with its own explanation.
ServerError generalError(Dialect dialect, const QString& text);
// An error SQLite reported, by its extended result code and message; `update` when an UPDATE met it, which the
// servers refuse a NULL in a required column in words of their own.
ServerError fromSqlite(Dialect dialect, int extendedCode, const QString& message, bool update = false);
// What an SQLite result code means, in the user's words.
QString sqliteReason(int extendedCode);
// The same for SQLite's message: the table, column or function it names, the word it stopped at, or a trigger's
// own text, kept.
QString sqliteReason(int extendedCode, const QString& message);

}  // namespace Db::Engine
