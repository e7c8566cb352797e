// The check of a Copy or Rename destination before the command runs.
#include "lineinput/prompt.h"
#include "listing/entries.h"
#include "listing/paths.h"
#include "platform/dos.h"
#include "platform/overlay.h"
#include "platform/text.h"
#include "screen/messages.h"
#include "shell/shell.h"

namespace {

// True only when the prompt accepted the exact answer "yes". Unlike the
// command loop, a refusal here shows nothing further.
bool confirmed(const char* question)
{
    static char answer[LINE_SIZE + 1] SCRATCH_BUFFER;
    answer[0] = '\0';
    return prompt(question, answer) && text_equal(answer, CONFIRM_ANSWER);
}

}  // namespace

bool check_destination(const char* destination)
{
    // A destination that ends in a separator (sub/, c:\work\sub\ ...)
    // names the directory before it, which DOS finds only without it.
    static char name[LINE_SIZE + 1] SCRATCH_BUFFER;
    int length = length_without_separator(destination);
    text_copy(name, destination, length < LINE_SIZE ? length + 1 : LINE_SIZE + 1);
    bool marked = any_marked();
    bool directory = is_directory(name);
    if (marked && !directory) return confirmed(CONFIRM_NOT_DIRECTORY);
    if (directory) return true;
    uint16_t attributes = 0;
    if (dos_get_attributes(name, &attributes)) return confirmed(CONFIRM_FILE_EXISTS);
    return true;
}
