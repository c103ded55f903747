// The preview server pagely: serves the preview object on the session bus and shows its windows.
#include "Preview/Server/PagelyMain.h"

int main(int argc, char** argv) { return Pagely::run(argc, argv); }
