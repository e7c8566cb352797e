// Placeholder until this module is written.
#include "shell/shell.h"

char previous_directory[128];
void command_loop() {}
