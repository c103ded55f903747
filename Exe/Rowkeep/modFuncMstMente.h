#pragma once
// The table maintenance program's shared routines without a screen: the limits and width of an input from a
// digit specification, the split of a catalogue table name, the user's security pattern and permission digit,
// and the hand-over of CSV, print and preview jobs to the main program.
#include "Rowkeep/RowkeepValues.h"

#include <QString>

namespace modFuncMstMente {

inline constexpr int MaxInputWidth = 7560;  // twips

// What a number input of a digit specification accepts and shows.
struct NumberShape {
  QString maximum;
  QString minimum;
  QString pattern;
  QString displayPattern;
  int width = 0;  // twips
  // The pattern was too long for the input: the fixed limits of 11 integer digits and 4 decimals stand instead.
  bool fellBack = false;
};

// Throws Vb::VbError 13 for a specification that does not begin with a number, and 5 for one without integer
// digits and decimals.
NumberShape numberShape(const QString& keta);
// The maximum length of a text input (at most 1023) and its width in twips.
struct TextShape {
  int maxLength = 0;
  int width = 0;
};
TextShape textShape(const QString& keta);

// "OWNER.TABLE" into owner and table; without a dot the owner is empty.
bool pfGetTableName(const QString& name, QString& owner, QString& table);
// "DB.OWNER.TABLE" into its three parts; with fewer than two dots only the table, which is the whole name.
bool pfGetTableNameSQLSvr(const QString& name, QString& database, QString& owner, QString& table);

// The user's security pattern from the user table; false (pattern unchanged) when the user is not there.
bool pfGetSecPattern(RowkeepValues& values, const QString& userName, qint16& pattern);
// The digit of the pattern in a security string of 1 to 4 characters (0 none, 1 read, 2 change); false with 0
// for a string of another length. A position beyond the string gives 0.
bool pfGetPermission(RowkeepValues& values, qint16 pattern, const QString& securityString, qint16& permission);

// The maintained table's permission digit for the application user: 0 when the user or the string is unusable.
qint16 tablePermission(RowkeepValues& values);

// Asks for the CSV file (a new name may be given; replacing an existing one is asked first), asks to go on, and
// has the main program write it. True when it was written or the user answered No. A name or title that the job's
// file would not give back as it is (a character code page 932 lacks or holds only in its own form) is refused
// with a box naming it, before the question.
bool pfOutputCsvFile(RowkeepValues& values);
// Has the main program print ("PT") or preview ("P") the table's print title, refused as above. True on its
// success.
bool pfOutputPrint(RowkeepValues& values, const QString& kind);

}  // namespace modFuncMstMente
