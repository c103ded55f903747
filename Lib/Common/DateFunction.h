#pragma once
// Checks an eight-digit date "yyyymmdd" (years 1901 to 2100) and gives its Japanese weekday.
#include <QString>

namespace Common {

class DateFunction {
 public:
  const QString& ChkYMD() const { return m_chkYMD; }
  void setChkYMD(const QString& value) { m_chkYMD = value; }
  // The weekday ("日" to "土") of the last valid date.
  const QString& Yobi() const { return m_yobi; }
  void setYobi(const QString& value) { m_yobi = value; }

  // True when ChkYMD is a valid date; Yobi then holds its weekday. A part that is not a number is reported
  // and gives False.
  bool CheckYMD();

 private:
  QString m_chkYMD;
  QString m_yobi;
};

}  // namespace Common
