// Keys as zo reads them: one value for each key pressed, whatever bytes
// the keyboard sends for it. The console backend's reader makes them (the
// PC's 00h and scan code, the PC98's key strings); the listing and the
// prompt each look them up in one table of their own.
#pragma once
#include <stdint.h>

// 00h to FFh: a key that sends one byte (letters, digits, control keys,
// Esc, and the bytes of kana and double-byte characters, unchanged). The
// keys that send no byte of their own come above them.
enum : int {
    KEY_UP = 0x100,
    KEY_DOWN,
    KEY_LEFT,
    KEY_RIGHT,
    KEY_HOME,       // HOME/CLR on the PC98
    KEY_END_KEY,    // End (KEY_END is the end of redirected keys)
    KEY_PAGE_UP,    // ROLL DOWN on the PC98
    KEY_PAGE_DOWN,  // ROLL UP on the PC98
    KEY_INSERT,
    KEY_DELETE,
    KEY_F1,         // F1 to F10 follow in order
    KEY_F10 = KEY_F1 + 9,
    KEY_OTHER,      // any other key without a byte: bound to nothing
    KEY_CHARACTER,  // a character of several bytes at the listing: bound to nothing
};

// The control key of LETTER (Ctrl-A is 01h), and Esc.
constexpr int ctrl(char letter)
{
    return letter - '@';
}
const int KEY_CTRL_C = ctrl('C');
const int KEY_ESC = 0x1B;

// A capital letter as its small letter; every other key as it is.
inline int fold_key(int key)
{
    return key >= 'A' && key <= 'Z' ? key + ('a' - 'A') : key;
}
