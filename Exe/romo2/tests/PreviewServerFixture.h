#pragma once
// The title list fixture for a test that hands reports to the preview server program of the server's tests: its
// windows scripted through a folder of its own, and an empty work database in the program's folder.
#include "romo2/tests/TitleListFixture.h"
#include "TestSupport/EnvGuard.h"
#include "TestSupport/TempDir.h"

struct PreviewServerFixture {
  explicit PreviewServerFixture(Db::Dialect dialect);

  TempDir script;
  EnvGuard scriptDir;
  TitleListFixture list;
  ProgramValues& values;
};
