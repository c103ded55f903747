/*
 * Builds the margin tab and the print tab. Every control it makes is written through the reference
 * members of MarginTab or PrintTab, so the dialog's own members receive the pointers. Each number
 * box comes from numberBox, with an UpDown spinner attached to it. The controls are parented to
 * the tab, and the caller takes the returned tab.
 */
#include "PageSetup/PageSetupTabs.h"

#include "PageSetup/MarginPicture.h"
#include "Platform/Controls/NumberInput.h"
#include "Platform/Controls/UpDown.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPoint>
#include <QRadioButton>
#include <QVBoxLayout>

namespace PageSetup {

Controls::NumberInput* numberBox(QWidget* parent, int digits, qint32 initial, bool clampOnExit) {
  auto* box = new Controls::NumberInput(parent);
  // The format is digits-1 "#" followed by "0", so 3 digits give "##0" and at least one digit
  // always shows.
  box->setFormat(QString(digits - 1, QLatin1Char('#')) + QLatin1Char('0'));
  box->setClampOnExit(clampOnExit);
  box->setSpin(true);
  box->setValue(initial);
  // The width is the advance of "0" in the parent's font times digits+2, plus 8 pixels.
  box->setFixedWidth(QFontMetrics(parent->font()).horizontalAdvance(QLatin1Char('0')) * (digits + 2) + 8);
  return box;
}

QWidget* makeMarginTab(const MarginTab& controls, int min, int max, int step, bool clampOnExit) {
  auto* tab = new QWidget;
  // Each box stands on the side of the page picture whose margin it sets; the whole sits in the tab's middle.
  auto* grid = new QGridLayout(tab);
  const std::array<QString, 4> captions{QStringLiteral("上"), QStringLiteral("左"), QStringLiteral("下"),
                                        QStringLiteral("右")};
  // The boxes sit at column 2 row 1 (top), column 1 row 2 (left), column 2 row 3 (bottom) and
  // column 3 row 2 (right), around the picture at column 2, row 2.
  const std::array<QPoint, 4> places{QPoint(2, 1), QPoint(1, 2), QPoint(2, 3), QPoint(3, 2)};  // column, row
  // The box width follows the number of decimal digits of max: a max of 999 gives 3.
  const int digits = static_cast<int>(QString::number(max).size());
  for (std::size_t i = 0; i < captions.size(); ++i) {
    controls.boxes[i] = numberBox(tab, digits, min, clampOnExit);
    controls.spins[i] = Controls::UpDown::attachedTo(controls.boxes[i], min, max, step);
    auto* box = new QHBoxLayout;
    box->addWidget(new QLabel(captions[i], tab));
    box->addWidget(controls.boxes[i]);
    box->addWidget(controls.spins[i]);
    grid->addLayout(box, places[i].y(), places[i].x(), Qt::AlignCenter);
  }
  controls.portrait = new MarginPicture(MarginPicture::Shape::Portrait, 150, true, tab);
  controls.landscape = new MarginPicture(MarginPicture::Shape::Landscape, 150, true, tab);
  // Both pictures share the one cell. Only one shows at a time, since the landscape one is hidden
  // below.
  grid->addWidget(controls.portrait, 2, 2, Qt::AlignCenter);
  grid->addWidget(controls.landscape, 2, 2, Qt::AlignCenter);
  // The 150-pixel minimum fits the picture's long side in either orientation.
  grid->setRowMinimumHeight(2, 150);
  grid->setColumnMinimumWidth(2, 150);
  // Rows and columns 0 and 4 stay empty and take all the stretch, which centres rows and columns 1
  // to 3.
  for (int edge : {0, 4}) {
    grid->setRowStretch(edge, 1);
    grid->setColumnStretch(edge, 1);
  }
  controls.landscape->hide();
  return tab;
}

QWidget* makePrintTab(const PrintTab& controls, int pageDigits, int maxPage, int copiesDigits, int maxCopies,
                      bool clampOnExit) {
  auto* tab = new QWidget;
  auto* layout = new QVBoxLayout(tab);

  auto* range = new QGroupBox(QStringLiteral("印刷範囲"), tab);
  auto* rangeGrid = new QGridLayout(range);
  auto* group = new QButtonGroup(range);
  controls.range[0] = new QRadioButton(QStringLiteral("全ページ印刷"), range);
  controls.range[2] = new QRadioButton(QStringLiteral("ページを指定し印刷"), range);
  // The button ids 0 and 2 match the keys under which the buttons are stored in range.
  group->addButton(controls.range[0], 0);
  group->addButton(controls.range[2], 2);
  controls.range[0]->setChecked(true);
  // The page boxes start at 0 with spinners over 0 to maxPage. The copies box below starts at 1.
  controls.firstPage = numberBox(range, pageDigits, 0, clampOnExit);
  controls.firstPageSpin = Controls::UpDown::attachedTo(controls.firstPage, 0, maxPage, 1);
  controls.lastPage = numberBox(range, pageDigits, 0, clampOnExit);
  controls.lastPageSpin = Controls::UpDown::attachedTo(controls.lastPage, 0, maxPage, 1);
  auto* pages = new QHBoxLayout;
  pages->addWidget(controls.firstPage);
  pages->addWidget(controls.firstPageSpin);
  // The label between the first and the last page box.
  pages->addWidget(new QLabel(QStringLiteral("～"), range));
  pages->addWidget(controls.lastPage);
  pages->addWidget(controls.lastPageSpin);
  pages->addStretch();
  rangeGrid->addWidget(controls.range[0], 0, 0);
  rangeGrid->addWidget(controls.range[2], 1, 0);
  rangeGrid->addLayout(pages, 2, 0);
  layout->addWidget(range);

  auto* copies = new QGroupBox(QStringLiteral("印刷部数"), tab);
  auto* copiesRow = new QHBoxLayout(copies);
  controls.copies = numberBox(copies, copiesDigits, 1, clampOnExit);
  controls.copiesSpin = Controls::UpDown::attachedTo(controls.copies, 1, maxCopies, 1);
  copiesRow->addWidget(new QLabel(QStringLiteral("部数"), copies));
  copiesRow->addWidget(controls.copies);
  copiesRow->addWidget(controls.copiesSpin);
  copiesRow->addStretch();
  layout->addWidget(copies);
  layout->addStretch();
  return tab;
}

}  // namespace PageSetup
