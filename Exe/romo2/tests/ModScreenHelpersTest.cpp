#include "romo2/base/ModFnc.h"
#include "romo2/forms/ModFncScreen.h"
#include "romo2/forms/ModSubScreen.h"
#include "romo2/forms/ModWinAPIScreen.h"
#include "romo2/base/ProgramValues.h"
#include "Platform/Controls/SpreadGrid.h"
#include "Platform/Print/Printers.h"
#include "Platform/Text/Cp932.h"
#include "Platform/Vb/VbError.h"
#include "TestSupport/EventLogCapture.h"
#include "TestSupport/ScriptedMessageService.h"
#include "TestSupport/TempDir.h"

#include <QFile>
#include <QListWidget>

#include <gtest/gtest.h>

namespace ModScreenHelpersTest {

using Controls::SpreadGrid;

class ScreenHelpers : public testing::Test {
 protected:
  ScreenHelpers() {
    values.IniLogFile = dir.file("romo2.log");
    values.LogPrefix = QStringLiteral("ＤＢ「ロモ」2！:");
  }
  QString log() const { return Cp932::decode(dir.read("romo2.log")); }

  TempDir dir;
  ProgramValues values;
  ScriptedMessageService messages;
  EventLogCapture events;
};

TEST_F(ScreenHelpers, DefaultPrinterIsThePrintersDefault) {
  EXPECT_EQ(ModWinAPI::cmGetPrinterName(), Print::defaultPrinterName());
  EXPECT_TRUE(ModFnc::fncGetDefaultPrinter(values, ModWinAPI::cmGetPrinterName()));
  EXPECT_TRUE(messages.messages().isEmpty());
  EXPECT_FALSE(QFile::exists(values.IniLogFile));
}

TEST_F(ScreenHelpers, NoDefaultPrinterIsReportedAndBoxedOnlyInInteractiveUse) {
  for (const qint16 mode : {RunInteractive, RunBatchPreview, RunBatchPageSet}) {
    values.RunMode = mode;
    const qsizetype boxesBefore = messages.messages().size();
    EXPECT_FALSE(ModFnc::fncGetDefaultPrinter(values, QString())) << mode;
    EXPECT_EQ(messages.messages().size() - boxesBefore, mode == RunInteractive ? 1 : 0) << mode;
  }
  EXPECT_EQ(messages.lastMessage().text, QStringLiteral("プリンタが組み込まれていません。"));
  EXPECT_EQ(messages.lastMessage().icon, Ui::Icon::Exclamation);
  EXPECT_EQ(messages.lastMessage().title, QStringLiteral("ＤＢ「ロモ」2！"));
  EXPECT_EQ(log().count(QStringLiteral("ＤＢ「ロモ」2！:プリンタが組み込まれていません。")), 3);
}

TEST_F(ScreenHelpers, ListToolTipIsTheCurrentItem) {
  QListWidget list;
  list.addItems({QStringLiteral("売上明細"), QStringLiteral("顧客一覧")});
  list.setCurrentRow(1);
  ModFnc::SetListToolTip(list);
  EXPECT_EQ(list.toolTip(), QStringLiteral("顧客一覧"));
  list.setCurrentRow(-1);
  ModFnc::SetListToolTip(list);
  EXPECT_TRUE(list.toolTip().isEmpty());
}

// A grid with one column whose first rows hold the given texts.
void fill(SpreadGrid& grid, int rows, const QStringList& texts) {
  grid.setMaxCols(1);
  grid.setMaxRows(rows);
  for (int r = 1; r <= texts.size(); ++r) grid.SetText(1, r, texts[r - 1]);
}

QStringList column1(const SpreadGrid& grid) {
  QStringList texts;
  for (int r = 1; r <= grid.MaxRows(); ++r) texts << grid.GetText(1, r);
  return texts;
}

TEST_F(ScreenHelpers, LineDelMovesRowsUpShrinksToTheDataRowsAndPlacesTheCursor) {
  struct Case {
    const char* name;
    int rows;
    QStringList texts;
    int row;
    int dataRows;
    QStringList after;
    int activeRow;
  };
  const Case cases[] = {
      {"row below takes the place", 4, {"A", "B", "C"}, 2, 2, {"A", "C", ""}, 2},
      {"grid keeps its data rows", 3, {"A", "B"}, 2, 3, {"A", "", ""}, 1},
      {"last line gone", 1, {"A"}, 1, 0, {}, 1},
  };
  for (const Case& c : cases) {
    SpreadGrid grid;
    fill(grid, c.rows, c.texts);
    grid.setActiveCell(1, c.row);
    ModSub::Line_Del(values, grid, c.row, c.dataRows);
    EXPECT_EQ(column1(grid), c.after) << c.name;
    if (grid.MaxRows() > 0) {
      EXPECT_EQ(grid.ActiveRow(), c.activeRow) << c.name;
    }
  }
  EXPECT_TRUE(messages.messages().isEmpty());
}

TEST_F(ScreenHelpers, LineDelReportsAnErrorOfTheGridsHandlers) {
  SpreadGrid grid;
  fill(grid, 3, {"A", "B"});
  grid.setActiveCell(1, 2);
  QObject::connect(&grid, &SpreadGrid::LeaveCell,
                   [](int, int, int, int, bool&) { throw Vb::VbError(Vb::ErrSubscript); });
  ModSub::Line_Del(values, grid, 2, 3);
  ASSERT_EQ(messages.messages().size(), 1);
  EXPECT_EQ(messages.lastMessage().icon, Ui::Icon::Critical);
  EXPECT_TRUE(log().contains(QStringLiteral("ＤＢ「ロモ」2！:ModSub Line_Del")));
}

}  // namespace ModScreenHelpersTest
