/*
 * Starts the application through RowkeepFixture and checks what the start ends in: the table list,
 * the data list of one table, or a single message with nothing logged. The start is driven by
 * command-line switches, a logon dialog, the connection and cipher settings files, and the
 * romo2.ini settings read by modMain. Each case builds its own fixture and values, so nothing
 * carries over between starts.
 */
#include "Common/CipherSetting.h"
#include "Rowkeep/RowkeepMessages.h"
#include "Rowkeep/modMain.h"
#include "Rowkeep/tests/RowkeepFixture.h"
#include "TestSupport/RefusedFile.h"
#include "TestSupport/TempDir.h"
#include "demo/Fixture/SettingsFiles.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QScopeGuard>

#include <optional>
#include <utility>

namespace {

// Stands in for the logon dialog: it counts how often it is shown and logs on with fixed demo
// credentials only when logOn is set.
class RecordingLogon : public modMain::LogonDialog {
 public:
  bool DBGatepickShow(RowkeepValues& values) override {
    ++shown;
    // Returning false with values untouched plays a cancelled dialog.
    if (!logOn) return false;
    values.UserName = QStringLiteral("admin");
    values.UserPassword = QStringLiteral("admin123");
    values.ConnectName = QStringLiteral("DEMO_SQL");
    return true;
  }
  int shown = 0;
  bool logOn = false;
};

struct SwitchCase {
  const char* name;
  QStringList arguments;
  const char16_t* message;  // nullptr: the table list is shown
};

// Switches are lower-case with their values glued on; a value after a blank or an upper-case
// switch makes the arguments bad. A repeated switch takes its last value, so the trailing /pwrong
// gives the logon failure. With eight fillers first, /u and /p fall beyond the arguments read, so
// the switches count as incomplete.
TEST(RowkeepStart, SwitchesDecideTheStart) {
  const QStringList good{QStringLiteral("/cDEMO_ORA"), QStringLiteral("/uadmin"), QStringLiteral("/padmin123")};
  const SwitchCase cases[] = {
      {"values glued to their switches", good, nullptr},
      {"a blank after /c", {QStringLiteral("/c"), QStringLiteral("DEMO_ORA"), good[1], good[2]},
       RowkeepMessages::BadArguments},
      {"upper-case switches", {QStringLiteral("/CDEMO_ORA"), QStringLiteral("/Uadmin"), QStringLiteral("/Padmin123")},
       RowkeepMessages::BadArguments},
      {"one character", {QStringLiteral("x")}, RowkeepMessages::BadArguments},
      {"only /t and /i", {QStringLiteral("/tCUSTOMER_MST"), QStringLiteral("/i0001")}, RowkeepMessages::BadArguments},
      {"a later switch wins", good + QStringList{QStringLiteral("/pwrong")}, RowkeepMessages::LogonFailed},
      {"an eleventh argument is not looked at",
       QStringList(8, QStringLiteral("-")) + QStringList{good[0], good[1], good[2]}, RowkeepMessages::BadArguments},
      {"a wrong password", {good[0], good[1], QStringLiteral("/pwrong")}, RowkeepMessages::LogonFailed},
      {"an unknown connection entry", {QStringLiteral("/cNONE"), good[1], good[2]}, RowkeepMessages::SettingsMissing},
      {"an unknown table", good + QStringList{QStringLiteral("/tNOPE")}, RowkeepMessages::NoSuchTable},
      {"an apostrophe in the table", good + QStringList{QStringLiteral("/tO'BRIEN")}, RowkeepMessages::NoSuchTable},
      {"a table not maintained", good + QStringList{QStringLiteral("/tV_SALES_MONTHLY")},
       RowkeepMessages::NotMaintained},
  };
  for (const SwitchCase& c : cases) {
    SCOPED_TRACE(c.name);
    RowkeepFixture fixture;
    RowkeepValues values;
    // The program name is prepended, as it would come first on a real command line.
    const auto result = fixture.start(values, QStringList{QStringLiteral("Rowkeep")} + c.arguments);
    if (c.message == nullptr) {
      EXPECT_EQ(result, modMain::StartResult::ScreenShown);
      EXPECT_TRUE(fixture.tableListShown);
      EXPECT_TRUE(fixture.messages.texts().isEmpty());
      continue;
    }
    EXPECT_EQ(result, modMain::StartResult::Ended);
    EXPECT_FALSE(fixture.tableListShown || fixture.dataListShown);
    EXPECT_EQ(fixture.messages.texts(), QStringList{text(c.message)});
    // A failed start must record no event; the streamed text lists any that were recorded.
    EXPECT_TRUE(fixture.events.texts().isEmpty()) << fixture.events.texts().join(u'|').toStdString();
  }
}

// A cipher setting that cannot serve ends the start from the command line with error 380 and its file, not with the
// wrong password's message.
TEST(RowkeepStart, ARefusedCipherSettingIsReportedNotAWrongPassword) {
  RowkeepFixture fixture;
  TempDir settings;
  const Common::CipherSettingFiles files{settings.file(QStringLiteral("Romo.conf")), QString()};
  Common::setCipherSettingFiles(files);
  // The guard resets the override even if an expectation fails, so later tests see the default
  // cipher files.
  const auto restored = qScopeGuard([] { Common::setCipherSettingFiles(std::nullopt); });
  // The offset is not a number, so the cipher setting cannot be used and the start must report
  // error 380 rather than a logon failure.
  settings.write(QStringLiteral("Romo.conf"), "[Common]\nCipherOffset=seven\n");
  RowkeepValues values;
  EXPECT_EQ(fixture.start(values, {QStringLiteral("Rowkeep"), QStringLiteral("/cDEMO_ORA"), QStringLiteral("/uadmin"),
                                   QStringLiteral("/padmin123")}),
            modMain::StartResult::Ended);
  const QString shown = fixture.messages.texts().join(u'\n');
  EXPECT_TRUE(shown.contains(QStringLiteral("380"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(files.system + QStringLiteral(" の暗号キーの設定 Common/CipherOffset が不正です")))
      << shown.toStdString();
  EXPECT_FALSE(shown.contains(text(RowkeepMessages::LogonFailed))) << shown.toStdString();
}

// A connection file the readers refuse holds no entry, as a missing one: the settings message, not an error report.
TEST(RowkeepStart, AMissingOrRefusedConnectionFileGivesTheSettingsMessage) {
  // An absent file, one too large and a FIFO must each end the start the same way.
  const std::pair<const char*, std::optional<RefusedFile>> files[] = {
      {"missing", std::nullopt}, {nameOf(RefusedFile::TooLarge), RefusedFile::TooLarge},
      {nameOf(RefusedFile::Fifo), RefusedFile::Fifo}};
  for (const auto& [name, kind] : files) {
    SCOPED_TRACE(name);
    RowkeepFixture fixture;
    const QString file = fixture.dir.file(SettingsFiles::ConnectionFileName);
    // The good contents are read before removal so the refused file can be made with them.
    const QByteArray good = fixture.dir.read(file);
    ASSERT_TRUE(QFile::remove(file));
    if (kind) {
      ASSERT_TRUE(makeRefusedFile(*kind, file, good));
    }
    RowkeepValues values;
    EXPECT_EQ(fixture.start(values, fixture.switches(Db::Dialect::Oracle, "admin", "admin123")),
              modMain::StartResult::Ended);
    EXPECT_EQ(fixture.messages.texts(), QStringList{text(RowkeepMessages::SettingsMissing)});
    EXPECT_TRUE(fixture.events.texts().isEmpty()) << fixture.events.texts().join(u'|').toStdString();
  }
}

TEST(RowkeepStart, TableSwitchOpensTheDataListOfThatTable) {
  struct Case {
    Db::Dialect dialect;
    QString table;
  };
  // One table named three ways: bare, with its owner, and with database and owner for SQL Server.
  // Each must open the same data list row, with StartMode set to 1.
  const Case cases[] = {{Db::Dialect::Oracle, QStringLiteral("CUSTOMER_MST")},
                        {Db::Dialect::Oracle, QStringLiteral("ROMO.CUSTOMER_MST")},
                        {Db::Dialect::SqlServer, QStringLiteral("ROMODB.dbo.CUSTOMER_MST")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table.toStdString());
    RowkeepFixture fixture;
    RowkeepValues values;
    fixture.open(values, c.dialect, QStringLiteral("admin"), QStringLiteral("admin123"), c.table);
    EXPECT_TRUE(fixture.dataListShown);
    EXPECT_EQ(values.StartMode, 1);
    EXPECT_EQ(values.CurTblInfo.F_NO, QStringLiteral("001"));
    EXPECT_EQ(values.CurTblInfo.F_NMME, QStringLiteral("顧客マスタ"));
    EXPECT_EQ(values.CurTblInfo.F_CSV_PTN_NM, QStringLiteral("顧客一覧"));
    EXPECT_EQ(values.CurTblInfo.F_DEL_OK, 1);
    EXPECT_EQ(values.AppTitle, QStringLiteral("ＤＢ「ロモ」2！ テーブルメンテナンス"));
  }
}

TEST(RowkeepStart, PasswordStarTakesTheApplicationPasswordFromTheEnvironment) {
  RowkeepFixture fixture;
  // A password of "*" is replaced by this environment variable's value; the guard restores the
  // variable afterwards.
  const EnvGuard password(modMain::PasswordVariable, "power123");
  RowkeepValues values;
  fixture.open(values, Db::Dialect::SqlServer, QStringLiteral("power"), QStringLiteral("*"));
  EXPECT_EQ(values.UserPassword, QStringLiteral("power123"));
  EXPECT_EQ(values.DbServiceName, QStringLiteral("ROMODB"));
}

TEST(RowkeepStart, WithoutSwitchesTheSelectionDialogDecides) {
  RowkeepFixture fixture;
  RecordingLogon logon;
  RowkeepValues left;
  // A blank argument counts as no switches, so the dialog is shown; its cancel ends the start with
  // no message.
  EXPECT_EQ(fixture.start(left, {QStringLiteral("Rowkeep"), QStringLiteral(" ")}, &logon), modMain::StartResult::Ended);
  EXPECT_EQ(logon.shown, 1);
  EXPECT_TRUE(fixture.messages.texts().isEmpty());

  logon.logOn = true;
  RowkeepValues values;
  // With logOn set the dialog fills in the demo connection, and the table list opens.
  EXPECT_EQ(fixture.start(values, {QStringLiteral("Rowkeep")}, &logon), modMain::StartResult::ScreenShown);
  EXPECT_TRUE(fixture.tableListShown);
  EXPECT_EQ(values.DBMode, 1);
}

TEST(RowkeepSettings, MaxLineAndColours) {
  RowkeepFixture fixture;
  struct Case {
    const char* maxLine;  // nullptr: no key
    bool read;
    qint32 expected;
  };
  // No key gives 500 and a non-number gives 0, but ten digits make the whole file unreadable.
  const Case maxLines[] = {{nullptr, true, 500}, {"3", true, 3}, {"abc", true, 0}, {"1234567890", false, 0}};
  for (const Case& c : maxLines) {
    SCOPED_TRACE(c.maxLine ? c.maxLine : "none");
    QByteArray ini = fixture.dir.read(QStringLiteral("romo2.ini"));
    // The fixture file uses CRLF line endings, so the exact line is replaced, or removed when the
    // key should be absent.
    ini.replace("MaxLine=500\r\n", c.maxLine ? QByteArray("MaxLine=") + c.maxLine + "\r\n" : QByteArray());
    TempDir folder;
    folder.write(QStringLiteral("romo2.ini"), ini);
    RowkeepValues values;
    EXPECT_EQ(modMain::lfParameterFileGet_romo2(values, folder.path()), c.read);
    if (c.read) {
      EXPECT_EQ(values.MaxLine, c.expected);
    }
  }

  struct Colour {
    const char* text;
    bool valid;
    qint32 value;
  };
  // Hex digits in either case are accepted, up to eight of them, so a value with the high bit set
  // passes. Nine digits, a non-hex letter or a sign are refused.
  const Colour colours[] = {{"FFFFFF", true, 0xFFFFFF},
                            {"ffffff", true, 0xFFFFFF},
                            {"80000005", true, qint32(0x80000005u)},
                            {"123456789", false, 0},
                            {"FG", false, 0},
                            {"-1", false, 0}};
  for (const Colour& c : colours) {
    SCOPED_TRACE(c.text);
    RowkeepValues values;
    // The other colours are set to a valid value so that only the label colour decides the result.
    for (QString* text : {&values.FormBGColorText, &values.TextBGColorText, &values.NoEditBGColorText,
                          &values.SelLineBGColorText, &values.LabelBGColorText}) {
      *text = QStringLiteral("C0C0C0");
    }
    values.LabelBGColorText = QString::fromLatin1(c.text);
    EXPECT_EQ(modMain::lfChkColorValue(values), c.valid);
    if (c.valid) {
      EXPECT_EQ(values.LabelBGColor, c.value);
    }
  }
}

TEST(RowkeepSettings, MissingSystemNameEndsTheStart) {
  RowkeepFixture fixture;
  QByteArray ini = fixture.dir.read(QStringLiteral("romo2.ini"));
  const qsizetype at = ini.indexOf("SystemName=");
  // The removal takes the line from "SystemName=" through its newline: the index of the newline
  // minus the start, plus one.
  ini.remove(at, ini.indexOf('\n', at) - at + 1);
  fixture.dir.write(QStringLiteral("romo2.ini"), ini);
  RowkeepValues values;
  EXPECT_EQ(fixture.start(values, fixture.switches(Db::Dialect::Oracle, QStringLiteral("admin"),
                                                   QStringLiteral("admin123"))),
            modMain::StartResult::Ended);
  EXPECT_EQ(fixture.messages.texts(), QStringList{text(RowkeepMessages::SettingsMissing)});
}

}  // namespace
