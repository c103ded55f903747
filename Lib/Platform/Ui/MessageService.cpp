/*
 * Holds the installed message service, falling back to a headless one while none is installed, and
 * works out from a box's buttons the answers its default button and Escape give.
 */
#include "Platform/Ui/MessageService.h"

#include "Platform/Ui/HeadlessMessageService.h"

namespace Ui {

namespace {

MessageService* g_installed = nullptr;

}  // namespace

// The headless service is made on first need and lives until exit, so a reference to it stays
// valid after a later setMessageService(nullptr).
MessageService& messageService() {
  if (g_installed) return *g_installed;
  static HeadlessMessageService headless;
  return headless;
}

void setMessageService(MessageService* service) { g_installed = service; }

int showMessage(const MessageRequest& request, QWidget* parent) { return messageService().show(request, parent); }

QString chooseFile(const FileDialogRequest& request, QWidget* parent) {
  return messageService().chooseFile(request, parent);
}

QList<int> answersOf(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok:
      return {Ok};
    case Buttons::OkCancel:
      return {Ok, Cancel};
    case Buttons::YesNo:
      return {Yes, No};
    case Buttons::YesNoCancel:
      return {Yes, No, Cancel};
  }
  return {Ok};
}

int defaultAnswer(const MessageRequest& request) {
  const QList<int> answers = answersOf(request.buttons);
  const auto index = static_cast<qsizetype>(request.defaultButton);
  // A default past the last button takes the first: DefaultButton::Third on a Yes/No box gives
  // index 2, which is not below 2, so the answer is Yes.
  return index < answers.size() ? answers.at(index) : answers.first();
}

int escapeAnswer(Buttons buttons) {
  const QList<int> answers = answersOf(buttons);
  if (answers.contains(Cancel)) return Cancel;
  if (answers == QList<int>{Ok}) return Ok;
  return 0;
}

}  // namespace Ui
