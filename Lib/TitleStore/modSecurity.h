#pragma once
// Table and field permissions by security level: a user's level (UI_SECPATTERN), the permission digit of a
// security string (FILE_TBL.F_FTGT, KFIELD_TBL.K_FFLAG), and the check of a stored title against a user.
// Database and conversion errors are not handled here: they reach the caller as Vb::VbError.
#include "TitleStore/PtnData.h"
#include "TitleStore/StoreContext.h"

#include <QString>

namespace modSecurity {

// permission := the digit at position level + 1 of a security string of one to four characters (0 beyond
// its end), and true; for the empty string or one of five or more characters permission := 0 and false.
// A level below 0 throws VbError 5, a character that is not a digit VbError 13.
bool getPermission(qint16 level, const QString& securityString, qint16& permission);

// level := UI_SECPATTERN of the user named userName (0 when NULL) and true; false, level untouched, when no
// user has that name.
bool getSecPattern(StoreContext& store, const QString& userName, qint16& level);

// True when the user's level (0 for an unknown user) finds a nonzero digit in the security string.
bool isPermitted(StoreContext& store, const QString& userName, const QString& securityString);

// Check every catalogued table and field of the stored title (userName, ptn.PtnHdr.lngPtnNo) that its
// extracted fields, conditions and joins use against the same user's level, read once per check; false at the
// first refusal.
bool chkSelSecurity(StoreContext& store, const PtnData& ptn, const QString& userName);
bool chkCndSecurity(StoreContext& store, const PtnData& ptn, const QString& userName);
bool chkJoinSecurity(StoreContext& store, const PtnData& ptn, const QString& userName);
// The three checks in that order, stopping at the first refusal, with the user's level read once.
bool chkPtnSecurity(StoreContext& store, const PtnData& ptn, const QString& userName);

}  // namespace modSecurity
