/*
 * Reads FILE_TBL and KFIELD_TBL rows through ModOO4O and turns every column into text with
 * NullToStr. The two single-row lookups return nothing when the result is empty. The two listing
 * methods walk the recordset and keep only rows whose security string passes permitted, which
 * tests it against the levels the constructor read once for each user. A failed query throws
 * CatalogueUnavailable out of every public reader, so callers catch it rather than test a result.
 */
#include "romo2/title/KensakCatalogueDb.h"

#include "romo2/base/ModFnc.h"
#include "romo2/sql/ModOO4O.h"
#include "romo2/base/ModWinAPI.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Vb/VbFormat.h"
#include "TitleStore/modSecurity.h"

namespace Kensak {

namespace {

// The index follows the order of each select list, so the select texts and fileOf/fieldOf must be
// kept in step.
QString textAt(const Db::Recordset& rs, int index) { return ModWinAPI::NullToStr(rs.Fields(index).Value()); }

std::unique_ptr<Db::Recordset> query(ProgramValues& values, const QString& sql) {
  std::unique_ptr<Db::Recordset> rs;
  // A false return and a null recordset both become the exception, so the methods below never
  // dereference a null rs.
  if (!ModOO4O::Rresultset(values, rs, sql) || !rs) throw CatalogueUnavailable{};
  return rs;
}

FileRec fileOf(const Db::Recordset& rs) {
  return {textAt(rs, 0), textAt(rs, 1), textAt(rs, 2), textAt(rs, 3),
          textAt(rs, 4), textAt(rs, 5), textAt(rs, 6), textAt(rs, 7)};
}

KFieldRec fieldOf(const Db::Recordset& rs) {
  return {textAt(rs, 0), textAt(rs, 1), textAt(rs, 2), textAt(rs, 3), textAt(rs, 4),  textAt(rs, 5),
          textAt(rs, 6), textAt(rs, 7), textAt(rs, 8), textAt(rs, 9), textAt(rs, 10)};
}

}  // namespace

DbCatalogue::DbCatalogue(ProgramValues& values, const QStringList& users) : m_values(values) {
  for (const QString& user : users) {
    qint16 level = 0;
    modSecurity::getSecPattern(values, user, level);
    m_levels.push_back(level);
  }
}

// Every level must grant the string, so one zero permission, or a string that makes getPermission
// throw, refuses. With no users the loop is skipped and the final test refuses, so an empty user
// list offers nothing.
bool DbCatalogue::permitted(const QString& securityString) const {
  for (const qint16 level : m_levels) {
    qint16 permission = 0;
    try {
      modSecurity::getPermission(level, securityString, permission);
    } catch (const Vb::VbError&) {
      // A security string that is not all digits grants nothing.
      return false;
    }
    if (permission == 0) return false;
  }
  return !m_levels.empty();
}

std::optional<FileRec> DbCatalogue::Get_FileTbl(const QString& no) {
  const auto rs =
      query(m_values, QStringLiteral("select F_NO,F_NMME,F_TBL,F_FSYU,F_FTGT,F_INI_SIZE,F_NXT_SIZE,F_TBL_SPC ") +
                          QStringLiteral("from FILE_TBL ") + QStringLiteral("where F_NO = ") +
                          ModFnc::SqlQuote(m_values, no));
  if (rs->Eof()) return std::nullopt;
  return fileOf(*rs);
}

std::optional<KFieldRec> DbCatalogue::Get_KFieldTbl(const QString& kno, const QString& nosq) {
  const auto rs =
      query(m_values,
            QStringLiteral("select K_NO,K_NOSQ,K_KEY,K_NMME,K_TBL,K_FIELD,K_TYPE,K_KETA,K_FFLAG,K_NULL,K_DEF ") +
                QStringLiteral("from KFIELD_TBL ") + QStringLiteral("where K_NO = ") + ModFnc::SqlQuote(m_values, kno) +
                QStringLiteral(" and ") + QStringLiteral("K_NOSQ = ") + ModFnc::SqlQuote(m_values, nosq));
  if (rs->Eof()) return std::nullopt;
  return fieldOf(*rs);
}

std::vector<FileRec> DbCatalogue::permittedTables() {
  // This select list differs from Get_FileTbl's and selects F_FTGT twice. Only four columns are
  // copied, F_FTGT serves as the security string, and the other FileRec fields stay empty.
  const auto rs = query(m_values, QStringLiteral("select F_NO, F_NMME, F_FSYU, F_FTGT, F_FTGT ") +
                                      QStringLiteral("from FILE_TBL ") + QStringLiteral("order by F_NO "));
  std::vector<FileRec> tables;
  for (; !rs->Eof(); rs->MoveNext()) {
    FileRec file;
    file.F_NO = textAt(*rs, 0);
    file.F_NMME = textAt(*rs, 1);
    file.F_FSYU = textAt(*rs, 2);
    file.F_FTGT = textAt(*rs, 3);
    if (permitted(file.F_FTGT)) tables.push_back(file);
  }
  return tables;
}

std::vector<KFieldRec> DbCatalogue::permittedFields(int tableNo) {
  const auto rs = query(
      m_values, QStringLiteral("select K_NO, K_NOSQ, K_KEY, K_NMME, K_TBL, K_FIELD, K_TYPE, K_KETA, K_FFLAG, K_NULL, K_DEF ") +
                    QStringLiteral("from KFIELD_TBL ") + QStringLiteral("where K_NO = ") +
                    ModFnc::SqlQuote(m_values, Vb::format(static_cast<double>(tableNo), QStringLiteral("000"))) +
                    QStringLiteral(" order by K_NOSQ "));
  std::vector<KFieldRec> fields;
  for (; !rs->Eof(); rs->MoveNext()) {
    KFieldRec field = fieldOf(*rs);
    // K_FFLAG is the security string of each field, tested like F_FTGT for tables.
    if (permitted(field.K_FFLAG)) fields.push_back(std::move(field));
  }
  return fields;
}

}  // namespace Kensak
