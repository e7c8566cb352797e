// The console of NEC PC98 machines: its MS-DOS console, which takes the
// characters and the escape sequences that place the cursor and clear (ESC
// [ row ; column H, ESC [ 2 J, ESC [ K) in blocks written to the standard
// output handle (console/output.h); written through, or when standard
// output is not the console, the extended console functions (INT DCh, CL =
// 10h) a character, a move and a clear each. The CRT BIOS (INT 18h) for
// the cursor's visibility, and the MS-DOS work area in segment 0060h for
// the height and the cursor.
#include "console/console.h"
#include "console/keys.h"
#include "console/output.h"
#include "platform/dos.h"
#include "platform/machine.h"
#include "platform/overlay.h"

namespace {

const uint16_t WORK_AREA = 0x0060;
const uint16_t BOTTOM_ROW = 0x0112;
const uint16_t CURSOR_COLUMN = 0x011C;
const uint16_t CURSOR_ROW = 0x0110;
const uint16_t ATTRIBUTE = 0x011D;
// The colour ESC [ m gives (red 1, green 2, blue 4).
const int WHITE = 7;

// The sequence that sets the attribute the user had (con_take); ESC [ m
// until then.
char user_attribute[END_TEXT_SIZE + 1] = "\x1b[m";

uint16_t saved_column;
uint16_t saved_row;

void console_function(uint8_t function, uint16_t operand)
{
    MachineRegs regs{static_cast<uint16_t>(function << 8), 0x0010, operand};
    machine_interrupt(0xDC, &regs);
}

void crt_bios(uint8_t function)
{
    MachineRegs regs{static_cast<uint16_t>(function << 8), 0, 0};
    machine_interrupt(0x18, &regs);
}

// The key assignments of MS-DOS (INT DCh, CL = 0Ch reads, 0Dh sets, AX = 0
// all of them): F1 to F10 and Shift-F1 to Shift-F10, 16 bytes each, then
// the editing keys ROLL UP, ROLL DOWN, INS, DEL, up, left, right, down,
// HOME/CLR, HELP and Shift-HOME/CLR, 6 bytes each. An entry holds the text
// the key sends, ended by 00h; a function key's may begin with FEh and the
// five characters its label shows on the function-key row.
const int FUNCTION_KEYS = 20;
const int FUNCTION_ENTRY = 16;
const int EDIT_KEYS = 11;
const int EDIT_ENTRY = 6;
const int EDIT_START = FUNCTION_KEYS * FUNCTION_ENTRY;
const int KEY_TABLE_SIZE = EDIT_START + EDIT_KEYS * EDIT_ENTRY;
const uint8_t LABELLED = 0xFE;
const int LABEL_SIZE = 5;

// While zo reads keys every one of them sends Esc and a code byte of its
// own, so that none is taken for Backspace, Ctrl-K, Ctrl-L or Ctrl-J (the
// arrows' texts), nor for Esc and a letter (the function keys'). The codes
// are control bytes that DOS gives no meaning in a key text (not Ctrl-C,
// -N, -P or -S).
struct KeyCode {
    uint8_t code;
    uint16_t key;
};
const KeyCode KEY_CODES[] = {
    {0x01, KEY_UP},       {0x02, KEY_DOWN},      {0x04, KEY_LEFT},   {0x05, KEY_RIGHT},
    {0x06, KEY_HOME},     {0x07, KEY_PAGE_UP},   {0x08, KEY_PAGE_DOWN}, {0x09, KEY_INSERT},
    {0x0A, KEY_DELETE},   {0x0B, KEY_F1},        {0x0C, KEY_F1 + 1}, {0x0D, KEY_F1 + 2},
    {0x0F, KEY_F1 + 3},   {0x11, KEY_F1 + 4},    {0x12, KEY_F1 + 5}, {0x14, KEY_F1 + 6},
    {0x15, KEY_F1 + 7},   {0x16, KEY_F1 + 8},    {0x17, KEY_F10},    {0x18, KEY_OTHER},
};
// The key of each editing key's entry, in the table's order.
const uint16_t EDIT_KEY_ORDER[EDIT_KEYS] = {KEY_PAGE_DOWN, KEY_PAGE_UP, KEY_INSERT, KEY_DELETE,
                                       KEY_UP,        KEY_LEFT,    KEY_RIGHT,  KEY_DOWN,
                                       KEY_HOME,      KEY_OTHER,   KEY_OTHER};

// The user's assignments, read when zo's are set; kept while a program
// runs, so outside the memory zo gives back.
uint8_t user_keys[KEY_TABLE_SIZE];
uint8_t zo_keys[KEY_TABLE_SIZE] SCRATCH_BUFFER;
bool zo_keys_set;

// A byte read after a lone Esc: the next key begins with it.
int pending = -1;

void key_assignments(uint8_t function, uint8_t* table)
{
    MachineRegs regs{0x0000, function, 0};
    machine_interrupt_buffer(0xDC, &regs, table, KEY_TABLE_SIZE);
}

uint8_t code_of(int key)
{
    for (const KeyCode& k : KEY_CODES)
        if (k.key == key) return k.code;
    return 0;
}

// Esc and the code of KEY into ENTRY.
void assign(uint8_t* entry, int key)
{
    entry[0] = 0x1B;
    entry[1] = code_of(key);
    entry[2] = 0x00;
}

// Every entry ends in 00h: a DOS without the service has left the bytes
// that were there before (not 00h), and nothing is to be set then.
bool read_whole(const uint8_t* table)
{
    for (int i = 0; i < FUNCTION_KEYS; ++i)
        if (table[i * FUNCTION_ENTRY + FUNCTION_ENTRY - 1] != 0) return false;
    for (int i = 0; i < EDIT_KEYS; ++i)
        if (table[EDIT_START + i * EDIT_ENTRY + EDIT_ENTRY - 1] != 0) return false;
    return true;
}

// zo's assignments from the user's: each function key keeps the label the
// user's shows, and one without a label of its own the characters the
// console shows for its text (its first five bytes as they are, control
// bytes as their glyphs: DIR and Enter shows DIR♪).
void form_zo_keys()
{
    for (int i = 0; i < KEY_TABLE_SIZE; ++i) zo_keys[i] = 0;
    for (int i = 0; i < FUNCTION_KEYS; ++i) {
        const uint8_t* from = user_keys + i * FUNCTION_ENTRY;
        uint8_t* entry = zo_keys + i * FUNCTION_ENTRY;
        const uint8_t* label = from[0] == LABELLED ? from + 1 : from;
        bool ended = false;
        entry[0] = LABELLED;
        for (int j = 0; j < LABEL_SIZE; ++j) {
            if (label[j] == 0) ended = true;
            entry[1 + j] = ended ? ' ' : label[j];
        }
        assign(entry + 1 + LABEL_SIZE, i < 10 ? KEY_F1 + i : KEY_OTHER);
    }
    for (int i = 0; i < EDIT_KEYS; ++i) assign(zo_keys + EDIT_START + i * EDIT_ENTRY, EDIT_KEY_ORDER[i]);
}

// The function-key row, the text row below the console's bottom one: DOS
// draws it from the assignments whenever they are set, each key's entry
// from the first cell of its slot, so a label always after the FEh that
// begins its entry, while a key without a label shows its text from that
// first cell on. So no label gives a row as the user's showed it; the row
// is kept, characters (a word a cell at A000h) and attributes (a byte a
// cell at A200h), and put back over the one drawn from zo's. Where that
// row is none (the function-key row switched off), writing back what was
// read there changes nothing.
const uint16_t TEXT_VRAM = 0xA000;
const uint16_t ATTRIBUTE_VRAM = 0xA200;
const int ROW_CELLS = 80;
const int LAST_TEXT_ROW = 24;
uint8_t kept_row[ROW_CELLS * 3] SCRATCH_BUFFER;

// The function-key row's offset in text VRAM, or -1 when it lies below the
// screen's last row.
int function_row_offset()
{
    int row = machine_peek(WORK_AREA, BOTTOM_ROW) + 1;
    return row <= LAST_TEXT_ROW ? row * ROW_CELLS * 2 : -1;
}

void keep_function_row(bool back)
{
    int row = function_row_offset();
    if (row < 0) return;
    for (int cell = 0; cell < ROW_CELLS; ++cell) {
        uint16_t at = static_cast<uint16_t>(row + cell * 2);
        uint8_t* kept = kept_row + cell * 3;
        if (back) {
            machine_poke(TEXT_VRAM, at, kept[0]);
            machine_poke(TEXT_VRAM, static_cast<uint16_t>(at + 1), kept[1]);
            machine_poke(ATTRIBUTE_VRAM, at, kept[2]);
        } else {
            kept[0] = machine_peek(TEXT_VRAM, at);
            kept[1] = machine_peek(TEXT_VRAM, static_cast<uint16_t>(at + 1));
            kept[2] = machine_peek(ATTRIBUTE_VRAM, at);
        }
    }
}

// The key that begins with FIRST: Esc with one of zo's codes right behind
// it (a key's whole text is there at once) is that key; a lone Esc stays
// Esc, and the byte after it comes as the next key.
int pc98_key(int first)
{
    if (first != 0x1B || !dos_key_waiting()) return first;
    int second = dos_read_key();
    if (second == KEY_END) return first;
    for (const KeyCode& k : KEY_CODES)
        if (k.code == second) return k.key;
    pending = second;
    return first;
}

int take_pending()
{
    int byte = pending;
    pending = -1;
    return pc98_key(byte);
}

}  // namespace

int con_read_key()
{
    con_flush();
    if (pending >= 0) return take_pending();
    return pc98_key(dos_read_key());
}

int con_read_key_or_redraw()
{
    con_flush();
    if (pending >= 0) return take_pending();
    int first = dos_read_key_or_redraw();
    return first == KEY_REDRAW ? KEY_REDRAW : pc98_key(first);
}

bool con_key_waiting()
{
    return pending >= 0 || dos_key_waiting();
}

bool con_run_broken()
{
    return dos_break_ended_run();
}

void con_keys_for_zo()
{
    if (zo_keys_set) return;
    for (int i = 0; i < KEY_TABLE_SIZE; ++i) user_keys[i] = 0xFF;
    key_assignments(0x0C, user_keys);
    if (!read_whole(user_keys)) return;
    form_zo_keys();
    keep_function_row(false);
    key_assignments(0x0D, zo_keys);
    keep_function_row(true);
    zo_keys_set = true;
}

void con_keys_for_user()
{
    if (!zo_keys_set) return;
    key_assignments(0x0D, user_keys);
    zo_keys_set = false;
}

START_UP_CODE const char* con_wrong_machine()
{
    return machine_has_console(0xDC) ? nullptr : "zo: this build needs a PC98\r\n";
}

// The user's text attribute (ESC [ 32 m before zo, say) as the one escape
// sequence that sets it: the console takes every ESC [ ... m from white
// on, so the colour and each of underline, blink, reverse and hidden go
// into one. Bits 7, 6 and 5 green, red and blue, bit 3 underline, bit 2
// reverse, bit 1 blink, bit 0 clear for hidden text.
START_UP_CODE void con_take()
{
    // Redirected, standard output would take the blocks away from the
    // screen, which the console functions always reach.
    if (!dos_stdout_is_console()) con_write_through(true);
    uint8_t a = machine_peek(WORK_AREA, ATTRIBUTE);
    char* out = user_attribute;
    *out++ = 0x1B;
    *out++ = '[';
    *out++ = '0';
    struct Bit {
        uint8_t mask;
        uint8_t when;  // the bit's value that the parameter stands for
        char digit;
    };
    static const Bit bits[] = {{0x08, 0x08, '4'}, {0x02, 0x02, '5'}, {0x04, 0x04, '7'}, {0x01, 0x00, '8'}};
    for (const Bit& b : bits) {
        if ((a & b.mask) != b.when) continue;
        *out++ = ';';
        *out++ = b.digit;
    }
    int colour = ((a >> 6) & 1) | (((a >> 7) & 1) << 1) | (((a >> 5) & 1) << 2);
    if (colour != WHITE) {
        *out++ = ';';
        *out++ = '3';
        *out++ = static_cast<char>('0' + colour);
    }
    *out++ = 'm';
    *out = '\0';
    dos_set_end_text(user_attribute);
}

void con_leave()
{
    con_puts(user_attribute);
    con_flush();
}

void con_resume()
{
    con_normal();
}

void con_init()
{
    screen_cols = 80;
    screen_rows = static_cast<int16_t>(machine_peek(WORK_AREA, BOTTOM_ROW) + 1);
}

// Written through, a byte is one call of the console functions, which take
// the escape sequences as the handle does.
void output_direct(uint8_t byte)
{
    console_function(0x00, byte);
}

// Every byte goes out unchanged, FFh included.
void con_putc(uint16_t character)
{
    output_put(static_cast<uint8_t>(character));
}

void con_write(const char* text, int count)
{
    output_write(text, count, 0xFF);
}

void con_clear()
{
    if (output_through) return console_function(0x0A, 0x02);
    output_text("\x1b[2J");
}

void con_locate(int16_t column, int16_t row)
{
    if (output_through) {
        console_function(0x03, static_cast<uint16_t>(((row & 0xFF) << 8) | (column & 0xFF)));
        return;
    }
    output_locate((row & 0xFF) + 1, (column & 0xFF) + 1);
}

// The work area holds the cursor of what the console has shown.
void con_save_cursor()
{
    con_flush();
    saved_column = machine_peek(WORK_AREA, CURSOR_COLUMN);
    saved_row = machine_peek(WORK_AREA, CURSOR_ROW);
}

void con_restore_cursor()
{
    con_locate(static_cast<int16_t>(saved_column), static_cast<int16_t>(saved_row));
}

// What was drawn with the cursor hidden is shown before the cursor is.
void con_show_cursor()
{
    con_flush();
    crt_bios(0x11);
}

void con_hide_cursor()
{
    crt_bios(0x12);
}

START_UP_CODE void con_lead_byte_table(uint8_t* table, int size)
{
    copy_lead_bytes(table, size, SHIFT_JIS_LEAD_BYTES);
}
