/*
 * Each default member throws Vb::ErrNotSupported and returns nothing, so reading the kind of error
 * a database does not match raises an error instead of giving a zero or empty text.
 */
#include "Common/DbErrorSource.h"

#include "Platform/Vb/VbError.h"

namespace Common {

int DbErrorSource::lastServerErr() const { throw Vb::VbError(Vb::ErrNotSupported); }
QString DbErrorSource::lastServerErrText() const { throw Vb::VbError(Vb::ErrNotSupported); }
void DbErrorSource::lastServerErrReset() { throw Vb::VbError(Vb::ErrNotSupported); }
int DbErrorSource::errorCount() const { throw Vb::VbError(Vb::ErrNotSupported); }
QString DbErrorSource::errorDescription(int) const { throw Vb::VbError(Vb::ErrNotSupported); }
void DbErrorSource::clearErrors() { throw Vb::VbError(Vb::ErrNotSupported); }

}  // namespace Common
