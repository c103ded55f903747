// The export written where the write must fail: the screen names the file (or its folder) and why, in a box under
// its own title and in the event log, and the user's earlier file keeps its bytes and mode.
#include "Carryall/frmExp.h"
#include "Carryall/tests/CarryallFixture.h"

#include "TestSupport/WriteFailure.h"
#include "TitlePick/TitlePicker.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>

namespace {

class ExportFailure : public ::testing::TestWithParam<WriteFailure> {
 protected:
  ExportFailure() { fixture.open(values, Db::Dialect::Oracle); }

  CarryallFixture fixture;
  CarryallValues values;
};

TEST_P(ExportFailure, IsNamedWithItsReasonAndTheEarlierFileStays) {
  const QString out = fixture.folder.dir.file(QStringLiteral("out"));
  ASSERT_TRUE(QDir().mkdir(out));
  WriteFailureScene scene(GetParam(), out, QStringLiteral("titles.mdb"));
  if (scene.skippedAsRoot()) GTEST_SKIP() << "root writes whatever the modes say";
  frmExp screen(values);
  screen.Picker->SubChkAll(1);
  screen.LblOutFileNM->setText(scene.target());
  fixture.messages.clear();
  // OK to replacing what is there, Yes to the run.
  fixture.messages.queueAnswer(1);
  fixture.messages.queueAnswer(6);
  // Room for the event log's entries, not for the template's copy.
  scene.diskFull(4096);
  screen.FuncBtn_KeyClick(1);
  scene.diskFreed();
  EXPECT_FALSE(fixture.messages.texts().contains(QStringLiteral("出力処理終了しました。")));
  const QString shown = fixture.messages.lastMessage().text;
  EXPECT_TRUE(shown.contains(scene.namedWithReason())) << shown.toStdString();
  // Under the screen's own title, not the error component's.
  EXPECT_EQ(fixture.messages.lastMessage().title, QStringLiteral("検索情報出力"));
  const QString logged = fixture.events.texts().join(u'\n');
  EXPECT_TRUE(logged.contains(scene.namedWithReason())) << logged.toStdString();
  EXPECT_TRUE(scene.unchanged());
}

INSTANTIATE_TEST_SUITE_P(Failures, ExportFailure, ::testing::ValuesIn(EveryWriteFailure), writeFailureName);

}  // namespace
