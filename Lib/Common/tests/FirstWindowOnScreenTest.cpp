// The first window of every program opens where its program puts it, whole on the screen, also where another
// program's window covers most of it and the window manager would find room only at the bottom right.
#include "DbCon/modAngou.h"
#include "Platform/Text/Cp932.h"
#include "TestSupport/ProgramFolder.h"
#include "TestSupport/XSession.h"
#include "demo/Fixture/DemoDb.h"
#include "demo/Fixture/SettingsFiles.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

namespace {

QString scrambled(const QString& text) { return QString::fromLatin1(modAngou::pfEncode(Cp932::encode(text))); }

enum class Place { Centred, TopLeft };

TEST(FirstWindowOnScreen, EveryProgramsFirstWindowOpensWithinTheScreenBesideAnotherWindow) {
  ProgramFolder folder;
  folder.copyProgram();
  const QString service =
      SettingsFiles::serviceName(Db::Dialect::Oracle, folder.databasePath(Db::Dialect::Oracle));
  const struct {
    const char* built;
    QStringList arguments;
    QString caption;  // the start of the window's caption
    Place place;
  } programs[] = {
      {nullptr, {}, QStringLiteral("DB接続一覧画面"), Place::Centred},
      {ROMO_ROWKEEP, {"/cDEMO_ORA", "/uadmin", "/padmin123"}, QStringLiteral("テーブル一覧"), Place::TopLeft},
      {ROMO_TUNEDESK,
       {scrambled(DemoDb::DbUser), scrambled(DemoDb::DbPassword), service, "admin", "3", "0"},
       QStringLiteral("チューンデスク処理"), Place::TopLeft},
      {ROMO_STAFFDESK, {DemoDb::DbUser, DemoDb::DbPassword, service, "admin", "3", "0"},
       QStringLiteral("ユーザーマネージャ"), Place::Centred},
      {ROMO_CARRYALL, {DemoDb::DbUser, DemoDb::DbPassword, service, "admin", "0"},
       QStringLiteral("検索情報出力／取込メニュー"), Place::Centred},
      {ROMO_DUMPWELL, {DemoDb::DbUser, DemoDb::DbPassword, service, "power", "0"}, QStringLiteral("設定情報出力"),
       Place::Centred},
      {ROMO_UTILITY, {}, QStringLiteral("ユーティリティ"), Place::Centred},
  };
  for (const auto& program : programs) {
    SCOPED_TRACE(program.caption.toStdString());
    QString path = folder.programPath();
    if (program.built != nullptr) {
      path = folder.dir.file(QFileInfo(QString::fromLocal8Bit(program.built)).fileName());
      ASSERT_TRUE(QFile::exists(path) || QFile::copy(QString::fromLocal8Bit(program.built), path));
    }
    XSession x;
    ASSERT_TRUE(x.start());
    ASSERT_NE(x.startCoveringWindow(), 0u);
    x.startProgram(path, program.arguments, x.environment(folder.environment()), folder.dir.path());
    const XSession::Window window = x.waitForWindowStarting(program.caption);
    ASSERT_NE(window, 0u) << x.seen();
    // Once the window manager has given it the keyboard, it has framed and placed it.
    ASSERT_TRUE(XSession::waitFor([&] { return x.activeWindow() == window; })) << x.seen();
    const QRect frame = x.frameGeometry(window);
    const std::string shown = QStringLiteral("frame %1,%2 %3x%4")
                                  .arg(frame.x())
                                  .arg(frame.y())
                                  .arg(frame.width())
                                  .arg(frame.height())
                                  .toStdString();
    EXPECT_TRUE(XSession::screen().contains(frame)) << shown;
    if (program.place == Place::TopLeft) {
      EXPECT_EQ(frame.topLeft(), QPoint(0, 0)) << shown;
    } else {
      // The program centres the window's content: the frame's centre lies half a title bar lower.
      EXPECT_LE((frame.center() - XSession::screen().center()).manhattanLength(), 16) << shown;
    }
  }
}

}  // namespace
