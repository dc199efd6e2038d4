// The program's whole run, from the command line to the end of the message
// loop: what main() does, and what the start benchmark runs.
#pragma once

// Returns the process's exit code.
int RunProgram(int argc, char** argv);
