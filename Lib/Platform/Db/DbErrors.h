#pragma once
// The VB error numbers the database objects raise, as Oracle Objects for OLE and ADO raise them.
#include <QString>

namespace Db {

// Oracle Objects for OLE raises every failure as an automation error; the server's code is in LastServerErr.
inline constexpr int ErrOraAutomation = 440;
// ADO: the provider refused the command (DB_E_ERRORSINCOMMAND).
inline constexpr int ErrAdoCommand = -2147217900;
// ADO: the provider failed, for example to connect (E_FAIL).
inline constexpr int ErrAdoProvider = -2147467259;
// ADO: commit without a transaction (XACT_E_NOTRANSACTION).
inline constexpr int ErrAdoNoTransaction = -2147168242;
// A desktop database refused a statement.
inline constexpr int ErrDesktopCommand = 3146;
// A desktop database file is not there, or cannot be opened.
inline constexpr int ErrDesktopNotFound = 3024;
inline constexpr int ErrDesktopCannotOpen = 3051;
// BOF or EOF is true: there is no current row.
inline constexpr int ErrNoCurrentRecord = 3021;
// No field of that name or position.
inline constexpr int ErrItemNotFound = 3265;
// The result set is closed.
inline constexpr int ErrObjectClosed = 3704;

// The Japanese text of the three record errors above.
QString recordErrorText(int number);

}  // namespace Db
