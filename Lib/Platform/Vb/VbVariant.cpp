#include "Platform/Vb/VbVariant.h"

#include <cstddef>

namespace Vb {

QVariant null() { return QVariant(QMetaType::fromType<std::nullptr_t>()); }

bool isEmpty(const QVariant& value) { return !value.isValid(); }

// Qt 6 calls an invalid variant null as well, so Null is the valid one of the two.
bool isNull(const QVariant& value) { return value.isValid() && value.isNull(); }

bool isNullOrEmpty(const QVariant& value) { return value.isNull(); }

}  // namespace Vb
