#include "Platform/Db/SqlText.h"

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

QString sqlLiteral(const QString& text) { return enclosed(text, u'\'', u'\''); }

QString quotedName(const QString& name, Dialect dialect) {
  return dialect == Dialect::Oracle ? enclosed(name, u'"', u'"') : enclosed(name, u'[', u']');
}

}  // namespace Db
