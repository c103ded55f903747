#include "Carryall/TransferExport.h"

#include "ModConstSQLSVR/ModConstSQLSVR.h"
#include "Platform/Db/DatabaseOf.h"
#include "Platform/Db/DesktopDb.h"
#include "Platform/Db/SqlText.h"
#include "Platform/Os/ReplacedFile.h"
#include "Platform/Os/SystemError.h"
#include "Platform/Os/WholeFile.h"
#include "Platform/Vb/FileError.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Vb/VbVariant.h"
#include "TitlePick/TransferValues.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>

#include <unistd.h>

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

WorkFile::WorkFile(const QString& templatePath, const QString& outputPath) : m_output(Os::writtenFile(outputPath)) {
  // A database that a program holds is left alone, its journals with it.
  Os::refuseReplacing(m_output);
  // The work is the user's alone until it takes its place with the mode the output must have.
  const QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner;
  // The name is new: the copy never writes through a file or link that is there.
  for (int attempt = 0; m_work.isEmpty(); ++attempt) {
    const QString name = m_output + u'.' + QString::number(QRandomGenerator::global()->generate(), 36);
    int error = 0;
    if (Db::copyDatabaseFile(templatePath, name, mode, &error)) {
      m_work = name;
    } else if (error != EEXIST || attempt == 100) {
      if (error != 0) throw SystemError::fileError(error, m_output, true);
      throw Vb::fileError(Vb::ErrPathAccess, templatePath, QStringLiteral(" は、データベースとして読めません。"));
    }
  }
  try {
    m_db = std::make_unique<Db::DesktopDb>(m_work, Db::DesktopDb::Mode::ReadWrite);
  } catch (...) {
    remove();
    throw;
  }
}

WorkFile::~WorkFile() {
  if (!m_work.isEmpty()) remove();
}

void WorkFile::remove() {
  m_db.reset();
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) QFile::remove(m_work + QLatin1String(suffix));
  m_work.clear();
}

void WorkFile::place() {
  try {
    if (m_db->inTransaction()) m_db->CommitTrans();
    m_db.reset();
    // A program may have taken the output since the work began.
    Os::refuseReplacing(m_output);
    // The journals beside the name belong to the file being replaced (an export killed midway leaves them):
    // SQLite would play them back into the new file.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
      const QByteArray journal = QFile::encodeName(m_output + QLatin1String(suffix));
      if (::unlink(journal.constData()) != 0 && errno != ENOENT) {
        throw SystemError::fileError(errno, QFile::decodeName(journal));
      }
    }
    Os::placeWorkFile(m_work, m_output);
    m_work.clear();
  } catch (...) {
    remove();
    throw;
  }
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
