// The title list's preview key against the preview server program of the server's tests (scripted windows),
// which the list's preview objects start from the test program's folder. The program runs on a session bus of
// its own, so no other test's server answers in its place.
#include "romo2/tests/PreviewServerFixture.h"

#include "romo2/title/TitleList.h"
#include "Platform/Controls/SpreadGrid.h"
#include "Platform/Db/DesktopDb.h"
#include "PreviewClient/PagelyBus.h"
#include "PreviewClient/clsPreview.h"
#include "TestSupport/PagelyWait.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QRadioButton>

#include <utility>



namespace TitleListPreviewTest {

using namespace TitleList;

using PagelyWait::runEvents;
using PagelyWait::serverOnBus;
using PagelyWait::waitFor;

qint64 reportLines(const QString& workDb) {
  Db::DesktopDb db(workDb, Db::DesktopDb::Mode::ReadOnly);
  return db.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM WK_PRE_DATA"))->Fields(0).Value().toLongLong();
}

// The list with a preview object of its own, once the program-wide one is made, and F5 pressed on the first saved
// title of the whole list.
std::unique_ptr<frmTitleIT> previewFirstTitle(PreviewServerFixture& fixture) {
  auto form = fixture.list.open(ModeSearch, QStringLiteral("admin"), QStringLiteral("3"),
                                [] { return std::make_unique<clsPreview>(); });
  EXPECT_TRUE(waitFor([&] { return fixture.values.PreviewSvr != nullptr; }));
  form->optAll->setChecked(true);
  form->spdTITLE->setActiveCell(1, 2);
  form->CmdBtn_KeyClick(KeyPreview);
  return form;
}

// F5 runs the chosen title into the work tables and hands them to the preview server, whose page settings
// window opens; the keys stay off until the server is idle again, then they are as on a fresh start (F7 off
// until the next reload).
TEST(TitleListPreview, PreviewKeyHandsTheTitleToTheServerAndItsEndTurnsTheKeysOn) {
  ASSERT_TRUE(waitFor([] { return !serverOnBus(); }));
  PreviewServerFixture fixture(Db::Dialect::Oracle);
  TitleListFixture& list = fixture.list;
  ProgramValues& values = fixture.values;
  {
    auto form = list.open(ModeSearch, QStringLiteral("admin"), QStringLiteral("3"),
                          [] { return std::make_unique<clsPreview>(); });
    ASSERT_NE(form->ownPreview(), nullptr);
    EXPECT_TRUE(serverOnBus());
    // The idle server's first WiatReady makes the program-wide object and stops the idle signal.
    ASSERT_TRUE(waitFor([&] { return values.PreviewSvr != nullptr; }));
    runEvents(300);
    EXPECT_TRUE(form->previewIdle());
    form->optAll->setChecked(true);
    EXPECT_EQ(TitleListFixture::keys(*form), QStringLiteral("11011111"));

    form->spdTITLE->setActiveCell(1, 2);
    form->CmdBtn_KeyClick(KeyPreview);
    EXPECT_TRUE(list.messages.texts().isEmpty()) << list.messages.texts().join(u' ').toStdString();
    EXPECT_EQ(values.Ptn.PtnHdr.lngPtnNo, 1);
    EXPECT_FALSE(form->previewIdle());
    EXPECT_EQ(TitleListFixture::keys(*form), QStringLiteral("00000001"));
    runEvents(700);
    EXPECT_EQ(TitleListFixture::keys(*form), QStringLiteral("00000001"));

    fixture.script.write(QStringLiteral("close"), QByteArray());
    ASSERT_TRUE(waitFor([&] { return !fixture.script.read(QStringLiteral("log")).isEmpty(); }));
    const QList<QByteArray> logged = fixture.script.read(QStringLiteral("log")).trimmed().split(' ');
    ASSERT_EQ(logged.size(), 2);
    EXPECT_EQ(logged[0], QByteArray("pagesetting"));
    EXPECT_EQ(logged[1].toLongLong(), reportLines(values.WorkDbPath));
    EXPECT_GT(logged[1].toLongLong(), 0);

    ASSERT_TRUE(waitFor([&] { return form->previewIdle(); }));
    EXPECT_EQ(TitleListFixture::keys(*form), QStringLiteral("11011101"));
    form->optValid->setChecked(true);
    form->optAll->setChecked(true);
    EXPECT_EQ(TitleListFixture::keys(*form), QStringLiteral("11011111"));
  }
  values.PreviewSvr.reset();
  EXPECT_TRUE(waitFor([] { return !serverOnBus(); }));
}

// The server is killed while its page settings window is open: the list takes that as the end of the preview and
// no error record comes of it, and the next F5 goes to a new server.
TEST(TitleListPreview, KilledServerEndsThePreviewAndTheNextGoesToANewServer) {
  ASSERT_TRUE(waitFor([] { return !serverOnBus(); }));
  PreviewServerFixture fixture(Db::Dialect::Oracle);
  TitleListFixture& list = fixture.list;
  ProgramValues& values = fixture.values;
  {
    const std::unique_ptr<frmTitleIT> form = previewFirstTitle(fixture);
    ASSERT_FALSE(form->previewIdle());

    ASSERT_TRUE(PagelyWait::killServer());
    EXPECT_TRUE(waitFor([&] { return form->previewIdle(); }));
    EXPECT_EQ(TitleListFixture::keys(*form), QStringLiteral("11011101"));
    runEvents(1500);
    EXPECT_FALSE(serverOnBus());
    EXPECT_FALSE(list.demo.log().contains(QStringLiteral("ﾌｫｰﾑ名"))) << list.demo.log().toStdString();

    form->CmdBtn_KeyClick(KeyPreview);
    EXPECT_TRUE(list.messages.texts().isEmpty()) << list.messages.texts().join(u' ').toStdString();
    EXPECT_FALSE(form->previewIdle());
    fixture.script.write(QStringLiteral("close"), QByteArray());
    ASSERT_TRUE(waitFor([&] { return !fixture.script.read(QStringLiteral("log")).isEmpty(); }));
    EXPECT_TRUE(fixture.script.read(QStringLiteral("log")).startsWith("pagesetting "));
    EXPECT_TRUE(waitFor([&] { return form->previewIdle(); }));
  }
  values.PreviewSvr.reset();
  EXPECT_TRUE(waitFor([] { return !serverOnBus(); }));
}

// Another program's report waits behind the list's page settings window: once the list's window closes, the
// list's keys come back while the other program's window is open, and no end of the other's job turns them on
// again after the next F5.
TEST(TitleListPreview, KeysComeBackAtTheEndOfItsOwnReportWhileAnotherProgramsIsOpen) {
  ASSERT_TRUE(waitFor([] { return !serverOnBus(); }));
  PreviewServerFixture fixture(Db::Dialect::Oracle);
  ProgramValues& values = fixture.values;
  const QString otherName = QStringLiteral("other-program");
  {
    const std::unique_ptr<frmTitleIT> form = previewFirstTitle(fixture);
    ASSERT_FALSE(form->previewIdle());

    // The other program hands over a report of the same work tables, from a bus connection of its own.
    QDBusConnection other = QDBusConnection::connectToBus(QDBusConnection::SessionBus, otherName);
    const auto callServer = [&](const QString& interface, const QString& member, const QVariantList& arguments) {
      QDBusMessage message =
          QDBusMessage::createMethodCall(values.PreviewSvr->serverName(), PagelyBus::path(), interface, member);
      message.setArguments(arguments);
      return other.call(message).type();
    };
    for (const auto& [name, value] : {std::pair{"MdbFile", values.WorkDbPath},
                                      std::pair{"DataFile", QStringLiteral("WK_PRE_DATA")},
                                      std::pair{"ParaFile", QStringLiteral("WK_PRE_PARA")},
                                      std::pair{"BreakPosFile", QStringLiteral("WK_PRE_BREK")},
                                      std::pair{"DataMFile", QStringLiteral("WK_PRE_PAGE_DATA")},
                                      std::pair{"CndFile", QStringLiteral("WK_PRE_CND")}}) {
      const QVariant setting = QVariant::fromValue(QDBusVariant(value));
      ASSERT_EQ(callServer(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
                           {PagelyBus::interface(), QString::fromLatin1(name), setting}),
                QDBusMessage::ReplyMessage)
          << name;
    }
    ASSERT_EQ(callServer(PagelyBus::interface(), QStringLiteral("PageSet"), {}), QDBusMessage::ReplyMessage);

    fixture.script.write(QStringLiteral("close"), QByteArray());
    EXPECT_TRUE(waitFor([&] { return form->previewIdle(); }));
    EXPECT_EQ(TitleListFixture::keys(*form), QStringLiteral("11011101"));
    ASSERT_TRUE(waitFor([&] { return fixture.script.read(QStringLiteral("log")).count('\n') == 1; }));
    runEvents(300);
    EXPECT_EQ(fixture.script.read(QStringLiteral("log")).count('\n'), 1) << "the other program's window is open";

    fixture.script.write(QStringLiteral("close"), QByteArray());
    ASSERT_TRUE(waitFor([&] { return fixture.script.read(QStringLiteral("log")).count('\n') == 2; }));
    other = QDBusConnection(QString());
  }
  QDBusConnection::disconnectFromBus(otherName);
  values.PreviewSvr.reset();
  EXPECT_TRUE(waitFor([] { return !serverOnBus(); }));
}

}  // namespace TitleListPreviewTest
