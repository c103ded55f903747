#pragma once
// The names under which the preview server pagely serves its one object on the session bus, shared by the
// server and its client.
#include <QString>

namespace PagelyBus {

inline QString service() { return QStringLiteral("org.romo.Pagely"); }
inline QString path() { return QStringLiteral("/clsPreview"); }
inline QString interface() { return QStringLiteral("org.romo.Pagely.clsPreview"); }
// The program that serves them, in the folder of its clients.
inline QString program() { return QStringLiteral("pagely"); }
// A run-time error of the server that failed a call: this prefix and the VB error number, the error's text as
// the message.
inline QString vbErrorPrefix() { return QStringLiteral("org.romo.Pagely.VbError.E"); }

}  // namespace PagelyBus
