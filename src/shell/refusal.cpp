// A change of directory the platform refused and says why about (the
// host): " NAME: REASON" on the bottom row. DOS says nothing.
#include "console/console.h"
#include "listing/paths.h"
#include "platform/dos.h"
#include "platform/overlay.h"
#include "platform/text.h"
#include "screen/message.h"
#include "shell/shell.h"

namespace {

// The name and the reason of the refusal noted, each cut to its buffer;
// filled when a refusal is noted, shown before any program runs.
char refused_name[PATH_SIZE] SCRATCH_BUFFER;
char refused_reason[64] SCRATCH_BUFFER;
char refusal[PATH_SIZE + 64] SCRATCH_BUFFER;
bool refusal_pending;

}  // namespace

bool note_refusal(const char* name)
{
    const char* reason = dos_change_dir_failure();
    refusal_pending = reason != nullptr;
    if (!refusal_pending) return false;
    text_copy(refused_name, name, sizeof refused_name);
    text_copy(refused_reason, reason, sizeof refused_reason);
    return true;
}

void say_refusal()
{
    if (!refusal_pending) return;
    refusal_pending = false;
    // " NAME: REASON" within the row, less its last column; a name too long
    // for it keeps its end (a deep path its last folders) after "...".
    const char* name = refused_name;
    int room = screen_cols - 1 - 1 - 2 - text_length(refused_reason);
    int length = text_length(name);
    bool cut = room > 3 && length > room;
    if (cut) {
        int from = length - (room - 3);
        while (from < length && from != char_boundary_at(name, from)) ++from;
        name += from;
    }
    refusal[0] = '\0';
    text_append(refusal, cut ? " ..." : " ", sizeof refusal);
    text_append(refusal, name, sizeof refusal);
    text_append(refusal, ": ", sizeof refusal);
    text_append(refusal, refused_reason, sizeof refusal);
    int width = screen_cols - 1;
    if (width >= 0 && text_length(refusal) > width) refusal[char_boundary_at(refusal, width)] = '\0';
    show_message(refusal);
}
