// The console of the Fujitsu FMR-CARD: the BIOS console service INT 91h,
// which counts rows and columns from 1.
#include "console/console.h"
#include "platform/dos.h"
#include "platform/machine.h"
#include "platform/overlay.h"

namespace {

uint16_t saved_column;
uint16_t saved_row;

uint16_t console_service(uint8_t function, uint8_t operand, uint16_t dx)
{
    MachineRegs regs{static_cast<uint16_t>((function << 8) | operand), 0, dx};
    machine_interrupt(0x91, &regs);
    return regs.dx;
}

}  // namespace

// A PC98 has a handler at INT 91h too, which is no FMR-CARD console.
START_UP_CODE const char* con_wrong_machine()
{
    return machine_has_console(0x91) && !machine_is_pc98() ? nullptr : "zo: this build needs an FMR-CARD\r\n";
}

void con_take() {}
void con_leave() {}
void con_resume() {}

// Every byte goes out at once: nothing waits.
void con_flush() {}
bool con_write_through(bool)
{
    return true;
}

void con_init()
{
    uint16_t size = console_service(0x04, 0x00, 0x0000);
    screen_cols = static_cast<int16_t>(size & 0xFF);
    // The bottom row the BIOS reports is left unused.
    screen_rows = static_cast<int16_t>((size >> 8) - 1);
}

void con_putc(uint16_t character)
{
    console_service(0x1D, static_cast<uint8_t>(character), 0x0000);
}

void con_write(const char* text, int count)
{
    for (int i = 0; i < count; ++i) con_putc(static_cast<uint8_t>(text[i]));
}

void con_clear()
{
    console_service(0x02, 0x00, 0x0000);
}

void con_locate(int16_t column, int16_t row)
{
    console_service(0x0D, 0x00, static_cast<uint16_t>((((row + 1) & 0xFF) << 8) | ((column + 1) & 0xFF)));
}

void con_save_cursor()
{
    uint16_t position = console_service(0x0E, 0x00, 0x0000);
    saved_column = static_cast<uint16_t>((position & 0xFF) - 1);
    saved_row = static_cast<uint16_t>((position >> 8) - 1);
}

void con_restore_cursor()
{
    con_locate(static_cast<int16_t>(saved_column), static_cast<int16_t>(saved_row));
}

void con_show_cursor()
{
    console_service(0x0B, 0x00, 0x0000);
}

void con_hide_cursor()
{
    console_service(0x0B, 0x01, 0x0000);
}

START_UP_CODE void con_lead_byte_table(uint8_t* table, int size)
{
    copy_lead_bytes(table, size, SHIFT_JIS_LEAD_BYTES);
}

// What the FMR-CARD's keyboard sends for its cursor and function keys is
// not known here: every byte is a key of its own, as DOS hands it over.
int con_read_key()
{
    return dos_read_key();
}

int con_read_key_or_redraw()
{
    return dos_read_key_or_redraw();
}

bool con_key_waiting()
{
    return dos_key_waiting();
}

void con_keys_for_zo() {}
void con_keys_for_user() {}

bool con_run_broken()
{
    return dos_break_ended_run();
}
