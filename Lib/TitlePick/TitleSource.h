#pragma once
// Reading the users and their saved titles for the transfer programs' pickers, without widgets.
#include "Platform/Db/SqlText.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class TransferValues;

namespace TitleSource {

// One listed title: the owner as PTN_TBL.USER_ID holds it (the user's name), its number and its name, as texts.
struct TitleRow {
  QString userId;
  QString ptnNo;
  QString ptnNm;
  bool operator==(const TitleRow&) const = default;
};

// The FROM-and-WHERE text and the order text of a listing: every registered user's titles, or one user's.
struct TitleQuery {
  QString fromAndWhere;
  QString order;
};

// "select UI_USERNAME from USERINFO_TBL order by UI_USERID ".
QString userListSql();
// Hands every UI_USERNAME to add in UI_USERID order, read as a read-only result of the database. Throws
// Vb::VbError when the database refuses or a read fails; the names handed over so far stay handed over.
void readUserNames(TransferValues& values, const std::function<void(const QString&)>& add);
// The group of a user as the user table gives it (the first row of that name); none for a user it does not
// know. Throws Vb::VbError when the database refuses.
std::optional<qint16> readUserGroup(TransferValues& values, const QString& userName);

// All users: the titles of the owners in USERINFO_TBL, by user id and then each owner's order. One user: that
// user's titles in their order, the name quoted as a literal (no blank before the order text).
TitleQuery titleQuery(bool allUsers, const QString& userName, Db::Dialect dialect);
// "select USER_ID,PTN_no,PTN_nm, SEQ_NO, VALID_FG from " + the query's texts.
QString titleListSql(const TitleQuery& query);
// The titles of the query in their order (invalid ones included); false when the statement gave no result set.
// Throws Vb::VbError when a read fails.
bool readTitles(TransferValues& values, const TitleQuery& query, std::vector<TitleRow>& rows);

}  // namespace TitleSource
