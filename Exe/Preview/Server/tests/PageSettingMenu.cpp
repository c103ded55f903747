#include "PageSettingMenu.h"

#include <QPoint>
#include <QRect>

XSession::Window openPageSetting(const XSession& x, XSession::Window frame) {
  const QRect geometry = x.geometry(frame);
  x.click(frame, QPoint(geometry.width() - 20, geometry.height() - 10));
  XSession::waitFor([&] { return x.activeWindow() == frame; }, 10000);
  x.keys(QStringLiteral("alt Right Return"));
  return x.waitForWindow(PageSettingTitle, 10000);
}
