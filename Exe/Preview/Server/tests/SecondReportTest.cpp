// A second report handed to the real server while the window of a first one is open: a preview window that only
// shows its report closes, page settings in which the user works stay until the user is done, a print under way
// goes on, and every window pages through and prints its own report. The server is the real program with its real
// windows, driven through files (ButtonPress.cpp), on the PDF printer.
#include "HandOver.h"
#include "TestSupport/WorkDbFixture.h"

#include "PreviewClient/clsPreview.h"
#include "TestSupport/InstalledTool.h"
#include "TestSupport/PagelyWait.h"
#include "TestSupport/TempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include <memory>

namespace {

using PagelyWait::serverOnBus;
using PagelyWait::waitFor;

enum class Method { PreviewDsp, PageSet, PreviewPrint };

// A report of its own title and rows, "<prefix>001" to "<prefix><lines>": two pages of 120 lines.
void writeReport(WorkDbFixture& work, const QString& title, const QString& prefix, int lines = 120) {
  PreviewWork::ReportParameters parameters;
  parameters.Title = title;
  work.setParameters(parameters, {{QStringLiteral("得意先"), 0, 10, 0, 1, 0, 0, 0},
                                  {QStringLiteral("金額"), 1, 7, 2, 0, 0, 3, 0}});
  for (int i = 1; i <= lines; ++i) {
    work.addLine({prefix + QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("1200")});
  }
}

// Hands the report over and starts the job by the method.
void startJob(clsPreview& preview, const WorkDbFixture& work, Method method) {
  handOver(preview, work.properties());
  preview.setPrnCopies(1);
  switch (method) {
    case Method::PreviewDsp: preview.PreviewDsp(); break;
    case Method::PageSet: preview.PageSet(); break;
    case Method::PreviewPrint: preview.PreviewPrint(); break;
  }
}

class SecondReport : public ::testing::TestWithParam<std::pair<Method, Method>> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(installed(QStringLiteral("pdftotext")));
    ASSERT_TRUE(waitFor([] { return !serverOnBus(); })) << "a server of another test runs";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ROMO_WINDOW_SCRIPT_DIR"), script.path());
    environment.insert(QStringLiteral("ROMO_PDF_DIR"), pdfDir.path());
    server.setProcessEnvironment(environment);
    server.start(QStringLiteral(ROMO_TEST_DRIVEN_PAGELY), {});
    ASSERT_TRUE(waitFor(serverOnBus));
  }

  void TearDown() override {
    first.reset();
    second.reset();
    if (server.state() != QProcess::NotRunning && !server.waitForFinished(10000)) {
      ADD_FAILURE() << "the server did not end";
      server.kill();
      server.waitForFinished();
    }
  }

  // Hands the request to the windows and waits until they have answered it.
  bool press(const QString& caption) {
    script.write(QStringLiteral("press"), caption.toUtf8());
    return waitFor([&] { return !QFile::exists(script.file(QStringLiteral("press"))); });
  }

  // The answers to the requests for the open windows so far, in order.
  QStringList windowAnswers() {
    QStringList answers;
    for (const QString& line : QString::fromUtf8(script.read(QStringLiteral("log"))).split(u'\n')) {
      if (line.startsWith(QStringLiteral("windows "))) answers << line.mid(8);
    }
    return answers;
  }

  // The titles of the open windows, once they are the ones expected (or whatever they are after a while).
  QString windowsOnceThey(const QString& expected) {
    QString titles;
    waitFor([&] {
      const qsizetype asked = windowAnswers().size();
      script.write(QStringLiteral("windows"), QByteArray());
      if (!waitFor([&] { return windowAnswers().size() > asked; })) return false;
      titles = windowAnswers().last();
      return titles == expected;
    });
    return titles;
  }

  // The printed files so far.
  QStringList pdfs() const { return QDir(pdfDir.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files); }

  // The text of the file printed next, once it is there.
  QString printed() {
    if (!waitFor([&] { return pdfs().size() > m_printedFiles.size(); })) return QStringLiteral("no PDF file");
    QString file;
    for (const QString& name : pdfs()) {
      if (!m_printedFiles.contains(name)) file = name;
    }
    m_printedFiles << file;
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdfDir.file(file), QStringLiteral("-")});
    text.waitForFinished(30000);
    return QString::fromUtf8(text.readAllStandardOutput());
  }

  // Pages to the second page of the preview window and prints that page; its text.
  QString printSecondPage() {
    if (!press(QStringLiteral(">")) || !press(QStringLiteral("印刷")) || !press(QStringLiteral("現在のページのみ印刷")) ||
        !press(QStringLiteral("印　刷"))) {
      return QStringLiteral("not pressed: ") + QString::fromUtf8(script.read(QStringLiteral("log")));
    }
    return printed();
  }

  TempDir script;
  TempDir pdfDir;
  QProcess server;
  std::unique_ptr<clsPreview> first;
  std::unique_ptr<clsPreview> second;

 private:
  QStringList m_printedFiles;
};

QString titleOf(Method method) {
  switch (method) {
    case Method::PreviewDsp: return QStringLiteral("印刷プレビュー");
    case Method::PageSet: return QStringLiteral("ページ設定");
    case Method::PreviewPrint: break;
  }
  return {};
}

TEST_P(SecondReport, FirstWindowClosesAndTheOpenOnePrintsItsOwnReport) {
  const auto [firstMethod, secondMethod] = GetParam();
  WorkDbFixture firstWork;
  writeReport(firstWork, QStringLiteral("売上一覧"), QStringLiteral("URI"));
  WorkDbFixture secondWork;
  writeReport(secondWork, QStringLiteral("顧客一覧"), QStringLiteral("KOK"));

  first = std::make_unique<clsPreview>();
  startJob(*first, firstWork, firstMethod);
  ASSERT_EQ(windowsOnceThey(titleOf(firstMethod)), titleOf(firstMethod));
  if (firstMethod == Method::PreviewDsp) {
    const QString pages = printSecondPage();
    EXPECT_TRUE(pages.contains(QStringLiteral("売上一覧"))) << pages.toStdString();
    EXPECT_TRUE(pages.contains(QStringLiteral("URI120"))) << pages.toStdString();
    EXPECT_FALSE(pages.contains(QStringLiteral("KOK"))) << pages.toStdString();
  }
  second = std::make_unique<clsPreview>();
  startJob(*second, secondWork, secondMethod);
  if (firstMethod == Method::PageSet) {
    // The user still works in the first report's page settings: its cancel is the first report's, and only then
    // the second report comes.
    ASSERT_TRUE(press(QStringLiteral("ｷｬﾝｾﾙ")));
  }
  ASSERT_EQ(windowsOnceThey(titleOf(secondMethod)), titleOf(secondMethod));

  QString pages;
  if (secondMethod == Method::PreviewDsp) {
    pages = printSecondPage();
    EXPECT_FALSE(pages.contains(QStringLiteral("KOK001"))) << pages.toStdString();
    EXPECT_TRUE(pages.contains(QStringLiteral("KOK120"))) << pages.toStdString();
    ASSERT_TRUE(press(QStringLiteral("閉じる")));
  } else {
    if (secondMethod == Method::PageSet) {
      ASSERT_TRUE(press(QStringLiteral("印　刷")));
    }
    pages = printed();
    EXPECT_TRUE(pages.contains(QStringLiteral("KOK001"))) << pages.toStdString();
    EXPECT_TRUE(pages.contains(QStringLiteral("KOK120"))) << pages.toStdString();
  }
  EXPECT_TRUE(pages.contains(QStringLiteral("顧客一覧"))) << pages.toStdString();
  EXPECT_FALSE(pages.contains(QStringLiteral("売上一覧"))) << pages.toStdString();
  EXPECT_FALSE(pages.contains(QStringLiteral("URI"))) << pages.toStdString();
  EXPECT_EQ(windowsOnceThey(QString()), QString());
}

// A long print from the page settings dialog is under way when the second report is handed over: the call is
// answered at once, the print goes on to its end, and the second report opens after it.
TEST_F(SecondReport, CallIsAnsweredWhileAPrintIsUnderWayAndItsReportComesAfterThePrint) {
  WorkDbFixture firstWork;
  writeReport(firstWork, QStringLiteral("売上一覧"), QStringLiteral("URI"), 300);
  WorkDbFixture secondWork;
  writeReport(secondWork, QStringLiteral("顧客一覧"), QStringLiteral("KOK"));
  first = std::make_unique<clsPreview>();
  handOver(*first, firstWork.properties());
  first->setPrnCopies(99);
  first->PageSet();
  ASSERT_EQ(windowsOnceThey(titleOf(Method::PageSet)), titleOf(Method::PageSet));

  script.write(QStringLiteral("press"), QStringLiteral("印　刷").toUtf8());
  ASSERT_TRUE(waitFor([&] { return script.read(QStringLiteral("log")).contains("pressed"); }));
  second = std::make_unique<clsPreview>();
  startJob(*second, secondWork, Method::PreviewDsp);
  EXPECT_TRUE(pdfs().isEmpty()) << "the call was answered only once the print had ended";

  const QString pages = printed();
  EXPECT_TRUE(pages.contains(QStringLiteral("URI300"))) << pages.left(200).toStdString();
  EXPECT_FALSE(pages.contains(QStringLiteral("KOK"))) << pages.left(200).toStdString();
  ASSERT_EQ(windowsOnceThey(titleOf(Method::PreviewDsp)), titleOf(Method::PreviewDsp));
  const QString secondPages = printSecondPage();
  EXPECT_TRUE(secondPages.contains(QStringLiteral("KOK120"))) << secondPages.toStdString();
  ASSERT_TRUE(press(QStringLiteral("閉じる")));
  EXPECT_EQ(windowsOnceThey(QString()), QString());
}

INSTANTIATE_TEST_SUITE_P(
    EachMethod, SecondReport,
    ::testing::Values(std::pair{Method::PreviewDsp, Method::PreviewDsp}, std::pair{Method::PreviewDsp, Method::PageSet},
                      std::pair{Method::PreviewDsp, Method::PreviewPrint},
                      std::pair{Method::PageSet, Method::PreviewDsp}, std::pair{Method::PageSet, Method::PageSet},
                      std::pair{Method::PageSet, Method::PreviewPrint}));

}  // namespace
