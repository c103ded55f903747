// Makes the demo databases and the settings files beside the programs, or one database with a large sales
// table for the benchmarks.
#include "demo/Fixture/DemoDb.h"
#include "demo/Fixture/DemoSchema.h"
#include "demo/Fixture/SettingsFiles.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include <exception>

namespace {

int makeDemoFolder(const QString& folder) {
  QDir().mkpath(folder);
  const QString oracle = QDir(folder).absoluteFilePath(DemoDb::fileName(Db::Dialect::Oracle));
  const QString sqlServer = QDir(folder).absoluteFilePath(DemoDb::fileName(Db::Dialect::SqlServer));
  DemoDb::write(oracle, Db::Dialect::Oracle);
  DemoDb::write(sqlServer, Db::Dialect::SqlServer);
  SettingsFiles::writeSettings(folder);
  SettingsFiles::writeConnections(folder, oracle, sqlServer);
  return 0;
}

int makeSalesDatabase(const QString& file, const QString& dialectName, qint64 rows) {
  Db::Dialect dialect = Db::Dialect::Oracle;
  if (dialectName == QLatin1String("sql")) {
    dialect = Db::Dialect::SqlServer;
  } else if (dialectName != QLatin1String("ora")) {
    QTextStream(stderr) << "--dialect takes ora or sql\n";
    return 2;
  }
  DemoDb::write(file, dialect, DemoDb::Options{rows});
  return 0;
}

void printSchema() {
  QTextStream out(stdout);
  for (const DemoSchema::Table& t : DemoSchema::systemTables()) {
    for (const QString& sql : DemoSchema::createStatements(t)) out << sql << ";\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Makes romo_demo_ora.db, romo_demo_sql.db, romo2.ini and DBCon.ini in a folder (--out), or one demo "
      "database with a large sales table (--sales-file)."));
  parser.addHelpOption();
  const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Folder of the demo files."), QStringLiteral("folder"));
  const QCommandLineOption salesFile(QStringLiteral("sales-file"), QStringLiteral("Database file to make."),
                                     QStringLiteral("file"));
  const QCommandLineOption salesRows(QStringLiteral("rows"), QStringLiteral("Sales rows (default 1000000)."),
                                     QStringLiteral("n"), QStringLiteral("1000000"));
  const QCommandLineOption dialect(QStringLiteral("dialect"), QStringLiteral("ora (DBMode 0) or sql (DBMode 1)."),
                                   QStringLiteral("kind"), QStringLiteral("ora"));
  const QCommandLineOption schema(QStringLiteral("schema"), QStringLiteral("Print the system tables' DDL."));
  parser.addOptions({out, salesFile, salesRows, dialect, schema});
  parser.process(app);

  try {
    if (parser.isSet(schema)) {
      printSchema();
      return 0;
    }
    if (parser.isSet(salesFile)) {
      bool ok = false;
      const qint64 rows = parser.value(salesRows).toLongLong(&ok);
      if (!ok || rows < 1) {
        QTextStream(stderr) << "--rows takes a positive number\n";
        return 2;
      }
      return makeSalesDatabase(parser.value(salesFile), parser.value(dialect), rows);
    }
    if (parser.isSet(out)) return makeDemoFolder(parser.value(out));
  } catch (const std::exception& e) {
    QTextStream(stderr) << "MakeDemo: " << QString::fromLocal8Bit(e.what()) << '\n';
    return 1;
  }
  parser.showHelp(2);
}
