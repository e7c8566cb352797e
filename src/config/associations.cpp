// Opening a plain file by its extension, through the association rows of
// _zorc, or with the view template when no row matches.
#include "config/associations.h"

#include "config/run.h"
#include "config/zorc.h"
#include "platform/text.h"

int16_t find_association(const char* name)
{
    const char* dot = text_find_char(name, '.');
    if (dot == nullptr) return -1;
    const char* extension = dot + 1;
    for (int16_t row = 0; row < association_count && row < MAX_ASSOCIATIONS; ++row)
        if (text_equal(extension, associations[row].extension)) return row;
    return -1;
}

void open_by_association(const char* name)
{
    int16_t row = find_association(name);
    if (row < 0) {
        batch_run(command_templates.view, name, "");
        return;
    }
    char line[COMMAND_SIZE];
    line[0] = '\0';
    if (text_append(line, associations[row].command, COMMAND_SIZE) && text_append(line, " ", COMMAND_SIZE) &&
        text_append(line, name, COMMAND_SIZE))
        run_with_pause(line);
}
