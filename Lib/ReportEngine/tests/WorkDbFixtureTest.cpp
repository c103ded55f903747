#include "TestSupport/WorkDbFixture.h"

#include <gtest/gtest.h>

TEST(WorkDbFixtureTest, WritesTheTablesTheServerReads) {
  WorkDbFixture work;
  PreviewWork::ReportParameters parameters;
  parameters.Title = QStringLiteral("売上");
  work.setParameters(parameters, {PreviewWork::ColumnAttributes{QStringLiteral("担当者"), 0, 10, 0, 1, 0, 0, 0}});
  EXPECT_EQ(work.addLine({QStringLiteral("山田")}, 1), 1);
  EXPECT_EQ(work.addLine({QStringLiteral("計")}, 1, true), 2);
  EXPECT_EQ(work.properties().MdbFile, work.path());
}
