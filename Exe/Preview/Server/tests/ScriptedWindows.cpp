#include "ScriptedWindows.h"

#include "Preview/PreviewWindows.h"
#include "Platform/Db/DesktopDb.h"
#include "Platform/Db/Recordset.h"

#include <QDir>
#include <QFile>
#include <QTimer>

#include <memory>

namespace {

ScriptedWindows::Window g_open = ScriptedWindows::Window::None;
PreviewValues* g_pv = nullptr;
bool g_boxOpen = false;

QString reportLines(const PreviewValues& pv) {
  try {
    Db::DesktopDb db(pv.gstrMdbFile, Db::DesktopDb::Mode::ReadOnly);
    const std::unique_ptr<Db::Recordset> set = db.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM WK_PRE_DATA"));
    return set->Fields(0).Value().toString();
  } catch (...) {
    return QStringLiteral("unreadable");
  }
}

void watchCloseFile() {
  const QString dir = qEnvironmentVariable("ROMO_WINDOW_SCRIPT_DIR");
  if (dir.isEmpty() || g_open == ScriptedWindows::Window::None) return;
  if (!QFile::exists(QDir(dir).filePath(QStringLiteral("close")))) {
    QTimer::singleShot(50, watchCloseFile);
    return;
  }
  QFile log(QDir(dir).filePath(QStringLiteral("log")));
  if (log.open(QIODevice::Append)) {
    const char* name = g_open == ScriptedWindows::Window::Preview ? "preview " : "pagesetting ";
    log.write(name + reportLines(*g_pv).toUtf8() + '\n');
  }
  QFile::remove(QDir(dir).filePath(QStringLiteral("close")));
  ScriptedWindows::close(*g_pv);
}

void show(PreviewValues& pv, ScriptedWindows::Window window) {
  g_open = window;
  g_pv = &pv;
  watchCloseFile();
}

}  // namespace

namespace ScriptedWindows {

Window open() { return g_open; }

void close(PreviewValues& pv) {
  g_open = Window::None;
  pv.glngStatus = StatusIdle;
}

void setBoxOpen(bool open) { g_boxOpen = open; }

}  // namespace ScriptedWindows

namespace PreviewWindows {

void showPageSetting(PreviewValues& pv, Keyboard) { show(pv, ScriptedWindows::Window::PageSetting); }
void showPreview(PreviewValues& pv, Keyboard) { show(pv, ScriptedWindows::Window::Preview); }
bool anyOpen() { return g_open != ScriptedWindows::Window::None; }
bool inUse() { return g_boxOpen || g_open == ScriptedWindows::Window::PageSetting; }
void closeAll() {
  if (anyOpen()) ScriptedWindows::close(*g_pv);
}
void showViewerPageSetting(PreviewValues& pv) { show(pv, ScriptedWindows::Window::PageSetting); }
void showPageView(PreviewValues& pv) { show(pv, ScriptedWindows::Window::Preview); }
void setPageNavigationEnabled(bool) {}

}  // namespace PreviewWindows
