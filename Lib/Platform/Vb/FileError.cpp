/*
 * Builds a VbError: the number's text, then path and reason bracketed.
 */
#include "Platform/Vb/FileError.h"

namespace Vb {

VbError fileError(int number, const QString& path, const QString& why) {
  return VbError(number, errorText(number) + QStringLiteral(" (") + path + why + u')');
}

}  // namespace Vb
