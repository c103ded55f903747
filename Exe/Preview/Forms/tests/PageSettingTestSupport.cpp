/*
 * Support for the page settings dialog tests. PreparedJob puts pv in the state of a busy job over
 * the fixture's work database, opened read-only: A4 portrait, a 10-point font, 10 mm margins, zoom
 * 100, the printer "PDF" and one copy. RecordedActions replaces the dialog's calls to the rest of
 * the server with counters and lists, so a test sees what OK, print or cancel asked for without
 * opening windows or printing. typeAndLeave sends focus-in and focus-out events around the typed
 * text, so the box's own leave-time checks run as they would for a user.
 */
#include "PageSettingTestSupport.h"

#include "Platform/Controls/NumberInput.h"
#include "Platform/Db/DesktopDb.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>

#include <memory>

PreparedJob::PreparedJob() {
  pv.glngStatus = StatusBusy;
  pv.gblnMdbOK = true;
  // The work database is opened read-only on the fixture's file; the print tests expect the dialog
  // to release it.
  pv.gdbWork = std::make_unique<Db::DesktopDb>(work.path(), Db::DesktopDb::Mode::ReadOnly);
  pv.gintOrientation = 1;
  pv.gintPaparSize = 9;
  pv.gstrFontName = QStringLiteral("ＭＳ ゴシック");
  pv.gsngFontSize = 10;
  pv.gintTopMargin = 10;
  pv.gintLeftMargin = 10;
  pv.gintBottomMargin = 10;
  pv.gintRightMargin = 10;
  pv.gintZoom = 100;
  pv.gstrPrinterName = QStringLiteral("PDF");
  pv.gintPrnCopies = 1;
}

void RecordedActions::attach(PageSettingForm& form) {
  // Counts each fit check and answers with the value a test has set, so a test can force OK to be
  // refused.
  form.actions.pageFits = [this](PreviewValues&) {
    ++fitChecks;
    return fits;
  };
  // Stores the page range and copies as the dialog passes them, after the dialog has corrected
  // them.
  form.actions.printPages = [this](PreviewValues&, qint32& first, qint32& last, qint16 copies) {
    prints.emplace_back(first, last, copies);
  };
  form.actions.showPreview = [this](PreviewValues&) { ++previews; };
  form.actions.showPageView = [this](PreviewValues&) { ++pageViews; };
  // One entry per call, so a test can check both the order and the number of enable and disable
  // calls.
  form.actions.setPageNavigationEnabled = [this](bool enabled) { navigation.push_back(enabled); };
}

void typeAndLeave(Controls::NumberInput* box, const QString& text) {
  auto* line = qobject_cast<QLineEdit*>(box->editor());
  QFocusEvent enter(QEvent::FocusIn, Qt::TabFocusReason);
  // The events go straight to the editor, so the test needs no visible window and no real focus.
  // The focus-out is what makes the box hold its value to its range.
  QApplication::sendEvent(line, &enter);
  line->setText(text);
  QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(line, &leave);
}
