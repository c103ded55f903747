#pragma once
// The key and offset of the keyed cipher: a deployment setting shared by every program that writes or checks
// stored passwords, so one for every session of a user and for every user who shares a user table.
//
// Read from the system's settings file (/etc/xdg/Romo.conf) alone, whatever HOME, XDG_CONFIG_HOME and
// XDG_CONFIG_DIRS say, keys Common/CipherKey (13 printable ASCII characters) and Common/CipherOffset (a whole
// number such that every key code plus it stays below 256). Missing keys take the built-in defaults. Earlier
// versions read the user's own file (.config/Romo.conf in his home) ahead of it.
#include <QString>
#include <QVariant>

#include <optional>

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

// The setting in force. Throws as parseCipherSetting does, and Vb::VbError 380 naming both files when the user's
// file of earlier versions, in the home folder the password database gives him (Os::pathInHome), gave a setting
// other than the system's: the passwords he stored then, or checks now, would not meet those of the others. Throws
// 380 naming the file and why, too, when either stands there yet cannot be read (a folder, no right to read it),
// does not read as a settings file, or holds one of the keys outside [Common] or in another case: no file is
// missing that the user merely cannot read.
CipherSetting cipherSetting();

// The files the setting is read from.
struct CipherSettingFiles {
  QString system;
  // The user's file of earlier versions; none (empty) where he has no home folder that serves.
  QString earlier;
};

// A test's seam: the files read in place of the system's and the user's; none (std::nullopt) by default.
void setCipherSettingFiles(const std::optional<CipherSettingFiles>& files);

}  // namespace Common
