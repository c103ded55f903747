#pragma once
// The fonts of the screens: the Windows font names (Platform/Fonts) and the fixed-pitch Gothic of the screens.
#include "Platform/Fonts/FontNames.h"

#include <QFont>

namespace Fonts {

// The fixed-pitch Gothic font of the screens at a point size.
QFont gothic(double pointSize = 9);

}  // namespace Fonts
