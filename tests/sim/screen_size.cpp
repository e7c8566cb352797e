// Screen sizes as each console backend can report them.
#include <string>

#include "sim/sim.h"

namespace sim {

bool use_screen(int columns, int rows)
{
    const std::string name = backend();
    if (name == "ansi") {
        if (columns == 80 && rows == 24)
            unset_env("TERM");
        else if (columns == 40 && rows == 19)
            set_env("TERM", "vt300");
        else
            return false;
        // The DOS console has a row below the ones zo uses.
        set_screen_size(columns, rows + 1);
    } else if (name == "pc98") {
        if (columns != 80 || rows < 1 || rows > 256) return false;
        set_pc98_bottom_row(static_cast<uint8_t>(rows - 1));
        set_screen_size(columns, rows);
    } else {
        if (columns < 0 || columns > 255 || rows < -1 || rows > 254) return false;
        set_fmr_size(static_cast<uint8_t>(rows + 1), static_cast<uint8_t>(columns));
        set_screen_size(columns > 0 ? columns : 1, rows + 1);
    }
    return true;
}

}  // namespace sim
