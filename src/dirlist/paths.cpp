// Placeholder until this module is written.
#include "dirlist/paths.h"

void normalize_path(char*) {}
void change_drive_dir(const char*) {}
void get_current_dir(char* b) { b[0] = 0; }
bool is_directory(const char*) { return false; }
