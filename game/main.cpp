/*
 * Starts the program through runGuarded and returns its result as exit code.
 */
#include "game/top/Startup.h"

int main() { return runGuarded(programMain); }
