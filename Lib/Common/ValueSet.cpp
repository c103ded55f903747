#include "Common/ValueSet.h"

#include "Platform/Vb/VbCurrency.h"
#include "Platform/Vb/VbDecimal.h"
#include "Platform/Vb/VbError.h"

namespace Common {

namespace {

bool holdsNumber(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Float:
    case QMetaType::Double:
    case QMetaType::UChar:
      return true;
    default:
      return value.typeId() == qMetaTypeId<Vb::Currency>() || value.typeId() == qMetaTypeId<Vb::Decimal>();
  }
}

// 10 to the power keta as a 32-bit Long: a negative power rounds to 0, more than 9 overflows.
Vb::Decimal scaleFactor(int keta) {
  if (keta > 9) throw Vb::VbError(Vb::ErrOverflow);
  if (keta < 0) return 0;
  qint64 f = 1;
  for (int i = 0; i < keta; ++i) f *= 10;
  return f;
}

}  // namespace

QVariant ValueSet::Fix_Val(QVariant& Org, std::optional<qint16> Kubun, std::optional<qint16> Keta) const {
  if (!holdsNumber(Org)) return QVariant::fromValue<qint16>(0);
  const Vb::Decimal org = Vb::Decimal::fromVariant(Org);
  Org = QVariant::fromValue(org);

  const int kubun = Kubun.value_or(3);
  const Vb::Decimal f = scaleFactor(Keta.value_or(0));
  const Vb::Decimal x = org * f;
  Vb::Decimal result;
  if (kubun == 1) {
    // Only the first dropped digit decides whether to round up.
    const Vb::Decimal tenths = (x * 10).floor();
    const bool firstDroppedDigit = tenths != (tenths / 10).floor() * 10;
    result = firstDroppedDigit ? (x + *Vb::Decimal::fromString(QStringLiteral("0.999999"))).floor() / f : x.floor() / f;
  } else if (kubun == 2) {
    result = x.floor() / f;
  } else {
    result = (x + *Vb::Decimal::fromString(QStringLiteral("0.5"))).floor() / f;
  }
  return QVariant::fromValue(result);
}

}  // namespace Common
