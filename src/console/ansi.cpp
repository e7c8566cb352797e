// The console of any MS-DOS machine whose console interprets ANSI escape
// sequences: the bytes are collected and written in blocks to the standard
// output handle (console/output.h); written through, each goes out through
// direct console output (function 06h).
#include "console/console.h"
#include "console/keys.h"
#include "console/output.h"
#include "platform/dos.h"
#include "platform/overlay.h"
#include "platform/text.h"

namespace {

// The keys the PC keyboard sends as 00h and a scan code.
struct ScanKey {
    uint8_t scan;
    uint16_t key;
};
const ScanKey SCAN_KEYS[] = {
    {0x48, KEY_UP},      {0x50, KEY_DOWN},      {0x4B, KEY_LEFT},   {0x4D, KEY_RIGHT},
    {0x47, KEY_HOME},    {0x4F, KEY_END_KEY},   {0x49, KEY_PAGE_UP}, {0x51, KEY_PAGE_DOWN},
    {0x52, KEY_INSERT},  {0x53, KEY_DELETE},    {0x3B, KEY_F1},     {0x3C, KEY_F1 + 1},
    {0x3D, KEY_F1 + 2},  {0x3E, KEY_F1 + 3},    {0x3F, KEY_F1 + 4}, {0x40, KEY_F1 + 5},
    {0x41, KEY_F1 + 6},  {0x42, KEY_F1 + 7},    {0x43, KEY_F1 + 8}, {0x44, KEY_F10},
};

// The key whose first byte is FIRST: a 00h and the scan code after it make
// one key (a scan code not listed is a key bound to nothing).
int pc_key(int first)
{
    // FreeDOS hands out Ctrl-C for as long as the BIOS's Ctrl-Break flag
    // is set; taken here, it counts once.
    if (first == KEY_CTRL_C) dos_forget_break();
    if (first != 0x00) return first;
    int scan = dos_read_key();
    if (scan == KEY_END) return KEY_END;
    for (const ScanKey& k : SCAN_KEYS)
        if (k.scan == scan) return k.key;
    return KEY_OTHER;
}

}  // namespace

int con_read_key()
{
    con_flush();
    return pc_key(dos_read_key());
}

int con_read_key_or_redraw()
{
    con_flush();
    int first = dos_read_key_or_redraw();
    return first == KEY_REDRAW ? KEY_REDRAW : pc_key(first);
}

bool con_key_waiting()
{
    return dos_key_waiting();
}

// The PC's keys send what they send; there is nothing to assign.
void con_keys_for_zo() {}

// A Ctrl-Break noted before the program is not the program's.
void con_keys_for_user()
{
    dos_break_pressed();
}

bool con_run_broken()
{
    bool pressed = dos_break_pressed();
    return dos_break_ended_run() || pressed;
}

// Any machine will do: the console is reached through DOS.
const char* con_wrong_machine()
{
    return nullptr;
}

// Nothing of the terminal's state is kept: zo leaves it in normal video.
void con_take() {}
void con_leave()
{
    con_flush();
}
void con_resume() {}

// A terminal that reports its size (the host's) is used whole; otherwise
// TERM decides.
void con_init()
{
    // The host's terminal may take its screen in its own output.
    con_flush();
    if (dos_terminal_size(&screen_cols, &screen_rows)) return;
    const char* term = dos_getenv("TERM");
    if (term != nullptr && text_equal(term, "vt300")) {
        screen_cols = 40;
        screen_rows = 19;
    } else {
        screen_cols = 80;
        screen_rows = 24;
    }
}

void output_direct(uint8_t byte)
{
    dos_console_out(byte);
}

// Function 06h reads a key instead of writing when its byte is FFh; the
// blocks send 00h in its place too, so that both ways send the same bytes.
void con_putc(uint16_t character)
{
    uint8_t byte = static_cast<uint8_t>(character);
    output_put(byte == 0xFF ? 0x00 : byte);
}

// The run goes into the buffer at once, FFh as 00h, as con_putc sends it.
void con_write(const char* text, int count)
{
    output_write(text, count, 0x00);
}

void con_clear()
{
    output_text("\x1b[2J");
}

void con_locate(int16_t column, int16_t row)
{
    output_locate(row + 1, column + 1);
}

void con_save_cursor()
{
    output_text("\x1b[s");
}

void con_restore_cursor()
{
    output_text("\x1b[u");
}

// An ANSI console shows its cursor as it likes; only a terminal of the
// platform's own (the host's) is told, in its own output, after what
// waits here.
void con_show_cursor()
{
    con_flush();
    dos_cursor_visible(true);
}

void con_hide_cursor()
{
    con_flush();
    dos_cursor_visible(false);
}

START_UP_CODE void con_lead_byte_table(uint8_t* table, int size)
{
    dos_lead_byte_table(table, size);
}
