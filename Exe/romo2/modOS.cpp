/*
 * Reports the operating system version, always the fixed text "OTHER".
 */
#include "romo2/modOS.h"

namespace modOS {

QString GetOSVersion() { return QStringLiteral("OTHER"); }

}  // namespace modOS
