// Placeholder until this module is written.
#include "config/associations.h"

int16_t find_association(const char*) { return -1; }
void open_by_association(const char*) {}
