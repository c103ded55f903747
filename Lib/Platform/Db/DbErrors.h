#pragma once
// The VB error numbers the database objects raise, as Oracle Objects for OLE and ADO raise them, and their texts.
#include "Platform/Vb/VbError.h"

#include <QString>

namespace Db {

using Vb::ErrAdoCommand;
using Vb::ErrAdoNoTransaction;
using Vb::ErrAdoProvider;
using Vb::ErrDesktopCannotOpen;
using Vb::ErrDesktopCommand;
using Vb::ErrDesktopNotFound;
using Vb::ErrItemNotFound;
using Vb::ErrNoCurrentRecord;
using Vb::ErrObjectClosed;
using Vb::ErrOraAutomation;

// The Japanese text of the three record errors above.
QString recordErrorText(int number);

}  // namespace Db
