/*
 * Gives the Japanese texts of the two record errors and leaves every other number to
 * Vb::errorText.
 */
#include "Platform/Db/DbErrors.h"

#include "Platform/Vb/VbError.h"

namespace Db {

QString recordErrorText(int number) {
  switch (number) {
    case ErrItemNotFound:
      return QStringLiteral("要求された名前、または序数に対応する項目がコレクションで見つかりません。");
    case ErrObjectClosed:
      return QStringLiteral("オブジェクトが閉じている場合は、操作は許可されません。");
    default:
      return Vb::errorText(number);
  }
}

}  // namespace Db
