#pragma once
// The user manager's host program: opens the database named on the command line and shows the user list to a
// user of group 2 or 3, read from the user table.
#include <QStringList>

namespace Staffdesk {

enum ExitCode : int { Done = 0, Refused = 1 };

// Runs the program on its six arguments: database user, database password, database name, user name, group
// and database kind. The group argument is not trusted: the user table decides. Returns the exit code.
int run(const QStringList& arguments);

}  // namespace Staffdesk
