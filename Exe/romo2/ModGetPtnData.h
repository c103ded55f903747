#pragma once
// The definition loader: reads the stored title named by PtnHdr (owner and number) from the six definition
// tables other than PTN_TBL into the title in memory, with the catalogue's names, type and digits.
#include "romo2/ProgramValues.h"

#include <QString>

namespace ModGetPtnData {

// Loads the title of Ptn.PtnHdr.strUserID and Ptn.PtnHdr.lngPtnNo; PtnHdr itself is not touched. Runs the six
// readers in the order below and stops at the first that fails; true when all six succeeded.
bool getPtnData(ProgramValues& values);

// Each reader takes the owner's name with its apostrophes already doubled and reads the title number from
// PtnHdr. On any run-time error (a NULL where a value is required, a value too large for its member, a 501st
// row) an array reader leaves its table empty; the error is shown as a critical message in interactive use,
// written to the log as an ERR record in every run mode, and the result is false.
bool getJoinTbl(ProgramValues& values, const QString& userName);
bool getSelFldTbl(ProgramValues& values, const QString& userName);
bool getVSumTbl(ProgramValues& values, const QString& userName);
// A title without a BRK_FLD_TBL row has no break level.
bool getBrkFldTbl(ProgramValues& values, const QString& userName);
bool getCndTbl(ProgramValues& values, const QString& userName);
// A title without a PRN_TBL row gets the print settings of a new title. The ruled-line width is never read
// back: it stays the settings file's value.
bool getPrnTbl(ProgramValues& values, const QString& userName);

// The print settings of a new title; intLineWide (a setting) and intCndCnt keep their values.
void setDefaultPrnSet(PrnRec& prn);

}  // namespace ModGetPtnData
