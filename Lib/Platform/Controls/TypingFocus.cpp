/*
 * Decides when a focus change ends typing: not when the window is deactivated or a popup opens,
 * but when focus moves to another control of the same window.
 */
#include "Platform/Controls/TypingFocus.h"

#include <QWidget>

namespace Controls {

bool focusOutLeavesTyping(Qt::FocusReason reason) {
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

bool focusMoveLeavesTyping(const QWidget& editor, const QWidget* now) {
  return now != nullptr && now != &editor && !editor.isAncestorOf(now) && now->window() == editor.window();
}

}  // namespace Controls
