// A second report handed to the real server while the window of a first one is open: the first window closes,
// and every window still open pages through and prints its own report. The server is the real program with its
// real windows, driven through files (ButtonPress.cpp), on the PDF printer.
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

// A report of its own title and rows, "<prefix>001" to "<prefix>120": two pages.
void writeReport(WorkDbFixture& work, const QString& title, const QString& prefix) {
  PreviewWork::ReportParameters parameters;
  parameters.Title = title;
  work.setParameters(parameters, {{QStringLiteral("得意先"), 0, 10, 0, 1, 0, 0, 0},
                                  {QStringLiteral("金額"), 1, 7, 2, 0, 0, 3, 0}});
  for (int i = 1; i <= 120; ++i) {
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

  // The text of the file printed next, once it is there.
  QString printed() {
    const auto pdfs = [&] { return QDir(pdfDir.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files); };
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

INSTANTIATE_TEST_SUITE_P(
    EachMethod, SecondReport,
    ::testing::Values(std::pair{Method::PreviewDsp, Method::PreviewDsp}, std::pair{Method::PreviewDsp, Method::PageSet},
                      std::pair{Method::PreviewDsp, Method::PreviewPrint},
                      std::pair{Method::PageSet, Method::PreviewDsp}, std::pair{Method::PageSet, Method::PageSet},
                      std::pair{Method::PageSet, Method::PreviewPrint}));

}  // namespace
