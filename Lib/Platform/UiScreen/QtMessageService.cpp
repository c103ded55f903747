#include "Platform/UiScreen/QtMessageService.h"

#include "Platform/Controls/OwnedWindow.h"
#include "Platform/UiScreen/NameOnlyIconProvider.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTextBoundaryFinder>
#include <QTreeView>

namespace Ui {

namespace {

// QMessageBox lets Escape press "No" on a Yes/No box; the Windows box ignores Escape and the close button
// there, so the user has to answer the question.
class WindowsMessageBox final : public QMessageBox {
 public:
  explicit WindowsMessageBox(QWidget* parent) : QMessageBox(parent) {}

  void setClosable(bool closable) {
    m_closable = closable;
    setWindowFlag(Qt::WindowCloseButtonHint, closable);
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (!m_closable && event->matches(QKeySequence::Cancel)) {
      event->accept();
      return;
    }
    QMessageBox::keyPressEvent(event);
  }

  void closeEvent(QCloseEvent* event) override {
    if (!m_closable) {
      event->ignore();
      return;
    }
    QMessageBox::closeEvent(event);
  }

  void setVisible(bool visible) override {
    // Answered, the box gives the keyboard back to the window it took it from, not to a window of another program
    // that opened while it was up.
    if (!visible) Controls::giveKeyboardBack(*this);
    if (visible && !isVisible()) Controls::noteKeyboardOrigin(*this);
    QMessageBox::setVisible(visible);
  }

 private:
  bool m_closable = true;
};

QMessageBox::Icon qtIcon(Icon icon) {
  switch (icon) {
    case Icon::Critical:
      return QMessageBox::Critical;
    case Icon::Question:
      return QMessageBox::Question;
    case Icon::Exclamation:
      return QMessageBox::Warning;
    case Icon::Information:
      return QMessageBox::Information;
    case Icon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

// The captions of the Japanese Windows message box.
QString buttonText(int answer) {
  switch (answer) {
    case Yes:
      return QStringLiteral("はい(&Y)");
    case No:
      return QStringLiteral("いいえ(&N)");
    case Cancel:
      return QStringLiteral("キャンセル");
    default:
      return QStringLiteral("OK");
  }
}

QMessageBox::ButtonRole buttonRole(int answer) {
  switch (answer) {
    case Yes:
      return QMessageBox::YesRole;
    case No:
      return QMessageBox::NoRole;
    case Cancel:
      return QMessageBox::RejectRole;
    default:
      return QMessageBox::AcceptRole;
  }
}

// A line break opportunity that shows nothing.
constexpr QChar ZeroWidthBreak(0x200B);

// A run of text the line breaker may not break (a path, a long name) longer than this may break at any character.
constexpr qsizetype UnbrokenRun = 20;

// The text with a zero-width break opportunity between the characters of every long run that has none, so that
// a wrapped box breaks a path at its right edge instead of cutting it there.
QString breakable(const QString& text) {
  QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
  QString result;
  qsizetype start = 0;
  while (start < text.size()) {
    qsizetype end = lines.toNextBoundary();
    if (end < 0) end = text.size();
    const QStringView run = QStringView(text).mid(start, end - start);
    if (run.size() <= UnbrokenRun) {
      result += run;
    } else {
      for (qsizetype i = 0; i < run.size(); ++i) {
        result += run[i];
        const bool last = i + 1 == run.size();
        if (!last && !run[i].isHighSurrogate() && !run[i + 1].isSpace()) result += ZeroWidthBreak;
      }
    }
    start = end;
  }
  return result;
}

// The window a box or file dialog belongs to when its caller names none: the modal dialog in front, else the
// active window, else a shown window of the program, an always-on-top one first. A box without one would open
// behind an always-on-top window, which it then blocks unseen.
QWidget* ownerOf(QWidget* parent) {
  if (parent != nullptr) return parent;
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (QWidget* active = QApplication::activeWindow()) return active;
  QWidget* shown = nullptr;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    const Qt::WindowType type = window->windowType();
    if (!window->isVisible() || (type != Qt::Window && type != Qt::Dialog)) continue;
    if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) return window;
    shown = window;
  }
  return shown;
}

}  // namespace

int QtMessageService::show(const MessageRequest& request, QWidget* parent) {
  // Its window may close, and delete it, while it waits for the answer: a guard tells.
  const QPointer<WindowsMessageBox> box = new WindowsMessageBox(ownerOf(parent));
  // The program waits for the answer: while the user works in the program, the box stands in front of every
  // window, another program's that stays on top included (the preview server's), which would hide it. It does not
  // cover another program the user turns to.
  Controls::stayInFrontWhileActive(*box);
  box->setWindowTitle(request.title);
  box->setTextFormat(Qt::PlainText);
  QString text = request.text;
  box->setText(breakable(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))));
  // A plain text's label is left unwrapped: a line wider than the screen would be cut at its edge.
  if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) label->setWordWrap(true);
  box->setIcon(qtIcon(request.icon));

  QHash<QAbstractButton*, int> answerOf;
  QHash<int, QPushButton*> buttonOf;
  for (int answer : answersOf(request.buttons)) {
    QPushButton* button = box->addButton(buttonText(answer), buttonRole(answer));
    answerOf.insert(button, answer);
    buttonOf.insert(answer, button);
  }
  box->setDefaultButton(buttonOf.value(defaultAnswer(request)));
  const int escape = escapeAnswer(request.buttons);
  box->setClosable(escape != 0);
  if (escape != 0) box->setEscapeButton(buttonOf.value(escape));

  // A box of a program in the background waits there without the keyboard, which stays where the user types.
  Controls::execOwned(*box);
  // A box that went with its window answers as a closed box does.
  if (box.isNull()) return escape;
  const int answer = answerOf.value(box->clickedButton(), escape);
  delete box.data();
  return answer;
}

namespace {

// The dialog sizes its list's columns for English texts in its own font: a Japanese type name, or a size or date
// in another locale's words, would be cut. Size, type and date show whole; the name takes the rest of the width.
void showColumnsWhole(QFileDialog& dialog) {
  auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  if (list == nullptr) return;
  QHeaderView* header = list->header();
  header->setStretchLastSection(false);
  header->setSectionResizeMode(0, QHeaderView::Stretch);
  for (int column = 1; column < header->count(); ++column)
    header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

}  // namespace

QString QtMessageService::chooseFile(const FileDialogRequest& request, QWidget* parent) {
  // Made first, it outlives the dialog's list, which asks it from a thread of its own.
  NameOnlyIconProvider icons;
  // Its window may close, and delete it, while it is open: a guard tells, as for a box.
  const QPointer<QFileDialog> dialog = new QFileDialog(ownerOf(parent), request.title, request.directory);
  // The platform's own dialog would read the files it lists; this one takes their icons and types from names.
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setIconProvider(&icons);
  switch (request.kind) {
    case FileDialogRequest::Kind::Open:
      dialog->setAcceptMode(QFileDialog::AcceptOpen);
      dialog->setFileMode(QFileDialog::ExistingFile);
      break;
    case FileDialogRequest::Kind::Save:
      dialog->setAcceptMode(QFileDialog::AcceptSave);
      dialog->setFileMode(QFileDialog::AnyFile);
      break;
    case FileDialogRequest::Kind::Folder:
      dialog->setAcceptMode(QFileDialog::AcceptOpen);
      dialog->setFileMode(QFileDialog::Directory);
      dialog->setOption(QFileDialog::ShowDirsOnly);
      break;
  }
  if (!request.filters.isEmpty()) dialog->setNameFilters(request.filters);
  if (!request.fileName.isEmpty()) dialog->selectFile(request.fileName);
  showColumnsWhole(*dialog);
  const bool accepted = dialog->exec() == QDialog::Accepted;
  if (dialog.isNull()) return {};
  const QString chosen = accepted ? dialog->selectedFiles().value(0) : QString();
  delete dialog.data();
  return chosen;
}

void useScreenMessages() {
  static QtMessageService screen;
  setMessageService(&screen);
}

}  // namespace Ui
