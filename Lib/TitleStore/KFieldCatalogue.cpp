#include "TitleStore/KFieldCatalogue.h"

namespace {

QString doubled(QString text) { return text.replace(u'\'', QLatin1String("''")); }

QString keyCondition(const QString& tableNo, const QString& fieldNo) {
  return QStringLiteral(" WHERE K_NO = '") + doubled(tableNo) + QStringLiteral("' AND K_NOSQ = '") + doubled(fieldNo) +
         u'\'';
}

}  // namespace

QString KFieldCatalogue::getKFieldStatement(const QString& tableNo, const QString& fieldNo) {
  return QStringLiteral("SELECT K_TBL, K_FIELD, K_TYPE FROM KFIELD_TBL") + keyCondition(tableNo, fieldNo);
}

QString KFieldCatalogue::getKFieldNameStatement(const QString& tableNo, const QString& fieldNo) {
  return QStringLiteral("SELECT K_NMME FROM KFIELD_TBL") + keyCondition(tableNo, fieldNo);
}
