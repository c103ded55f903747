// Which presses are the repeats of a key held down: only a key held past the repeat delay repeats, in either form
// the X server's repeats reach the program; real presses close together are never repeats.
#include "Platform/Controls/KeyRepeats.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace KeyRepeatsTest {

constexpr quint64 Delay = 660;

struct KeyEvent {
  bool press;
  int key;
  quint64 moment;
  bool marked;
  // For a press: whether it is a repeat.
  bool repeat;
};

KeyEvent press(int key, quint64 moment, bool repeat = false) { return {true, key, moment, false, repeat}; }
KeyEvent release(int key, quint64 moment) { return {false, key, moment, false, false}; }
KeyEvent markedRepeat(int key, quint64 moment) { return {true, key, moment, true, true}; }
KeyEvent markedRelease(int key, quint64 moment) { return {false, key, moment, true, false}; }

// Plays the events through a judge, each press judged twice (as the shortcut check and as the press); the
// first press judged otherwise than expected, by its place.
std::string misjudged(const std::vector<KeyEvent>& events) {
  Controls::KeyRepeats judge([] { return Delay; });
  for (size_t i = 0; i < events.size(); ++i) {
    const KeyEvent& e = events[i];
    if (!e.press) {
      judge.released(e.key, e.moment, e.marked);
      continue;
    }
    for (int look = 0; look < 2; ++look) {
      if (judge.pressed(e.key, e.moment, e.marked) != e.repeat) {
        return "event " + std::to_string(i) + " at " + std::to_string(e.moment) +
               (e.repeat ? " taken as a press" : " taken as a repeat");
      }
    }
  }
  return {};
}

// Presses of a key, each released `held` ms after it went down and pressed again `gap` ms after that.
std::vector<KeyEvent> row(int key, quint64 from, int presses, quint64 held, quint64 gap) {
  std::vector<KeyEvent> events;
  quint64 moment = from;
  for (int i = 0; i < presses; ++i) {
    events.push_back(press(key, moment));
    moment += held;
    events.push_back(release(key, moment));
    moment += gap;
  }
  return events;
}

TEST(KeyRepeats, EveryWayInTable) {
  struct Case {
    const char* name;
    std::vector<KeyEvent> events;
  };
  const int A = 0x41;
  const int Enter = 0x01000004;
  const Case cases[] = {
      {"presses in one moment", row(Enter, 5000, 4, 0, 0)},
      {"presses 1 ms apart, each in the moment of the release before", row(Enter, 5000, 4, 1, 0)},
      // The toolkit marks a release and a press of one moment that it reads together, whoever made them.
      {"presses in one moment, marked as the toolkit read them",
       {press(A, 5000), markedRelease(A, 5000), {true, A, 5000, true, false}, markedRelease(A, 5000),
        {true, A, 5000, true, false}, release(A, 5000)}},
      {"presses 30 ms apart, each marked with the release before",
       {press(A, 5000), markedRelease(A, 5030), {true, A, 5030, true, false}, release(A, 5060)}},
      {"presses 1 ms apart, released in their own moment", row(Enter, 5000, 4, 0, 1)},
      {"presses 2 ms apart", row(A, 5000, 4, 1, 1)},
      {"presses 2 ms apart, each in the moment of the release before", row(A, 5000, 4, 2, 0)},
      {"presses 49 ms apart", row(A, 5000, 4, 30, 19)},
      {"keys the program made itself, all in moment 0", row(Enter, 0, 4, 0, 0)},
      {"a key held past the delay, its repeats unmarked",
       {press(Enter, 1000), release(Enter, 1660), press(Enter, 1660, true), release(Enter, 1700),
        press(Enter, 1700, true), release(Enter, 1720)}},
      {"a key held past the delay, its repeats marked",
       {press(Enter, 1000), markedRelease(Enter, 1660), markedRepeat(Enter, 1660), markedRelease(Enter, 1700),
        markedRepeat(Enter, 1700), release(Enter, 1720)}},
      {"marked and unmarked repeats of one hold",
       {press(A, 1000), markedRelease(A, 1660), markedRepeat(A, 1660), release(A, 1700), press(A, 1700, true),
        release(A, 1720)}},
      {"a pair one ms short of the delay is a press",
       {press(A, 1000), release(A, 1659), press(A, 1659), release(A, 1700)}},
      {"a key that went down before the program had the keyboard",
       {release(Enter, 9000), press(Enter, 9000, true), release(Enter, 9040), press(Enter, 9040, true)}},
      {"a key held past the delay, then pressed again",
       {press(Enter, 1000), release(Enter, 1660), press(Enter, 1660, true), release(Enter, 1700),
        press(Enter, 1750), release(Enter, 1760), press(Enter, 1760)}},
      {"a press in the moment another key held past the delay is released",
       {press(A, 1000), release(A, 1010), press(Enter, 1020), release(Enter, 1800), press(A, 1800)}},
  };
  for (const Case& c : cases) EXPECT_EQ(misjudged(c.events), "") << c.name;
}

// The user may change the delay while the program runs: a press is judged by the delay as it stands then.
TEST(KeyRepeats, TheDelayIsTheOneSetWhenThePressComes) {
  const int A = 0x41;
  quint64 delay = 660;
  Controls::KeyRepeats judge([&delay] { return delay; });
  EXPECT_FALSE(judge.pressed(A, 1000, false));
  delay = 200;
  judge.released(A, 1250, false);
  EXPECT_TRUE(judge.pressed(A, 1250, false));
  EXPECT_TRUE(judge.pressed(A, 1290, true));
  judge.released(A, 1300, false);
  EXPECT_FALSE(judge.pressed(A, 1400, false));
  judge.released(A, 1599, true);
  EXPECT_FALSE(judge.pressed(A, 1599, true));
  judge.released(A, 1799, true);
  EXPECT_TRUE(judge.pressed(A, 1799, true));
}

// Keys as a keyboard and the X server make them: strokes of random keys, held from no time to two seconds, the
// next one after a random gap (often none); a key held past the delay repeats every 40 ms as a release and a
// press of the same moment, marked by the toolkit or not, as it happened to read them.
std::vector<KeyEvent> keyboard(std::mt19937& random) {
  const int keys[] = {0x20, 0x41, 0x01000004, 0x01000005, 0x0100003b};
  std::uniform_int_distribution<int> key(0, 4);
  std::uniform_int_distribution<int> shortHold(0, 120);
  std::uniform_int_distribution<int> longHold(0, 2000);
  std::uniform_int_distribution<int> gap(0, 3);
  std::bernoulli_distribution coin;
  std::vector<KeyEvent> events;
  quint64 moment = 1 + random() % 100000;
  int last = 0;
  quint64 lastHeld = 0;
  for (int stroke = 0; stroke < 40; ++stroke) {
    const int k = keys[key(random)];
    // No finger presses a key again in the moment it let it go after holding it: that is the repeat's own form.
    if (k == last && lastHeld >= Delay && events.back().moment == moment) ++moment;
    const quint64 held = coin(random) ? quint64(shortHold(random)) : quint64(longHold(random));
    events.push_back(press(k, moment));
    for (quint64 at = Delay; at < held; at += 40) {
      if (coin(random)) {
        events.push_back(markedRelease(k, moment + at));
        events.push_back(markedRepeat(k, moment + at));
      } else {
        events.push_back(release(k, moment + at));
        events.push_back(press(k, moment + at, true));
      }
    }
    moment += held;
    events.push_back(release(k, moment));
    moment += quint64(gap(random));
    last = k;
    lastHeld = held;
  }
  return events;
}

TEST(KeyRepeats, OnlyTheRepeatsOfAKeyHeldPastTheDelayAreRepeats) {
  for (unsigned seed = 1; seed <= 500; ++seed) {
    std::mt19937 random(seed);
    EXPECT_EQ(misjudged(keyboard(random)), "") << "seed " << seed;
  }
}

}  // namespace KeyRepeatsTest
