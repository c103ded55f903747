// The transfer programs on a real X server, each long step over many titles run as a user runs it: he answers the
// step's question with Enter and at once types in another program. The box that ends the step, opened while the
// program handled no events, takes none of his keys: every one reaches the program he types in, the box asks for
// him, and his click on it gives it the keys. What the step was to write is written whole.
#include "TestSupport/ProgramFolder.h"
#include "TestSupport/ResultRows.h"
#include "TestSupport/TempDir.h"
#include "TestSupport/XSession.h"
#include "demo/Fixture/DemoDb.h"
#include "demo/Fixture/SettingsFiles.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>

#include <ostream>

namespace TransferOnScreenTest {

// Titles enough that the step runs for seconds without an event handled, on a fast machine too.
constexpr int AddedTitles = 1500;

struct LongStep {
  const char* name;
  // The built program, and a file it needs beside it (none when empty).
  const char* program;
  const char* beside;
  // The caption of its first window, and the keys from there to the screen of the step.
  const char* firstWindow;
  const char* toScreen;
  // The caption of the screen and of its boxes.
  const char* screen;
  // Where the buttons are that tick every title, open the dialog of the output and run the step, from the
  // screen's bottom left corner; the dialog's caption, and the keys that choose the output there (the program
  // starts in the output's folder).
  QPoint tickAll;
  QPoint chooser;
  QPoint run;
  const char* dialog;
  const char* choice;
  // How many titles the output in the folder holds.
  int (*written)(const QString& folder);
};

void PrintTo(const LongStep& step, std::ostream* out) { *out << step.name; }

int titlesInTransferFile(const QString& folder) {
  const QString file = QDir(folder).filePath(QStringLiteral("out.mdb"));
  return QFile::exists(file)
             ? sqliteRows(file, QStringLiteral("SELECT COUNT(*) FROM PTN_TBL")).value(0).value(0).toInt()
             : 0;
}

int definitionFiles(const QString& folder) {
  return int(QDir(folder).entryList({QStringLiteral("*.CSV")}, QDir::Files).size());
}

// The titles added for the step: copies of admin's first title, named T1, T2, ... in every definition table.
QString copiesOfAdminsFirstTitle(int count) {
  QString sql;
  for (const char* table : {"PTN_TBL", "JOIN_TBL", "SEL_FLD_TBL", "VSUM_TBL", "BRK_FLD_TBL", "CND_TBL", "PRN_TBL"}) {
    const QString name = QString::fromLatin1(table);
    sql += QStringLiteral(
               "CREATE TEMP TABLE copied AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
               "WHERE i < %1) SELECT %2.*, n.i AS COPY_NO FROM %2, n WHERE USER_ID = 'admin' AND PTN_NO = 1;"
               "UPDATE copied SET PTN_NO = 1000 + COPY_NO;")
               .arg(count)
               .arg(name);
    if (name == u"PTN_TBL")
      sql += QStringLiteral("UPDATE copied SET PTN_NM = 'T' || COPY_NO, SEQ_NO = 1000 + COPY_NO;");
    sql += QStringLiteral(
               "ALTER TABLE copied DROP COLUMN COPY_NO; INSERT INTO %1 SELECT * FROM copied; DROP TABLE copied;")
               .arg(name);
  }
  return sql;
}

// Test programs stand in <build>/tests, the programs in <build>/bin.
QString built(const char* name) {
  return QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/") + QLatin1String(name);
}

class TransferOnScreen : public ::testing::TestWithParam<LongStep> {};

TEST_P(TransferOnScreen, TheBoxThatEndsTheStepLeavesEveryKeyWhereTheUserTypes) {
  const LongStep& step = GetParam();
  const QString screenCaption = QString::fromUtf8(step.screen);
  XSession x;
  ASSERT_TRUE(x.start());
  ProgramFolder folder;
  folder.exec(Db::Dialect::Oracle, copiesOfAdminsFirstTitle(AddedTitles));
  const int titles = sqliteRows(folder.databasePath(Db::Dialect::Oracle),
                                QStringLiteral("SELECT COUNT(*) FROM PTN_TBL WHERE USER_ID = 'admin'"))
                         .value(0)
                         .value(0)
                         .toInt();
  ASSERT_GT(titles, AddedTitles);
  for (const char* file : {step.program, step.beside}) {
    if (*file != '\0') {
      ASSERT_TRUE(QFile::copy(built(file), folder.dir.file(QLatin1String(file))));
    }
  }
  TempDir output;
  QProcessEnvironment environment = x.environment(folder.environment());
  environment.insert(QStringLiteral("ROMO_DB_PASSWORD"), DemoDb::DbPassword);
  environment.insert(QStringLiteral("ROMO_EVENTLOG"), folder.dir.file(QStringLiteral("events.log")));

  x.startProgram(QStringLiteral(TYPING_PROGRAM), {QStringLiteral("type"), QStringLiteral("typing")}, x.environment());
  const XSession::Window typing = x.waitForWindowStarting(QStringLiteral("typing:"));
  ASSERT_NE(typing, 0u);
  // Out of the way of the boxes, which open in the middle of the screen.
  ASSERT_TRUE(x.move(typing, QPoint(0, 0)));
  x.startProgram(folder.dir.file(QLatin1String(step.program)),
                 {DemoDb::DbUser, QStringLiteral("*"),
                  SettingsFiles::serviceName(Db::Dialect::Oracle, folder.databasePath(Db::Dialect::Oracle)),
                  QStringLiteral("admin"), QStringLiteral("0")},
                 environment, output.path());
  const XSession::Window first = x.waitForWindow(QString::fromUtf8(step.firstWindow));
  ASSERT_NE(first, 0u);
  ASSERT_TRUE(x.activate(first));
  if (*step.toScreen != '\0') x.keys(QString::fromUtf8(step.toScreen));
  const XSession::Window screen = x.waitForWindow(screenCaption);
  ASSERT_NE(screen, 0u);
  ASSERT_TRUE(XSession::waitFor([&] { return x.activeWindow() == screen; }));

  // Every title ticked, the output chosen.
  const int height = x.geometry(screen).height();
  const auto button = [height](QPoint fromBottomLeft) {
    return QPoint(fromBottomLeft.x(), height - fromBottomLeft.y());
  };
  x.click(screen, button(step.tickAll));
  x.click(screen, button(step.chooser));
  const XSession::Window dialog = x.waitForWindow(QString::fromUtf8(step.dialog), 10000);
  ASSERT_NE(dialog, 0u) << x.seen();
  ASSERT_TRUE(XSession::waitFor([&] { return x.activeWindow() == dialog; }));
  x.keys(QString::fromUtf8(step.choice));
  ASSERT_TRUE(x.waitForNoWindow(QString::fromUtf8(step.dialog)));

  // The question answered with Enter, the user turns at once to the other program and types there.
  ASSERT_TRUE(XSession::waitFor([&] { return x.activeWindow() == screen; }));
  x.click(screen, button(step.run));
  const XSession::Window question = x.waitForActiveOver(screen, 10000);
  ASSERT_NE(question, 0u) << "no question" << x.seen();
  x.keys(QStringLiteral("Return"));
  ASSERT_TRUE(x.activate(typing));
  // A key that reached the step's program would change its screen: letters pick another user, whose titles
  // replace those ticked, and a blank answers a box.
  QString typed;
  const auto type = [&] {
    x.keys(QStringLiteral("space y a m a d a"));
    typed += QStringLiteral(" yamada");
  };
  const auto endBox = [&]() -> XSession::Window {
    for (const XSession::Window window : x.windows(screenCaption)) {
      if (window != screen && window != question) return window;
    }
    return 0;
  };
  type();
  ASSERT_NE(x.waitForWindow(QStringLiteral("typing:") + typed, 10000), 0u) << x.seen();
  ASSERT_EQ(endBox(), 0u) << "the step ended before the user turned away; it needs more titles";
  const QDeadlineTimer deadline(120000);
  while (endBox() == 0 && !deadline.hasExpired()) type();
  const XSession::Window box = endBox();
  ASSERT_NE(box, 0u) << x.seen();
  type();
  type();
  EXPECT_NE(x.waitForWindow(QStringLiteral("typing:") + typed, 10000), 0u) << "typed keys went elsewhere" << x.seen();
  EXPECT_EQ(x.activeWindow(), typing);
  EXPECT_TRUE(XSession::waitFor([&] { return x.asksForAttention(box); }, 10000)) << "no mark on the box";
  EXPECT_TRUE(x.windows(screenCaption).contains(box)) << "the box was answered";
  EXPECT_TRUE(x.inFront(typing, box)) << "the box stands above the user's work";
  EXPECT_EQ(step.written(output.path()), titles);

  // The user turns to the box: it takes the keys, and his Enter answers it.
  x.click(box, QPoint(5, 5));
  EXPECT_TRUE(XSession::waitFor([&] { return x.activeWindow() == box; }, 10000)) << x.seen();
  x.keys(QStringLiteral("Return"));
  EXPECT_TRUE(XSession::waitFor([&] { return !x.windows(screenCaption).contains(box); }, 10000)) << x.seen();
}

INSTANTIATE_TEST_SUITE_P(
    , TransferOnScreen,
    ::testing::Values(LongStep{"CarryallExport", "Carryall", "Carryall.DLL", "検索情報出力／取込メニュー", "Return",
                               "検索情報出力", QPoint(134, 32), QPoint(560, 80), QPoint(50, 32),
                               "出力先ファイル名の選択", "o u t period m d b Return", titlesInTransferFile},
                      LongStep{"DumpwellOutput", "Dumpwell", "", "設定情報出力", "", "設定情報出力", QPoint(139, 32),
                               QPoint(580, 87), QPoint(55, 32), "保存先フォルダを指定してください。", "Return",
                               definitionFiles}),
    [](const ::testing::TestParamInfo<LongStep>& info) { return info.param.name; });

}  // namespace TransferOnScreenTest
