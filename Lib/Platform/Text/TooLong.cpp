#include "Platform/Text/TooLong.h"

#include "Platform/Text/Cp932.h"

namespace Cp932 {

QString TooLong::message(const QString& subject, const QString& remedy) const {
  return subject + QStringLiteral("が長すぎます。半角%1文字（全角%2文字）までですが、半角%3文字分あります。")
                       .arg(limit)
                       .arg(limit / 2)
                       .arg(bytes) +
         remedy;
}

std::optional<TooLong> tooLong(const QString& text, int limit) {
  // No UTF-16 unit takes more than two bytes: a text of at most half the limit in units fits unencoded.
  if (limit <= 0 || text.size() * 2 <= limit) return std::nullopt;
  const int bytes = byteLength(text);
  if (bytes <= limit) return std::nullopt;
  return TooLong{limit, bytes};
}

}  // namespace Cp932
