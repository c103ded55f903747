#pragma once
// The preview's page settings dialog, opened as the user opens it from the keyboard.
#include "TestSupport/XSession.h"

#include <QString>

inline const QString PageSettingTitle = QStringLiteral("ページ設定");

// The page view's menu item "ページ設定", chosen from the keyboard (the second item of the menu bar) after a click
// on the empty end of the page bar, at the bottom right of the preview window, once that click has given the
// window the keys: on a busy machine the window manager gives them after the click, and keys typed before go
// elsewhere. The dialog's window; 0 when it did not come.
XSession::Window openPageSetting(const XSession& x, XSession::Window frame);
