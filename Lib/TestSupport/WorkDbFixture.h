#pragma once
// A work database as the search run writes it, made in a private folder for one test: the report parameters,
// the report lines with their page keys, the subtotal lines and the condition lines; and the properties that
// point the preview server at it (A4 portrait, "ＭＳ ゴシック" 10 pt, 10 mm margins, no ruled lines).
#include "ReportEngine/PreviewProperties.h"
#include "PreviewWork/ReportParameters.h"
#include "TestSupport/TempDir.h"

#include <QString>
#include <QStringList>

#include <vector>

class WorkDbFixture {
 public:
  WorkDbFixture();

  const QString& path() const { return m_path; }

  void setParameters(const PreviewWork::ReportParameters& parameters,
                     const std::vector<PreviewWork::ColumnAttributes>& columns);
  // Appends a report line (the next SEQ) and its page-key row of the first pageKeys values; a subtotal line
  // is also listed in the break table. Returns its SEQ.
  int addLine(const QStringList& values, int pageKeys = 0, bool subtotal = false);
  void addCondition(const QString& text);
  // Runs any statement on the file, to break it for a test.
  void execute(const QString& sql);

  PreviewProperties properties() const;

 private:
  TempDir m_dir;
  QString m_path;
  int m_lines = 0;
  int m_conditions = 0;
};
