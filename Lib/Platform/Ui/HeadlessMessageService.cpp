#include "Platform/Ui/HeadlessMessageService.h"

#include "Platform/Os/EventLog.h"
#include "Platform/Vb/VbError.h"

#include <cstdio>

namespace Ui {

namespace {

int eventTypeOf(Icon icon) {
  switch (icon) {
    case Icon::Critical:
      return EventLog::Error;
    case Icon::Exclamation:
      return EventLog::Warning;
    case Icon::None:
    case Icon::Question:
    case Icon::Information:
      break;
  }
  return EventLog::Information;
}

}  // namespace

int HeadlessMessageService::show(const MessageRequest& request, QWidget*) {
  const QString entry = request.title.isEmpty() ? request.text : request.title + QStringLiteral(": ") + request.text;
  try {
    EventLog::write(entry, eventTypeOf(request.icon));
  } catch (const Vb::VbError&) {
    // The event log itself is unusable; standard error is the last place left to say it.
    std::fprintf(stderr, "%s\n", qPrintable(EventLog::escape(entry)));
  }
  return defaultAnswer(request);
}

QString HeadlessMessageService::chooseFile(const FileDialogRequest&, QWidget*) { return {}; }

}  // namespace Ui
