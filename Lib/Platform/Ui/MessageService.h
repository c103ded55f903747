#pragma once
// Modal message boxes and file dialogs behind one replaceable service, so tests can answer them.
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace Ui {

enum class Icon { None, Critical, Question, Exclamation, Information };
// Buttons in the order the box shows them: OK Cancel, Yes No, Yes No Cancel.
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
// Which of the shown buttons Enter presses.
enum class DefaultButton { First, Second, Third };

// Windows answer codes.
enum Answer : int { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

struct MessageRequest {
  QString title;
  QString text;  // CR LF or LF break lines
  Icon icon = Icon::None;
  Buttons buttons = Buttons::Ok;
  DefaultButton defaultButton = DefaultButton::First;
};

struct FileDialogRequest {
  enum class Kind { Open, Save, Folder };
  Kind kind = Kind::Open;
  QString title;
  QString directory;
  QString fileName;
  QStringList filters;  // "CSVファイル (*.csv)"
};

class MessageService {
 public:
  virtual ~MessageService() = default;
  // Shows a modal box and returns the answer code.
  virtual int show(const MessageRequest& request, QWidget* parent) = 0;
  // Shows a modal file or folder dialog; an empty text means cancelled.
  virtual QString chooseFile(const FileDialogRequest& request, QWidget* parent) = 0;
};

// The service in force: the headless one until a program with a screen installs the screen's service (or a
// test a scripted one).
MessageService& messageService();
// Installs a service (not owned); nullptr restores the headless one.
void setMessageService(MessageService* service);

// Shortcut for messageService().show(...).
int showMessage(const MessageRequest& request, QWidget* parent = nullptr);
// Shortcut for messageService().chooseFile(...).
QString chooseFile(const FileDialogRequest& request, QWidget* parent = nullptr);

// The answer codes of the buttons, in the order the box shows them.
QList<int> answersOf(Buttons buttons);
// The answer of the default button; a default beyond the last button falls back to the first, as on Windows.
int defaultAnswer(const MessageRequest& request);
// What Escape and the close button answer: Cancel where the box has it, OK on an OK-only box, 0 (they do
// nothing) on a Yes/No box.
int escapeAnswer(Buttons buttons);

}  // namespace Ui
