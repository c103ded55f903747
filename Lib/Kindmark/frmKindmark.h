#pragma once
// The type code dialog: one option per field type code, set or back through the key bar.
#include "Platform/Controls/FormDialog.h"

#include <array>
#include <map>

class QRadioButton;
class uscHotrow;

namespace Controls {
class Frame3D;
}

namespace Kindmark {

class frmKindmark : public Controls::FormDialog {
  Q_OBJECT

 public:
  // The option indexes (the codes' numeric values) in screen order from the top.
  static constexpr std::array<int, 7> Indexes{0, 10, 11, 12, 20, 22, 21};

  // The buffer holds exactly two characters; the set key writes the chosen code into it.
  explicit frmKindmark(QString& buffer, QWidget* parent = nullptr);

  // Captions of the key bar, and the option whose index is the buffer's numeric value.
  void Form_Load();
  // The chosen option's index, written as two digits, becomes the code the set key returns.
  void optBtn_Click(int index);
  // Enter on an option moves the focus to the key bar.
  void optBtn_KeyPress(int index, int& keyAscii);
  // Key 1 sets the buffer to the chosen code and closes; key 2 closes leaving it; other keys do nothing.
  void uscHotrow_KeyClick(int index);

  // The option of an index; nullptr for an index without one.
  QRadioButton* optBtn(int index) const;
  // The code of the option last chosen; empty while none is chosen.
  const QString& chosenCode() const { return m_code; }

  Controls::Frame3D* ImFrame3D1 = nullptr;
  uscHotrow* Hotrow = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QString& m_buffer;
  QString m_code;
  std::map<int, QRadioButton*> m_options;
};

}  // namespace Kindmark
