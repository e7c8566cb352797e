// The configuration file _zorc: ten command templates and the extension
// associations, read once at start-up.
#pragma once
#include <stdint.h>

#include "platform/limits.h"

struct CommandTemplates {
    char archive[TEMPLATE_SIZE];
    char remove[TEMPLATE_SIZE];
    char edit[TEMPLATE_SIZE];
    char edit2[TEMPLATE_SIZE];
    char view[TEMPLATE_SIZE];
    char view2[TEMPLATE_SIZE];
    char term[TEMPLATE_SIZE];
    char term2[TEMPLATE_SIZE];
    char move[TEMPLATE_SIZE];
    char copy[TEMPLATE_SIZE];
};

struct Association {
    char extension[EXTENSION_SIZE];
    char command[TEMPLATE_SIZE];
};

extern CommandTemplates command_templates;
extern Association associations[MAX_ASSOCIATIONS];
extern int16_t association_count;

// Reads the first _zorc found in the current directory, in home_directory,
// or beside the program (PROGRAM_PATH, which may be changed in place).
// False when none of the three places holds a file that opens.
bool load_config(char* program_path);
