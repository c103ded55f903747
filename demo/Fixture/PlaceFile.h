#pragma once
// Puts a demo file, written whole under a name of its own, in place under its real name: over the file there, or
// only where there is none, so that a reader never sees half a file and a file that is kept is never touched.
#include "demo/Fixture/DemoDb.h"
#include "Platform/Os/WholeFile.h"

#include <QString>
#include <QStringList>

namespace DemoDb {

// Whether an entry of the name stands there, a link that leads nowhere included.
bool present(const QString& path);

// A name beside target for writing it, which no other run uses at the same time, in its folder's path without
// links.
QString partialName(const QString& target);

// Removes the partial files for target (partialName) that runs which ended left, a killed one's, with the files
// the database engine keeps beside them and their lock files (Os::SharedFileLock); those of runs still going stay.
void removeEndedPartials(const QString& target);

// When target must not be replaced, a program holding it as a database or otherwise (Os::replaceRefusal): removes
// partial, the file that was to replace it, and throws DemoDbError naming target and why.
void refuseHeld(const QString& target, const QString& partial);

// Before a set of files is replaced: throws DemoDbError naming each of targets that must not be replaced
// (Os::replaceRefusal) and why, so that none of them is replaced while one of them is held.
void refuseHeldAny(const QStringList& targets);

// The file a demo file written for path goes to, absolute: the one a replacing write reaches through links, as
// every writer of a whole file takes it (Os::writtenFile, another user's link in a folder everyone may write
// refused with DemoDbError); path itself where a file standing there is kept.
QString placedPath(const QString& path, Existing existing);

// Puts partial, made beside target (placedPath), in place as every file written whole is (Os::placeWorkFile: the
// earlier file's mode or that of a new file of newMode) with Existing::Replace, or gives it the name target only
// where no entry of that name stands (Existing::Keep). partial is gone afterwards. False when Keep found target
// there. Throws DemoDbError when the file cannot be put in place, or must not be replaced (refuseHeld).
bool placeFile(const QString& partial, const QString& target, Existing existing, Os::NewFileMode newMode);

}  // namespace DemoDb
