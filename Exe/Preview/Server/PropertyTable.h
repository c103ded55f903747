#pragma once
// The properties of the preview object as the bus carries them: name, D-Bus type and the field of
// PreviewProperties behind each, in interface order.
#include "ReportEngine/PreviewProperties.h"

#include <QString>
#include <QVariant>

#include <span>
#include <variant>

namespace PropertyTable {

struct Field {
  const char* name;
  std::variant<QString PreviewProperties::*, qint16 PreviewProperties::*, qint32 PreviewProperties::*,
               bool PreviewProperties::*>
      member;
  // The values of a number property beyond its type's range; nullptr when the whole range is allowed.
  bool (*allows)(qint64 value) = nullptr;
};

std::span<const Field> fields();
// The field of that name; nullptr when the object has no such property.
const Field* find(const QString& name);
// The D-Bus signature of the field's type ("s", "n", "i", "b").
QString signature(const Field& field);
QVariant read(const PreviewProperties& properties, const Field& field);
// Stores value (any D-Bus integer for a number, a boolean, a string) into the field; false when the type does
// not fit or a number lies outside the field's range or its allowed values, and then nothing is stored.
bool write(PreviewProperties& properties, const Field& field, const QVariant& value);

}  // namespace PropertyTable
