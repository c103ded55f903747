#include "Common/modMain.h"

#include "Platform/Text/Cp932.h"
#include "Platform/Os/EventLog.h"
#include "Platform/Ui/MessageService.h"
#include "Platform/Os/UserName.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Vb/VbFormat.h"
#include "Platform/Vb/VbString.h"

#include <limits>

namespace Common::modMain {

namespace {

// The platform asked for the name into a buffer of this many bytes, terminator included.
constexpr int UserNameBuffer = 20;

}  // namespace

QString appTitle() { return QStringLiteral("ＤＢ「ロモ」2！"); }

QString userPart(const QString& userName) {
  if (Cp932::byteLength(userName) >= UserNameBuffer) return {};
  return Vb::rtrim(userName);
}

QString eventLogRecord(const QString& message, const QDateTime& now, const QString& userName) {
  return QStringLiteral(" [ ") + Vb::format(now, QStringLiteral("yyyy/mm/dd")) + QLatin1Char(' ') +
         Vb::format(now, QStringLiteral("hh:nn:ss")) + QLatin1Char(' ') + userPart(userName) + QStringLiteral(" ] ") +
         message;
}

void EventLogWrite(const QString& message, int eventType) {
  EventLog::report(eventLogRecord(message, QDateTime::currentDateTime(), Os::userName()), eventType);
}

QString errorBoxText(const QString& number, const QString& text) {
  return QStringLiteral("実行時エラー：") + number + QStringLiteral("\r\n\r\n") + text;
}

void showCritical(const QString& text, const QString& caption) {
  Ui::showMessage({caption, text, Ui::Icon::Critical, Ui::Buttons::Ok, Ui::DefaultButton::First});
}

void errorReport(const QString& namePart, const Vb::VbError& error) {
  const QString n = QString::number(error.number());
  const QString& text = error.description();
  EventLogWrite(namePart + QLatin1Char('(') + n + QStringLiteral(" : ") + text + QLatin1Char(')'), EventLog::Error);
  showCritical(errorBoxText(n, text), appTitle());
}

qint16 toInteger(int value) {
  if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
    throw Vb::VbError(Vb::ErrOverflow);
  return static_cast<qint16>(value);
}

}  // namespace Common::modMain
