// Placeholder until this module is written.
#include "config/zorc.h"

CommandTemplates command_templates;
Association associations[MAX_ASSOCIATIONS];
int16_t association_count;
bool load_config(char*) { return true; }
