// Placeholder until this module is written.
#include "config/run.h"

void run_with_pause(const char*) {}
void plain_run(const char*) {}
void batch_run(const char*, const char*, const char*) {}
void per_entry_run(const char*, const char*, const char*) {}
void run_interpreter(const char*) {}
