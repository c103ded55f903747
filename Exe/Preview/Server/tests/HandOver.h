#pragma once
// A client's hand-over of a work database to the server: the properties that point at it, as the search run sets
// them before it calls PreviewDsp, PageSet or PreviewPrint.
#include "ReportEngine/PreviewProperties.h"
#include "PreviewClient/clsPreview.h"

// Hands the work database over with the properties that point at it, as the search run does.
inline void handOver(clsPreview& preview, const PreviewProperties& p) {
  preview.setMdbFile(p.MdbFile);
  preview.setDataFile(p.DataFile);
  preview.setParaFile(p.ParaFile);
  preview.setBreakPosFile(p.BreakPosFile);
  preview.setDataMFile(p.DataMFile);
  preview.setCndFile(p.CndFile);
  preview.setPaparSize(p.PaparSize);
  preview.setORIENTATION(p.ORIENTATION);
  preview.setFontName(p.FontName);
  preview.setFontSize(p.FontSize);
  preview.setTopMargin(p.TopMargin);
  preview.setBottomMargin(p.BottomMargin);
  preview.setLeftMargin(p.LeftMargin);
  preview.setRightMargin(p.RightMargin);
  preview.setPrinterName(p.PrinterName);
  preview.setZoom(p.Zoom);
  preview.setLineWide(p.LineWide);
  preview.setPrnCopies(p.PrnCopies);
}
