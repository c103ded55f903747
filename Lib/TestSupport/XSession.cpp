#include "TestSupport/XSession.h"

#include "TestSupport/InstalledTool.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <iostream>
#include <string>

namespace {

// Long enough for a loaded machine; a tool that takes longer has hung.
constexpr int ToolMilliseconds = 20000;
// The server and the window manager, each, on a machine that runs other tests beside.
constexpr int StartMilliseconds = 60000;

QList<XSession::Window> windowIds(const QString& text) {
  QList<XSession::Window> ids;
  static const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
  for (const QRegularExpressionMatch& match : hex.globalMatch(text)) {
    ids << match.captured().mid(2).toULongLong(nullptr, 16);
  }
  return ids;
}

}  // namespace

XSession::XSession(WindowManager windowManager) : m_kind(windowManager) {}

QString XSession::windowManagerName() const {
  switch (m_kind) {
    case WindowManager::Twm:
      return QStringLiteral("twm");
    case WindowManager::Fluxbox:
      return QStringLiteral("fluxbox");
    case WindowManager::Icewm:
      return QStringLiteral("icewm");
    case WindowManager::Openbox:
      break;
  }
  return QStringLiteral("openbox");
}

XSession::~XSession() {
  if (::testing::Test::HasFailure() && !m_display.isEmpty()) {
    std::cout << "On " << m_display.toStdString() << ": " << seen() << '\n';
  }
  for (auto program = m_programs.rbegin(); program != m_programs.rend(); ++program) stop(*program->process);
  if (m_windowManager) stop(*m_windowManager);
  if (m_server) stop(*m_server);
}

::testing::AssertionResult XSession::start() {
  for (const QString& program : {QStringLiteral("Xvfb"), windowManagerName(), QStringLiteral("xdotool"),
                                  QStringLiteral("xprop"), QStringLiteral("xwininfo")}) {
    const ::testing::AssertionResult there = installed(program);
    if (!there) return there;
  }
  if (!m_logs.isValid()) return ::testing::AssertionFailure() << "no folder for the X session's output";
  // A server that ends before it names its display may have lost a free display to a server started at the same
  // moment: a second one picks another.
  ::testing::AssertionResult server = startServer();
  if (!server && m_server->state() == QProcess::NotRunning) server = startServer();
  if (!server) return server;
  // A window manager that could not reach the server just started gets a second try.
  ::testing::AssertionResult managing = startWindowManager();
  if (!managing && m_windowManager->state() == QProcess::NotRunning) managing = startWindowManager();
  return managing;
}

bool XSession::hinted() const { return m_kind != WindowManager::Twm && m_windowManager; }

bool XSession::namesItsWindows() const {
  return tool(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")})
      .startsWith(QLatin1String("_NET_CLIENT_LIST_STACKING(WINDOW)"));
}

void XSession::endWindowManager() {
  if (!m_windowManager) return;
  stop(*m_windowManager);
  m_windowManager.reset();
}

::testing::AssertionResult XSession::startWindowManager() {
  const QString name = windowManagerName();
  const QString log = name + QStringLiteral(".err");
  m_windowManager = std::make_unique<QProcess>();
  m_windowManager->setProcessEnvironment(environment());
  m_windowManager->setStandardErrorFile(m_logs.filePath(log));
  QByteArray said;
  std::function<bool()> managing;
  if (m_kind == WindowManager::Twm) {
    // Windows placed by the window manager itself (twm would have the user place each one), and the X server's
    // own font for its titles. It makes its own windows on the root once it manages the screen.
    QFile settings(m_logs.filePath(QStringLiteral("twmrc")));
    if (!settings.open(QIODevice::WriteOnly) ||
        settings.write("RandomPlacement\nNoGrabServer\nTitleFont \"fixed\"\nResizeFont \"fixed\"\n"
                       "MenuFont \"fixed\"\nIconFont \"fixed\"\nIconManagerFont \"fixed\"\n") < 0) {
      return ::testing::AssertionFailure() << "no settings file for twm";
    }
    settings.close();
    m_windowManager->start(name, {QStringLiteral("-f"), settings.fileName()});
    managing = [this] {
      static const QRegularExpression someChild(QStringLiteral("\\b[1-9][0-9]* child"));
      return tool(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")})
          .contains(someChild);
    };
  } else if (m_kind == WindowManager::Fluxbox) {
    // Its settings in a home folder of the session's own, where it writes its default files: the user's own are
    // never read. Only the style's wallpaper is left unset, which a wallpaper tool would set (without one, the
    // window manager says so in a window of its own). It names its list of windows on the root once it manages
    // the screen.
    const QDir home(m_logs.filePath(QStringLiteral("fluxbox-home/.fluxbox")));
    QFile overlay(home.filePath(QStringLiteral("overlay")));
    QFile settings(home.filePath(QStringLiteral("init")));
    if (!home.mkpath(QStringLiteral(".")) || !overlay.open(QIODevice::WriteOnly) ||
        overlay.write("background: unset\n") < 0 || !settings.open(QIODevice::WriteOnly) ||
        settings.write(("session.styleOverlay: " + overlay.fileName() + "\nsession.configVersion: 13\n").toUtf8()) < 0) {
      return ::testing::AssertionFailure() << "no settings folder for fluxbox";
    }
    overlay.close();
    settings.close();
    QProcessEnvironment environment = m_windowManager->processEnvironment();
    environment.insert(QStringLiteral("HOME"), m_logs.filePath(QStringLiteral("fluxbox-home")));
    m_windowManager->setProcessEnvironment(environment);
    m_windowManager->start(name, {QStringLiteral("-rc"), settings.fileName()});
    managing = [this] { return namesItsWindows(); };
  } else if (m_kind == WindowManager::Icewm) {
    // Its default settings, with a home folder of the session's own that holds none: the user's are never read.
    const QString home = m_logs.filePath(QStringLiteral("icewm-home"));
    if (!QDir().mkpath(home)) return ::testing::AssertionFailure() << "no home folder for icewm";
    QProcessEnvironment environment = m_windowManager->processEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    m_windowManager->setProcessEnvironment(environment);
    m_windowManager->start(name, {});
    managing = [this] { return namesItsWindows(); };
  } else {
    // The window manager runs its start-up command once it manages windows. Before that it has named itself on
    // the root window already, and a window that a program maps then may never be taken in: it stays off the
    // screen's list of windows, unframed and without the keyboard.
    m_windowManager->start(name, {QStringLiteral("--sm-disable"), QStringLiteral("--startup"),
                                  QStringLiteral("echo managing")});
    managing = [this, &said] {
      m_windowManager->waitForReadyRead(50);
      said += m_windowManager->readAllStandardOutput();
      return said.contains("managing\n");
    };
  }
  if (!m_windowManager->waitForStarted(ToolMilliseconds)) {
    return ::testing::AssertionFailure() << name.toStdString() << " did not start: "
                                         << m_windowManager->errorString().toStdString();
  }
  bool managed = false;
  waitFor([&] { return (managed = managing()) || m_windowManager->state() == QProcess::NotRunning; },
          StartMilliseconds);
  if (managed && m_windowManager->state() == QProcess::Running) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << name.toStdString() << " on " << m_display.toStdString()
                                       << " did not begin to manage windows within " << StartMilliseconds << " ms ("
                                       << stateOf(*m_windowManager, log) << "); it wrote \""
                                       << said.trimmed().toStdString() << '"';
}

::testing::AssertionResult XSession::startServer() {
  // The server picks a free display itself and writes its number, once it accepts clients, to the descriptor.
  m_server = std::make_unique<QProcess>();
  m_server->setProcessChannelMode(QProcess::SeparateChannels);
  m_server->setStandardErrorFile(m_logs.filePath(QStringLiteral("Xvfb.err")));
  m_server->start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                           QStringLiteral("0"),
                                           QStringLiteral("%1x%2x24").arg(screen().width()).arg(screen().height()),
                                           QStringLiteral("-nolisten"), QStringLiteral("tcp")});
  if (!m_server->waitForStarted(ToolMilliseconds)) {
    return ::testing::AssertionFailure() << "Xvfb did not start: " << m_server->errorString().toStdString();
  }
  QByteArray number;
  const QDeadlineTimer deadline(StartMilliseconds);
  while (!number.endsWith('\n') && !deadline.hasExpired() && m_server->state() == QProcess::Running) {
    m_server->waitForReadyRead(100);
    number += m_server->readAllStandardOutput();
  }
  number += m_server->readAllStandardOutput();
  if (!number.endsWith('\n')) {
    return ::testing::AssertionFailure() << "Xvfb named no display within " << StartMilliseconds << " ms ("
                                         << stateOf(*m_server, u"Xvfb.err") << "); it wrote \""
                                         << number.toStdString() << '"';
  }
  m_display = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
  return ::testing::AssertionSuccess();
}

std::string XSession::stateOf(const QProcess& process, QStringView log) const {
  std::string state = process.state() == QProcess::Running ? "running"
                      : process.error() == QProcess::FailedToStart
                          ? "not started (" + process.errorString().toStdString() + ")"
                      : process.exitStatus() == QProcess::CrashExit
                          ? "crashed"
                          : "ended with exit code " + std::to_string(process.exitCode());
  QFile file(m_logs.filePath(log.toString()));
  if (file.open(QIODevice::ReadOnly)) {
    const QByteArray said = file.readAll().trimmed();
    if (!said.isEmpty()) state += ", said: " + said.right(2000).toStdString();
  }
  return state;
}

QRect XSession::workArea() const {
  // "_NET_WORKAREA(CARDINAL) = x, y, width, height" for each desktop.
  const QStringList area =
      tool(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_WORKAREA")}).section(u'=', 1).split(u',');
  if (!hinted() || area.size() < 4) return screen();
  return {area[0].trimmed().toInt(), area[1].trimmed().toInt(), area[2].trimmed().toInt(), area[3].trimmed().toInt()};
}

QProcessEnvironment XSession::environment(QProcessEnvironment base) const {
  base.insert(QStringLiteral("DISPLAY"), m_display);
  base.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  base.remove(QStringLiteral("WAYLAND_DISPLAY"));
  return base;
}

QProcess& XSession::startProgram(const QString& program, const QStringList& arguments,
                                 const QProcessEnvironment& environment, const QString& workingDirectory) {
  auto process = std::make_unique<QProcess>();
  process->setProcessEnvironment(environment);
  if (!workingDirectory.isEmpty()) process->setWorkingDirectory(workingDirectory);
  const QString log = QStringLiteral("program%1.out").arg(m_programs.size() + 1);
  process->setProcessChannelMode(QProcess::MergedChannels);
  process->setStandardOutputFile(m_logs.filePath(log));
  process->start(program, arguments);
  if (!process->waitForStarted(ToolMilliseconds)) {
    ADD_FAILURE() << program.toStdString() << " did not start: " << process->errorString().toStdString();
  }
  m_programs.push_back({std::move(process), log});
  return *m_programs.back().process;
}

QByteArray XSession::output(const QProcess& program) const {
  for (const Program& started : m_programs) {
    if (started.process.get() != &program) continue;
    QFile file(m_logs.filePath(started.log));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  return {};
}

std::string XSession::seen() const {
  std::string text = "windows, bottom to top:";
  const Window active = activeWindow();
  for (Window window : stacking()) {
    text += "\n  0x" + QString::number(window, 16).toStdString() + " \"" + title(window).toStdString() + '"';
    if (window == active) text += " (active)";
  }
  // A window that the X server has and the window manager does not show (one it never took in) is among these.
  text += "\nthe X server's top windows:" +
          tool(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")})
              .section(QStringLiteral("children:"), 1).toStdString();
  for (const Program& program : m_programs) {
    text += "\nprogram " + program.process->program().toStdString() + ": " + stateOf(*program.process, program.log);
  }
  if (m_windowManager) {
    // Appended piece by piece: GCC 12 at -O3 takes "\n" + a std::string for an overflow of its own.
    text += '\n';
    text += windowManagerName().toStdString();
    text += ": ";
    text += stateOf(*m_windowManager, QString(windowManagerName() + QStringLiteral(".err")));
  }
  if (m_server) text += "\nXvfb: " + stateOf(*m_server, u"Xvfb.err");
  return text;
}

QString XSession::tool(const QString& program, const QStringList& arguments) const {
  QProcess process;
  QProcessEnvironment env = environment();
  // Titles come back as the UTF-8 they are.
  env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
  process.setProcessEnvironment(env);
  process.start(program, arguments);
  if (!process.waitForFinished(ToolMilliseconds)) {
    process.kill();
    process.waitForFinished();
    return {};
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

QList<XSession::Window> XSession::rootWindows(const char* property) const {
  return windowIds(tool(QStringLiteral("xprop"), {QStringLiteral("-root"), QString::fromLatin1(property)}));
}

QList<XSession::Window> XSession::stacking() const {
  // fluxbox lists its windows in the order they came, whatever their stacking.
  if (hinted() && m_kind != WindowManager::Fluxbox) return rootWindows("_NET_CLIENT_LIST_STACKING");
  QList<Window> shown;
  const QStringList found = tool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                            QStringLiteral("--name"), QStringLiteral(".")})
                                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  for (const QString& id : found) shown << id.toULongLong();
  // The X server's tree, each window below its parent, one step further in; the root's children (the frames, and
  // windows shown without one) stand topmost first. A named window stands where the root's child it is in stands.
  QHash<Window, int> depth;
  int topIndent = -1;
  int top = 0;
  static const QRegularExpression line(QStringLiteral("^( +)0x([0-9a-fA-F]+) "));
  for (const QString& text : tool(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")})
                                 .split(QLatin1Char('\n'))) {
    const QRegularExpressionMatch match = line.match(text);
    if (!match.hasMatch()) continue;
    const int indent = int(match.capturedLength(1));
    if (topIndent < 0) topIndent = indent;
    if (indent == topIndent) ++top;
    depth.insert(match.captured(2).toULongLong(nullptr, 16), top);
  }
  std::stable_sort(shown.begin(), shown.end(),
                   [&depth](Window a, Window b) { return depth.value(a) > depth.value(b); });
  return shown;
}

QString XSession::title(Window window) const {
  return tool(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), QString::number(window)}).trimmed();
}

QList<XSession::Window> XSession::windows(const QString& wanted) const {
  QList<Window> found;
  for (Window window : stacking()) {
    if (title(window) == wanted) found << window;
  }
  return found;
}

XSession::Window XSession::waitForWindow(const QString& title, int milliseconds) const {
  QList<Window> found;
  waitFor([&] { return !(found = windows(title)).isEmpty(); }, milliseconds);
  return found.isEmpty() ? 0 : found.last();
}

XSession::Window XSession::waitForWindowStarting(const QString& start, int milliseconds) const {
  Window found = 0;
  waitFor(
      [&] {
        for (Window window : stacking()) {
          if (title(window).startsWith(start)) found = window;
        }
        return found != 0;
      },
      milliseconds);
  return found;
}

bool XSession::waitForNoWindow(const QString& title, int milliseconds) const {
  return waitFor([&] { return windows(title).isEmpty(); }, milliseconds);
}

XSession::Window XSession::activeWindow() const {
  if (hinted()) return rootWindows("_NET_ACTIVE_WINDOW").value(0);
  // The program's window that holds the focus; while the keys go to the window under the pointer (twm leaves them so
  // for a window it draws no title bar for), the window there.
  const Window focus = tool(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")}).trimmed().toULongLong();
  if (focus != 0) return focus;
  const QString pointer = tool(QStringLiteral("xdotool"), {QStringLiteral("getmouselocation"), QStringLiteral("--shell")});
  return pointer.section(QStringLiteral("WINDOW="), 1).section(QLatin1Char('\n'), 0, 0).toULongLong();
}

XSession::Window XSession::waitForWindowOver(Window window, int milliseconds) const {
  Window over = 0;
  waitFor(
      [&] {
        const QList<Window> shown = stacking();
        over = shown.isEmpty() || shown.last() == window ? 0 : shown.last();
        return over != 0;
      },
      milliseconds);
  return over;
}

XSession::Window XSession::waitForActiveOver(Window window, int milliseconds) const {
  Window over = 0;
  waitFor(
      [&] {
        const QList<Window> shown = stacking();
        over = shown.isEmpty() || shown.last() == window || activeWindow() != shown.last() ? 0 : shown.last();
        return over != 0;
      },
      milliseconds);
  return over;
}

bool XSession::asksForAttention(Window window) const {
  if (!hinted()) {
    // The flags of WM_HINTS, as a number: the urgency hint is its ninth bit.
    const QString flags = tool(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window),
                                                         QStringLiteral("-notype"), QStringLiteral("-f"),
                                                         QStringLiteral("WM_HINTS"), QStringLiteral("32c"),
                                                         QStringLiteral(" $0\n"), QStringLiteral("WM_HINTS")});
    return (flags.section(QLatin1Char(' '), 1).trimmed().toUInt() & (1U << 8)) != 0;
  }
  return tool(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window), QStringLiteral("_NET_WM_STATE")})
      .contains(QLatin1String("_NET_WM_STATE_DEMANDS_ATTENTION"));
}

bool XSession::keptAbove(Window window) const {
  return tool(QStringLiteral("xprop"),
              {QStringLiteral("-id"), QString::number(window), QStringLiteral("_NET_WM_STATE")})
      .contains(QLatin1String("_NET_WM_STATE_ABOVE"));
}

XSession::Window XSession::transientFor(Window window) const {
  return windowIds(tool(QStringLiteral("xprop"),
                        {QStringLiteral("-id"), QString::number(window), QStringLiteral("WM_TRANSIENT_FOR")}))
      .value(0);
}

bool XSession::inFront(Window upper, Window lower) const {
  const QList<Window> stack = stacking();
  const qsizetype up = stack.indexOf(upper);
  const qsizetype low = stack.indexOf(lower);
  return up >= 0 && low >= 0 && up > low;
}

QRect XSession::geometry(Window window) const {
  // xwininfo, not xdotool: xdotool's place of a framed window adds the window's offset in its frame once more, a
  // title bar lower than it stands.
  const QString info = tool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)});
  QRect rect;
  for (const QString& line : info.split(QLatin1Char('\n'))) {
    const QString name = line.section(QLatin1Char(':'), 0, 0).trimmed();
    const int value = line.section(QLatin1Char(':'), 1).trimmed().toInt();
    if (name == QLatin1String("Absolute upper-left X")) rect.moveLeft(value);
    if (name == QLatin1String("Absolute upper-left Y")) rect.moveTop(value);
    if (name == QLatin1String("Width")) rect.setWidth(value);
    if (name == QLatin1String("Height")) rect.setHeight(value);
  }
  return rect;
}

QRect XSession::frameGeometry(Window window) const {
  // "_NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom"
  const QStringList extents = tool(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window),
                                                             QStringLiteral("_NET_FRAME_EXTENTS")})
                                  .section(QLatin1Char('='), 1)
                                  .split(QLatin1Char(','));
  const QRect client = geometry(window);
  if (extents.size() != 4) {
    // A window manager that names no frame (twm) frames the window all the same: the frame is the window's
    // ancestor that the root holds.
    Window top = window;
    for (int depth = 0; depth < 8; ++depth) {
      const QString info = tool(QStringLiteral("xwininfo"), {QStringLiteral("-children"), QStringLiteral("-id"),
                                                             QString::number(top)});
      const QString parent = info.section(QStringLiteral("Parent window id: "), 1).section(QLatin1Char('\n'), 0, 0);
      if (parent.isEmpty() || parent.contains(QLatin1String("(the root window)"))) break;
      top = windowIds(parent).value(0);
      if (top == 0) return client;
    }
    return geometry(top);
  }
  return client.adjusted(-extents[0].trimmed().toInt(), -extents[2].trimmed().toInt(), extents[1].trimmed().toInt(),
                         extents[3].trimmed().toInt());
}

void XSession::click(Window window, QPoint point) const {
  tool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(window),
                                   QString::number(point.x()), QString::number(point.y()), QStringLiteral("click"),
                                   QStringLiteral("1")});
}

bool XSession::activate(Window window) const {
  if (!m_windowManager) {
    // Without a window manager, the window takes the input focus itself, as its program would.
    tool(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QString::number(window)});
    return waitFor([&] { return activeWindow() == window; }, 10000);
  }
  if (m_kind == WindowManager::Twm) {
    // The pointer comes in from the screen's empty corner to the window raised, again until the window manager has
    // raised it before the pointer came.
    return waitFor(
        [&] {
          const QRect area = geometry(window);
          tool(QStringLiteral("xdotool"),
               {QStringLiteral("mousemove"), QStringLiteral("1279"), QStringLiteral("1023"),
                QStringLiteral("windowraise"), QString::number(window), QStringLiteral("mousemove"),
                QString::number(area.center().x()), QString::number(area.center().y())});
          return waitFor([&] { return activeWindow() == window; }, 1000);
        },
        10000);
  }
  tool(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QString::number(window)});
  // fluxbox only focuses a window asked to activate it; a click on its title raises it as well.
  if (m_kind == WindowManager::Fluxbox) tool(QStringLiteral("xdotool"), {QStringLiteral("windowraise"), QString::number(window)});
  return waitFor([&] { return activeWindow() == window; }, 10000);
}

void XSession::raise(Window window) const {
  tool(QStringLiteral("xdotool"), {QStringLiteral("windowraise"), QString::number(window)});
}

XSession::Window XSession::startCoveringWindow() {
  const QString title = QStringLiteral("another program");
  startProgram(QStringLiteral("xmessage"),
               {QStringLiteral("-geometry"), QStringLiteral("1200x900+0+0"), QStringLiteral("-title"), title, title},
               environment());
  return waitForWindow(title);
}

bool XSession::move(Window window, QPoint topLeft) const {
  tool(QStringLiteral("xdotool"), {QStringLiteral("windowmove"), QString::number(window), QString::number(topLeft.x()),
                                   QString::number(topLeft.y())});
  // The window manager puts its frame there: the window itself stands inside the frame's border and title bar.
  return waitFor(
      [&] {
        const QPoint inFrame = geometry(window).topLeft() - topLeft;
        return inFrame.x() >= 0 && inFrame.y() >= 0 && inFrame.x() < 64 && inFrame.y() < 64;
      },
      10000);
}

void XSession::keys(const QString& keys) const {
  tool(QStringLiteral("xdotool"), QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60")} +
                                      keys.split(QLatin1Char(' '), Qt::SkipEmptyParts));
}

void XSession::keysAtOnce(const QString& keys) const {
  tool(QStringLiteral("xdotool"), QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("0")} +
                                      keys.split(QLatin1Char(' '), Qt::SkipEmptyParts));
}

::testing::AssertionResult XSession::setKeyRepeat(int delay, int rate) const {
  ::testing::AssertionResult there = installed(QStringLiteral("xset"));
  if (!there) return there;
  tool(QStringLiteral("xset"),
       {QStringLiteral("r"), QStringLiteral("rate"), QString::number(delay), QString::number(rate)});
  return ::testing::AssertionSuccess();
}

void XSession::holdKey(const QString& key) const { tool(QStringLiteral("xdotool"), {QStringLiteral("keydown"), key}); }

void XSession::releaseKey(const QString& key) const { tool(QStringLiteral("xdotool"), {QStringLiteral("keyup"), key}); }

bool XSession::waitFor(const std::function<bool()>& condition, int milliseconds) {
  const QDeadlineTimer deadline(milliseconds);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    if (QCoreApplication::instance() != nullptr) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(50);
  }
  return true;
}

void XSession::stop(QProcess& process) {
  if (process.state() == QProcess::NotRunning) return;
  process.terminate();
  if (!process.waitForFinished(5000)) {
    process.kill();
    process.waitForFinished(5000);
  }
}
