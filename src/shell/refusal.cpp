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

// " NAME: REASON", cut to the row's width (less its last column) at a
// character's start; filled when a refusal is noted, shown before any
// program runs.
char refusal[PATH_SIZE + 64] SCRATCH_BUFFER;
bool refusal_pending;

}  // namespace

bool note_refusal(const char* name)
{
    const char* reason = dos_change_dir_failure();
    refusal_pending = reason != nullptr;
    if (!refusal_pending) return false;
    refusal[0] = '\0';
    text_append(refusal, " ", sizeof refusal);
    text_append(refusal, name, sizeof refusal);
    text_append(refusal, ": ", sizeof refusal);
    text_append(refusal, reason, sizeof refusal);
    return true;
}

void say_refusal()
{
    if (!refusal_pending) return;
    refusal_pending = false;
    int width = screen_cols - 1;
    if (width >= 0 && text_length(refusal) > width) refusal[char_boundary_at(refusal, width)] = '\0';
    show_message(refusal);
}
