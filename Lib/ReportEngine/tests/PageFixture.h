#pragma once
// A page of a report drawn on a recording surface: the metrics, layout and page plan are set by hand on a small
// grid (10 characters and 5 lines per inch, a 100 dpi device: a cell is 10 units across, a line 20 units down,
// margins of 3 cells and 2 lines), the report lines come from a work database.
#include "TestSupport/RecordingPainter.h"
#include "TestSupport/WorkDbFixture.h"

#include "ReportEngine/PreviewValues.h"

#include <QPainter>
#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

// A recorded text or rule in grid units.
struct GridText {
  QString text;
  double line = 0;
  double cell = 0;     // left end
  double endCell = 0;  // right end
};

// Where no rule gap separates the caption row from the report lines, the caption row stands higher by the room
// of the caption underline, in lines: its stroke (pen width 1 + 2) and a clearance of 1/96 inch on either side.
inline constexpr double CaptionLift = (3 + 2 * 100 / 96.0) / 20;

class PageFixture : public ::testing::Test {
 protected:
  PageFixture();
  ~PageFixture() override;

  // Columns 1 … n of the report, each (caption, anchor cell, line of the record, left-aligned, width).
  typColInfo column(const QString& caption, qint16 posX, qint16 lineNo = 1, bool left = true, qint16 width = 5);
  void setColumns(const std::vector<typColInfo>& columns);
  // Report lines with their SEQ 1, 2, …; the SEQs in subtotals are listed in the break table.
  void addLines(const std::vector<QStringList>& lines, const std::vector<int>& subtotals = {});
  // Opens the work database and reads the break list.
  void openWork();
  // Draws page `page` holding SEQ first to last on a fresh surface (toPreview 0: a printer page, else the
  // preview paper); ops() then holds what was drawn.
  void drawPage(qint32 page, qint32 first, qint32 last, qint16 toPreview = 0);

  const std::vector<DrawOp>& ops() const { return m_device->engine().ops(); }
  std::vector<GridText> texts() const;
  std::vector<DrawOp> lines() const;
  std::vector<DrawOp> rects() const;
  double lineOf(double y) const;
  double cellOf(double x) const;
  // The height of the box of a recorded text, in device units.
  double textHeight(const DrawOp& text) const;
  // The texts printed on a line of the grid, left to right.
  QStringList textsOnLine(double line) const;

  PreviewValues pv;
  WorkDbFixture work;

 private:
  std::unique_ptr<RecordingDevice> m_device;
  QPainter m_painter;
};
