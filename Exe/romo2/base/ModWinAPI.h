#pragma once
// Small system routines of the main program: the settings reader and Null conversions.
#include "romo2/base/ProgramValues.h"
#include "Platform/Vb/VbCurrency.h"

#include <QString>
#include <QVariant>

namespace ModWinAPI {

// The text shown (as a critical box titled kProgramTitle) when romo2.ini at path cannot be read; a file the
// profile reader refuses (missing, not readable by the user, ...), one that begins with a byte-order mark and one
// without the section or without a value of LogFile or DbFile are named with why.
QString baseInformationMessage(const QString& path);

// Reads Log, LogFile, DbFile, SumMode and LineWide of section "Base Information" into IniLog, IniLogFile,
// IniDbFile, IniSumMode and Ptn.PrnSet.intLineWide, in that order. False when the file is missing or is no
// readable profile file (Ini::readFile refuses it), is no settings file as baseInformationMessage names it, or when
// a number does not fit; the caller then shows
// baseInformationMessage(path) and ends the start.
bool GetBaseInformation(const QString& path, ProgramValues& values);

// One value through a 256-byte buffer: at most 255 bytes of code page 932, cut at the first NUL.
QString cmGetProfileIni(const QString& file, const QString& section, const QString& key, const QString& defaultValue);

// The text up to its first NUL.
QString cmTrimNull(const QString& text);

// "" for a Null database value, else the value as text.
QString NullToStr(const QVariant& value);

// 0 for a Null database value, else the value's text as Currency; a text that is no number throws VbError 13.
Vb::Currency NullToCur(const QVariant& value);

}  // namespace ModWinAPI
