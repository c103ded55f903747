#pragma once
// A store context over a fresh demo database, opened as the programs open it (an Oracle database object for
// DbMode 0, an ADO connection for DbMode 1), plain SQLite access to the same file, and a reporter that keeps
// what it is handed.
#include "TitleStore/StoreContext.h"
#include "TestSupport/TempDir.h"
#include "TestSupport/WatchedBackend.h"

#include "Platform/Db/DbBackend.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <memory>
#include <vector>

class DemoStore {
 public:
  explicit DemoStore(Db::Dialect dialect);
  // The same through a WatchedBackend that keeps every statement in statements.
  DemoStore(Db::Dialect dialect, WatchedBackend::Counts counts);

  // Opens the demo file at path into store with the dialect's DbMode; the Oracle session, or none.
  static std::shared_ptr<Db::OraSession> open(StoreContext& store, const QString& path, Db::Dialect dialect);

  // The rows of a SQLite statement on the physical tables: integers as qlonglong, reals as double, texts as
  // QString, NULL as a null QVariant.
  QList<QVariantList> rows(const QString& sqliteSql) const;
  // Runs SQLite statements (separated by ";").
  void exec(const QString& sqliteSql) const;

  TempDir dir;
  QString path;
  StoreContext store;
  std::shared_ptr<Db::OraSession> session;
  std::shared_ptr<QStringList> statements = std::make_shared<QStringList>();
};

// The errors reported to it, in order: the procedure's name and the error's number.
class RecordingReporter final : public ErrorReporter {
 public:
  struct Report {
    QString name;
    int number = 0;
  };
  void reportError(const QString& name, const Vb::VbError& error) const override;

  mutable std::vector<Report> reports;
};
