#pragma once
// Server state for the layout tests: a work database opened as the server opens it, and the page metrics of
// A4 portrait with 10 pt type filled in by hand.
#include "ReportEngine/PreviewValues.h"
#include "TestSupport/WorkDbFixture.h"

#include "Platform/Db/DesktopDb.h"

#include <QString>

#include <memory>
#include <vector>

inline void openWorkDb(PreviewValues& pv, const WorkDbFixture& work) {
  pv.gdbWork = std::make_unique<Db::DesktopDb>(work.path(), Db::DesktopDb::Mode::ReadOnly);
  const PreviewProperties p = work.properties();
  pv.gstrParaFile = p.ParaFile;
  pv.gstrDataFile = p.DataFile;
  pv.gstrBreakPosFile = p.BreakPosFile;
  pv.gstrDataMFile = p.DataMFile;
  pv.gstrCndFile = p.CndFile;
}

// 75 lines of 100 cells, 10 pt body and title, 5 bytes to the width unit.
inline void setPageMetrics(PreviewValues& pv) {
  pv.gintPageLines = 75;
  pv.gintPageCols = 100;
  pv.gintWidthUnit = 5;
  pv.gsngFontSize = 10;
  pv.gintTitleFont = 10;
  pv.gsngCharPerInch = 11;
  pv.gsngLinePerInch = 7;
}

struct ColumnDef {
  QString caption;
  qint16 kind = 0;
  qint32 width = 0;
  qint16 align = 1;  // left
  qint16 lf = 0;
  qint16 format = 0;
  qint16 decimals = 0;
};

inline typColInfo makeColumn(const ColumnDef& def) {
  typColInfo c;
  c.strCaption = def.caption;
  c.intKind = def.kind;
  c.lngWidth = def.width;
  c.intAlign = def.align;
  c.intLfFlg = def.lf;
  c.intFormat = def.format;
  c.intDecimal = def.decimals;
  return c;
}

inline void setColumns(PreviewValues& pv, const std::vector<ColumnDef>& defs) {
  pv.gtypColInfo.assign(1, typColInfo{});
  for (const ColumnDef& def : defs) pv.gtypColInfo.push_back(makeColumn(def));
  pv.gintColCnt = static_cast<qint16>(defs.size());
}
