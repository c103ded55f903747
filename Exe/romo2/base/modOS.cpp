#include "romo2/base/modOS.h"

namespace modOS {

QString GetOSVersion() { return QStringLiteral("OTHER"); }

}  // namespace modOS
