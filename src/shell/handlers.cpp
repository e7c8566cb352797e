// Placeholder until this module is written.
#include "shell/shell.h"

volatile uint8_t critical_error_flag;
void on_critical_error(int) {}
void on_break(int) {}
