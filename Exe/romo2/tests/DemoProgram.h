#pragma once
// The main program's values over a fresh demo database, opened as the program opens it (an Oracle database
// object for DbMode 0, an ADO connection for DbMode 1), and plain SQLite access to the same file for
// expectations and for preparing rows.
#include "romo2/base/ProgramValues.h"
#include "TestSupport/TempDir.h"

#include "Platform/Db/DbBackend.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

class DemoProgram {
 public:
  explicit DemoProgram(Db::Dialect dialect);

  // The rows of a SQLite statement on the physical tables: integers as qlonglong, reals as double, texts as
  // QString, NULL as a null QVariant.
  QList<QVariantList> rows(const QString& sqliteSql) const;
  // Runs SQLite statements (separated by ";").
  void exec(const QString& sqliteSql) const;
  // The program log's text.
  QString log() const;

  TempDir dir;
  QString path;
  ProgramValues values;
};
