// zy1: the desktop host of the client.
#include "client/host/DesktopHost.h"

int main(int argc, char** argv) { return DesktopHost::Main(argc, argv); }
