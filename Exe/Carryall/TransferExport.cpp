#include "Carryall/TransferExport.h"

#include "ModConstSQLSVR/ModConstSQLSVR.h"
#include "Platform/Db/DatabaseOf.h"
#include "Platform/Db/DesktopDb.h"
#include "Platform/Db/SqlText.h"
#include "Platform/Os/ReplacedFile.h"
#include "Platform/Vb/FileError.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Vb/VbVariant.h"
#include "TitlePick/TransferValues.h"

#include <QFile>
#include <QFileInfo>

namespace TransferExport {

namespace {

std::unique_ptr<Db::Recordset> openReadOnly(TransferValues& values, const QString& sql) {
  if (values.dialect() == Db::Dialect::Oracle) {
    return Db::databaseOf<Db::OraDatabase>(values.DataBase)->CreateDynaset(sql, Db::ORADYN_READONLY);
  }
  if (values.dialect() == Db::Dialect::SqlServer) {
    return ModConstSQLSVR::fncOpenRecordset(*Db::databaseOf<Db::AdoConnection>(values.DataBase), sql);
  }
  throw Vb::VbError(Vb::ErrInvalidCall);
}

QString insertSql(const TransferSchema::TransferTable& table) {
  QStringList marks;
  for (qsizetype i = 0; i < table.columns.size(); ++i) marks << QStringLiteral("?");
  return QStringLiteral("INSERT INTO ") + table.name + QStringLiteral(" (") + table.columns.join(u',') +
         QStringLiteral(") VALUES(") + marks.join(u',') + u')';
}

}  // namespace

std::unique_ptr<Db::DesktopDb> makeFile(const QString& templatePath, const QString& outputPath) {
  // A database that a program holds is left alone, its journals with it.
  Os::refuseReplacing(outputPath);
  // The journals beside the name belong to the file being replaced (an export killed midway leaves them): SQLite
  // would play them back into the new copy.
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
    const QString path = outputPath + QLatin1String(suffix);
    if (QFileInfo::exists(path) && !QFile::remove(path)) {
      throw Vb::fileError(Vb::ErrPermissionDenied, path);
    }
  }
  const QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
  if (!Db::copyDatabaseFile(templatePath, outputPath, mode)) {
    throw Vb::fileError(Vb::ErrPathAccess, outputPath);
  }
  return std::make_unique<Db::DesktopDb>(outputPath, Db::DesktopDb::Mode::ReadWrite);
}

void emptyTables(Db::DesktopDb& file) {
  for (const TransferSchema::TransferTable& table : TransferSchema::tables()) {
    file.Execute(QStringLiteral("DELETE FROM ") + table.name);
  }
}

QString selectSql(const TransferSchema::TransferTable& table, const QString& owner, const Vb::Currency& ptnNo,
                  Db::Dialect dialect) {
  return QStringLiteral("SELECT ") + table.columns.join(u',') + u' ' + QStringLiteral("FROM ") + table.name +
         QStringLiteral(" WHERE USER_ID = ") + Db::sqlLiteral(owner, dialect) + QStringLiteral(" AND ") +
         QStringLiteral("PTN_NO = ") + Db::sqlLiteral(ptnNo.toString(), dialect);
}

void copyTitleRows(TransferValues& values, Db::DesktopDb& file, const TransferSchema::TransferTable& table,
                   const QString& owner, const Vb::Currency& ptnNo) {
  // A database of another kind is refused by the read, whatever the statement's literals.
  const std::unique_ptr<Db::Recordset> rows =
      openReadOnly(values, selectSql(table, owner, ptnNo, values.dialect().value_or(Db::Dialect::Oracle)));
  const QString insert = insertSql(table);
  for (; !rows->Eof(); rows->MoveNext()) {
    QVariantList row;
    for (qsizetype i = 0; i < table.columns.size(); ++i) {
      const QVariant& value = rows->Fields(int(i)).Value();
      const QString text = Vb::isNullOrEmpty(value) ? QString() : Vb::cStr(value);
      row << (text.isEmpty() ? Vb::null() : QVariant(text));
    }
    file.Execute(insert, row);
  }
  rows->Close();
}

}  // namespace TransferExport
