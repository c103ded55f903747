#pragma once
// The interactive start of the main program: the logo, the logon and every screen after it. It lives in the
// screens module beside the program, which the program loads only for interactive use, so that a batch run loads
// no widget or GUI library.
#include <QString>

namespace InteractiveStart {

// The module's one entry: runs the interactive program on the process's own argc and argv, which the
// application object keeps for its lifetime, and returns the exit code.
using Entry = int (*)(int* argc, char** argv);
inline constexpr char EntryName[] = "romo2RunInteractive";

}  // namespace InteractiveStart

extern "C" int romo2RunInteractive(int* argc, char** argv);
