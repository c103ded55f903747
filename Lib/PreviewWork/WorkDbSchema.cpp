#include "PreviewWork/WorkDbSchema.h"

#include "Platform/Db/DesktopDb.h"
#include "Platform/Os/WholeFile.h"
#include "Platform/Vb/FileError.h"
#include "Platform/Vb/VbError.h"

#include <QFileInfo>
#include <QTemporaryFile>

namespace WorkDbSchema {

namespace {

QString columns(const QString& type, qsizetype count = MaxColumns) {
  QString text;
  for (qsizetype j = 1; j <= count; ++j) text += QStringLiteral(", F") + QString::number(j) + type;
  return text;
}

}  // namespace

QStringList lineTableStatements(qsizetype dataColumns, qsizetype pageColumns) {
  // The line number is the row's key: lines are written in their order, so each row is appended to the table
  // and the server reads a range of lines straight from it, with no index to keep beside it.
  const QString text = QStringLiteral(" TEXT");
  const QString key = QStringLiteral(" (SEQ INTEGER PRIMARY KEY");
  return {
      QStringLiteral("CREATE TABLE WK_PRE_DATA") + key + columns(text, dataColumns) + u')',
      QStringLiteral("CREATE TABLE WK_PRE_PAGE_DATA") + key + columns(text, pageColumns) + u')',
  };
}

QStringList statements() {
  return lineTableStatements(MaxColumns, MaxColumns) + QStringList{
      QStringLiteral("CREATE TABLE WK_PRE_BREK (F1 INTEGER)"),
      QStringLiteral("CREATE TABLE WK_PRE_PARA (SEQ INTEGER") + columns(QString()) + u')',
      QStringLiteral("CREATE TABLE WK_PRE_CND (SEQ INTEGER, F1 TEXT)"),
      QStringLiteral("CREATE TABLE WK_CAL_DUMMY (DUMMY INTEGER)"),
      QStringLiteral("INSERT INTO WK_CAL_DUMMY (DUMMY) VALUES (1)"),
  };
}

QString insertStatement(const QString& table, qsizetype columns, qsizetype rows) {
  QString names = QStringLiteral("SEQ");
  QString marks = QStringLiteral("(?");
  for (qsizetype j = 1; j <= columns; ++j) {
    names += QStringLiteral(",F") + QString::number(j);
    marks += QStringLiteral(",?");
  }
  marks += u')';
  QString values = marks;
  for (qsizetype r = 1; r < rows; ++r) values += u',' + marks;
  return QStringLiteral("INSERT INTO ") + table + u'(' + names + QStringLiteral(") VALUES") + values;
}

void createTemplate(const QString& path) {
  // Made beside the file it becomes, which a link at path leads to, and put in place as every file written whole.
  QTemporaryFile file(QFileInfo(Os::writtenFile(path)).absolutePath() + QStringLiteral("/romo2-template-XXXXXX"));
  file.setAutoRemove(true);
  if (!file.open()) {
    throw Vb::fileError(Vb::ErrPathAccess, path);
  }
  file.close();
  {
    // An empty file is an empty SQLite database.
    Db::DesktopDb db(file.fileName(), Db::DesktopDb::Mode::ReadWrite);
    db.BeginTrans();
    for (const QString& statement : statements()) db.Execute(statement);
    db.CommitTrans();
  }
  // The work file is Os::placeWorkFile's from here: it removes it when it cannot be put in place.
  file.setAutoRemove(false);
  Os::placeWorkFile(file.fileName(), path);
}

}  // namespace WorkDbSchema
