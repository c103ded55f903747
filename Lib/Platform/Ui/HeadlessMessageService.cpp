/*
 * Turns each box into one event-log entry and answers at once with its default button; a file
 * dialog answers empty, as if cancelled.
 */
#include "Platform/Ui/HeadlessMessageService.h"

#include "Platform/Os/EventLog.h"

namespace Ui {

namespace {

// Only Critical and Exclamation raise the entry above information; the other three icons fall
// through to it.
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
  EventLog::report(entry, eventTypeOf(request.icon));
  return defaultAnswer(request);
}

QString HeadlessMessageService::chooseFile(const FileDialogRequest&, QWidget*) { return {}; }

}  // namespace Ui
