#include "Common/CipherSetting.h"

#include "Platform/Ini/IniFile.h"
#include "Platform/Os/PrivateFolder.h"
#include "Platform/Vb/VbError.h"

#include <QFile>
#include <QHash>
#include <QSettings>

#include <cerrno>
#include <mutex>
#include <optional>
#include <utility>

#include <sys/stat.h>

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

struct FileValues {
  QVariant key;
  QVariant offset;
};

// Whether a key of a settings file, in whatever section or case, is one of the two.
bool namesCipherKey(const QString& name) {
  const QString entry = name.section(u'/', -1);
  for (const char* known : {KeyName, OffsetName}) {
    if (entry.compare(QString::fromLatin1(known).section(u'/', -1), Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

// Why the file does not read as settings, or nothing. Qt parses a file once in a process and gives later readers of
// the unchanged file the keys of that parse without its status: a refusal is kept with the bytes it was made of, so
// that every check of those bytes refuses them, not the first alone.
QString statusRefusal(const QString& file, const QByteArray& bytes, QSettings::Status status) {
  static std::mutex guard;
  static QHash<QString, std::pair<QByteArray, QString>> refused;
  const std::lock_guard lock(guard);
  if (status == QSettings::NoError) {
    const auto known = refused.constFind(file);
    if (known != refused.constEnd() && known->first == bytes) return known->second;
    refused.remove(file);
    return {};
  }
  const QString why = status == QSettings::FormatError
                          ? file + QStringLiteral(" は、設定ファイルの形式（[節] と 名前=値 の行）ではありません。")
                          // Read a moment ago, it was taken away since.
                          : file + QStringLiteral(" は、読み込めません。");
  refused.insert(file, {bytes, why});
  return why;
}

[[noreturn]] void unreadable(const QString& fileAndWhy) {
  throw Vb::VbError(Vb::ErrInvalidProperty, QStringLiteral("暗号キーの設定を読めません。") + fileAndWhy);
}

// The values a file gives the two keys, invalid where it gives none or where there is no file. A file that stands
// there yet does not read, or does not read as settings, is refused naming it and why: it is no missing file, and
// the site's key it may hold must never give way to the built-in one for those who cannot read it.
FileValues valuesIn(const QString& file) {
  // Only a name that leads nowhere is no file: one on a path the user may not search is a file he cannot read.
  struct stat entry {};
  if (::lstat(QFile::encodeName(file).constData(), &entry) != 0 && (errno == ENOENT || errno == ENOTDIR)) return {};
  QString reason;
  const std::optional<QByteArray> bytes = Ini::readFile(file, &reason);
  if (!bytes) unreadable(reason);
  const QSettings settings(file, QSettings::IniFormat);
  // Qt reads the file at the first question, and only then knows its status.
  const QStringList names = settings.allKeys();
  if (const QString refused = statusRefusal(file, *bytes, settings.status()); !refused.isEmpty()) unreadable(refused);
  // A key outside its section, or written in other case, is read by no one: the built-in key would serve.
  for (const QString& name : names) {
    if (namesCipherKey(name) && name != QLatin1String(KeyName) && name != QLatin1String(OffsetName)) {
      throw Vb::VbError(Vb::ErrInvalidProperty,
                        QStringLiteral("%1 の %2 は暗号キーの設定として読まれません（[Common] の節の CipherKey と "
                                       "CipherOffset だけが読まれます）。")
                            .arg(file, name));
    }
  }
  return {settings.value(QLatin1String(KeyName)), settings.value(QLatin1String(OffsetName))};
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
  const FileValues system = valuesIn(files.system);
  const CipherSetting setting = parsedFrom(files.system, system.key, system.offset);
  if (files.earlier.isEmpty()) return setting;
  // Earlier versions took each key from the user's file where it held one, else from the system's.
  const FileValues earlier = valuesIn(files.earlier);
  if (!earlier.key.isValid() && !earlier.offset.isValid()) return setting;
  const CipherSetting before = parsedFrom(files.earlier, earlier.key.isValid() ? earlier.key : system.key,
                                         earlier.offset.isValid() ? earlier.offset : system.offset);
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
