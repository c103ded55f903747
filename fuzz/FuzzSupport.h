#pragma once
// What the fuzz targets share: a private folder for the files the readers under test take their input from.
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace Fuzz {

// This process's folder, made on first use on a file system in memory where the system has one, and removed at exit.
QString folder();

// Writes the bytes to the file name in the folder, replacing it, and returns its path. Nothing is synced: a fuzz
// run writes one file a million times.
QString writeFile(const QString& name, const QByteArray& bytes);

inline QByteArray bytes(const uint8_t* data, size_t size) {
  return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// Stops the run with the message when a property of the code under test does not hold, so that libFuzzer
// saves the input.
[[noreturn]] void fail(const QString& message);

}  // namespace Fuzz
