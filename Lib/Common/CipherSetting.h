#pragma once
// The key and offset of the keyed cipher: a deployment setting shared by every program that writes or checks
// stored passwords.
//
// Read from the organisation-wide settings of "Romo" (QSettings: ~/.config/Romo.conf, falling back to
// /etc/xdg/Romo.conf), keys Common/CipherKey (13 printable ASCII characters) and Common/CipherOffset (a whole
// number such that every key code plus it stays below 256). Missing keys take the built-in defaults.
#include <QString>
#include <QVariant>

namespace Common {

struct CipherSetting {
  QString key;  // 13 printable ASCII characters
  int offset = 0;
};

// The default that the installed password store was written with.
CipherSetting defaultCipherSetting();

// Checks a setting as read (invalid QVariant = missing). Throws Vb::VbError 380 naming the key when a value
// is malformed, so that a wrong setting never enciphers silently with a different key.
CipherSetting parseCipherSetting(const QVariant& key, const QVariant& offset);

// The setting in force.
CipherSetting cipherSetting();

}  // namespace Common
