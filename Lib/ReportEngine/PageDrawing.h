#pragma once
// One page of the report on a surface: title, header texts, conditions, captions, report lines with grouped
// values, ruled lines and footer texts; and the list of subtotal lines.
#include "ReportEngine/PreviewValues.h"

namespace mod_Func_Sub {

void Data_Out_Proc(PreviewValues& pv, qint16 toPreview);
void Data_OutMt_Proc(PreviewValues& pv, qint16 toPreview);
// Page glngOutPage in the layout of its report: the header-item drawing when the report has header items, else
// the plain one. Printing and the preview both draw through it.
void drawReportPage(PreviewValues& pv, qint16 toPreview);
void BerakFileRead(PreviewValues& pv);
bool BreakHit(PreviewValues& pv, qint32 seq);

}  // namespace mod_Func_Sub
