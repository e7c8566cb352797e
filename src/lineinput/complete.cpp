// Placeholder until this module is written.
#include "lineinput/complete.h"

bool complete(char*, int16_t) { return false; }
