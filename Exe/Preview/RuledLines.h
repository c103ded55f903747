#pragma once
// The vertical column rules and the outer frame of a page.
#include "Preview/PreviewValues.h"

namespace mod_Func_Sub {

void Colum_Line_Out(PreviewValues& pv, qint16 toPreview, Vb::Currency top, Vb::Currency x, qint16 penWidth,
                    qint16 style);
void Waku_Line_Out(PreviewValues& pv, qint16 toPreview, Vb::Currency left, Vb::Currency top, Vb::Currency right,
                   Vb::Currency bottom, qint16 penWidth, qint16 style);

}  // namespace mod_Func_Sub
