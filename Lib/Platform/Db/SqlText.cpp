#include "Platform/Db/SqlText.h"

#include <QStringList>

namespace Db {

std::optional<Dialect> dialectOf(qint16 kind) {
  switch (kind) {
    case 0:
      return Dialect::Oracle;
    case 1:
      return Dialect::SqlServer;
    default:
      return std::nullopt;
  }
}

namespace {

// Every column of a generated statement passes through here, so the usual text without the quote character
// is copied once.
QString enclosed(const QString& text, QChar open, QChar close) {
  QString out;
  out.reserve(text.size() + 2);
  out += open;
  if (text.contains(close)) {
    for (const QChar c : text) {
      out += c;
      if (c == close) out += c;
    }
  } else {
    out += text;
  }
  out += close;
  return out;
}

}  // namespace

QString sqlLiteral(const QString& text, std::optional<Dialect> dialect) {
  const QChar nul(u'\0');
  if (!text.contains(nul)) return enclosed(text, u'\'', u'\'');
  // The servers take a statement's text up to its first NUL, so a NUL of the value is the dialect's character
  // function, joined to the runs around it; the brackets keep the joined text one operand.
  const bool oracle = dialect.value_or(Dialect::Oracle) == Dialect::Oracle;
  const QString character = oracle ? QStringLiteral("CHR(0)") : QStringLiteral("CHAR(0)");
  QStringList parts;
  const QStringList runs = text.split(nul);
  for (qsizetype i = 0; i < runs.size(); ++i) {
    if (i > 0) parts << character;
    if (!runs[i].isEmpty()) parts << enclosed(runs[i], u'\'', u'\'');
  }
  return u'(' + parts.join(oracle ? QStringLiteral("||") : QStringLiteral("+")) + u')';
}

QString quotedName(const QString& name, Dialect dialect) {
  return dialect == Dialect::Oracle ? enclosed(name, u'"', u'"') : enclosed(name, u'[', u']');
}

}  // namespace Db
