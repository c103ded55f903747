#pragma once
// The one rule for a text too long for its column: the servers count a text column in code page 932 bytes, a
// full-width character two, and the words that tell the user so.
#include <QString>

#include <optional>

namespace Cp932 {

// A text whose code page bytes are more than its column holds.
struct TooLong {
  int limit = 0;
  int bytes = 0;
  // "<subject>が長すぎます。半角<limit>文字（全角<limit/2>文字）までですが、半角<bytes>文字分あります。" and then what the
  // user is to do.
  QString message(const QString& subject, const QString& remedy = QStringLiteral("短くしてください。")) const;
  bool operator==(const TooLong&) const = default;
};

// Nothing when the text fits in limit bytes, or when limit is 0 or less (no limit).
std::optional<TooLong> tooLong(const QString& text, int limit);

}  // namespace Cp932
