// Opening a plain file by its extension, through the association rows of
// _zorc, or with the view template when no row matches.
#include "shell/associations.h"

#include "platform/text.h"
#include "shell/run.h"
#include "shell/zorc.h"

int16_t find_association(const char* name)
{
    const char* dot = text_find_char(name, '.');
    if (dot == nullptr) return -1;
    const char* extension = dot + 1;
    // A row without a command is no row: the file is then viewed, or a
    // later row for the extension opens it.
    for (int16_t row = 0; row < association_count && row < MAX_ASSOCIATIONS; ++row)
        if (associations[row].command[0] != '\0' && text_equal(extension, associations[row].extension))
            return row;
    return -1;
}

// Enter names one file: it alone is opened, whatever is marked, by the
// row's command with a PAUSE after it, or with the view template.
bool open_by_association(const char* name)
{
    int16_t row = find_association(name);
    if (row < 0 && !have_command(command_templates.view)) return false;
    const char* command = row < 0 ? command_templates.view : associations[row].command;
    char line[COMMAND_SIZE];
    line[0] = '\0';
    // A template, a blank, a name and (as View forms it) a blank: the line
    // always fits.
    bool formed = text_append(line, command, COMMAND_SIZE) && text_append(line, " ", COMMAND_SIZE) &&
                  text_append(line, name, COMMAND_SIZE);
    if (!formed) return false;
    if (row >= 0) return run_with_pause(line);
    return text_append(line, " ", COMMAND_SIZE) && plain_run(line);
}
