#pragma once
// The output run of the definition output screen: one definition CSV file per chosen title into the chosen
// folder. A title whose reading or writing fails gets no file (an earlier file of its name stays as it was),
// its error has been shown, and the run goes on; the run remembers such titles so the screen can say so. A file
// written with a character the code page lacks (as "?") is named in the event log and a box.
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class CsvLineFile;
class DumpwellValues;
struct DsinSelRec;

class DsinOutputRun {
 public:
  explicit DsinOutputRun(DumpwellValues& values);
  ~DsinOutputRun();
  DsinOutputRun(const DsinOutputRun&) = delete;
  DsinOutputRun& operator=(const DsinOutputRun&) = delete;

  // The folder the files go into.
  void setFolder(const QString& folder) { m_folder = folder; }

  // Writes every title of values.DsinSelTbl. True when it went through all of them, false when a run-time error
  // of the run itself stopped it (reported).
  bool FncCSVMakeMain();
  // Opens the file of a title for writing; false after a reported error.
  bool FncFileOpen(const QString& titleName, const QString& owner);
  // Each writes its section to the open file; false after a reported error.
  bool FncFilOut_TITLE(int index);
  bool FncFilOut_CKOMK();
  bool FncFilOut_VSUM();
  bool FncFilOut_CJKEN();
  bool FncFilOut_JOINF();
  bool FncFilOut_PRINF();

  // The titles of the last run that got no file, as owner and title name.
  const QStringList& failedTitles() const { return m_failed; }
  // The path of the current output file.
  const QString& currentPath() const { return m_path; }

  // The file names that two or more of the titles would be written to; such a run would keep only one of them.
  static QStringList sharedFileNames(const std::vector<DsinSelRec>& titles);

 private:
  bool readTitle(const DsinSelRec& title);
  bool writeSection(const char* writer, const std::function<QStringList()>& lines);
  // Puts the written file in place; false after a reported error.
  bool closeFile();

  DumpwellValues& m_values;
  QString m_folder;
  QString m_path;
  std::unique_ptr<CsvLineFile> m_file;
  QStringList m_failed;
};
