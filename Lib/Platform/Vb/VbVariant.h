#pragma once
// The one rule for VB's Empty and Null in a QVariant.
//
// Empty is an invalid QVariant (QVariant()); Null is a valid QVariant whose isNull() is true, such as the
// value Qt Sql gives for a database null or Vb::null(). Every other value, the empty text included, is neither.
#include <QVariant>

namespace Vb {

// A Null: a valid variant holding nothing.
QVariant null();

bool isEmpty(const QVariant& value);
bool isNull(const QVariant& value);
bool isNullOrEmpty(const QVariant& value);

}  // namespace Vb
