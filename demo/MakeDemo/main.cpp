// Makes the demo databases and the settings files beside the programs, where they are missing or, on purpose,
// fresh over the ones there; or one database with a large sales table for the benchmarks.
#include "demo/Fixture/DemoDb.h"
#include "demo/Fixture/DemoSchema.h"
#include "demo/Fixture/PlaceFile.h"
#include "demo/Fixture/SettingsFiles.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <exception>

namespace {

// The files there may be the user's: his connections, settings, rows and titles. Only Existing::Replace makes
// them anew. The files a run makes form one set: when one of them cannot be made, the ones made before it are
// removed again, so that no run leaves a database without its connection file.
int makeDemoFolder(const QString& folder, DemoDb::Existing existing) {
  QDir().mkpath(folder);
  const QDir dir(folder);
  const QString oracle = dir.absoluteFilePath(DemoDb::fileName(Db::Dialect::Oracle));
  const QString sqlServer = dir.absoluteFilePath(DemoDb::fileName(Db::Dialect::SqlServer));
  // All four are checked before any is replaced, so that a held one leaves the set as it was.
  if (existing == DemoDb::Existing::Replace) {
    DemoDb::refuseHeldAny({oracle, sqlServer, dir.absoluteFilePath(SettingsFiles::SettingsFileName),
                           dir.absoluteFilePath(SettingsFiles::ConnectionFileName)});
  }
  QStringList made;
  const auto note = [&made, &dir](bool written, const QString& name) {
    if (written) made << dir.absoluteFilePath(name);
  };
  try {
    note(DemoDb::write(oracle, Db::Dialect::Oracle, {.existing = existing}), DemoDb::fileName(Db::Dialect::Oracle));
    note(DemoDb::write(sqlServer, Db::Dialect::SqlServer, {.existing = existing}),
         DemoDb::fileName(Db::Dialect::SqlServer));
    note(SettingsFiles::writeSettings(folder, existing), SettingsFiles::SettingsFileName);
    note(SettingsFiles::writeConnections(folder, oracle, sqlServer, existing), SettingsFiles::ConnectionFileName);
  } catch (...) {
    // Files that were there stay. A replacing run has given up the earlier files as it replaced them; it leaves
    // the set mixed until it is run again.
    if (existing == DemoDb::Existing::Keep) {
      for (const QString& file : made) QFile::remove(file);
    }
    throw;
  }
  QTextStream out(stdout);
  for (const QString& file : made) out << file << QStringLiteral(" を作りました。") << '\n';
  return 0;
}

int makeSalesDatabase(const QString& file, const QString& dialectName, qint64 rows) {
  Db::Dialect dialect = Db::Dialect::Oracle;
  if (dialectName == QLatin1String("sql")) {
    dialect = Db::Dialect::SqlServer;
  } else if (dialectName != QLatin1String("ora")) {
    QTextStream(stderr) << QStringLiteral("--dialect には ora か sql を指定してください。") << '\n';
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
      "フォルダ（--out）に romo_demo_ora.db、romo_demo_sql.db、romo2.ini、DBCon.ini のないものを作ります。"
      "--replace を付けると、そこにある四つを作り直します。--sales-file は、大きな売上の表を持つデモデータベースを"
      "一つ作ります。"));
  parser.addHelpOption();
  const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("デモのファイルを置くフォルダ。"), QStringLiteral("folder"));
  const QCommandLineOption replace(QStringLiteral("replace"),
                                   QStringLiteral("フォルダにあるデモのファイルを作り直します。それらに加えた変更は失われます。"));
  const QCommandLineOption salesFile(QStringLiteral("sales-file"), QStringLiteral("作るデータベースファイル。"),
                                     QStringLiteral("file"));
  const QCommandLineOption salesRows(QStringLiteral("rows"), QStringLiteral("売上の行数（既定は 1000000）。"),
                                     QStringLiteral("n"), QStringLiteral("1000000"));
  const QCommandLineOption dialect(QStringLiteral("dialect"), QStringLiteral("ora（DBMode 0）または sql（DBMode 1）。"),
                                   QStringLiteral("kind"), QStringLiteral("ora"));
  const QCommandLineOption schema(QStringLiteral("schema"), QStringLiteral("システムの表の DDL を出力します。"));
  parser.addOptions({out, replace, salesFile, salesRows, dialect, schema});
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
        QTextStream(stderr) << QStringLiteral("--rows には正の数を指定してください。") << '\n';
        return 2;
      }
      return makeSalesDatabase(parser.value(salesFile), parser.value(dialect), rows);
    }
    if (parser.isSet(out)) {
      const DemoDb::Existing existing = parser.isSet(replace) ? DemoDb::Existing::Replace : DemoDb::Existing::Keep;
      return makeDemoFolder(parser.value(out), existing);
    }
  } catch (const std::exception& e) {
    QTextStream(stderr) << "MakeDemo: " << QString::fromLocal8Bit(e.what()) << '\n';
    return 1;
  }
  parser.showHelp(2);
}
