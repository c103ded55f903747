#include "romo2/base/ModWinAPI.h"

#include "Platform/Ini/IniDocument.h"
#include "Platform/Ini/IniFile.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"

namespace ModWinAPI {

namespace {

const QString kSection = QStringLiteral("Base Information");

// The leading number of the text rounded half to even; no number gives 0.
qint16 settingNumber(const QString& file, const QString& key) {
  return Vb::cInt(Vb::val(cmGetProfileIni(file, kSection, key, QString())));
}

// Why the file at path is no settings file the program can start with, the file named ("<path> は、…"); empty when
// it is one. A file the profile reader refuses, or one written in another encoding (UTF-8 or UTF-16 with a
// byte-order mark, which hides a first section; UTF-16 without one, or a binary file, which holds none), reads as
// empty: the settings would be lost without a word, and a batch run would have no log to say so in.
QString settingsRefusal(const QString& path) {
  QString reason;
  const std::optional<QByteArray> bytes = Ini::readFile(path, &reason);
  if (!bytes) return reason;
  const Ini::IniDocument document(*bytes);
  if (!document.findSection(kSection)) {
    const bool byteOrderMark = bytes->startsWith("\xEF\xBB\xBF") || bytes->startsWith("\xFF\xFE") ||
                               bytes->startsWith("\xFE\xFF");
    if (byteOrderMark) {
      return path + QStringLiteral(" は、先頭にバイト順マーク（BOM）があり、節 [%1] を読めません。"
                                   "シフトJISのテキストとして保存してください。").arg(kSection);
    }
    return path + QStringLiteral(" は、節 [%1] がありません。").arg(kSection);
  }
  return {};
}

}  // namespace

QString baseInformationMessage(const QString& path) {
  const QString message = QStringLiteral(
      "データベース接続用情報ファイルの読み込みに失敗しました。\r\nROMO2.INIが存在するか確認して下さい。");
  const QString reason = settingsRefusal(path);
  if (reason.isEmpty()) return message;
  return message + QStringLiteral("\r\n") + reason;
}

bool GetBaseInformation(const QString& path, ProgramValues& values) {
  if (!settingsRefusal(path).isEmpty()) return false;
  try {
    values.IniLog = cmGetProfileIni(path, kSection, QStringLiteral("Log"), QString());
    values.IniLogFile = cmGetProfileIni(path, kSection, QStringLiteral("LogFile"), QString());
    values.IniDbFile = cmGetProfileIni(path, kSection, QStringLiteral("DbFile"), QString());
    values.IniSumMode = settingNumber(path, QStringLiteral("SumMode"));
    const qint16 lineWide = settingNumber(path, QStringLiteral("LineWide"));
    values.Ptn.PrnSet.intLineWide = lineWide < 1 ? qint16(1) : lineWide;
  } catch (const Vb::VbError&) {
    return false;
  }
  return true;
}

QString cmGetProfileIni(const QString& file, const QString& section, const QString& key, const QString& defaultValue) {
  return cmTrimNull(Ini::getText(file, section, key, defaultValue, Ini::ReadBufferSize));
}

QString cmTrimNull(const QString& text) {
  const qsizetype nul = text.indexOf(QChar(u'\0'));
  return nul < 0 ? text : text.left(nul);
}

QString NullToStr(const QVariant& value) { return value.isNull() ? QString() : Vb::cStr(value); }

Vb::Currency NullToCur(const QVariant& value) {
  return value.isNull() ? Vb::Currency() : Vb::Currency::fromVariant(Vb::cStr(value));
}

}  // namespace ModWinAPI
