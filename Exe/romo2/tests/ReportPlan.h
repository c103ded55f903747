#pragma once
// A search run's work tables laid out and planned by the preview server's engine, as the server does before it
// shows or prints them: the properties the main program hands over, the page of each report line, and the
// report lines themselves.
#include "ReportEngine/PreviewProperties.h"
#include "ReportEngine/PreviewValues.h"
#include "TitleStore/PtnData.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace ReportPlan {

// The properties the main program hands the preview server for a title's print settings; printer "PDF".
PreviewProperties propertiesOf(const PrnRec& prn, const QString& workDb);
// Lays the report out and plans its pages; false when the columns do not fit or no page results.
bool layOut(PreviewValues& pv, const PrnRec& prn, const QString& workDb);
// The page of report line seq by the plan; 0 when none.
int pageOf(const PreviewValues& pv, int seq);
// The report lines of the work table, the values of the displayed columns as text.
QList<QStringList> workLines(const PreviewValues& pv, const QString& workDb);
// A report line's value of column j as the page prints it (formatted and cut to its width, blanks trimmed).
QString printed(PreviewValues& pv, const QString& value, int j);

}  // namespace ReportPlan
