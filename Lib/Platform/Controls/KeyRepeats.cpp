#include "Platform/Controls/KeyRepeats.h"

namespace Controls {

void KeyRepeats::released(int key, quint64 moment, bool marked) {
  if (marked) return;
  m_released = key;
  m_releasedAt = moment;
}

bool KeyRepeats::pressed(int key, quint64 moment, bool marked) {
  // A press the program made itself has no moment to judge it by: its mark is all there is.
  if (moment == 0) {
    if (marked) return true;
  } else if (marked || (key == m_released && moment == m_releasedAt)) {
    const auto down = m_downAt.constFind(key);
    if (down == m_downAt.cend() || moment >= *down + m_repeatDelay()) return true;
  }
  m_downAt.insert(key, moment);
  return false;
}

}  // namespace Controls
