/*
 * Builds a report in the work database and opens the preview window on it as the server does:
 * PreviewInit fills pv from the properties, then PreviewWindows shows the frame. TearDown closes
 * any frame still current and deletes what closing scheduled, so each test starts with no preview
 * windows.
 */
#include "PreviewFormsFixture.h"

#include "Platform/Controls/Fonts.h"
#include "Preview/Forms/MDIFrm_Main.h"
#include "ReportEngine/PreviewInit.h"
#include "Preview/PreviewWindows.h"

#include <QCoreApplication>
#include <QEvent>

void PreviewFormsFixture::TearDown() {
  if (MDIFrm_Main* frame = MDIFrm_Main::current()) frame->close();
  // Without settle the closed frame would remain as a deferred delete and still be found by the
  // next test.
  settle();
}

void PreviewFormsFixture::makeReport(int details) {
  using PreviewWork::ColumnAttributes;
  PreviewWork::ReportParameters parameters;
  parameters.Title = QStringLiteral("売上一覧");
  parameters.HeadR = QStringLiteral("&P / &N");
  work.setParameters(parameters, {ColumnAttributes{QStringLiteral("得意先"), 0, 12, 0, 1, 0, 0, 0},
                                  ColumnAttributes{QStringLiteral("商品"), 0, 16, 0, 1, 0, 0, 0},
                                  ColumnAttributes{QStringLiteral("金額"), 1, 9, 2, 0, 0, 0, 0}});
  // A running sum that resets after each subtotal. For nine details the amounts run from 1010 to
  // 1090, so the first subtotal line shows 9 × 1050 = 9450.
  int sum = 0;
  for (int i = 1; i <= details; ++i) {
    const int amount = 1000 + 10 * i;
    sum += amount;
    work.addLine({QStringLiteral("東京商事"), QStringLiteral("ボールペン %1").arg(i), QString::number(amount)});
    if (i % 9 == 0) {
      // The subtotal line has an empty customer and is added with the extra arguments 0 and true,
      // which the plain detail lines do not pass.
      work.addLine({QString(), QStringLiteral("小計"), QString::number(sum)}, 0, true);
      sum = 0;
    }
  }
}

MDIFrm_Main& PreviewFormsFixture::openPreview(const PreviewProperties& properties) {
  // Font substitutions are installed before PreviewInit lays out the report.
  Fonts::installSubstitutions();
  clsPreviewCore::PreviewInit(pv, properties);
  PreviewWindows::showPreview(pv, PreviewWindows::Keyboard::Take);
  MDIFrm_Main* frame = MDIFrm_Main::current();
  // A missing frame throws at once, so the test stops rather than using a null reference.
  if (!frame) throw std::logic_error("no preview window");
  return *frame;
}

// Delivers only pending deferred deletions, so the windows closed earlier are destroyed; no other
// posted events run.
void PreviewFormsFixture::settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
