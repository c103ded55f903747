#pragma once
// Starting other programs, with or without waiting for their end. No shell is involved: a command line is
// split into the program and its arguments.
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <memory>

namespace Os {

class StartReport;

// The program and its arguments: split at blanks and tabs; double quotes group words and are removed.
QStringList splitCommandLine(const QString& commandLine);

// Starts the program without waiting, in workingFolder (empty: the current folder), with the variables of
// extraEnvironment added to this process's environment. False when it cannot be started.
bool startDetached(const QString& program, const QStringList& arguments, const QString& workingFolder = {},
                   const QProcessEnvironment& extraEnvironment = {});

// Starts a program that outlives this one, such as a server for this and later programs: without waiting, in a
// session of its own, and with none of this program's standard streams (all three on the null device), so that
// whoever reads this program's output sees its end when this program ends. It is this program's child until
// this program ends; one that ended is collected at the next start. False when it cannot be started. With a report
// asked for, its standard error goes there instead until it says its start is over (startIsOver) or ends.
bool startInBackground(const QString& program, const QStringList& arguments,
                       std::unique_ptr<StartReport>* report = nullptr);

// Starts the program and waits without a time limit for its end; returns its exit code, or -1 when it
// was ended by a signal. Throws Vb::VbError 53 when it cannot be started. Its standard streams are this
// program's, but for standard error when errorOutput is given: what it wrote there is then kept in errorOutput,
// for the caller to tell why the program failed.
int runAndWait(const QString& program, const QStringList& arguments, const QString& workingFolder = {},
               const QProcessEnvironment& extraEnvironment = {}, QString* errorOutput = nullptr);

}  // namespace Os
