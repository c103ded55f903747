#pragma once
// The definition loader: reads the stored title named by PtnHdr (owner and number) from the six definition
// tables other than PTN_TBL into the title in memory, with the catalogue's names, type and digits.
#include "TitleStore/PtnData.h"
#include "TitleStore/StoreContext.h"

#include "Platform/Db/Recordset.h"

#include <QString>

namespace ModGetPtnData {

// Loads the title of ptn.PtnHdr.strUserID and ptn.PtnHdr.lngPtnNo into ptn; PtnHdr itself is not touched. Runs
// the six readers in the order below and stops at the first that fails; true when all six succeeded.
bool getPtnData(StoreContext& store, PtnData& ptn, const ErrorReporter& reporter);

// Each reader takes the owner's name as it is stored and reads the title number from PtnHdr. On any run-time error (a NULL where a value is required, a value too large for its member, a 501st
// row) an array reader leaves its table empty; the error goes to the reporter under the name
// "ModGetPtnData <reader>", and the result is false.
bool getJoinTbl(StoreContext& store, PtnData& ptn, const ErrorReporter& reporter, const QString& userName);
bool getSelFldTbl(StoreContext& store, PtnData& ptn, const ErrorReporter& reporter, const QString& userName);
bool getVSumTbl(StoreContext& store, PtnData& ptn, const ErrorReporter& reporter, const QString& userName);
// A title without a BRK_FLD_TBL row has no break level.
bool getBrkFldTbl(StoreContext& store, PtnData& ptn, const ErrorReporter& reporter, const QString& userName);
bool getCndTbl(StoreContext& store, PtnData& ptn, const ErrorReporter& reporter, const QString& userName);
// A title without a PRN_TBL row gets the print settings of a new title. The ruled-line width is never read
// back: it stays the settings file's value.
bool getPrnTbl(StoreContext& store, PtnData& ptn, const ErrorReporter& reporter, const QString& userName);

// The rows of getJoinTbl's and getSelFldTbl's statements. A statement that reads more of the catalogue may put
// columns between B.F_TBL (column 25) and C.K_FIELD: fieldNameColumn is where C.K_FIELD stands, and
// C.K_NMME, C.K_TYPE, C.K_KETA and A.LF_FLG follow it. Throw Vb::VbError.
JoinRec readJoinRow(const Db::Recordset& rs);
SelFldRec readSelFldRow(const Db::Recordset& rs, int fieldNameColumn = 26);

// The statement of getPrnTbl: every column of PRN_TBL of the title, in the order readPrnRow reads them.
QString prnTblSql(const StoreContext& store, const PtnData& ptn, const QString& userName);
// Reads the row of prnTblSql into prn: every column but LINE_WIDE (a setting of the settings file), and the
// settings of a print run stay. prn changes only once the whole row has been read. Throws Vb::VbError.
void readPrnRow(const Db::Recordset& rs, PrnRec& prn);

// The print settings of a new title; intLineWide (a setting) and intCndCnt keep their values.
void setDefaultPrnSet(PrnRec& prn);

}  // namespace ModGetPtnData
