#pragma once
// Files that the profile reader refuses, made for real: a good file grown past the most bytes a profile file may
// hold (sparse, so it costs no disk), and a FIFO that nobody writes.
#include <QByteArray>
#include <QString>

enum class RefusedFile { TooLarge, Fifo };

inline constexpr RefusedFile RefusedFiles[] = {RefusedFile::TooLarge, RefusedFile::Fifo};

// The kind's name, for a test's trace.
const char* nameOf(RefusedFile kind);

// Makes the file at path, which must not exist yet; a too large one begins with good. False when it could not be
// made.
bool makeRefusedFile(RefusedFile kind, const QString& path, const QByteArray& good = {});
