#include "ModFunc/modFunc.h"

#include "Platform/Db/SqlText.h"
#include "Platform/Text/Cp932.h"
#include "Platform/Ini/IniFile.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbString.h"
#include "Platform/Vb/VbVariant.h"

namespace {

// The profile buffer of the routines that read one value.
constexpr int IniBufferSize = 512;

bool isText(const QVariant& value) {
  return value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray ||
         value.typeId() == QMetaType::QChar;
}

// Empty, Null, or a zero-length text: what becomes the SQL keyword null.
bool isSqlNull(const QVariant& value) {
  return Vb::isNullOrEmpty(value) || (isText(value) && value.toString().isEmpty());
}

// The shared rule of the conversions with a default: only a text is tested for being a number first; a blank
// text fails the test.
bool takesDefault(const QVariant& value) {
  return Vb::isNullOrEmpty(value) || (isText(value) && !Vb::isNumeric(value));
}

}  // namespace

namespace modFunc {

QString commandLine(const QStringList& processArguments) { return processArguments.mid(1).join(QLatin1Char(' ')); }

QStringList pfGetCmdLineArgs(const QString& commandLine, int maxCount) {
  QStringList arguments;
  bool open = false;
  for (const QChar c : commandLine) {
    if (c == u' ' || c == u'\t') {
      open = false;
      continue;
    }
    if (!open) {
      if (arguments.size() >= maxCount) break;
      arguments.append(QString());
      open = true;
    }
    arguments.last().append(c);
  }
  return arguments;
}

QStringList pfGetCmdLineArgs(const QStringList& processArguments, int maxCount) {
  return pfGetCmdLineArgs(commandLine(processArguments), maxCount);
}

bool pfGetIniString(const QString& fileName, const QString& section, const QString& key, QString& value) {
  value.clear();
  const QByteArray bytes = Ini::getString(fileName, section, key, {}, IniBufferSize);
  if (bytes.isEmpty()) return false;
  value = Cp932::decode(bytes);
  return true;
}

QString pfQuoteName(const QString& name, int dbMode) {
  if (dbMode != 0 && dbMode != 1) return {};
  return Db::quotedName(name, static_cast<Db::Dialect>(dbMode));
}

QString pfQuoteNameOra(const QString& name) { return Db::quotedName(name, Db::Dialect::Oracle); }

Vb::Decimal pfNvlDec(const QVariant& value, const Vb::Decimal& defaultValue) {
  return takesDefault(value) ? defaultValue : Vb::Decimal::fromVariant(value);
}

Vb::Currency pfNvlCur(const QVariant& value, Vb::Currency defaultValue) {
  return takesDefault(value) ? defaultValue : Vb::Currency::fromVariant(value);
}

qint16 pfNvlInt(const QVariant& value, qint16 defaultValue) {
  return takesDefault(value) ? defaultValue : Vb::cInt(value);
}

qint32 pfNvlLng(const QVariant& value, qint32 defaultValue) {
  return takesDefault(value) ? defaultValue : Vb::cLng(value);
}

QString pfNullOrValue(const QVariant& value) {
  if (isSqlNull(value)) return QStringLiteral("null");
  return Vb::cStr(value);
}

QString pfSqlString(const QVariant& value, Db::Dialect dialect) {
  if (isSqlNull(value)) return QStringLiteral("null");
  return Db::sqlLiteral(Vb::cStr(value), dialect);
}

QString pfNvlStr(const QVariant& value, bool trimRight) {
  if (Vb::isNullOrEmpty(value)) return {};
  const QString text = Vb::cStr(value);
  return trimRight ? Vb::rtrim(text) : text;
}

QString pfEscapeLike(const QString& text) {
  return QString(text)
      .replace(u'\\', QStringLiteral("\\\\"))
      .replace(u'%', QStringLiteral("\\%"))
      .replace(u'_', QStringLiteral("\\_"));
}

}  // namespace modFunc
