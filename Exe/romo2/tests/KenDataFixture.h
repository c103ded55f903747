#pragma once
// A small engine database for the search run: table "01" ROWS_TBL with fields "01" ID (number, the sort key),
// "02" K1 and "03" K2 (texts), "04" V1 and "05" V2 (numbers with one decimal), filled by each test; program
// values logged on to it in a batch run; a work database made from the template.
#include "romo2/run/ModGetKenData.h"
#include "romo2/base/ProgramValues.h"
#include "TestSupport/TempDir.h"

#include <QStringList>

#include <gtest/gtest.h>

class KenDataFixture : public testing::Test {
 protected:
  KenDataFixture();

  // Makes the database with rows given as SQL value tuples "(ID, 'K1', 'K2', V1, V2)".
  void makeRows(const QStringList& rows);
  // A shown catalogue item seq over field fieldNo ("01" .. "05"), catalogue type and digits filled as the loader
  // fills them.
  static SelFldRec item(qint32 seq, const QString& fieldNo);
  // A shown calculated item.
  static SelFldRec calcItem(qint32 seq, const QString& calc, const QString& digits);
  // Sorts by ID through a hidden item appended last.
  void addSortKey();

  // Runs putCsvFile into "out.csv"; the result, and the file's lines decoded from code page 932.
  bool runCsv(bool caption = false);
  QStringList csvLines() const;
  QString logText() const;
  // The work database for preview runs.
  QString workDbPath() const { return values.WorkDbPath; }

  TempDir dir;
  ProgramValues values;
  QString csvPath;
};
