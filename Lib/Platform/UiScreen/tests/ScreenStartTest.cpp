// The start every program with a screen shares, as a started program meets it: without a display it says so in
// Japanese and ends with 1; with one, what it shows takes the Japanese forms whatever the session's locale.
#include "TestSupport/TempDir.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// exitCode stays -1 when the program hung or crashed, so a check for 0 or 1 fails in those cases
// instead of passing by chance.
struct Outcome {
  int exitCode = -1;
  QString output;
  QString errors;
};

Outcome startProgram(const QProcessEnvironment& environment, const QStringList& arguments = {}) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(SCREEN_START_PROGRAM), arguments);
  Outcome run;
  // A hung program is killed and reaped so that it does not outlive the test. The outcome then
  // keeps -1 and empty output.
  if (!process.waitForFinished(30000)) {
    process.kill();
    process.waitForFinished();
    ADD_FAILURE() << "the program did not end";
    return run;
  }
  // A crash is mapped to -1, so its meaningless exit code can never be mistaken for 1.
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.output = QString::fromUtf8(process.readAllStandardOutput());
  run.errors = QString::fromUtf8(process.readAllStandardError());
  return run;
}

QProcessEnvironment withoutWindowSystem() {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // With all three removed, the program has no window system to pick, and only the DISPLAY a case
  // sets decides what it tries.
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) environment.remove(QString::fromLatin1(name));
  return environment;
}

TEST(ScreenStart, WithoutADisplayItSaysSoInJapaneseAndEndsWithOne) {
  const struct {
    const char* name;
    const char* display;
    QString said;
  } cases[] = {
      {"no DISPLAY", nullptr, QStringLiteral("画面を表示できません。環境変数 DISPLAY が設定されていません。")},
      {"nobody there", ":987", QStringLiteral("画面を表示できません。環境変数 DISPLAY の画面 :987 に接続できません。")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QProcessEnvironment environment = withoutWindowSystem();
    // The case with a display name expects a connect message that repeats that same name.
    if (c.display) environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(c.display));
    const Outcome run = startProgram(environment);
    EXPECT_EQ(run.exitCode, 1);
    // Standard error must be exactly the program-name prefix, the message and one newline, so any
    // extra output, such as Qt warnings, fails the case.
    EXPECT_EQ(run.errors, QStringLiteral("ScreenStartProgram: ") + c.said + u'\n');
  }
}

// The file dialog's dates in the Japanese form, whatever LANG and LC_ALL say; the C library and the programs
// started later keep the session's locale.
TEST(ScreenStart, DatesTakeTheJapaneseFormWhateverTheSessionsLocale) {
  TempDir dir;
  const QString file = dir.write(QStringLiteral("a.csv"), "1");
  // The hour has one digit, so the expected text shows that the hour is not padded while the
  // minute is: 9:05, not 09:05.
  const QDateTime stamp(QDate(2026, 12, 16), QTime(9, 5));
  {
    // The file is reopened only to set its modification time. The scope closes it before the
    // program reads it.
    QFile touched(file);
    ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
    ASSERT_TRUE(touched.setFileTime(stamp, QFileDevice::FileModificationTime));
  }
  const struct {
    const char* name;
    const char* lang;
    const char* all;
    const char* cLocale;
  } sessions[] = {
      {"LANG and LC_ALL unset", nullptr, nullptr, "C"},
      {"LC_ALL=C", "C.UTF-8", "C", "C"},
      {"LANG=C.UTF-8", "C.UTF-8", nullptr, "C.UTF-8"},
  };
  for (const auto& session : sessions) {
    SCOPED_TRACE(session.name);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the program start with a screen although no display is set.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Every locale variable the session could set is removed, so each case controls only LANG and
    // LC_ALL.
    for (const char* name : {"LANG", "LC_ALL", "LC_TIME", "LC_MESSAGES"}) environment.remove(QString::fromLatin1(name));
    if (session.lang) environment.insert(QStringLiteral("LANG"), QString::fromLatin1(session.lang));
    if (session.all) environment.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(session.all));
    const Outcome run = startProgram(environment, {file});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QStringList lines = run.output.split(u'\n');
    ASSERT_GE(lines.size(), 3) << run.output.toStdString();
    // The date takes the Japanese slash form for every locale.
    EXPECT_EQ(lines[0], QStringLiteral("2026/12/16 9:05"));
    // The C library's locale must follow the session. It is "C" when nothing is set or when
    // LC_ALL=C overrides LANG, and "C.UTF-8" when it comes from LANG alone.
    EXPECT_EQ(lines[1], QString::fromLatin1(session.cLocale));
    // LC_ALL must reach the program unchanged (an empty line when it is unset), so programs it
    // starts later inherit the session's setting.
    EXPECT_EQ(lines[2], QString::fromLatin1(session.all ? session.all : ""));
  }
}

}  // namespace
