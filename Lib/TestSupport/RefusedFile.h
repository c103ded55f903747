#pragma once
// Files that the profile reader refuses, made for real: a good file grown past the most bytes a profile file may
// hold (sparse, so it costs no disk), a FIFO that nobody writes, and a folder of the file's name.
#include <QByteArray>
#include <QString>

enum class RefusedFile { TooLarge, Fifo, Folder };

inline constexpr RefusedFile RefusedFiles[] = {RefusedFile::TooLarge, RefusedFile::Fifo, RefusedFile::Folder};

// The kind's name, for a test's trace.
const char* nameOf(RefusedFile kind);

// Makes the file at path, which must not exist yet; a too large one begins with good. False when it could not be
// made.
bool makeRefusedFile(RefusedFile kind, const QString& path, const QByteArray& good = {});
