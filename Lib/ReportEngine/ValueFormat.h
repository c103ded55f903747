#pragma once
// One stored value of the report into the text of its cell: byte widths in code page 932, the display format of
// the column, the cut to the column's room, and the preview's font size by zoom.
#include "ReportEngine/PreviewValues.h"

#include <QString>

namespace mod_Func_Sub {

void gfncgetstrLenB(PreviewValues& pv, const QString& text, qint16& length);
void subDataFormat(PreviewValues& pv, QString& text, const typColInfo& column);
void subOverChk(PreviewValues& pv, QString& text, const typColInfo& column);
float fncZoomFontSize(qint16 zoom, qint16 fontSize);

}  // namespace mod_Func_Sub
