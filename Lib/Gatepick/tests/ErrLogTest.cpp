// The component's error records in the caller's log file.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "Platform/Text/Cp932.h"
#include "Gatepick/tests/GatepickFixture.h"
#include "Gatepick/ModFuc.h"

namespace ErrLogTest {

using namespace Gatepick;

// One error shared by the tests: number 440, a driver logon-denied description and a source.
const ErrInfo kError{440, QStringLiteral("ORA-01017: invalid username/password; logon denied"),
                     QStringLiteral("Gatepick")};

// A record is six CRLF-ended lines, and the hour has no leading zero. A non-negative number has a
// space where a minus sign would stand, so 440 reads "=  440" while -5 reads "= -5".
TEST(ErrLog, RecordHasNoPrefixAndTheDefaultTimeForm) {
  const QDateTime when(QDate(2006, 9, 27), QTime(9, 40, 2));
  EXPECT_EQ(ModFuc::errRecord("modOO4O Rconnect", when, kError),
            "ﾌｫｰﾑ名またはﾌﾟﾛｼｰｼﾞｬ名 = modOO4O Rconnect　でｴﾗｰが発生しています。\r\n"
            "ｴﾗｰ 発生日時 =  2006/09/27 9:40:02\r\n"
            "ｴﾗｰ 概要(Description) =  ORA-01017: invalid username/password; logon denied\r\n"
            "ｴﾗｰ 番号(Number) =  440\r\n"
            "ｴﾗｰ (Source) = Gatepick\r\n"
            "ｴﾗｰ 発生行(Erl) = 0\r\n");
  EXPECT_TRUE(ModFuc::errRecord("x", when, ErrInfo{-5, "", ""}).contains("ｴﾗｰ 番号(Number) = -5\r\n"));
}

// Only exact "OFF" stops writing, and the call returns true either way. The lowercase "off" writes
// the six-line record.
TEST(ErrLog, WriterSwitchOffIsExactlyUpperCaseOff) {
  GatepickFixture fixture;
  ConnectState state = fixture.state();
  state.logWriter = "OFF";
  EXPECT_TRUE(ModFuc::ErrLogWrite(state, "Public Sub GetDBiniInfo", "ERR", kError));
  EXPECT_FALSE(QFileInfo::exists(fixture.logFile()));
  state.logWriter = "off";
  EXPECT_TRUE(ModFuc::ErrLogWrite(state, "Public Sub GetDBiniInfo", "ERR", kError));
  const QStringList lines = fixture.logLines();
  ASSERT_EQ(lines.size(), 6);
  EXPECT_TRUE(lines[1].startsWith("ｴﾗｰ 発生日時 =  "));
}

// The existing line stays first and the record is appended after it: 1 + 6 = 7 lines, read back as
// code page 932.
TEST(ErrLog, AppendsToTheCallersLogInCodePage932) {
  GatepickFixture fixture;
  ConnectState state = fixture.state();
  QFile log(fixture.logFile());
  ASSERT_TRUE(log.open(QIODevice::WriteOnly));
  log.write(Cp932::encode("2006/09/27 09:00:00 ﾒｯｾｰｼﾞ  ＤＢ「ロモ」2！ を起動しました。\r\n"));
  log.close();
  ASSERT_TRUE(ModFuc::ErrLogWrite(state, "DBSelLogon DBGatepickShow", "ERR", kError));
  const QStringList lines = fixture.logLines();
  ASSERT_EQ(lines.size(), 7);
  EXPECT_EQ(lines[0], "2006/09/27 09:00:00 ﾒｯｾｰｼﾞ  ＤＢ「ロモ」2！ を起動しました。");
  EXPECT_EQ(lines[1], "ﾌｫｰﾑ名またはﾌﾟﾛｼｰｼﾞｬ名 = DBSelLogon DBGatepickShow　でｴﾗｰが発生しています。");
}

// A log in a missing folder makes the call return false. The test expects only that false result.
TEST(ErrLog, UnwritableLogLosesTheRecordOnly) {
  GatepickFixture fixture;
  ConnectState state = fixture.state();
  state.logFilePath = fixture.dir.file("no/such/folder/romo2.log");
  EXPECT_FALSE(ModFuc::ErrLogWrite(state, "modOO4O Rconnect", "ERR", kError));
}

// A program that keeps no log file of its own (no log named) has the record in the event log, whole.
TEST(ErrLog, WithoutALogFileTheRecordGoesToTheEventLog) {
  // With the log path cleared, the whole record becomes a single event-log text, from its header
  // line to its last line.
  GatepickFixture fixture;
  ConnectState state = fixture.state();
  state.logFilePath.clear();
  EXPECT_TRUE(ModFuc::ErrLogWrite(state, "modOO4O Rconnect", "ERR", kError));
  const QStringList events = fixture.eventLog.texts();
  ASSERT_EQ(events.size(), 1);
  EXPECT_TRUE(events[0].startsWith("ﾌｫｰﾑ名またはﾌﾟﾛｼｰｼﾞｬ名 = modOO4O Rconnect　でｴﾗｰが発生しています。\r\n"))
      << events[0].toStdString();
  EXPECT_TRUE(events[0].endsWith("ｴﾗｰ 発生行(Erl) = 0\r\n")) << events[0].toStdString();
}

// A log just below the limit, beginning with the given first record and filled with MSG lines.
QByteArray fullLog(const QByteArray& firstRecord, qint64 size) {
  // Each filler line is 28 bytes and is added only while the total stays within size, so the
  // result is at most size and under 28 bytes short of it.
  QByteArray log = firstRecord;
  const QByteArray line = "2006/09/27 09:00:00 filler\r\n";
  while (log.size() + line.size() <= size) log += line;
  return log;
}

// Both kinds of first entry are tested: a full six-line error record and a single message line.
TEST(ErrLog, RecordThatFillsTheLogDropsTheOldestRecord) {
  const QByteArray errHead = Cp932::encode(ModFuc::errRecord("old", QDateTime::currentDateTime(), kError));
  const struct {
    const char* name;
    QByteArray first;
  } cases[] = {{"ERR record first", errHead}, {"MSG line first", "2006/09/27 08:00:00 first\r\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GatepickFixture fixture;
    ConnectState state = fixture.state();
    // A record is longer than the 100 bytes left, so this append must pass LogLimitBytes.
    const QByteArray before = fullLog(c.first, ModFuc::LogLimitBytes - 100);
    QFile log(fixture.logFile());
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.write(before);
    log.close();

    ASSERT_TRUE(ModFuc::ErrLogWrite(state, "modOO4O Rconnect", "ERR", kError));
    QFile after(fixture.logFile());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    const QByteArray now = after.readAll();
    // The log must lose exactly its first entry, keep the rest in order, end with the new record
    // and leave no romo2.org file.
    EXPECT_TRUE(now.startsWith(before.mid(c.first.size())));
    EXPECT_TRUE(now.endsWith(Cp932::encode("ｴﾗｰ 発生行(Erl) = 0\r\n")));
    EXPECT_FALSE(QFileInfo::exists(fixture.dir.file("romo2.org")));
  }
}

}  // namespace ErrLogTest
