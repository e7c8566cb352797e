// The break and critical-error handlers, entered from inside the program's
// own DOS requests.
#include "console/console.h"
#include "platform/dos.h"
#include "screen/message.h"
#include "shell/shell.h"

volatile uint8_t critical_error_flag;

void on_critical_error(int code)
{
    dos_set_critical_handler(on_critical_error);
    critical_error_flag = 1;
    // Inside INT 24h DOS takes no handle write: the message, and what waits
    // before it, go out through the character service, in order.
    bool through = con_write_through(true);
    write_critical_message(code);
    con_write_through(through);
    // Returning lets the platform fail the request as an ordinary failure.
}

void on_break(int)
{
    // A registration lasts for one delivery.
    dos_set_break_handler(on_break);
}
