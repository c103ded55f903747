#pragma once
// The user manager's host program: opens the database named on the command line and shows the front end of the
// component to a user the user table holds, with what his group may use.
#include <QStringList>

namespace Staffdesk {

enum ExitCode : int { Done = 0, Refused = 1 };

// Runs the program on its six arguments: database user, database password, database name, user name, group
// and database kind. The group argument is not trusted: the user table decides. Returns the exit code.
int run(const QStringList& arguments);

}  // namespace Staffdesk
