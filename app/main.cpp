// The norvane program.
#include "app/Startup.h"

int main(int argc, char** argv) { return RunNorvane(argc, argv); }
