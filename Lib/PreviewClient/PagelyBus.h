#pragma once
// The names under which the preview server pagely serves its one object on the session bus, shared by the
// server and its client.
#include <QString>

#include <optional>

namespace PagelyBus {

inline QString service() { return QStringLiteral("org.romo.Pagely"); }
inline QString path() { return QStringLiteral("/clsPreview"); }
inline QString interface() { return QStringLiteral("org.romo.Pagely.clsPreview"); }
// The program that serves them, in the folder of its clients.
inline QString program() { return QStringLiteral("pagely"); }
// A run-time error of the server that failed a call: this prefix and the VB error number, the error's text as
// the message. A bus error name holds no sign: the number stands there as its 32 bits unsigned.
inline QString vbErrorPrefix() { return QStringLiteral("org.romo.Pagely.VbError.E"); }
inline QString errorName(int number) { return vbErrorPrefix() + QString::number(static_cast<quint32>(number)); }
// The VB error number of an error name made by errorName; nullopt for any other name.
inline std::optional<int> errorNumber(const QString& name) {
  if (!name.startsWith(vbErrorPrefix())) return std::nullopt;
  bool numbered = false;
  const quint32 number = name.mid(vbErrorPrefix().size()).toUInt(&numbered);
  if (!numbered) return std::nullopt;
  return static_cast<int>(number);
}

}  // namespace PagelyBus
