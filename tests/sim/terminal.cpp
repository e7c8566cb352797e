// The terminal services of a platform that reports its size, over the
// simulated machine. Apart from dos.cpp, so that the key read below is the
// one the fuzz targets wrap.
#include "machine_state.h"
#include "platform/dos.h"

using namespace sim::detail;

int dos_read_key_or_redraw()
{
    return take_redraw() ? KEY_REDRAW : dos_read_key();
}

bool dos_terminal_size(int16_t* columns, int16_t* rows)
{
    Child& c = child();
    c.redraw_due = false;
    if (c.terminal_columns <= 0 || c.terminal_rows <= 0) return false;
    *columns = static_cast<int16_t>(c.terminal_columns);
    *rows = static_cast<int16_t>(c.terminal_rows);
    return true;
}
