#pragma once
// The rules of the title list that need no widgets: captions, which keys a user of a group may use in each
// mode, the rows of the grid, and the statements that read, delete and reorder a user's titles.
#include "TitleStore/StoreContext.h"

#include "Platform/Db/Recordset.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

namespace Db {
class OraSession;
}

namespace TitleList {

// Screen modes (ScreenMode).
enum ScreenModes : qint16 { ModeSearch = 1, ModeReportPrint = 2 };

// Grid columns.
enum Column : int { ColNo = 1, ColName = 2, ColDate = 3, ColOwner = 4, ColValid = 5 };
inline constexpr int ColCount = 5;
// The grid never shows fewer lines.
inline constexpr int MinLines = 15;

// Keys with a command: F1 to F8.
inline constexpr int CommandKeys = 8;
enum Key : int { KeyRun = 1, KeyDelete = 2, KeyCsv = 4, KeyPreview = 5, KeyBatchFile = 6, KeySave = 7, KeyEnd = 8 };

// The caption and heading of the screen.
QString caption(qint16 mode);
QString heading(qint16 mode);
// The caption of key n (1 to 12) in the mode; empty for a key without a command.
QString keyCaption(qint16 mode, int key);

// Group "0": a guest.
bool isGuest(const QString& group);
// Groups that sort before "2" as text (guests and users) see only their own titles.
bool ownTitlesOnly(const QString& group);
// The title list for the search screen shows the new-title row above the titles, except to guests.
bool hasNewTitleRow(qint16 mode, const QString& group);
int firstTitleRow(qint16 mode, const QString& group);
// Deleting titles (F2) and writing batch information files (F6): the title list for the search screen, no
// guests.
bool mayChangeTitles(qint16 mode, const QString& group);
// Moving rows, flipping nothing else: the order is stored only with every title shown, and never by a guest.
bool mayEditOrder(const QString& group, bool allShown);

// F1 to F8 (index key - 1) when the keys are switched on or off.
std::array<bool, CommandKeys> enabledKeys(bool on, qint16 mode, const QString& group);

// The keys and move buttons set after a reload: a key without a value keeps its state.
struct KeyState {
  std::array<std::optional<bool>, CommandKeys> keys;  // index key - 1
  bool moveButtons = false;
};
KeyState keyStateAfterLoad(qint16 mode, const QString& group, bool noTitles, bool allShown);

// "select UI_USERNAME from USERINFO_TBL order by UI_USERID ".
QString userListSql();
// "PTN_TBL where USER_ID =<user> " with "and VALID_FG = '1' " for the valid titles only.
QString ptnCondition(const StoreContext& store, const QString& user, bool validOnly);
// The list of titles of the condition in the dialect of dbMode.
QString ptnListSql(qint16 dbMode, const QString& condition);
// The title row of a user and a number, both as text literals.
QString ptnLookupSql(const StoreContext& store, const QString& user, const QString& ptnNo);
// The deletes of a title from the seven definition tables, PTN_TBL first.
QStringList deleteSql(const StoreContext& store, const QString& user, qint32 ptnNo);
// The order and validity of one title; every value a text literal.
QString orderSql(const StoreContext& store, const QString& user, const QString& ptnNo, int seqNo,
                 const QString& validFg);

// A transaction of the dialect: on the session in DbMode 0, on the connection in DbMode 1.
void beginTrans(const StoreContext& store, Db::OraSession* session);
void commitTrans(const StoreContext& store, Db::OraSession* session);
// Rolls back an open transaction; nothing when none is open.
void rollback(const StoreContext& store, Db::OraSession* session);
// Runs a statement on the open database and returns the rows it changed.
qint64 execute(const StoreContext& store, const QString& sql);
// Runs a statement of the order save through the SQL execution component of the dialect (ExecSQL in DbMode 0,
// AdoExecSQL in DbMode 1), outside any transaction. True when it changed exactly one row; false when the
// component refused it (it has reported that) or it changed none or several.
bool executeOrderStatement(StoreContext& store, const QString& sql);

}  // namespace TitleList
