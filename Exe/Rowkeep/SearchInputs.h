#pragma once
// The sizing of number and text inputs from a field's digit specification, shared by the search field of the
// data list and the row form.
#include "Rowkeep/RowkeepValues.h"

#include <QString>

namespace Controls {
class NumberInput;
class TextInput;
}  // namespace Controls

namespace modFuncMstMente {

// Limits, patterns and width of a number input; a pattern too long for the input takes the fixed limits after
// a message. False after an error report (the input keeps what it had).
bool pfSetPropNum_Keta(RowkeepValues& values, Controls::NumberInput& input, const QString& keta);
// Maximum length and width of a text input. False after an error report.
bool pfSetPropTxt_Keta(RowkeepValues& values, Controls::TextInput& input, const QString& keta);
// The message for a number outside the input's range: its bounds as the input gives them, "～" between.
QString numberRangeMessage(const Controls::NumberInput& input);

}  // namespace modFuncMstMente
