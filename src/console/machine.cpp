// Whether the console service of the PC98 or FMR-CARD backend is there.
//
// An IBM PC compatible keeps the IBM BIOS's release date, "mm/dd/yy", at
// F000:FFF5, which the ROMs of the PC98 and the FMR-CARD lack; software has
// read it to tell compatibles apart since the PC/XT. On a compatible the
// vectors of INT DCh and 91h may be unset or point anywhere: calling them
// there resets the machine or never returns. So the date rules out a PC,
// and an unset vector (0000:0000) rules out a machine without the service.
#include "console/console.h"
#include "platform/machine.h"

namespace {

const uint16_t ROM = 0xF000;
const uint16_t BIOS_DATE = 0xFFF5;

bool ibm_bios_date()
{
    for (uint16_t i = 0; i < 8; ++i) {
        uint8_t byte = machine_peek(ROM, static_cast<uint16_t>(BIOS_DATE + i));
        bool fits = (i == 2 || i == 5) ? byte == '/' : byte >= '0' && byte <= '9';
        if (!fits) return false;
    }
    return true;
}

}  // namespace

bool machine_has_console(uint8_t service)
{
    if (ibm_bios_date()) return false;
    uint16_t vector = static_cast<uint16_t>(service * 4);
    for (uint16_t i = 0; i < 4; ++i) {
        if (machine_peek(0x0000, static_cast<uint16_t>(vector + i)) != 0) return true;
    }
    return false;
}
