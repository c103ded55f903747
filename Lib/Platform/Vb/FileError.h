#pragma once
// The run-time error about one file: the run time's text for its number, with the file named and what stood in
// the way.
#include "Platform/Vb/VbError.h"

#include <QString>

namespace Vb {

// The error of that number: the run time's text, then in brackets the file's path and, when given, what stands in
// its way, as it follows the name (" は、…").
VbError fileError(int number, const QString& path, const QString& why = QString());

}  // namespace Vb
