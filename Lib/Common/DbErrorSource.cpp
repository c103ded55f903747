#include "Common/DbErrorSource.h"

#include "Platform/Vb/VbError.h"

namespace Common {

namespace {

constexpr int ErrNotSupported = 438;

}  // namespace

int DbErrorSource::lastServerErr() const { throw Vb::VbError(ErrNotSupported); }
QString DbErrorSource::lastServerErrText() const { throw Vb::VbError(ErrNotSupported); }
void DbErrorSource::lastServerErrReset() { throw Vb::VbError(ErrNotSupported); }
int DbErrorSource::errorCount() const { throw Vb::VbError(ErrNotSupported); }
QString DbErrorSource::errorDescription(int) const { throw Vb::VbError(ErrNotSupported); }
void DbErrorSource::clearErrors() { throw Vb::VbError(ErrNotSupported); }

}  // namespace Common
