#pragma once
// A real X server with a window manager for one test: Xvfb on a free display with openbox on it, the programs
// the test starts there, what a user sees (which windows are shown, which of them stands in front, which is
// active, which window a dialog belongs to) and what a user does (clicks, keys), through xprop, xwininfo and xdotool.
// Everything the session started ends with it; a program that a started program started itself ends with the
// X server it was shown on.
//
//   XSession x;
//   ASSERT_TRUE(x.start());
//   x.startProgram(program, arguments, x.environment(base));
//   const XSession::Window frame = x.waitForWindow(QStringLiteral("印刷プレビュー"));
//   EXPECT_TRUE(x.inFront(dialog, frame));
//   x.click(dialog, QPoint(10, 10));
//
// A session may run twm in place of openbox: a window manager that frames windows without any EWMH hint (no
// active window, no stacking list, no marks). Its windows are then found by their titles through the X server's
// tree, stacked as their frames are, and the window with the keyboard is the one that holds the input focus. Or it
// may run fluxbox, with its default settings (read from a folder of the session's own, never the user's): a
// window manager with EWMH hints that gives every new window that takes input the focus. Or icewm, with its default
// settings and a task bar.
//
// Every wait ends at a deadline; a window that never comes is 0. A test that failed has, in its output, each
// program the session started with how it stands and what it wrote, and the windows shown with their titles.
#include <QList>
#include <QPoint>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QProcess;

class XSession {
 public:
  using Window = quint64;
  enum class WindowManager { Openbox, Twm, Fluxbox, Icewm };

  explicit XSession(WindowManager windowManager = WindowManager::Openbox);
  ~XSession();
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  // Starts the X server on a display it picks itself and the window manager on it. A failure names the step that
  // failed and what it saw (the tool's state and what it wrote), or the tool the session runs (Xvfb, openbox,
  // xdotool, xprop, xwininfo, twm, fluxbox, icewm) that is not installed.
  ::testing::AssertionResult start();
  QString display() const { return m_display; }
  // The X server's screen: what a window is shown on, whole, when it lies within.
  static QRect screen() { return {0, 0, 1280, 1024}; }
  // The part of the screen the window manager leaves to windows (_NET_WORKAREA: without its own bars); the whole
  // screen under one that names none.
  QRect workArea() const;
  // The base environment with this display, and Qt's X platform in place of any other.
  QProcessEnvironment environment(QProcessEnvironment base = QProcessEnvironment::systemEnvironment()) const;
  // Starts a program on the display; it is ended with the session. What it writes goes to the session's folder;
  // a program that does not start fails the test, and says why.
  QProcess& startProgram(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
                         const QString& workingDirectory = {});
  // What a program the session started has written so far, standard output and errors together.
  QByteArray output(const QProcess& program) const;

  // The windows the window manager shows, from the bottom of its stack to the top (under twm, and under fluxbox,
  // whose list of them is in the order they came, the named windows shown, as the X server stacks them).
  QList<Window> stacking() const;
  QString title(Window window) const;
  // The shown windows of exactly this title, bottom to top.
  QList<Window> windows(const QString& title) const;
  // The topmost shown window of the title, once there is one; 0 when none comes before the deadline.
  Window waitForWindow(const QString& title, int milliseconds = 30000) const;
  // The same for a title that starts with the text (a caption that carries a version or a name behind it).
  Window waitForWindowStarting(const QString& start, int milliseconds = 30000) const;
  // Whether no window of the title is shown any more before the deadline.
  bool waitForNoWindow(const QString& title, int milliseconds = 30000) const;
  Window activeWindow() const;
  // The window that stands on top of the stack once it is another than this one (a box or dialog opened over it);
  // 0 when none comes before the deadline.
  Window waitForWindowOver(Window window, int milliseconds = 30000) const;
  // The window that stands on top of the stack, another than this one, once it has the keyboard; 0 when none
  // comes before the deadline. What is typed after it goes to that window.
  Window waitForActiveOver(Window window, int milliseconds = 30000) const;
  // Whether the window carries the window manager's mark of a window that asks for the user's attention, or, where
  // the window manager has no such mark (twm), the urgency hint.
  bool asksForAttention(Window window) const;
  // Whether the window manager keeps the window above the others (_NET_WM_STATE_ABOVE).
  bool keptAbove(Window window) const;
  // The window a dialog or box belongs to (WM_TRANSIENT_FOR); 0 when it names none.
  Window transientFor(Window window) const;
  // Whether the window manager stacks upper above lower.
  bool inFront(Window upper, Window lower) const;
  // The window's place on the screen and its size.
  QRect geometry(Window window) const;
  // The same with the frame the window manager drew round it (its title bar and borders, _NET_FRAME_EXTENTS); under
  // a window manager that names no frame, the window's top-level ancestor within the root.
  QRect frameGeometry(Window window) const;

  // Moves the pointer to a point of the window (relative to its top left corner) and clicks the left button there,
  // as a user's mouse does: the click lands on whatever the screen shows at that point.
  void click(Window window, QPoint point) const;
  // Asks the window manager to activate the window, as a click on its title bar does (under twm, whose focus
  // follows the pointer, the window is raised and the pointer goes into it); whether it became active.
  bool activate(Window window) const;
  // Moves the window, its frame's top left corner to the point of the screen, as a user who drags it there; whether
  // it came there.
  bool move(Window window, QPoint topLeft) const;
  // Raises the window, as a click on its title does under twm, whose focus stays with the pointer.
  void raise(Window window) const;
  // Shows a window of another program over most of the screen (1200×900 at its top left), so that the window manager
  // finds room for a new window only at the bottom right; the window once shown, or 0.
  Window startCoveringWindow();
  // Ends the window manager, as a user's session may lose it: what it named on the root stays behind, and the
  // session from then on finds windows, stacking and the keyboard as under twm, from the X server itself.
  void endWindowManager();
  // Keys as xdotool names them ("Escape", "alt+F4", "Right Return"), typed into the window that has the focus.
  void keys(const QString& keys) const;
  // The same keys sent as fast as the X server takes them: two presses often come in one millisecond.
  void keysAtOnce(const QString& keys) const;
  // Holds a key down, as a user who keeps it pressed: the X server repeats its press until it is let go.
  void holdKey(const QString& key) const;
  void releaseKey(const QString& key) const;
  // Sets the X server's key repeat, as the user does with xset while programs run: a held key repeats once it has
  // been down the delay (ms), then at the rate (per second). A failure names xset when it is not installed.
  ::testing::AssertionResult setKeyRepeat(int delay, int rate) const;

  // Runs the events of this process until the condition holds, at most for the time given; whether it holds.
  static bool waitFor(const std::function<bool()>& condition, int milliseconds = 30000);

  // What the session shows: each window with its title, the active one marked, and each program started, how it
  // stands and the end of what it wrote.
  std::string seen() const;

 private:
  ::testing::AssertionResult startServer();
  ::testing::AssertionResult startWindowManager();
  QString windowManagerName() const;
  // Whether a window manager with EWMH hints runs, whose hints tell what the session asks.
  bool hinted() const;
  // Whether the window manager names its list of windows on the root, as fluxbox and icewm do once they manage the
  // screen.
  bool namesItsWindows() const;
  // How the process stands, and the end of what it wrote to its log in the session's folder.
  std::string stateOf(const QProcess& process, QStringView log) const;
  QString tool(const QString& program, const QStringList& arguments) const;
  QList<Window> rootWindows(const char* property) const;
  void stop(QProcess& process);

  WindowManager m_kind;
  QTemporaryDir m_logs;
  QString m_display;
  std::unique_ptr<QProcess> m_server;
  std::unique_ptr<QProcess> m_windowManager;
  struct Program {
    std::unique_ptr<QProcess> process;
    QString log;
  };
  std::vector<Program> m_programs;
};
