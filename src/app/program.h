#pragma once

// Runs the program: creates the application object and the global settings
// store, shows the main window and runs the event loop until the window is
// closed or the system asks the program to end. Returns the exit code.
int RunDiarix(int &argc, char **argv);
