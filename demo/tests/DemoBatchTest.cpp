// The demo batch file as the README runs it from the top folder: its relative CSV name is taken from the current
// folder, so the CSV file goes into build/ there.
#include "TestSupport/ProgramFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

namespace {

TEST(DemoBatchTest, RunFromTheTopFolderWritesTheCsvFileIntoBuild) {
  ProgramFolder top;
  top.copyProgram();
  ASSERT_TRUE(QDir(top.dir.path()).mkpath(QStringLiteral("build")));
  const ProgramFolder::Outcome outcome = top.run({QStringLiteral(ROMO_DEMO_BATCH)});
  EXPECT_EQ(outcome.exitCode, 0) << outcome.standardError.toStdString();
  EXPECT_GT(QFileInfo(top.dir.file(QStringLiteral("build/sales_ct.csv"))).size(), 0);
}

}  // namespace
