// The server programs of the tests, named like the real program and placed beside or apart from the test
// programs, which start them as the main program starts pagely: the real server with the windows it is linked
// with (scripted ones, or the real ones driven by ButtonPress.cpp).
#include "Preview/Server/PagelyMain.h"

int main(int argc, char** argv) { return Pagely::run(argc, argv); }
