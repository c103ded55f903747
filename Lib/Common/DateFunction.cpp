/*
 * Checks m_chkYMD part by part and sets m_yobi to its weekday only when every part passes, so any
 * failure leaves m_yobi as it was.
 */
#include "Common/DateFunction.h"

#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Vb/VbJapanese.h"
#include "Common/modMain.h"

#include <QDate>

namespace Common {

bool DateFunction::CheckYMD() {
  if (m_chkYMD.size() != 8) return false;
  try {
    const qint32 year = Vb::cLng(QVariant(m_chkYMD.left(4)));
    const qint32 month = Vb::cLng(QVariant(m_chkYMD.mid(4, 2)));
    const qint32 day = Vb::cLng(QVariant(m_chkYMD.right(2)));
    if (year < 1901 || year > 2100 || month < 1 || month > 12) return false;
    const QDate first(year, month, 1);
    // daysInMonth counts leap years: 20240229 passes, 20230229 fails.
    if (day < 1 || day > first.daysInMonth()) return false;
    m_yobi = Vb::weekdayShort(QDate(year, month, day));
    return true;
  } catch (const Vb::VbError& error) {
    modMain::errorReport(QStringLiteral("ComnFunction CheckYMD"), error);
    return false;
  }
}

}  // namespace Common
