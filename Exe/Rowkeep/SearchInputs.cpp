#include "Rowkeep/SearchInputs.h"

#include "Platform/Controls/NumberInput.h"
#include "Platform/Controls/TextInput.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"
#include "Rowkeep/FormLook.h"
#include "Rowkeep/RowkeepMessages.h"
#include "Rowkeep/modFuncMstMente.h"

namespace modFuncMstMente {

bool pfSetPropNum_Keta(RowkeepValues& values, Controls::NumberInput& input, const QString& keta) {
  try {
    const NumberShape shape = numberShape(keta);
    input.resize(FormLook::px(shape.width), input.height());
    if (shape.fellBack) values.showExclamation(QString::fromUtf16(RowkeepMessages::PrecisionTooHigh));
    input.setFormat(shape.pattern);
    input.setDisplayFormat(shape.displayPattern);
    input.setMinValue(shape.minimum.toDouble());
    input.setMaxValue(shape.maximum.toDouble());
    return true;
  } catch (const Vb::VbError& e) {
    values.reportError(e, QStringLiteral("modFuncMstMente pfSetPropNum_Keta"));
    return false;
  }
}

bool pfSetPropTxt_Keta(RowkeepValues& values, Controls::TextInput& input, const QString& keta) {
  try {
    const TextShape shape = textShape(keta);
    input.setMaxLength(shape.maxLength);
    // The column counts code page bytes: a full-width character takes two of them.
    input.setMaxBytes(shape.maxLength);
    input.resize(FormLook::px(shape.width), input.height());
    return true;
  } catch (const Vb::VbError& e) {
    values.reportError(e, QStringLiteral("modFuncMstMente pfSetPropTxt_Keta"));
    return false;
  }
}

QString numberRangeMessage(const Controls::NumberInput& input) {
  return Vb::cStr(input.MinValue()) + QStringLiteral("～") + Vb::cStr(input.MaxValue()) +
         QString::fromUtf16(RowkeepMessages::NumberRange);
}

}  // namespace modFuncMstMente
