#pragma once
// Header, footer and output date: the date and time texts, the place holders of the header and footer texts,
// the lines title and header take, and where an aligned text item starts.
#include "ReportEngine/PreviewValues.h"

#include <QString>

#include <utility>
#include <vector>

namespace mod_Func_Sub {

void subOutDateSet(PreviewValues& pv);
void subOutTimeSet(PreviewValues& pv);
QString fncHeadFootReplace(PreviewValues& pv, const QString& text, qint32 pageCount, qint32 page);
qint16 fncHeadLineCnt(PreviewValues& pv);
qint16 fncFootExist(PreviewValues& pv);
// The cell at which the text starts; right and centre alignment measure the text in the current font of the
// surface (toPreview not 0: the preview paper, 0: the printer).
qint16 fncAlignPosX(PreviewValues& pv, const typTextItem& item, const QString& text, qint16 toPreview);

// A text of a title, header or footer line and where it prints: from its start cell, cut at clipEnd (cells).
struct LineText {
  QString text;
  qint16 cell = 0;
  double clipEnd = 0;
};

// Where the texts of one line print, kept on the paper and apart: each first where its alignment puts it, moved
// onto the width of the paper within its margins; a right-aligned text that meets a centred one moves right of
// it, and a text is then cut where the next one or that width ends. The centred text (the page number, say)
// keeps its place. Measures as fncAlignPosX does.
std::vector<LineText> placeLineTexts(PreviewValues& pv, const std::vector<std::pair<const typTextItem*, QString>>& texts,
                                     qint16 toPreview);

}  // namespace mod_Func_Sub
