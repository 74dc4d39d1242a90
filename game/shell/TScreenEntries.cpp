/*
 * Defines the single shared table of screen entries, each empty until assigned.
 */
#include "game/shell/TScreenEntries.h"

TScreenEntries gScreens;
