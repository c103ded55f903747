#include "ErrInfo.h"

#include "VbError.h"

namespace Gatepick {

ErrInfo ErrInfo::fromVbError(const Vb::VbError& error) {
  return ErrInfo{error.number(), error.description(), QStringLiteral("Gatepick")};
}

}  // namespace Gatepick
