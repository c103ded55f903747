#pragma once
// Header, footer and output date: the date and time texts, the place holders of the header and footer texts,
// the lines title and header take, and where an aligned text item starts.
#include "Preview/PreviewValues.h"

#include <QString>

namespace mod_Func_Sub {

void subOutDateSet(PreviewValues& pv);
void subOutTimeSet(PreviewValues& pv);
QString fncHeadFootReplace(PreviewValues& pv, const QString& text, qint32 pageCount, qint32 page);
qint16 fncHeadLineCnt(PreviewValues& pv);
qint16 fncFootExist(PreviewValues& pv);
// The cell at which the text starts; right and centre alignment measure the text in the current font of the
// surface (toPreview not 0: the preview paper, 0: the printer).
qint16 fncAlignPosX(PreviewValues& pv, const typTextItem& item, const QString& text, qint16 toPreview);

}  // namespace mod_Func_Sub
