#pragma once
// The tabs that the page settings dialogs of the main program and of the preview server share: the margins
// beside the page pictures, and the print range with the copies. Each dialog keeps the controls under its own
// names and wires their events itself; the builders make the controls into the members they are handed.
#include <QString>
#include <QtGlobal>

#include <array>
#include <map>

class QRadioButton;
class QWidget;

namespace Controls {
class NumberInput;
class UpDown;
}  // namespace Controls

namespace PageSetup {

class MarginPicture;

// A whole-number box of `digits` digits showing `initial`, which the arrow keys step. Without clampOnExit a value
// left out of range is the dialog's to correct (InvalidRange).
Controls::NumberInput* numberBox(QWidget* parent, int digits, qint32 initial, bool clampOnExit);

// The margin boxes top, left, bottom, right, each with its spinner over min..max in steps of step and starting at
// min, beside the portrait and landscape pictures with their margin lines (the landscape one hidden).
struct MarginTab {
  std::array<Controls::NumberInput*, 4>& boxes;
  std::array<Controls::UpDown*, 4>& spins;
  MarginPicture*& portrait;
  MarginPicture*& landscape;
};
QWidget* makeMarginTab(const MarginTab& controls, int min, int max, int step, bool clampOnExit);

// "印刷範囲": "全ページ印刷" (option 0, chosen) or "ページを指定し印刷" (option 2) with the first and last page boxes
// (0 at first, spinners 0..maxPage); "印刷部数": the copies box (1 at first, spinner 1..maxCopies).
struct PrintTab {
  std::map<int, QRadioButton*>& range;
  Controls::NumberInput*& firstPage;
  Controls::UpDown*& firstPageSpin;
  Controls::NumberInput*& lastPage;
  Controls::UpDown*& lastPageSpin;
  Controls::NumberInput*& copies;
  Controls::UpDown*& copiesSpin;
};
QWidget* makePrintTab(const PrintTab& controls, int pageDigits, int maxPage, int copiesDigits, int maxCopies,
                      bool clampOnExit);

}  // namespace PageSetup
