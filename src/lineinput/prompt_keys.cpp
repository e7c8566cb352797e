// The table of the prompt line's keys.
#include "lineinput/prompt_keys.h"

#include <stdint.h>

#include "console/keys.h"

namespace {

struct PromptKey {
    uint16_t key;
    uint8_t action;
};

// Every key of the prompt line that edits; the other bytes from the blank
// up are typed, everything else does nothing.
const PromptKey PROMPT_KEYS[] = {
    {ctrl('A'), EDIT_START},     {KEY_HOME, EDIT_START},
    {ctrl('E'), EDIT_END},       {KEY_END_KEY, EDIT_END},
    {ctrl('B'), EDIT_LEFT},      {KEY_LEFT, EDIT_LEFT},
    {ctrl('F'), EDIT_RIGHT},     {KEY_RIGHT, EDIT_RIGHT},
    {ctrl('D'), EDIT_DELETE},    {KEY_DELETE, EDIT_DELETE},
    {ctrl('H'), EDIT_BACKSPACE},
    {ctrl('K'), EDIT_KILL},
    {ctrl('P'), EDIT_OLDER},     {KEY_UP, EDIT_OLDER},
    {ctrl('N'), EDIT_NEWER},     {KEY_DOWN, EDIT_NEWER},
    {ctrl('I'), EDIT_COMPLETE},
    {ctrl('M'), EDIT_ACCEPT},
    {KEY_ESC, EDIT_CANCEL},      {ctrl('G'), EDIT_CANCEL},
};

}  // namespace

int prompt_action(int key)
{
    if (key < 0) return key;
    for (const PromptKey& k : PROMPT_KEYS)
        if (k.key == key) return k.action;
    return key >= 0x20 && key <= 0xFF ? key : EDIT_NOTHING;
}
