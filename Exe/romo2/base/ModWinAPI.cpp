#include "romo2/base/ModWinAPI.h"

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

}  // namespace

QString baseInformationMessage(const QString& path) {
  const QString message = QStringLiteral(
      "データベース接続用情報ファイルの読み込みに失敗しました。\r\nROMO2.INIが存在するか確認して下さい。");
  QString reason;
  if (Ini::readFile(path, &reason)) return message;
  return message + QStringLiteral("\r\n") + reason;
}

bool GetBaseInformation(const QString& path, ProgramValues& values) {
  // A file the profile reader refuses (no regular file, too large, unreadable) would read as empty.
  if (!Ini::readFile(path)) return false;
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
