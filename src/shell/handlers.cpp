// The break and critical-error handlers, entered from inside the program's
// own DOS requests.
#include "console/console.h"
#include "platform/dos.h"
#include "platform/text.h"
#include "shell/shell.h"

volatile uint8_t critical_error_flag;

void on_critical_error(int code)
{
    dos_set_critical_handler(on_critical_error);
    critical_error_flag = 1;
    // Only the console's character output is used here: inside a critical
    // error DOS allows no other services.
    char message[40];
    format_text(message, sizeof message, " Fatal MSDOS error. No.[%d]\r\n", code);
    con_locate(0, static_cast<int16_t>(screen_rows > 0 ? screen_rows - 1 : 0));
    for (int i = 0; message[i] != '\0'; ++i) con_putc(static_cast<uint8_t>(message[i]));
    // Returning lets the platform fail the request as an ordinary failure.
}

void on_break(int)
{
    // A registration lasts for one delivery.
    dos_set_break_handler(on_break);
}
