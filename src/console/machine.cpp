// Whether the console service of the PC98 or FMR-CARD backend is there.
//
// On an IBM PC compatible (machine_is_ibm_pc: the IBM BIOS's date) the
// vectors of INT DCh and 91h may be unset or point anywhere: calling them
// there resets the machine or never returns. So the date rules out a PC,
// and an unset vector (0000:0000) rules out a machine without the service.
#include "console/console.h"
#include "platform/machine.h"

// The PC98 BIOS keeps its keyboard buffer of 16 two-byte entries at
// 0000:0502h, the next entry to read and to write at 0524h and 0526h, and
// the number waiting at 0528h; it sets them up at power-on, so both
// pointers always lie on an entry. The FMR-CARD's work area is laid out
// otherwise.
bool machine_is_pc98()
{
    auto word = [](uint16_t offset) {
        return static_cast<uint16_t>(machine_peek(0, offset) | (machine_peek(0, static_cast<uint16_t>(offset + 1)) << 8));
    };
    auto on_an_entry = [](uint16_t pointer) { return pointer >= 0x0502 && pointer <= 0x0520 && (pointer & 1) == 0; };
    return on_an_entry(word(0x0524)) && on_an_entry(word(0x0526)) && machine_peek(0, 0x0528) <= 16;
}

bool machine_has_console(uint8_t service)
{
    if (machine_is_ibm_pc()) return false;
    uint16_t vector = static_cast<uint16_t>(service * 4);
    for (uint16_t i = 0; i < 4; ++i) {
        if (machine_peek(0x0000, static_cast<uint16_t>(vector + i)) != 0) return true;
    }
    return false;
}
