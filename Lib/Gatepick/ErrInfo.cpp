#include "Gatepick/ErrInfo.h"

#include "Platform/Vb/VbError.h"

namespace Gatepick {

ErrInfo ErrInfo::fromVbError(const Vb::VbError& error) {
  return ErrInfo{error.number(), error.description(), QStringLiteral("Gatepick")};
}

}  // namespace Gatepick
