#include "Platform/Os/SystemError.h"

#include <cstring>

namespace SystemError {

QString reason(int errnoValue) {
  char buffer[256];
  // The GNU strerror_r may return a static text instead of filling the buffer.
  return QString::fromLocal8Bit(strerror_r(errnoValue, buffer, sizeof buffer));
}

Vb::VbError vbError(int number, int errnoValue) {
  return Vb::VbError(number, Vb::errorText(number) + QStringLiteral(" (") + reason(errnoValue) + u')');
}

}  // namespace SystemError
