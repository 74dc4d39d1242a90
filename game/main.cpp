#include "game/shell/Startup.h"

int main() { return runGuarded(programMain); }
