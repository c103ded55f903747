#include "ReportEngine/ServerError.h"

#include "Platform/Vb/FileError.h"
#include "TestSupport/EventLogCapture.h"

#include <gtest/gtest.h>

// The log names the procedure, and the error's text says what its number cannot: the file and why.
TEST(ServerErrorTest, TurnsTheServerIdleAndLogsTheProcedureAndTheErrorsText) {
  const EventLogCapture log;
  PreviewValues pv;
  pv.glngStatus = StatusBusy;
  serverError(pv, Vb::fileError(Vb::ErrPathAccess, QStringLiteral("/home/a/romo-pdf"), QStringLiteral(" は、権限がありません。")),
              QStringLiteral("mod_Func_Sub  Preview_Proc"));
  EXPECT_EQ(pv.glngStatus, StatusIdle);
  const QString logged = log.texts().join(u'\n');
  EXPECT_TRUE(logged.contains(u"mod_Func_Sub  Preview_Proc")) << logged.toStdString();
  EXPECT_TRUE(logged.contains(u"75 : パス名が無効です。 (/home/a/romo-pdf は、権限がありません。)")) << logged.toStdString();
  EXPECT_EQ(pv.gtypPagePoint.size(), static_cast<std::size_t>(MaxPages + 1));
}
