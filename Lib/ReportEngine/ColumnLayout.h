#pragma once
// The column layout: where every column stands on the page grid, the lines one record takes, the records that
// fit on the first and the later pages, and the seven page text items. The plain layout and the header-item
// layout, and the fit check that warns when nothing fits.
#include "ReportEngine/PreviewValues.h"

namespace mod_Func_Sub {

bool Preview_Proc(PreviewValues& pv);
bool PreviewMt_Proc(PreviewValues& pv);

// The byte width of a formatted value of the column; width is left as it was for kinds the table lacks.
void gfncGetFormatDataLen(PreviewValues& pv, const typColInfo& column, qint32& width);

// Reads the report parameters and lays the report out; when nothing fits and quiet is 0 it shows
// "１ページに項目が収まりません。" first.
bool fncPageFitChk(PreviewValues& pv, qint16 quiet);

}  // namespace mod_Func_Sub
