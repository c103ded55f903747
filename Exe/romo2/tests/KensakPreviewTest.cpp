// The search screen's preview key against the preview server program of the server's tests (scripted windows),
// on a session bus of its own: the keys go off while the server shows the report and come back, with the page
// settings read back into the title, once the server is idle again.
#include "romo2/tests/PreviewServerFixture.h"

#include "romo2/forms/frmKensak.h"
#include "romo2/base/ModSub.h"
#include "Hotrow/uscHotrow.h"

#include <QLabel>
#include "Platform/Db/DesktopDb.h"
#include "PreviewClient/clsPreview.h"
#include "PreviewWork/WorkDbSchema.h"
#include "TestSupport/PagelyWait.h"
#include "TitleStore/ModGetPtnData.h"

#include <gtest/gtest.h>

namespace KensakPreviewTest {

using PagelyWait::runEvents;
using PagelyWait::serverOnBus;
using PagelyWait::waitFor;

QString keys(const frmKensak& screen) {
  QString text;
  for (int key = 1; key <= 12; ++key) text += screen.fncbtn->keyEnabled(key) ? u'1' : u'0';
  return text;
}

// admin (group 3) has loaded his title 担当者別売上明細 for the search screen; whether it loaded.
bool loadSalesTitle(ProgramValues& values) {
  values.LogonUser = QStringLiteral("admin");
  values.UserLevel = QStringLiteral("3");
  values.ScreenMode = 1;
  values.Ptn.PtnHdr = {QStringLiteral("admin"), 1, QStringLiteral("担当者別売上明細"), {}};
  return ModGetPtnData::getPtnData(values, values.Ptn, ProgramErrorReporter(values));
}

TEST(KensakPreview, PreviewKeyTurnsTheKeysOffUntilTheServerIsIdleAndReadsThePageSettingsBack) {
  ASSERT_TRUE(waitFor([] { return !serverOnBus(); }));
  PreviewServerFixture preview(Db::Dialect::SqlServer);
  TitleListFixture& fixture = preview.list;
  ProgramValues& values = preview.values;
  ASSERT_TRUE(loadSalesTitle(values));
  {
    frmKensak screen(values, nullptr, [] { return std::make_unique<clsPreview>(); });
    ASSERT_TRUE(waitFor([&] { return values.PreviewSvr != nullptr; }));
    runEvents(300);
    EXPECT_TRUE(screen.PreviewDone());
    EXPECT_EQ(keys(screen), QStringLiteral("101101111011"));

    values.Ptn.PrnSet.intZoom = 75;
    screen.fncbtn_KeyClick(8);
    EXPECT_TRUE(fixture.messages.texts().isEmpty()) << fixture.messages.texts().join(u' ').toStdString();
    EXPECT_FALSE(screen.PreviewDone());
    EXPECT_EQ(keys(screen), QStringLiteral("001100000001"));
    // A second preview is refused while the first runs, by the handler as well as by the bar.
    screen.fncbtn->setKeyEnabled(8, true);
    screen.fncbtn_KeyClick(8);
    screen.fncbtn_KeyClick(1);
    EXPECT_EQ(screen.lblKenSu->text(), QString());
    runEvents(700);
    EXPECT_FALSE(screen.PreviewDone());

    preview.script.write(QStringLiteral("close"), QByteArray());
    ASSERT_TRUE(waitFor([&] { return !preview.script.read(QStringLiteral("log")).isEmpty(); }));
    // One report reached the server: the refused keys started nothing.
    EXPECT_EQ(preview.script.read(QStringLiteral("log")).trimmed().split(' ').size(), 2);
    ASSERT_TRUE(waitFor([&] { return screen.PreviewDone(); }));
    EXPECT_EQ(keys(screen), QStringLiteral("101101111011"));
    EXPECT_EQ(values.Ptn.PrnSet.intZoom, 75);
    EXPECT_FALSE(values.Ptn.PrnSet.strFontNm.isEmpty());
  }
  values.PreviewSvr.reset();
  EXPECT_TRUE(waitFor([] { return !serverOnBus(); }));
}

// Another program hands a report of other page settings over while the screen's page settings window is open:
// that window stays until the user closes it, the other report comes after it, and the screen, whose keys come
// back once the server is idle, reads back the page settings of its own report, not those of the other one.
TEST(KensakPreview, ReportHandedOverMeanwhileWaitsAndTheScreenKeepsItsOwnPageSettings) {
  ASSERT_TRUE(waitFor([] { return !serverOnBus(); }));
  PreviewServerFixture preview(Db::Dialect::SqlServer);
  TitleListFixture& fixture = preview.list;
  ProgramValues& values = preview.values;
  ASSERT_TRUE(loadSalesTitle(values));
  {
    frmKensak screen(values, nullptr, [] { return std::make_unique<clsPreview>(); });
    ASSERT_TRUE(waitFor([&] { return values.PreviewSvr != nullptr; }));
    values.Ptn.PrnSet.intOrientation = 2;
    values.Ptn.PrnSet.lngMarginT = 10;
    screen.fncbtn_KeyClick(8);
    ASSERT_FALSE(screen.PreviewDone());

    // A batch page settings run of another title: portrait, wide margins, an empty report.
    const QString otherWork = preview.script.file(QStringLiteral("other.db"));
    WorkDbSchema::createTemplate(otherWork);
    clsPreview other;
    other.setMdbFile(otherWork);
    other.setDataFile(QStringLiteral("WK_PRE_DATA"));
    other.setParaFile(QStringLiteral("WK_PRE_PARA"));
    other.setDataMFile(QStringLiteral("WK_PRE_PAGE_DATA"));
    other.setCndFile(QStringLiteral("WK_PRE_CND"));
    other.setORIENTATION(1);
    other.setTopMargin(35);
    other.PageSet();

    // The user closes the screen's window, then the other one.
    preview.script.write(QStringLiteral("close"), QByteArray());
    ASSERT_TRUE(waitFor([&] { return !preview.script.read(QStringLiteral("log")).isEmpty(); }));
    const QByteArray shown = preview.script.read(QStringLiteral("log")).trimmed();
    EXPECT_NE(shown, QByteArray("pagesetting 0")) << "the screen's window was replaced by the other report";
    EXPECT_FALSE(screen.PreviewDone()) << "the other report waits to be shown";
    preview.script.write(QStringLiteral("close"), QByteArray());
    ASSERT_TRUE(waitFor([&] { return preview.script.read(QStringLiteral("log")).trimmed().split('\n').size() == 2; }));
    EXPECT_EQ(preview.script.read(QStringLiteral("log")).trimmed().split('\n').value(1), QByteArray("pagesetting 0"));

    ASSERT_TRUE(waitFor([&] { return screen.PreviewDone(); }));
    EXPECT_EQ(values.Ptn.PrnSet.intOrientation, 2);
    EXPECT_EQ(values.Ptn.PrnSet.lngMarginT, 10);
    EXPECT_TRUE(fixture.messages.texts().isEmpty()) << fixture.messages.texts().join(u' ').toStdString();
  }
  values.PreviewSvr.reset();
  EXPECT_TRUE(waitFor([] { return !serverOnBus(); }));
}

// The server is killed while its page settings window is open: the screen takes that as the end of the preview,
// keeps the page settings it had, and takes input again.
TEST(KensakPreview, KilledServerEndsThePreviewWithTheSettingsKept) {
  ASSERT_TRUE(waitFor([] { return !serverOnBus(); }));
  PreviewServerFixture preview(Db::Dialect::SqlServer);
  TitleListFixture& fixture = preview.list;
  ProgramValues& values = preview.values;
  ASSERT_TRUE(loadSalesTitle(values));
  {
    frmKensak screen(values, nullptr, [] { return std::make_unique<clsPreview>(); });
    ASSERT_TRUE(waitFor([&] { return values.PreviewSvr != nullptr; }));
    values.Ptn.PrnSet.intZoom = 75;
    screen.fncbtn_KeyClick(8);
    ASSERT_FALSE(screen.PreviewDone());

    ASSERT_TRUE(PagelyWait::killServer());
    EXPECT_TRUE(waitFor([&] { return screen.PreviewDone(); }));
    EXPECT_EQ(keys(screen), QStringLiteral("101101111011"));
    EXPECT_EQ(values.Ptn.PrnSet.intZoom, 75);
    EXPECT_TRUE(fixture.messages.texts().isEmpty()) << fixture.messages.texts().join(u' ').toStdString();
  }
  values.PreviewSvr.reset();
}

}  // namespace KensakPreviewTest
