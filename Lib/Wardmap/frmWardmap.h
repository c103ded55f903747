#pragma once
// The security string dialog: one row of three options (none, read, change) per security level, set or back
// through the key bar.
#include "Platform/Controls/FormDialog.h"

#include <array>

class QLabel;
class QRadioButton;
class uscHotrow;

namespace Controls {
class Frame3D;
}

namespace Wardmap {

class frmWardmap : public Controls::FormDialog {
  Q_OBJECT

 public:
  static constexpr int Positions = 4;
  static constexpr int Choices = 3;
  // The buffer holds exactly four characters, one per position; the set key writes the chosen digits into it.
  explicit frmWardmap(QString& buffer, QWidget* parent = nullptr);

  // Captions of the key bar, and the option of each position chosen from the buffer's character.
  void Form_Load();
  // Key 1 sets the buffer from the chosen options and closes; key 2 closes leaving it; other keys do nothing.
  void uscHotrow_KeyClick(int index);

  // The chosen option's index (its digit) at a position 1 to 4.
  int chosenDigit(int position) const;

  // Options of positions 1 to 4, index = digit. The arrays keep their names; position n serves the users of
  // security level n.
  std::array<QRadioButton*, Choices> OptAdministrator{};
  std::array<QRadioButton*, Choices> OptPowerUser{};
  std::array<QRadioButton*, Choices> OptUser{};
  std::array<QRadioButton*, Choices> OptGuest{};
  std::array<Controls::Frame3D*, Positions> ImFrame3D1{};
  std::array<QLabel*, Positions> lblLevel{};
  uscHotrow* Hotrow = nullptr;

 private:
  const std::array<QRadioButton*, Choices>& options(int position) const;

  QString& m_buffer;
};

}  // namespace Wardmap
