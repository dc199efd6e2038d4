// The program's entry point.
#include "ui/Program.h"

int main(int argc, char** argv) {
    return RunProgram(argc, argv);
}
