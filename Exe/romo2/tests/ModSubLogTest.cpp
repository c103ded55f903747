#include "Platform/Text/Cp932.h"
#include "romo2/base/ModSub.h"
#include "TestSupport/ScriptedMessageService.h"
#include "TestSupport/TempDir.h"
#include "Platform/Vb/VbError.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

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
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
            (QStringList{QStringLiteral("applog"), QStringLiteral("applog.lock"), QStringLiteral("apporg")}));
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

// What the process writes on standard error while it lives.
class StandardErrorCapture {
 public:
  explicit StandardErrorCapture(const QString& file)
      : m_file(file), m_saved(::dup(STDERR_FILENO)) {
    std::fflush(stderr);
    const int fd = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(fd, STDERR_FILENO);
    ::close(fd);
  }
  ~StandardErrorCapture() { restore(); }
  QString text() {
    restore();
    QFile file(m_file);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }

 private:
  void restore() {
    if (m_saved < 0) return;
    std::fflush(stderr);
    ::dup2(m_saved, STDERR_FILENO);
    ::close(m_saved);
    m_saved = -1;
  }
  QString m_file;
  int m_saved;
};

// A refused call to the preview server says why wherever it is reported: the box of interactive use, the line on
// standard error of a batch run (which the program that handed the run over shows), and the record of either.
TEST_F(ProgramLog, ReporterTellsTheCauseWhereverTheErrorGoes) {
  values.LogPrefix = kLogPrefix.toString();
  const QString cause = QStringLiteral("PreviewDsp を受け付けられません。先に渡されたレポートが表示を待っています。");
  const Vb::VbError refused(Vb::ErrCallRejected, Vb::errorText(Vb::ErrCallRejected), cause);
  const QString name = QStringLiteral("ModGetKenData dspPreview");
  for (const qint16 mode : {RunInteractive, RunBatchPreview}) {
    SCOPED_TRACE(mode);
    QFile::remove(dir.file("romo2.log"));
    values.RunMode = mode;
    ScriptedMessageService messages;
    StandardErrorCapture standardError(dir.file("stderr.txt"));
    ProgramErrorReporter(values).reportError(name, refused);
    const QString written = standardError.text();
    if (mode == RunInteractive) {
      EXPECT_EQ(messages.texts(), QStringList({name + "\r\n" + refused.description() + "\r\n" + cause}));
      EXPECT_EQ(written, QString());
    } else {
      EXPECT_TRUE(messages.texts().isEmpty());
      EXPECT_EQ(written, name + ": -2147418111 " + refused.description() + " (" + cause + ")\n");
    }
    EXPECT_TRUE(lines().contains(QStringLiteral("ｴﾗｰ 概要(Description) =  ") + refused.description() +
                                 QStringLiteral(" (") + cause + u')'))
        << lines().join(u'\n').toStdString();
  }
}

// Every refusal of a run without a screen is said on standard error as well as in the log, also with Log=OFF,
// which keeps the MSG record out of the log; in interactive use the log alone has it.
TEST_F(ProgramLog, ARefusalOfABatchRunIsSaidOnStandardErrorToo) {
  values.LogPrefix = kLogPrefix.toString();
  const struct {
    const char* name;
    qint16 mode;
    const char* log;
    QString kind;
    ErrInfo error;
    QString said;
  } cases[] = {
      {"msg", RunBatchPageSet, "ON", "MSG", {}, "検索パターンが存在しません。\n"},
      {"msg without log", RunBatchPreview, "OFF", "MSG", {}, "検索パターンが存在しません。\n"},
      {"err with a number", RunBatchCsv, "ON", "ERR", {53, "ファイルが見つかりません。", "romo2", 0},
       "検索パターンが存在しません。: 53 ファイルが見つかりません。\n"},
      {"err without a number", RunBatchPreview, "ON", "ERR", {0, "（理由）", "", 0}, "検索パターンが存在しません。（理由）\n"},
      {"interactive", RunInteractive, "ON", "MSG", {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(dir.file("romo2.log"));
    values.RunMode = c.mode;
    values.IniLog = QString::fromLatin1(c.log);
    StandardErrorCapture standardError(dir.file("stderr.txt"));
    ModSub::LogRefusal(values, QStringLiteral("検索パターンが存在しません。"), c.kind, c.error);
    EXPECT_EQ(standardError.text(), c.said);
    const bool logged = c.kind == u"ERR" || QString::fromLatin1(c.log) != u"OFF";
    EXPECT_EQ(lines().join(u'\n').contains(QStringLiteral("ＤＢ「ロモ」2！:検索パターンが存在しません。")), logged)
        << lines().join(u'\n').toStdString();
  }
}

}  // namespace ModSubLogTest
