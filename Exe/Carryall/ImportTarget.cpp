#include "Carryall/ImportTarget.h"

#include "Carryall/TransferImport.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Vb/VbVariant.h"
#include "TitleStore/ModSavePtnData.h"
#include "TitleStore/StoreDb.h"

#include <algorithm>
#include <optional>

namespace ImportTarget {

namespace {

// A failed title leaves the database as it was before it; a rollback interrupted by an error is tried once more.
void rollback(ModSavePtnData::PtnWriter& writer) {
  try {
    writer.rollback();
  } catch (const Vb::VbError&) {
    writer.rollback();
  }
}

Outcome failed(const QString& procedure, const Vb::VbError& error) {
  return {Outcome::Kind::Failed, QString(), procedure, error};
}

}  // namespace

TargetTitles::TargetTitles(StoreContext store, QString userId)
    : m_store(std::move(store)), m_userId(std::move(userId)) {}

void TargetTitles::refresh() {
  // The key (USER_ID, PTN_NO) finds the titles above the highest known at once.
  const std::unique_ptr<Db::Recordset> rows =
      StoreDb::openOnDatabase(m_store, QStringLiteral("SELECT PTN_NO, PTN_NM FROM PTN_TBL WHERE USER_ID = ") +
                                           StoreDb::quoted(m_store, m_userId) + QStringLiteral(" AND PTN_NO > ") +
                                           QString::number(m_highest) + QStringLiteral(" ORDER BY PTN_NO"));
  for (; !rows->Eof(); rows->MoveNext()) {
    const qint32 ptnNo = Vb::cLng(rows->Fields(0).Value());
    const QVariant& name = rows->Fields(1).Value();
    m_highest = std::max(m_highest, ptnNo);
    // A title without a name is equal to no name.
    if (Vb::isNull(name)) continue;
    Named& named = m_byName[Vb::cStr(name)];
    if (named.count++ == 0) named.first = ptnNo;
  }
  rows->Close();
}

qint16 TargetTitles::count(const QString& name) const { return m_byName.value(name).count; }

qint16 TargetTitles::owned(const QString& name) {
  refresh();
  return count(name);
}

qint32 TargetTitles::number(const QString& name) const { return m_byName.value(name).first; }

Outcome writeTitle(StoreContext& store, const PtnData& title, const TargetTitles& titles, bool overwrite) {
  ModSavePtnData::PtnWriter writer(store);
  try {
    writer.begin();
  } catch (const Vb::VbError& error) {
    return failed(QStringLiteral("FncFncImpPTNTBL"), error);
  }
  for (const TransferImport::CatalogueRef& ref : TransferImport::catalogueRefs(title)) {
    TransferImport::CatalogueResult found = TransferImport::CatalogueResult::Found;
    try {
      found = TransferImport::checkCatalogue(store, ref);
    } catch (const Vb::VbError& error) {
      rollback(writer);
      return failed(QStringLiteral("FncFncTblFldChk"), error);
    }
    if (found == TransferImport::CatalogueResult::Found) continue;
    rollback(writer);
    const bool fieldMissing = found == TransferImport::CatalogueResult::FieldMissing;
    return {Outcome::Kind::Refused,
            TransferImport::FncErrMsgGet(ref.kind, ref.tableNo,
                                         fieldMissing ? std::optional<QString>(ref.fieldNo) : std::nullopt),
            QString(), {}};
  }
  try {
    const QString& name = title.PtnHdr.strPtnNm;
    // A title deleted since the target's titles were read (its number perhaps given to another) is not replaced:
    // the imported one is written as new. A title of the name that another program wrote since they were read is
    // overwritten or skipped as the row says.
    const ModSavePtnData::WriteResult written = ModSavePtnData::writeNamed(
        writer, title, titles.userId(), name, overwrite ? titles.number(name) : 0, [overwrite] { return overwrite; });
    if (written.how == ModSavePtnData::Written::Declined) return {Outcome::Kind::Skipped, QString(), QString(), {}};
    writer.commit();
    return {written.how == ModSavePtnData::Written::Replaced ? Outcome::Kind::Overwritten : Outcome::Kind::Written,
            QString(), QString(), {}};
  } catch (const Vb::VbError& error) {
    rollback(writer);
    return failed(QStringLiteral("FncFncImpPTNTBL"), error);
  }
}

bool skipsRow(qint16 owned, bool overwrite) { return owned != 0 && !overwrite; }

}  // namespace ImportTarget
