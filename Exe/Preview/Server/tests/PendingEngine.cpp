// The parts of the report engine that the server object calls, reduced to what these tests observe, until the
// engine is built: the state busy, the properties in and out, a print that ends at once.
#include "Preview/ColumnLayout.h"
#include "Preview/PreviewInit.h"
#include "Preview/Printing.h"
#include "Preview/mod_MDB_Fnc.h"
#include "Platform/Db/DesktopDb.h"
#include "Platform/Vb/VbError.h"

namespace clsPreviewCore {

void PreviewInit(PreviewValues& pv, const PreviewProperties& properties) {
  pv.glngStatus = StatusBusy;
  pv.gstrMdbFile = properties.MdbFile;
  pv.gstrDataFile = properties.DataFile;
  pv.gstrFontName = properties.FontName;
  if (properties.BottomMargin < -32768 || properties.BottomMargin > 32767) throw Vb::VbError(Vb::ErrOverflow);
  pv.gintBottomMargin = static_cast<qint16>(properties.BottomMargin);
  pv.gintZoom = properties.Zoom == 0 ? qint16(80) : properties.Zoom;
}

void Reset_Propaty(const PreviewValues& pv, PreviewProperties& properties) {
  properties.FontName = pv.gstrFontName;
  properties.BottomMargin = pv.gintBottomMargin;
  properties.Zoom = pv.gintZoom;
}

void PreviewPrint(PreviewValues& pv, const PreviewProperties& properties) {
  PreviewInit(pv, properties);
  pv.gintZoom = 100;
}

}  // namespace clsPreviewCore

namespace mod_Func_Sub {

bool fncPageFitChk(PreviewValues&, qint16) { return true; }

}  // namespace mod_Func_Sub

namespace mod_MDB_Fnc {

void closeWorkDb(PreviewValues& pv) { pv.gdbWork.reset(); }

}  // namespace mod_MDB_Fnc
