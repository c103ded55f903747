#pragma once
// The program pagely: the preview server on the session bus, until it is idle with no window open and no
// client left.

namespace Pagely {

// Exit code 0 also when another server already serves the session (this one is not needed); 1 without a bus.
int run(int argc, char** argv);

}  // namespace Pagely
