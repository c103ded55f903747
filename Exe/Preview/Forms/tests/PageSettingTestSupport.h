#pragma once
// A job's server state over a fresh work database, the page settings dialogs' calls to the rest of the server
// recorded, and typing into a number box and leaving it.
#include "Preview/Forms/PageSettingForm.h"
#include "ReportEngine/PreviewValues.h"
#include "TestSupport/WorkDbFixture.h"

#include <QString>

#include <tuple>
#include <vector>

namespace Controls {
class NumberInput;
}

struct PreparedJob {
  PreparedJob();
  WorkDbFixture work;
  PreviewValues pv;
};

struct RecordedActions {
  bool fits = true;
  int fitChecks = 0;
  int previews = 0;
  int pageViews = 0;
  std::vector<std::tuple<qint32, qint32, qint16>> prints;
  std::vector<bool> navigation;

  void attach(PageSettingForm& form);
};

void typeAndLeave(Controls::NumberInput* box, const QString& text);
