// The server program of these tests: the real server with the scripted windows, named like the real program
// and placed beside the test programs, which start it as the main program starts pagely.
#include "Preview/Server/PagelyMain.h"

int main(int argc, char** argv) { return Pagely::run(argc, argv); }
