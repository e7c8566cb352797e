// The keys of the listing, of PAUSE and of a series' key test: a character
// of several bytes is one key there, so that no byte of a double-byte
// character is taken for a command letter.
#include "console/console.h"
#include "console/keys.h"
#include "listing/paths.h"
#include "shell/shell.h"

namespace {

const int NO_KEY = -100;
// The most bytes of one character (UTF-8's on the host).
const int CHARACTER_BYTES = 4;

// The key read after a begun character that it did not continue: it is a
// key of its own, the next one.
int held = NO_KEY;

}  // namespace

int read_command_key(bool or_redraw)
{
    int first = held;
    held = NO_KEY;
    if (first == NO_KEY) first = or_redraw ? con_read_key_or_redraw() : con_read_key();
    if (first < 0 || first > 0xFF) return first;
    char bytes[CHARACTER_BYTES + 1] = {static_cast<char>(first), '\0'};
    int count = 1;
    if (!char_is_begun(bytes, count)) return first;
    // An input method hands over all the bytes of a character at once: a
    // byte still to come is waiting already.
    while (count < CHARACTER_BYTES && char_is_begun(bytes, count) && con_key_waiting()) {
        int next = con_read_key();
        if (next < 0 || next > 0xFF) {
            held = next;
            break;
        }
        bytes[count++] = static_cast<char>(next);
        bytes[count] = '\0';
        if (char_is_begun(bytes, count)) continue;
        // A byte that does not continue the character counts for itself.
        if (char_length(bytes) != count || char_is_broken(bytes)) held = next;
        break;
    }
    return KEY_CHARACTER;
}

bool command_key_waiting()
{
    return held != NO_KEY || con_key_waiting();
}
