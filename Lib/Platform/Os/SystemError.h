#pragma once
// The system's own reason for a failed call, kept beside the VB error number that callers expect.
#include "Platform/Vb/VbError.h"

#include <QString>

namespace SystemError {

// The C library's text for an errno value, such as "No space left on device".
QString reason(int errnoValue);

// The VB error of that number whose description is the run time's text followed by the reason in brackets.
Vb::VbError vbError(int number, int errnoValue);

}  // namespace SystemError
