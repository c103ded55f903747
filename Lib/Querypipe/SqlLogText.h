#pragma once
// The form in which SQL text is written to a log: the password literal of a statement hidden.
#include <QString>

namespace Querypipe {

// The statement with every literal compared with, or assigned to, UI_PASSWORD replaced by '***'. A statement
// that cannot be split into tokens is cut before its first UI_PASSWORD, so no password reaches a log.
QString sqlLogText(const QString& sql);

}  // namespace Querypipe
