#include "Preview/Server/PropertyTable.h"

#include "PreviewWork/PageLists.h"

#include <algorithm>
#include <array>
#include <limits>
#include <type_traits>

namespace PropertyTable {

namespace {

// A zoom within the span of the windows' list (a value between its steps draws with the nearest step's font), or 0
// for the default. A zoom beyond it would ask for a page picture of absurd size.
bool zoomInList(qint64 value) {
  const auto [lowest, highest] = std::minmax_element(
      PageLists::ZoomItems.begin(), PageLists::ZoomItems.end(),
      [](const PageLists::ListItem& a, const PageLists::ListItem& b) { return a.value < b.value; });
  return value == 0 || (value >= lowest->value && value <= highest->value);
}

#define ROMO_FIELD(name) Field{#name, &PreviewProperties::name}
const std::array kFields = {
    ROMO_FIELD(lngThreadID),  Field{"Zoom", &PreviewProperties::Zoom, zoomInList},        ROMO_FIELD(DataMFile),    ROMO_FIELD(MdbFile),
    ROMO_FIELD(CanmaString),  ROMO_FIELD(CanmaOpt),    ROMO_FIELD(PrinterName),  ROMO_FIELD(BreakPosFile),
    ROMO_FIELD(TermLine),     ROMO_FIELD(BottomMargin), ROMO_FIELD(TopMargin),   ROMO_FIELD(RightMargin),
    ROMO_FIELD(LeftMargin),   ROMO_FIELD(FontName),    ROMO_FIELD(ORIENTATION),  ROMO_FIELD(FontSize),
    ROMO_FIELD(PaparSize),    ROMO_FIELD(DataFile),    ROMO_FIELD(ParaFile),     ROMO_FIELD(UserID),
    ROMO_FIELD(PrnFlg),       ROMO_FIELD(OutSideFlg),  ROMO_FIELD(OutSideLine),  ROMO_FIELD(HorizonFlg),
    ROMO_FIELD(HorizonLine),  ROMO_FIELD(VerticalFlg), ROMO_FIELD(VerticalLine), ROMO_FIELD(LineWide),
    ROMO_FIELD(PrnRang),      ROMO_FIELD(StPage),      ROMO_FIELD(EnPage),       ROMO_FIELD(PrnCopies),
    ROMO_FIELD(CndFile)};
#undef ROMO_FIELD

bool isInteger(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      return true;
    default:
      return false;
  }
}

template <typename T>
bool store(T& target, const QVariant& value, bool (*allows)(qint64)) {
  if constexpr (std::is_same_v<T, QString>) {
    if (value.typeId() != QMetaType::QString) return false;
    target = value.toString();
  } else if constexpr (std::is_same_v<T, bool>) {
    if (value.typeId() != QMetaType::Bool) return false;
    target = value.toBool();
  } else {
    if (!isInteger(value)) return false;
    if (value.typeId() == QMetaType::ULongLong && value.toULongLong() > quint64(std::numeric_limits<T>::max())) {
      return false;
    }
    const qint64 number = value.toLongLong();
    if (number < std::numeric_limits<T>::min() || number > std::numeric_limits<T>::max()) return false;
    if (allows && !allows(number)) return false;
    target = static_cast<T>(number);
  }
  return true;
}

}  // namespace

std::span<const Field> fields() { return kFields; }

const Field* find(const QString& name) {
  for (const Field& field : kFields) {
    if (name == QLatin1StringView(field.name)) return &field;
  }
  return nullptr;
}

QString signature(const Field& field) {
  static const std::array<QString, 4> kSignatures = {QStringLiteral("s"), QStringLiteral("n"), QStringLiteral("i"),
                                                     QStringLiteral("b")};
  return kSignatures[field.member.index()];
}

QVariant read(const PreviewProperties& properties, const Field& field) {
  return std::visit([&](auto member) { return QVariant::fromValue(properties.*member); }, field.member);
}

bool write(PreviewProperties& properties, const Field& field, const QVariant& value) {
  return std::visit([&](auto member) { return store(properties.*member, value, field.allows); }, field.member);
}

}  // namespace PropertyTable
