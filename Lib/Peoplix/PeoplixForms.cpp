/*
 * Shared builders and checks for the user manager's dialogs. They convert twips to pixels, make
 * framed labels and password boxes, set the key bar's captions and position, frame the dialog
 * window, and run the Enter-key checks that show a message through modPeoplixMain.
 */
#include "Peoplix/PeoplixForms.h"

#include <QLabel>

#include "Hotrow/uscHotrow.h"
#include "Peoplix/modPeoplixMain.h"
#include "Platform/Controls/TextInput.h"
#include "Platform/Vb/VbString.h"
#include "Platform/Controls/Fonts.h"
#include "Platform/Controls/WindowPlace.h"

namespace Peoplix {

// Each value is divided by 15 with truncation, so 11745 twips give 783 pixels and 150 give 10.
QRect twips(int left, int top, int width, int height) { return QRect(left / 15, top / 15, width / 15, height / 15); }

QLabel* framedLabel(QWidget* parent, const QString& caption, const QRect& place) {
  auto* label = new QLabel(caption, parent);
  QFont font = Fonts::gothic(9.75);
  font.setBold(true);
  label->setFont(font);
  label->setFrameStyle(QFrame::Box | QFrame::Plain);
  label->setAlignment(Qt::AlignCenter);
  label->setGeometry(place);
  return label;
}

void setKeys(uscHotrow& bar, const QList<QPair<int, QString>>& keys) {
  // Every key from 1 to KeyCount is cleared first, so any key absent from the list ends disabled.
  // A key listed twice keeps its last caption.
  for (int n = 1; n <= uscHotrow::KeyCount; ++n) {
    bar.setKeyCaption(n, QString());
    bar.setKeyEnabled(n, false);
  }
  for (const auto& [n, caption] : keys) {
    bar.setKeyCaption(n, caption);
    bar.setKeyEnabled(n, true);
  }
}

void placeKeys(uscHotrow& bar, int topTwips) {
  // Only the top-left corner is used; the width and height of 0 are ignored.
  bar.move(twips(150, topTwips, 0, 0).topLeft());
  bar.showKeysThrough(9);
}

void setDialogFrame(QWidget& dialog, const QString& caption, const QSize& size) {
  dialog.setWindowTitle(caption);
  // The flags leave out the minimise and maximise buttons.
  dialog.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                        Qt::WindowCloseButtonHint);
  dialog.setFixedSize(size);
  // Centring comes after setFixedSize, so it uses the final size.
  Controls::centreOnScreen(dialog);
  dialog.setFont(Fonts::gothic(12));
}

Controls::TextInput* passwordBox(QWidget* parent, const char* name, const QRect& place) {
  auto* box = new Controls::TextInput(parent);
  box->setObjectName(QLatin1String(name));
  box->setMaxLength(15);
  box->setAllowedKinds(Controls::CharKinds::Ascii);
  box->setPasswordChar(u'*');
  box->setGeometry(place);
  return box;
}

bool filledOnEnter(modPeoplixMain& module, const Controls::TextInput& box) {
  // The text is trimmed, so a box holding only blanks counts as empty and gets the input error.
  if (!Vb::trim(box.Text()).isEmpty()) return true;
  module.exclamation(InputError);
  return false;
}

bool sameOnEnter(modPeoplixMain& module, const Controls::TextInput& first, const Controls::TextInput& second) {
  // Both texts are trimmed before they are compared.
  if (Vb::trim(first.Text()) == Vb::trim(second.Text())) return true;
  module.exclamation(PasswordMismatch);
  return false;
}

// The question follows the action after two CRLF pairs.
QString confirmText(const QString& action) { return action + QStringLiteral("\r\n\r\nよろしいですか。"); }

}  // namespace Peoplix
