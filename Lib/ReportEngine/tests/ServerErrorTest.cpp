#include "ReportEngine/ServerError.h"

#include "TestSupport/EventLogCapture.h"

#include <gtest/gtest.h>

TEST(ServerErrorTest, TurnsTheServerIdleAndLogsTheProcedure) {
  const EventLogCapture log;
  PreviewValues pv;
  pv.glngStatus = StatusBusy;
  serverError(pv, 11, QStringLiteral("mod_Func_Sub  Preview_Proc"));
  EXPECT_EQ(pv.glngStatus, StatusIdle);
  EXPECT_TRUE(log.texts().join(u'\n').contains(u"mod_Func_Sub  Preview_Proc"));
  EXPECT_EQ(pv.gtypPagePoint.size(), static_cast<std::size_t>(MaxPages + 1));
}
