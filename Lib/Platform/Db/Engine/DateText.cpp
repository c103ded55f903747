#include "Platform/Db/Engine/DateText.h"

#include <QRegularExpression>

namespace Db::Engine {

std::optional<QDateTime> parseDateText(const QString& text) {
  static const QRegularExpression separated(
      QStringLiteral(R"(^\s*(\d{4})[-/.](\d{1,2})[-/.](\d{1,2})(?:[ T]+(\d{1,2}):(\d{2})(?::(\d{2})(?:\.\d+)?)?)?\s*$)"));
  static const QRegularExpression compact(
      QStringLiteral(R"(^\s*(\d{4})(\d{2})(\d{2})(?:(?: +(\d{1,2}):(\d{2})(?::(\d{2})(?:\.\d+)?)?)|(\d{2})(\d{2})(\d{2}))?\s*$)"));
  QRegularExpressionMatch m = separated.match(text);
  int hourGroup = 4;
  if (!m.hasMatch()) {
    m = compact.match(text);
    if (!m.hasMatch()) return std::nullopt;
    if (m.capturedLength(7) > 0) hourGroup = 7;
  }
  const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
  const QTime time(m.captured(hourGroup).toInt(), m.captured(hourGroup + 1).toInt(), m.captured(hourGroup + 2).toInt());
  if (!date.isValid() || !time.isValid()) return std::nullopt;
  return QDateTime(date, time);
}

QString storedDateText(const QDateTime& value) { return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

}  // namespace Db::Engine
