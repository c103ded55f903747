#pragma once
// Driving the search screen as a user does: clicks and double-clicks on its lists and grid cells, modal
// dialogs answered as soon as they show, and a new title in memory to start from.
#include "romo2/base/ProgramValues.h"
#include "Platform/Controls/SpreadGrid.h"
#include "TitleStore/ModGetPtnData.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>

namespace ScreenDriving {

// Answers a modal dialog of the owner as soon as it shows.
template <typename Dialog>
class DialogAnswer {
 public:
  DialogAnswer(QWidget& owner, std::function<void(Dialog&)> answer) {
    m_timer.setInterval(0);
    QObject::connect(&m_timer, &QTimer::timeout, [this, &owner, answer] {
      for (Dialog* dialog : owner.findChildren<Dialog*>()) {
        if (!dialog->isVisible()) continue;
        ++shown;
        answer(*dialog);
      }
    });
    m_timer.start();
  }
  int shown = 0;

 private:
  QTimer m_timer;
};

inline QListWidgetItem* itemNamed(QListWidget* list, const QString& text) {
  const auto found = list->findItems(text, Qt::MatchExactly);
  EXPECT_EQ(found.size(), 1) << text.toStdString();
  return found.value(0);
}

inline void click(QListWidget* list, const QString& text) {
  QListWidgetItem* item = itemNamed(list, text);
  if (!item) return;
  list->scrollToItem(item);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

inline void doubleClick(QListWidget* list, const QString& text) {
  QListWidgetItem* item = itemNamed(list, text);
  if (!item) return;
  list->scrollToItem(item);
  const QPoint at = list->visualItemRect(item).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// The centre of a grid cell (1-based), scrolled into view.
inline QPoint cellCentre(Controls::SpreadGrid& grid, int col, int row) {
  QTableWidget* table = grid.table();
  const QModelIndex index = table->model()->index(row - 1, col - 1);
  table->scrollTo(index);
  return table->visualRect(index).center();
}

inline void clickCell(Controls::SpreadGrid& grid, int col, int row) {
  QTest::mouseClick(grid.table()->viewport(), Qt::LeftButton, {}, cellCentre(grid, col, row));
}

inline void doubleClickCell(Controls::SpreadGrid& grid, int col, int row) {
  const QPoint at = cellCentre(grid, col, row);
  QTest::mouseClick(grid.table()->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(grid.table()->viewport(), Qt::LeftButton, {}, at);
}

// A new title of the logged-on user in memory, as the title list hands it to the screen.
inline void newTitle(ProgramValues& values) {
  PtnData& ptn = values.Ptn;
  ptn = PtnData{};
  ptn.PtnHdr.strUserID = values.LogonUser;
  ptn.PtnHdr.strPtnNm = QStringLiteral("（新規作成）");
  ModGetPtnData::setDefaultPrnSet(ptn.PrnSet);
  values.MaxSeq = 0;
}

}  // namespace ScreenDriving
