#pragma once
// The start of a program started in the background that its starter waits for (a server for its clients): until
// the program says its start is over, what it writes on its standard error goes to its starter, who so hears at
// once that it ended on its way and why, instead of waiting for it until a time limit.
#include <QByteArray>
#include <QString>

namespace Os {

// Set for a program started with a report, whose standard error goes to its starter until its start is over.
inline constexpr const char* StartReportVariable = "ROMO_START_REPORT";

// The starter's side: the program's report of its start, as it comes (made by startInBackground).
class StartReport {
 public:
  // Takes the reading end of the program's standard error.
  explicit StartReport(int descriptor);
  ~StartReport();
  StartReport(const StartReport&) = delete;
  StartReport& operator=(const StartReport&) = delete;

  // What to watch for more of the report (readable when more came, or it ended).
  int descriptor() const { return m_descriptor; }
  // Takes in what has come, without waiting; whether the report has ended: the program said its start is over, or
  // it has ended.
  bool ended();
  // What the program wrote during its start, its lines joined by blanks.
  QString text() const;

 private:
  int m_descriptor;
  QByteArray m_text;
  bool m_ended = false;
};

// The started program's side, first thing: its start begins. While its standard error is its starter's, a starter
// that stopped waiting must not let the program's next line end it with a broken pipe: broken pipes are ignored
// until its start is over. Nothing in a program that was not started with a report.
void startBegins();

// The started program's side: its start is over (it serves, or has found another that does). From now on its
// standard error goes to the null device, as for any program started in the background, broken pipes are taken as
// before its start, and its starter hears the end of the report. Nothing in a program that was not started with a
// report.
void startIsOver();

}  // namespace Os
