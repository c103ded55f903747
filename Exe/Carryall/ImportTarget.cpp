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
  return {Outcome::Kind::Failed, QString(), procedure, error.number()};
}

}  // namespace

TargetTitles::TargetTitles(StoreContext store, QString userId)
    : m_store(std::move(store)), m_userId(std::move(userId)) {}

void TargetTitles::refresh() {
  // The key (USER_ID, PTN_NO) finds the titles above the highest known at once.
  const std::unique_ptr<Db::Recordset> rows = StoreDb::openOnDatabase(
      m_store, QStringLiteral("SELECT PTN_NO, PTN_NM FROM PTN_TBL WHERE USER_ID = ") + StoreDb::quoted(m_userId) +
                   QStringLiteral(" AND PTN_NO > ") + QString::number(m_highest) + QStringLiteral(" ORDER BY PTN_NO"));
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
            QString(), 0};
  }
  try {
    const QString& name = title.PtnHdr.strPtnNm;
    qint32 number = overwrite ? titles.number(name) : 0;
    for (;;) {
      // A title deleted since the target's titles were read (its number perhaps given to another) is not
      // replaced: the imported one is written as new.
      if (number != 0 && writer.deletePtn(titles.userId(), number, name)) {
        writer.insertPtn(title, titles.userId(), number, name);
        writer.commit();
        return {Outcome::Kind::Overwritten, QString(), QString(), 0};
      }
      if (writer.insertNewPtn(title, titles.userId(), name) != 0) {
        writer.commit();
        return {Outcome::Kind::Written, QString(), QString(), 0};
      }
      // The user owns the name: a title another program wrote since the target's titles were read, or one they
      // held when the row is to be skipped. The row's choice holds for it, and the insert that found it keeps
      // the write transaction, so the number read now is the one that holds the name.
      if (!overwrite) {
        rollback(writer);
        return {Outcome::Kind::Skipped, QString(), QString(), 0};
      }
      number = writer.findPtnNo(titles.userId(), name);
    }
  } catch (const Vb::VbError& error) {
    rollback(writer);
    return failed(QStringLiteral("FncFncImpPTNTBL"), error);
  }
}

}  // namespace ImportTarget
