#pragma once
// Text and horizontal rules on a surface (toPreview 0: the printer page, any other value: the preview paper),
// placed on the page grid of lines and character cells from the margin origin.
#include "ReportEngine/PreviewValues.h"

#include <QString>

namespace mod_Func_Sub {

// Prints the text on the line, its left end at the cell when leftAligned is not 0, else its right end.
void DataPrint(PreviewValues& pv, qint16 toPreview, Vb::Currency line, qint16 cell, const QString& text,
               qint16 leftAligned);

// The height of the box of a text line that DataPrint prints in the surface's current font, in device units.
// Throws Vb::VbError 91 when the surface has no painter.
double textLineHeight(PreviewValues& pv, qint16 toPreview);

// A horizontal rule on the line from the boundary before the cell left of fromCell to the table's right end.
void Line_Out(PreviewValues& pv, qint16 toPreview, Vb::Currency line, qint16 fromCell, qint16 penWidth,
              qint16 style);

}  // namespace mod_Func_Sub
