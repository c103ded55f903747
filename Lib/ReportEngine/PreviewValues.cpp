#include "ReportEngine/PreviewValues.h"

#include "Common/cmfErrorProcess.h"
#include "Platform/Db/DesktopDb.h"
#include "Platform/Db/Recordset.h"

PreviewValues::PreviewValues() : gtypPagePoint(MaxPages + 1) {}

PreviewValues::~PreviewValues() = default;
