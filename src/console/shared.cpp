// The console operations that every backend builds on its own con_putc.
#include "console/console.h"

int16_t screen_cols;
int16_t screen_rows;

void con_puts(const char* text)
{
    for (; *text != '\0'; ++text) con_putc(static_cast<uint8_t>(*text));
}

void con_return()
{
    con_putc(0x0D);
}

void con_clear_eol()
{
    con_putc(0x1B);
    con_puts("[K");
}

void con_reverse()
{
    con_putc(0x1B);
    con_puts("[7m");
}

void con_normal()
{
    con_putc(0x1B);
    con_puts("[m");
}
