#pragma once
// The error that an error record of the component describes.
#include <QString>

namespace Vb {
class VbError;
}

namespace Gatepick {

struct ErrInfo {
  qint32 Number = 0;
  QString Description;
  QString Source;

  // A run-time error inside the component; its source is the component's name.
  static ErrInfo fromVbError(const Vb::VbError& error);
};

}  // namespace Gatepick
