#include "Common/CipherSetting.h"

#include "Platform/Os/PrivateFolder.h"
#include "Platform/Vb/VbError.h"

#include <QSettings>

namespace Common {

namespace {

constexpr int KeyLength = 13;
const char* const KeyName = "Common/CipherKey";
const char* const OffsetName = "Common/CipherOffset";

[[noreturn]] void malformed(const char* name, const QString& rule) {
  throw Vb::VbError(Vb::ErrInvalidProperty,
                    QStringLiteral("暗号キーの設定 %1 が不正です（%2）。").arg(QLatin1String(name), rule));
}

std::optional<CipherSettingFiles>& filesForTests() {
  static std::optional<CipherSettingFiles> files;
  return files;
}

// The system's file at the path Qt's own settings use when XDG_CONFIG_DIRS names none: every session finds it.
CipherSettingFiles settingFiles() {
  if (filesForTests()) return *filesForTests();
  CipherSettingFiles files{QStringLiteral("/etc/xdg/Romo.conf"), {}};
  try {
    files.earlier = Os::pathInHome(QStringLiteral(".config/Romo.conf"));
  } catch (const Vb::VbError&) {
    // No home that serves holds a file of his that any session could rely on.
  }
  return files;
}

bool sameSetting(const CipherSetting& a, const CipherSetting& b) { return a.key == b.key && a.offset == b.offset; }

// The setting of the values read from the file, a malformed one refused naming the file it stands in.
CipherSetting parsedFrom(const QString& file, const QVariant& key, const QVariant& offset) {
  try {
    return parseCipherSetting(key, offset);
  } catch (const Vb::VbError& e) {
    throw Vb::VbError(e.number(), file + QStringLiteral(" の") + e.description());
  }
}

}  // namespace

CipherSetting defaultCipherSetting() { return {QStringLiteral("k9#Tq2@Zr7!Wm"), 7}; }

CipherSetting parseCipherSetting(const QVariant& key, const QVariant& offset) {
  CipherSetting setting = defaultCipherSetting();
  if (key.isValid()) {
    setting.key = key.toString();
    bool printable = setting.key.size() == KeyLength;
    for (QChar c : setting.key) printable = printable && c.unicode() >= 0x20 && c.unicode() <= 0x7E;
    if (!printable) malformed(KeyName, QStringLiteral("半角の表示文字 13 文字が必要です"));
  }
  if (offset.isValid()) {
    bool ok = false;
    setting.offset = offset.toString().trimmed().toInt(&ok);
    if (!ok || setting.offset < 0) malformed(OffsetName, QStringLiteral("0 以上の整数が必要です"));
  }
  for (QChar c : setting.key)
    if (c.unicode() + setting.offset > 255)
      malformed(OffsetName, QStringLiteral("キーの文字コードとの和が 256 未満となる値が必要です"));
  return setting;
}

CipherSetting cipherSetting() {
  const CipherSettingFiles files = settingFiles();
  const QSettings systemSettings(files.system, QSettings::IniFormat);
  const QVariant key = systemSettings.value(QLatin1String(KeyName));
  const QVariant offset = systemSettings.value(QLatin1String(OffsetName));
  const CipherSetting setting = parsedFrom(files.system, key, offset);
  if (files.earlier.isEmpty()) return setting;
  // Earlier versions took each key from the user's file where it held one, else from the system's.
  const QSettings earlierSettings(files.earlier, QSettings::IniFormat);
  const QVariant earlierKey = earlierSettings.value(QLatin1String(KeyName));
  const QVariant earlierOffset = earlierSettings.value(QLatin1String(OffsetName));
  if (!earlierKey.isValid() && !earlierOffset.isValid()) return setting;
  const CipherSetting before = parsedFrom(files.earlier, earlierKey.isValid() ? earlierKey : key,
                                         earlierOffset.isValid() ? earlierOffset : offset);
  if (!sameSetting(before, setting)) {
    throw Vb::VbError(Vb::ErrInvalidProperty,
                      QStringLiteral("暗号キーの設定は %1 から読みます。以前の版が読んだ %2 に、これと異なる設定"
                                     "があります。%1 に移すか、%2 から削除してください。")
                          .arg(files.system, files.earlier));
  }
  return setting;
}

void setCipherSettingFiles(const std::optional<CipherSettingFiles>& files) { filesForTests() = files; }

}  // namespace Common
