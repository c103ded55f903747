#pragma once
// The demo users, function permissions and saved titles, as values that map one to one onto the rows of
// USERINFO_TBL, SECURITY_TBL and the seven definition tables.
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace DemoContent {

struct User {
  QString id;        // UI_USERID
  QString name;      // UI_USERNAME
  QString password;  // as typed at logon; stored in the enciphered form
  QString group;     // UI_SECURITYGROUP
  QString level;     // UI_SECPATTERN
  QString description;
  QString protectedFlag;  // UI_DELFG
};

struct Permission {
  QString id;
  QString name;
  QString administrator, powerUser, user, guest;
};

struct Join {
  int order;
  QString fromTable, fromField, toTable, toField;
  int kind;  // 0 inner, 1 keeps every source row, 2 keeps every target row
};

struct Field {
  int seq = 0;
  int type = 0;  // 0 catalogue field, 1 calculated
  QString tableNo, fieldNo, caption, calc;
  int sortOrder = 0, sortDesc = 0, shown = 1, align = 0;
  QString digits;
  int editPattern = 0, grouping = 0, rounding = 0;
  std::array<int, 10> totals{};  // VSUM_NO1..10
  int headPrint = 0;
};

struct Condition {
  int order = 0, open = 0, type = 0;
  QString tableNo, fieldNo;
  int calcField = 0;
  int op = 0;
  QString value1, value2;
  int close = 0, connective = 0, printed = 1;
};

struct Total {
  int no = 0, level = 0, breakField = 0;
  QString caption;
  int captionField = 0, kind = 1;
  QString calc;
  int align = 0;
  QString digits;
  int editPattern = 0, rounding = 0, blankLines = 0;
};

struct Print {
  int paperSize = 9, orientation = 1, fontSize = 10;
  QString fontName = QStringLiteral("ＭＳ ゴシック");
  QString printerName;
  int marginR = 10, marginL = 10, marginT = 10, marginB = 10;
  int lineTerm = 1, zoom = 100, outFmt = 0, headType = 0, newPage = 0, outKind = 0, printFlag = 0;
  int outsideFlag = 1, outsideLine = 0, horizonFlag = 1, horizonLine = 1, verticalFlag = 1, verticalLine = 0;
  int lineWide = 1, titleFlag = 0;
  QString titleName;
  int titlePos = 2, titleFont = 14;
  QString headR, headC, headL, footR, footC, footL;
  int queryFlag = 0, conditionCount = 0, dateFormat = 0, timeFormat = 0;
};

struct Title {
  QString user;
  int no = 0;
  QString name;
  QString updated;  // "yyyy-MM-dd hh:mm:ss"
  int seqNo = 0;
  QString valid = QStringLiteral("1");
  QList<Join> joins;
  QList<Field> fields;
  QList<Condition> conditions;
  QList<Total> totals;
  // Ten pairs of break field and blank lines; a title saved outside the main program may lack the row.
  std::optional<std::array<std::pair<int, int>, 10>> breaks;
  std::optional<Print> print;
};

const QList<User>& users();
const QList<Permission>& permissions();
const QList<Title>& titles();

}  // namespace DemoContent
