// Keys sent through a real X server to a program with the judge of held keys: presses as fast as the server takes
// them all act, two of one millisecond included; a held key runs its command once, also after the user has
// shortened the repeat delay while the program runs; a press right after the one that opened a form in place of
// the window acts in the form.
#include "TestSupport/XSession.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

#include <csignal>
#include <sys/types.h>

namespace {

// What the list of BoxProgram's "keys" mode has counted, as its caption tells.
struct Counts {
  int f4 = -1;
  int enter = -1;
  int enterReached = -1;
};

Counts countsOf(const XSession& x, XSession::Window window) {
  const QStringList numbers = x.title(window).section(u':', 1).split(u',');
  if (numbers.size() != 3) return {};
  return {numbers[0].toInt(), numbers[1].toInt(), numbers[2].toInt()};
}

TEST(KeysOnScreen, PressesInOneMomentAllActAndAHeldKeyActsOnce) {
  XSession x;
  ASSERT_TRUE(x.start());
  const QProcess& program =
      x.startProgram(QStringLiteral(BOX_PROGRAM), {QStringLiteral("keys"), QStringLiteral("list")}, x.environment());
  const XSession::Window window = x.waitForWindowStarting(QStringLiteral("list:"));
  ASSERT_NE(window, 0u);
  ASSERT_TRUE(x.activate(window));

  // Pairs of presses with no pause between them: the X server gives many of them the same millisecond.
  constexpr int Pairs = 8;
  for (int pair = 0; pair < Pairs; ++pair) x.keysAtOnce(QStringLiteral("F4 F4 Return Return"));
  EXPECT_TRUE(XSession::waitFor([&] {
    const Counts counts = countsOf(x, window);
    return counts.f4 == 2 * Pairs && counts.enter == 2 * Pairs;
  })) << x.title(window).toStdString();

  // The user shortens the repeat delay while the program runs, then holds Enter until it has repeated.
  ASSERT_TRUE(x.setKeyRepeat(200, 25));
  const int before = countsOf(x, window).enterReached;
  x.holdKey(QStringLiteral("Return"));
  const bool repeated = XSession::waitFor([&] { return countsOf(x, window).enterReached >= before + 4; });
  x.releaseKey(QStringLiteral("Return"));
  ASSERT_TRUE(repeated) << x.title(window).toStdString();
  // Keys are handled in the order they come: once this F4 has acted, so has every repeat before it.
  const int f4 = countsOf(x, window).f4;
  x.keysAtOnce(QStringLiteral("F4"));
  ASSERT_TRUE(XSession::waitFor([&] { return countsOf(x, window).f4 == f4 + 1; })) << x.title(window).toStdString();
  EXPECT_EQ(countsOf(x, window).enter, 2 * Pairs + 1) << x.title(window).toStdString();

  // The second press reaches the list's window, which the first one's form has replaced by then. The program is
  // held while both are typed, so that both are queued for the list before it reads the first, whatever the load.
  ::kill(static_cast<pid_t>(program.processId()), SIGSTOP);
  x.keysAtOnce(QStringLiteral("F5 F4"));
  ::kill(static_cast<pid_t>(program.processId()), SIGCONT);
  EXPECT_NE(x.waitForWindow(QStringLiteral("form:1"), 10000), 0u) << x.seen();
}

}  // namespace
