#include "romo2/forms/ModSubScreen.h"

#include "romo2/base/ModSub.h"
#include "Common/cmfErrorProcess.h"
#include "Platform/Controls/SpreadGrid.h"
#include "Platform/Vb/VbError.h"

namespace ModSub {

void Line_Del(ProgramValues& values, Controls::SpreadGrid& grid, int row, int dataRows) {
  try {
    grid.DeleteRows(row, 1);
    if (grid.MaxRows() == 0) return;
    if (dataRows < grid.MaxRows()) grid.setMaxRows(grid.MaxRows() - 1);
    const int active = grid.ActiveRow();
    if (grid.MaxRows() >= active && !grid.GetText(1, active).isEmpty()) {
      grid.setActiveCell(1, active);
      return;
    }
    grid.setActiveCell(1, active - 1);
  } catch (const Vb::VbError& error) {
    const QString moduleName = QStringLiteral("ModSub Line_Del");
    LogWrite(values, values.LogPrefix + moduleName, QStringLiteral("ERR"), ErrInfo::fromVbError(error));
    Common::cmfErrorProcess display;
    Common::reportRunTimeError(display, false, error, moduleName);
  }
}

}  // namespace ModSub
