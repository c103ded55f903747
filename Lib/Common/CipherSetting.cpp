#include "Common/CipherSetting.h"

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
  const QSettings settings(QSettings::UserScope, QStringLiteral("Romo"));
  return parseCipherSetting(settings.value(QLatin1String(KeyName)), settings.value(QLatin1String(OffsetName)));
}

}  // namespace Common
