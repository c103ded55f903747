#pragma once
// The start of every job of the preview server: the properties copied into the server state, the work
// database opened and checked, the printer, the zoom, the character and line metrics of the body font, the
// paper in character cells and the output date. And the way back: the settings the user left, copied into the
// properties.
#include "ReportEngine/PreviewProperties.h"
#include "ReportEngine/PreviewValues.h"

namespace clsPreviewCore {

// Characters and lines per inch and the width unit of a body font size (whole points); a size outside the
// table keeps the width unit. Serves PreviewInit and the font size change of the page settings dialogs.
void setFontMetrics(PreviewValues& pv, int fontSize);

// The offset of ruled lines drawn under text (gcurSepGap), lowering the lines per inch when horizontal rules
// are printed with a 10, 11 or 12 point body.
void setRuleGap(PreviewValues& pv);

// Sets the state busy and copies the properties into the server state. Throws Vb::VbError 6 when BottomMargin
// does not fit a 16-bit integer (the call fails; nothing after the margins is copied).
void PreviewInit(PreviewValues& pv, const PreviewProperties& properties);

// Copies the settings of the server state back into the properties.
void Reset_Propaty(const PreviewValues& pv, PreviewProperties& properties);
// Copies the settings that Reset_Propaty gives back from one set of properties into another, and nothing else.
void copySettings(const PreviewProperties& from, PreviewProperties& to);

}  // namespace clsPreviewCore
