// The result CSV and the batch information file written where the write must fail: the program names the file
// (or its folder) and why, in the box and in the program log, and the user's earlier file keeps its bytes and mode.
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"
#include "romo2/batch/ModBatch.h"
#include "romo2/tests/KenDataFixture.h"
#include "TestSupport/ScriptedMessageService.h"
#include "TestSupport/WriteFailure.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace WriteFailureTest {

class ResultCsvFailure : public KenDataFixture, public ::testing::WithParamInterface<WriteFailure> {};

TEST_P(ResultCsvFailure, IsNamedWithItsReasonInTheBoxAndTheLogAndTheEarlierFileStays) {
  QStringList rows;
  for (int i = 1; i <= 2000; ++i) rows << u"(%1,'あいうえおかきくけこ','1',%1,0)"_s.arg(i);
  makeRows(rows);
  values.Ptn.SelFldTbl.append(item(1, u"02"_s));
  values.Ptn.SelFldTbl.append(item(2, u"04"_s));
  ASSERT_TRUE(QDir(dir.path()).mkdir(u"out"_s));
  WriteFailureScene scene(GetParam(), dir.file(u"out"_s), u"result.csv"_s);
  if (scene.skippedAsRoot()) GTEST_SKIP() << "root writes whatever the modes say";
  csvPath = scene.target();
  values.RunMode = RunInteractive;
  ScriptedMessageService messages;
  // The limit leaves room for the log's records, not for the result.
  scene.diskFull(16 * 1024);
  EXPECT_FALSE(runCsv());
  scene.diskFreed();
  ASSERT_EQ(messages.messages().size(), 1);
  EXPECT_TRUE(messages.lastMessage().text.contains(scene.namedWithReason())) << messages.lastMessage().text.toStdString();
  EXPECT_TRUE(logText().contains(scene.namedWithReason())) << logText().toStdString();
  EXPECT_TRUE(logText().contains(u"ｴﾗｰ 番号(Number) = "_s + Vb::str(scene.number()))) << logText().toStdString();
  EXPECT_TRUE(scene.unchanged());
}

INSTANTIATE_TEST_SUITE_P(Failures, ResultCsvFailure, ::testing::ValuesIn(EveryWriteFailure), writeFailureName);

class BatchFileFailure : public KenDataFixture, public ::testing::WithParamInterface<WriteFailure> {};

TEST_P(BatchFileFailure, IsNamedWithItsReasonAndTheEarlierFileStays) {
  ASSERT_TRUE(QDir(dir.path()).mkdir(u"out"_s));
  WriteFailureScene scene(GetParam(), dir.file(u"out"_s), u"bat.ini"_s);
  if (scene.skippedAsRoot()) GTEST_SKIP() << "root writes whatever the modes say";
  values.ConnectionName = u"DEMO_ORA"_s;
  values.LogonUser = u"power"_s;
  values.LogonPassword = u"power123"_s;
  values.Bat.BatUser = u"power"_s;
  values.Bat.BatchOutput = u"CT"_s;
  ASSERT_TRUE(ModBatch::getCndValues(values));
  // Room for the first keys, not for the protected password: the file is cut short half-way.
  scene.diskFull(100);
  EXPECT_TRUE(scene.refuses([&] { ModBatch::writeBatchFile(values, scene.target(), dir.file(u"x.csv"_s), u"t"_s); }));
  EXPECT_TRUE(scene.unchanged());
}

INSTANTIATE_TEST_SUITE_P(Failures, BatchFileFailure, ::testing::ValuesIn(EveryWriteFailure), writeFailureName);

using BatchFileWrite = KenDataFixture;

TEST_F(BatchFileWrite, AFolderThatDoesNotExistIsNamed) {
  const QString folder = dir.file(u"missing"_s);
  try {
    ModBatch::writeBatchFile(values, folder + u"/bat.ini"_s, QString(), u"t"_s);
    ADD_FAILURE() << "the file was written";
  } catch (const Vb::VbError& error) {
    EXPECT_EQ(error.number(), Vb::ErrPathNotFound);
    EXPECT_EQ(error.description(), u"パスが見つかりません。 ("_s + folder + u" は、見つかりません。)"_s);
  }
}

}  // namespace WriteFailureTest
