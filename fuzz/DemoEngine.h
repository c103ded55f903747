#pragma once
// The demo database of each dialect, made once per fuzz process in its folder with few sales rows, so that
// statements over it run fast.
#include "Platform/Db/DbBackend.h"

#include <QString>

namespace Fuzz {

QString demoFile(Db::Dialect dialect);

}  // namespace Fuzz
