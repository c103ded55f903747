#pragma once
// Starting the main program for a job and waiting for its end.
#include <QString>
#include <QStringList>

namespace modProcess {

// Starts the program with its arguments and waits without a time limit. True when it was started, has ended and
// its exit code is in exitCode (-1 when a signal ended it); false with errorText set when it could not start.
// What the program wrote on its standard error, where it says why it failed, is kept in errorOutput when given.
bool pfExecProcessWait(const QString& program, const QStringList& arguments, qint32& exitCode, QString& errorText,
                       QString* errorOutput = nullptr);

}  // namespace modProcess
