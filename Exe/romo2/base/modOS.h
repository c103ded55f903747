#pragma once
// The name of the operating system as the main program tells systems apart.
#include <QString>

namespace modOS {

// "W31", "W95", "W98", "W98S", "WNT4", "W2000" or "WXP" on those Windows versions; "OTHER" everywhere else,
// so always "OTHER" here. The batch run's exit code does not depend on it.
QString GetOSVersion();

}  // namespace modOS
