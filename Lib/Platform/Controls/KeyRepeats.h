#pragma once
// Which presses of a key are the repeats of a key held down, by the moments the window system gives them.
// The X server repeats a held key, once its repeat delay has passed since the key went down, as a release and a
// press of the same moment. The toolkit marks such a pair as a repeat only when it finds the press already waiting
// as it reads the release, which a busy program may not; it marks two real presses of one moment alike. Real
// presses close together are never repeats: a press in the moment of the release before it, marked or not, is one
// only when its key went down the repeat delay or more before, or went down before the program had the keyboard.
#include <QHash>
#include <QtGlobal>

#include <functional>
#include <utility>

namespace Controls {

class KeyRepeats {
 public:
  // The X server's delay, in milliseconds, between a key going down and its first repeat, as it stands when a
  // press is judged: the user may change it while the program runs.
  explicit KeyRepeats(std::function<quint64()> repeatDelay) : m_repeatDelay(std::move(repeatDelay)) {}

  // A release the window system sent; marked is the toolkit's mark of a repeat.
  void released(int key, quint64 moment, bool marked);
  // Whether a press is a repeat; one that is not puts its key down at its moment. The same press may be judged
  // more than once (as the shortcut check and as the press) with the same answer. Moment 0 is a press the
  // program made itself.
  bool pressed(int key, quint64 moment, bool marked);

 private:
  std::function<quint64()> m_repeatDelay;
  // The moment each key went down, as last seen.
  QHash<int, quint64> m_downAt;
  int m_released = 0;
  quint64 m_releasedAt = 0;
};

}  // namespace Controls
