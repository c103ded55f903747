#pragma once
// The list builders and setters that the two page settings dialogs share: the fixed lists of paper, body
// font, zoom and line style, the printer list, and the settings read back from the lists into the server state.
// Each reports its own run-time errors the server's way and returns.
#include "ReportEngine/PreviewValues.h"

#include <QString>

class QComboBox;

namespace mod_PageSetting {

// Fills the paper, font and zoom lists with their fixed items and the printer list with the installed
// printers, selecting the job's printer (else the server's current one).
void PageSetting_Init(PreviewValues& pv, QComboBox& paper, QComboBox& font, QComboBox& printer, QComboBox& zoom);
// Selects the items of the job's paper, font and zoom.
void PageSetting_DataSet(PreviewValues& pv, QComboBox& paper, QComboBox& font, QComboBox& zoom);
void Orientatoin_Set(PreviewValues& pv, bool portrait);
void PaparSize_Set(PreviewValues& pv, const QComboBox& paper);
// The selected body font into the state, and the character and line metrics that follow from it.
void FontSize_Set(PreviewValues& pv, const QComboBox& font);
void LineTerm_Set(PreviewValues& pv, bool value);
// The five line styles into each list, the first selected.
void LineType_Init(QComboBox& outLine, QComboBox& horLine, QComboBox& verLine);

// The character and line metrics of the body font size under the ruled-line settings of the state.
void deriveFontMetrics(PreviewValues& pv);
// Selects the item at a position of a drop-down list; a position outside the list fails with VB error 380.
void selectPosition(QComboBox& list, int position);
// The position of the first item whose text, without surrounding blanks, equals the text; -1 when none does.
int findTrimmed(const QComboBox& list, const QString& text);

}  // namespace mod_PageSetting
