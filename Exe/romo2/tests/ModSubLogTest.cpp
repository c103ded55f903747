#include "Platform/Text/Cp932.h"
#include "romo2/base/ModSub.h"
#include "TestSupport/ScriptedMessageService.h"
#include "TestSupport/TempDir.h"
#include "Platform/Vb/VbError.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace ModSubLogTest {

class ProgramLog : public testing::Test {
 protected:
  ProgramLog() { values.IniLogFile = dir.file("romo2.log"); }

  QStringList lines() const {
    const QString text = Cp932::decode(dir.read("romo2.log"));
    QStringList result = text.split(QStringLiteral("\r\n"));
    if (!result.isEmpty() && result.last().isEmpty()) result.removeLast();
    return result;
  }

  TempDir dir;
  ProgramValues values;
};

const QString kStamp = QStringLiteral(R"(\d{4}/\d{2}/\d{2} \d{2}:\d{2}:\d{2})");

TEST_F(ProgramLog, MsgRecordIsOneLineInCodePage932) {
  EXPECT_TRUE(ModSub::LogWrite(values, QStringLiteral("ＤＢ「ロモ」2！:CSVファイルを作成しました。"), "msg"));
  const QStringList written = lines();
  ASSERT_EQ(written.size(), 1);
  EXPECT_TRUE(
      QRegularExpression(u'^' + kStamp + QStringLiteral(" ﾒｯｾｰｼﾞ  ＤＢ「ロモ」2！:CSVファイルを作成しました。$"))
          .match(written[0])
          .hasMatch())
      << written[0].toStdString();
  EXPECT_TRUE(dir.read("romo2.log").endsWith("\r\n"));
}

TEST_F(ProgramLog, ErrRecordIsSixLines) {
  ModSub::LogWrite(values, QStringLiteral("ＤＢ「ロモ」2！:ModFnc DATA_COUNT"), "ERR",
                   ErrInfo::fromVbError(Vb::VbError(Vb::ErrOverflow)));
  ModSub::LogWrite(values, QStringLiteral("ＤＢ「ロモ」2！:データベースの接続に失敗しました。"), "ERR",
                   ErrInfo{-2147217900, QStringLiteral("失敗"), QStringLiteral("ADODB"), 12});
  ModSub::LogWrite(values, QStringLiteral("none"), "ERR");
  const QStringList written = lines();
  ASSERT_EQ(written.size(), 18);
  EXPECT_EQ(written[0], "ﾌｫｰﾑ名またはﾌﾟﾛｼｰｼﾞｬ名 = ＤＢ「ロモ」2！:ModFnc DATA_COUNT　でｴﾗｰが発生しています。");
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^ｴﾗｰ 発生日時 =  ") + kStamp + u'$').match(written[1]).hasMatch());
  EXPECT_EQ(written[2], "ｴﾗｰ 概要(Description) =  オーバーフローしました。");
  EXPECT_EQ(written[3], "ｴﾗｰ 番号(Number) =  6");
  EXPECT_EQ(written[4], "ｴﾗｰ (Source) = romo2");
  EXPECT_EQ(written[5], "ｴﾗｰ 発生行(Erl) = 0");
  EXPECT_EQ(written[9], "ｴﾗｰ 番号(Number) = -2147217900");
  EXPECT_EQ(written[10], "ｴﾗｰ (Source) = ADODB");
  EXPECT_EQ(written[11], "ｴﾗｰ 発生行(Erl) = 12");
  EXPECT_EQ(written[14], "ｴﾗｰ 概要(Description) =  ");
  EXPECT_EQ(written[15], "ｴﾗｰ 番号(Number) =  0");
  EXPECT_EQ(written[16], "ｴﾗｰ (Source) = ");
}

TEST_F(ProgramLog, LogOffLeavesOutMsgOnly) {
  values.IniLog = QStringLiteral("OFF");
  EXPECT_TRUE(ModSub::LogWrite(values, QStringLiteral("start"), "MSG"));
  EXPECT_FALSE(QFile::exists(values.IniLogFile));
  ModSub::LogWrite(values, QStringLiteral("fault"), "err");
  EXPECT_EQ(lines().size(), 6);
  values.IniLog = QStringLiteral("off");
  ModSub::LogWrite(values, QStringLiteral("start"), "MSG");
  EXPECT_EQ(lines().size(), 7);
}

TEST_F(ProgramLog, OtherKindsWriteNothingButCreateTheFile) {
  EXPECT_TRUE(ModSub::LogWrite(values, QStringLiteral("x"), "INFO"));
  EXPECT_TRUE(QFile::exists(values.IniLogFile));
  EXPECT_TRUE(dir.read("romo2.log").isEmpty());
}

// A log just below the limit whose first record is a MSG line or an ERR record.
QByteArray fullLog(bool errFirst) {
  QByteArray head = errFirst ? Cp932::encode(QStringLiteral("ﾌｫｰﾑ名 = a\r\n2\r\n3\r\n4\r\n5\r\n6\r\n"))
                             : QByteArray("2024/01/01 00:00:00 first\r\n");
  QByteArray body = head + "second\r\n";
  while (body.size() < ModSub::LogLimitBytes - 40) body += QByteArray(98, 'x') + "\r\n";
  return body;
}

TEST_F(ProgramLog, AtTheLimitTheOldestMsgLineIsDropped) {
  dir.write("romo2.log", fullLog(false));
  EXPECT_TRUE(ModSub::LogWrite(values, QStringLiteral("new"), "MSG"));
  const QStringList written = lines();
  EXPECT_EQ(written.first(), "second");
  EXPECT_TRUE(written.last().endsWith(QStringLiteral("new")));
  EXPECT_FALSE(QFile::exists(dir.file("romo2.org")));
}

TEST_F(ProgramLog, AtTheLimitTheOldestErrRecordIsDroppedWhole) {
  dir.write("romo2.log", fullLog(true));
  ModSub::LogWrite(values, QStringLiteral("new"), "MSG");
  EXPECT_EQ(lines().first(), "second");
}

TEST_F(ProgramLog, BelowTheLimitNothingIsDropped) {
  dir.write("romo2.log", "first\r\n");
  ModSub::LogWrite(values, QStringLiteral("new"), "MSG");
  EXPECT_EQ(lines().first(), "first");
}

// The work file's name is unique, so a file that happens to bear the log's "org" name is not touched.
TEST_F(ProgramLog, AFileNamedLikeTheWorkFileIsLeftAlone) {
  values.IniLogFile = dir.file("applog");
  dir.write("applog", fullLog(false));
  dir.write("apporg", "another file");
  EXPECT_TRUE(ModSub::LogWrite(values, QStringLiteral("new"), "MSG"));
  EXPECT_EQ(dir.read("apporg"), "another file");
  EXPECT_TRUE(dir.read("applog").startsWith("second\r\n"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{QStringLiteral("applog"), QStringLiteral("apporg")}));
}

TEST_F(ProgramLog, AnUnwritableLogIsReportedNotThrown) {
  values.IniLogFile = dir.file("missing/romo2.log");
  EXPECT_FALSE(ModSub::LogWrite(values, QStringLiteral("x"), "ERR"));
  values.IniLogFile.clear();
  EXPECT_FALSE(ModSub::LogWrite(values, QStringLiteral("x"), "MSG"));
}

// A loader error in interactive use: the critical box under the program's caption, and the ERR record; in a batch
// run only the record.
TEST_F(ProgramLog, ReporterShowsTheBoxOnlyInInteractiveUseAndAlwaysLogs) {
  values.LogPrefix = kLogPrefix.toString();
  ScriptedMessageService messages;
  for (const qint16 mode : {RunInteractive, RunBatchCsv}) {
    values.RunMode = mode;
    ProgramErrorReporter(values).reportError(QStringLiteral("ModGetPtnData getCndTbl"),
                                             Vb::VbError(Vb::ErrInvalidUseOfNull));
  }
  ASSERT_EQ(messages.messages().size(), 1);
  EXPECT_EQ(messages.lastMessage().title, "ＤＢ「ロモ」2！");
  EXPECT_EQ(messages.lastMessage().text, "ModGetPtnData getCndTbl\r\n" + Vb::errorText(Vb::ErrInvalidUseOfNull));
  EXPECT_EQ(messages.lastMessage().icon, Ui::Icon::Critical);
  EXPECT_EQ(lines().filter(QStringLiteral("ＤＢ「ロモ」2！:ModGetPtnData getCndTbl")).size(), 2);
}

// A failed call to the preview server: the box says the system's text for the number, the record keeps the
// cause as the bus told it beside that text.
TEST_F(ProgramLog, ReporterShowsTheTextAndLogsTheCauseBesideIt) {
  values.LogPrefix = kLogPrefix.toString();
  values.RunMode = RunInteractive;
  ScriptedMessageService messages;
  const QString cause = QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown: The name :1.5 was not provided");
  ProgramErrorReporter(values).reportError(QStringLiteral("ModGetKenData dspPreview"),
                                           Vb::VbError(462, Vb::errorText(462), cause));
  EXPECT_EQ(messages.texts(), QStringList({"ModGetKenData dspPreview\r\n" + Vb::errorText(462)}));
  EXPECT_TRUE(lines().contains(QStringLiteral("ｴﾗｰ 概要(Description) =  ") + Vb::errorText(462) +
                               QStringLiteral(" (") + cause + u')'))
      << lines().join(u'\n').toStdString();
}

}  // namespace ModSubLogTest
