#pragma once
// The report parameters: row 1 of the parameter table and the column attribute rows, into the server state.
#include "ReportEngine/PreviewValues.h"

namespace mod_Func_Sub {

void Setting_Parameter(PreviewValues& pv);

}  // namespace mod_Func_Sub
