// Placeholder until this module is written.
#include "dirlist/navigate.h"

void navigate(int16_t, int16_t, int16_t, uint8_t) {}
