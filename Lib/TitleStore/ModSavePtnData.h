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
#include <optional>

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

// The name under which a save stores the name typed: without the blanks at its end, the half-width and the
// full-width ones alike, so that no title is saved under a name that reads as another title's. Empty for a name
// of blanks only, which no save stores.
QString titleName(const QString& typed);
// Why no title may bear the name: it holds a character that ends a line of a batch information file (a NUL, a
// carriage return, a line feed), so no batch run could name the title. Said of subject, with the character's code;
// nothing when the name may be borne.
std::optional<QString> nameRefusal(const QString& name, const QString& subject);

// The unique key (USER_ID, PTN_NO) of PTN_TBL refused a title's number that another program took since it was
// read, or other programs kept taking the name or the number in every round of a save.
class PtnNoTaken : public Vb::VbError {
 public:
  using Vb::VbError::VbError;
};

// One save's statements, in a transaction on the store's database object. Any statement the database refuses
// throws Vb::VbError; the transaction stays open for the caller to roll back. No decision rests on the count of
// rows a statement tells, which a server may keep to itself (NOCOUNT): what was written is read back.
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
  // deleting nothing, when another program deleted the title or gave its number to another since it was found.
  bool deletePtn(const QString& userName, qint32 ptnNo, const QString& name);
  // Inserts the title's rows: PTN_TBL with the server's current date, SEQ_NO 999 and VALID_FG "1", then the
  // other six from ptn (PRN_TBL's TITLE_NM from ptn.PrnSet as it stands). Throws PtnNoTaken when the key of
  // PTN_TBL refuses the number.
  void insertPtn(const PtnData& ptn, const QString& userName, qint32 ptnNo, const QString& name);
  // The same for a new title under the user's next number (the highest plus 1; 1 for a user without titles), when
  // the user owns no title of that name. Returns the number; 0 when the name is taken, or was taken by another
  // program between its lookup and the insert, or the key refused the number: the transaction may then hold
  // the title row and must be rolled back.
  qint32 insertNewPtn(const PtnData& ptn, const QString& userName, const QString& name);
  // UP_DATE of the title as "yyyy/mm/dd".
  QString storedUpDate(const QString& userName, qint32 ptnNo);

 private:
  void transaction(void (Db::OraDatabase::*oracle)(), void (Db::AdoConnection::*sqlServer)());
  QString currentDate() const;
  // The PTN_TBL row of the title. PtnNoTaken on a taken key.
  void insertTitleRow(const QString& userName, qint32 ptnNo, const QString& name);
  // The rows of the six other tables.
  void insertDetails(const PtnData& ptn, const QString& userName, qint32 ptnNo);
  // How many of the user's titles carry the name, or the number.
  qint32 countTitles(const QString& userName, const QString& condition);
  // Runs the statement; the rows it changed, or Db::UnknownRowCount.
  qint64 execute(const QString& sql);
  qint32 serverError() const;

  StoreContext& m_store;
};

// How the write of a title under its name ended: a new title, the title of the name replaced, or nothing written.
enum class Written { New, Replaced, Declined };
struct WriteResult {
  Written how = Written::Declined;
  qint32 ptnNo = 0;
};

// The rounds of a write after which names or numbers that other programs keep taking end it with PtnNoTaken.
constexpr int MaxWriteRounds = 5;

// Writes ptn as userName's title name in the writer's open transaction: over the title ptnNo (0 for none) when
// the number still holds the title of the name, else as a new title. When another program took the name or the
// new number meanwhile, the transaction is rolled back and begun again and the name looked up anew; a title of
// the name found then is replaced when replaceTaken says so, else nothing is written (Declined, rolled back).
// Returns with the transaction open after New or Replaced. Throws PtnNoTaken after MaxWriteRounds rounds, and
// Vb::VbError from the database, with the transaction open for the caller to roll back.
WriteResult writeNamed(PtnWriter& writer, const PtnData& ptn, const QString& userName, const QString& name,
                       qint32 ptnNo, const std::function<bool()>& replaceTaken);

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
