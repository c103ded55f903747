#pragma once
// How every procedure of the preview server handles a run-time error: the server turns idle, so that its client
// hears WiatReady again, and the error reporter shows and logs the error's number and text under the procedure's
// text ("mod_Func_Sub  DataPrint"). A server without a screen only logs it.
#include "ReportEngine/PreviewValues.h"

#include <QString>

namespace Vb {
class VbError;
}

void serverError(PreviewValues& pv, const Vb::VbError& error, const QString& moduleText);
