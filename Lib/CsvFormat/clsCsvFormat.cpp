#include "CsvFormat/clsCsvFormat.h"

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

bool needsQuotes(const QString& text) {
  if (text.isEmpty()) return false;
  if (isBlank(text.front()) || isBlank(text.back())) return true;
  for (const QChar c : text) {
    // Each character that needs them is at or below the comma, which most are not.
    if (c <= u',' && (c == u',' || c == u'"' || c == u'\r' || c == u'\n')) return true;
  }
  return false;
}

}  // namespace

QString clsCsvFormat::FormatField(const QString& text) const {
  if (!needsQuotes(text)) return text;
  QString field = text;
  field.replace(u'"', QStringLiteral("\"\""));
  return u'"' + field + u'"';
}
