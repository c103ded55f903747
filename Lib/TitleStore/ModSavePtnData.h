#pragma once
// Saving the title in memory for a user: the lists the save offers (users, the user's titles), the check that
// the user may read every table and field of the title, and the writer, which replaces or creates the title's
// rows in the seven definition tables in one transaction.
#include "TitleStore/PtnData.h"
#include "TitleStore/StoreContext.h"
#include "Platform/Vb/VbError.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace ModSavePtnData {

// Every user name of USERINFO_TBL, in name order.
QStringList userNames(StoreContext& store);

// One saved title of a user as the save lists it; NULL columns read "".
struct PtnListRow {
  QString strPtnNm;
  QString strUpDate;  // "yyyy/mm/dd"
  QString strUserID;
  QString strPtnNo;

  friend bool operator==(const PtnListRow&, const PtnListRow&) = default;
};

// The titles of userName in number order.
QList<PtnListRow> listPtn(StoreContext& store, const QString& userName);

// The tables and fields that the extracted fields, the conditions and the joins of the title in memory use,
// each checked against userName's security level; a table or field the catalogue lacks (a calculated field)
// is not tested. False at the first refusal. Database errors reach the caller as Vb::VbError.
bool chkSelFields(StoreContext& store, const PtnData& ptn, const QString& userName);
bool chkCndFields(StoreContext& store, const PtnData& ptn, const QString& userName);
bool chkJoinFields(StoreContext& store, const PtnData& ptn, const QString& userName);
// The three checks in that order; true when all pass.
bool chkTargetUser(StoreContext& store, const PtnData& ptn, const QString& userName);

// The unique key (USER_ID, PTN_NO) of PTN_TBL refused a new title's number: another program saved a title of
// the same user with that number since it was read.
class PtnNoTaken : public Vb::VbError {
 public:
  using Vb::VbError::VbError;
};

// One save's statements, in a transaction on the store's database object. Any statement the database refuses
// throws Vb::VbError; the transaction stays open for the caller to roll back.
class PtnWriter {
 public:
  explicit PtnWriter(StoreContext& store) : m_store(store) {}

  void begin();
  void commit();
  void rollback();

  // PTN_NO of userName's title named name (the first when several carry it); 0 when there is none.
  qint32 findPtnNo(const QString& userName, const QString& name);
  // The user's highest PTN_NO; 0 for a user without titles.
  qint32 highestPtnNo(const QString& userName);
  // Deletes the title's rows from all seven tables when the number still holds the title of that name; false,
  // deleting nothing, when another program deleted it since it was found, or gave its number to another title.
  bool deletePtn(const QString& userName, qint32 ptnNo, const QString& name);
  // Inserts the title's rows: PTN_TBL with the server's current date, SEQ_NO 999 and VALID_FG "1", then the
  // other six from ptn (PRN_TBL's TITLE_NM from ptn.PrnSet as it stands). Throws PtnNoTaken when the key of
  // PTN_TBL refuses the number.
  void insertPtn(const PtnData& ptn, const QString& userName, qint32 ptnNo, const QString& name);
  // The same for a new title under the user's next number (the highest plus 1; 1 for a user without titles), when
  // the user owns no title of that name. The insert of PTN_TBL reads the number and looks the name up itself:
  // being a change, it runs inside the write transaction, so no other program can take the number or the name
  // between their reading and their use. Returns the number; 0, writing nothing, when the name is taken.
  qint32 insertNewPtn(const PtnData& ptn, const QString& userName, const QString& name);
  // UP_DATE of the title as "yyyy/mm/dd".
  QString storedUpDate(const QString& userName, qint32 ptnNo);

 private:
  void transaction(void (Db::OraDatabase::*oracle)(), void (Db::AdoConnection::*sqlServer)());
  QString currentDate() const;
  // The PTN_TBL insert of the title with the statement's tail (VALUES or SELECT); the rows it wrote. PtnNoTaken on
  // a taken key.
  qint64 insertTitleRow(const QString& values);
  // The rows of the six other tables.
  void insertDetails(const PtnData& ptn, const QString& userName, qint32 ptnNo);
  // Runs the statement; the rows it changed.
  qint64 execute(const QString& sql);
  qint32 serverError() const;

  StoreContext& m_store;
};

// Asks a yes/no question; true for yes.
using Question = std::function<bool(const QString& text)>;

// Saves ptn as userName's title name in one transaction: a title of that user with that name is replaced
// after the question name + "に上書きしてもよろしいですか？" and keeps its number; otherwise, after
// "登録してもよろしいですか？", a new title gets the user's next number, as it does when the title to replace was
// deleted by another program while the question was open. A user never owns the name twice: when another
// program saved a title of the name while a question was open, that title is the one to replace, after the
// overwrite question. With PrnSet.intTitleFlg 0 the stored report title is name. False when a question is answered
// no: nothing was written. After a commit, ptn.PtnHdr
// describes the stored title and, with intTitleFlg 0, ptn.PrnSet.strTitleNm is name. On any failure the
// transaction is rolled back, ptn is unchanged and the error is thrown (PtnNoTaken for a taken number).
bool savePtn(StoreContext& store, PtnData& ptn, const QString& userName, const QString& name, const Question& ask);

}  // namespace ModSavePtnData
