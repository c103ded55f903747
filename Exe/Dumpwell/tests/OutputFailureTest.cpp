// A definition file written where the write must fail: the run names the file (or its folder) and why, in the box
// and in the event log, leaves the title out, and the user's earlier file keeps its bytes and mode.
#include "Dumpwell/DsinOutputRun.h"
#include "Dumpwell/DumpwellValues.h"
#include "Dumpwell/ModDsinInf.h"
#include "TestSupport/DemoStore.h"
#include "TestSupport/EventLogCapture.h"
#include "TestSupport/ScriptedMessageService.h"
#include "TestSupport/TempDir.h"
#include "TestSupport/WriteFailure.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

class OutputFailure : public ::testing::TestWithParam<WriteFailure> {
 protected:
  OutputFailure() : demo(Db::Dialect::Oracle) {
    values.DBMode = demo.store.DbMode;
    values.DataBase = demo.store.DbObject;
    values.session = demo.session;
  }

  ScriptedMessageService boxes;
  EventLogCapture events;
  DemoStore demo;
  DumpwellValues values;
  TempDir dir;
};

TEST_P(OutputFailure, IsNamedWithItsReasonAndTheEarlierFileStays) {
  const QString name = QStringLiteral("担当者別売上明細");
  values.DsinSelTbl = {{QStringLiteral("admin"), Vb::Currency::fromVariant(QVariant(1)), ModDsinInf::FncFileNmCnv(name)}};
  const QString out = dir.file(QStringLiteral("out"));
  ASSERT_TRUE(QDir().mkdir(out));
  WriteFailureScene scene(GetParam(), out, name + QStringLiteral("_admin.CSV"));
  if (scene.skippedAsRoot()) GTEST_SKIP() << "root writes whatever the modes say";
  DsinOutputRun run(values);
  run.setFolder(out);
  // Room for the event log's entry, not for the title's file.
  scene.diskFull(2000);
  ASSERT_TRUE(run.FncCSVMakeMain());
  scene.diskFreed();
  EXPECT_EQ(run.failedTitles(), QStringList{QStringLiteral("admin ") + name});
  ASSERT_EQ(boxes.messages().size(), 1);
  EXPECT_TRUE(boxes.lastMessage().text.contains(scene.namedWithReason())) << boxes.lastMessage().text.toStdString();
  const QString logged = events.texts().join(u'\n');
  EXPECT_TRUE(logged.contains(scene.namedWithReason())) << logged.toStdString();
  EXPECT_TRUE(scene.unchanged());
}

INSTANTIATE_TEST_SUITE_P(Failures, OutputFailure, ::testing::ValuesIn(EveryWriteFailure), writeFailureName);

}  // namespace
