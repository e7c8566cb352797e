// Placeholder until this module is written.
#include "shell/shell.h"

bool check_destination(const char*) { return true; }
