// The PC98 and FMR-CARD builds refuse a machine without their console
// before they take the screen; the ANSI build runs anywhere; -h prints the
// banner on any machine.
#include <gtest/gtest.h>

#include <string>

#include "sim/sim.h"

namespace {

const std::string BANNER =
    "Zorvan v.1.4 for FMR-CARD, PC98, ANSI terminal\r\n"
    "Copyright (C) the zo developers. Free software, no warranty.\r\n";

// What this binary's build prints on a machine that is not its own.
std::string refusal()
{
    std::string backend = sim::backend();
    if (backend == "pc98") return "zo: this build needs a PC98\r\n";
    if (backend == "fmr") return "zo: this build needs an FMR-CARD\r\n";
    return "";
}

TEST(MachineCheck, AMachineWithoutTheConsoleIsRefusedBeforeTheScreen)
{
    struct Case {
        const char* what;
        const char* bios_date;
        bool vectors;
        bool refused;  // for the PC98 and FMR-CARD builds
    };
    const Case cases[] = {
        {"an IBM PC compatible", "01/01/92", false, true},
        {"a PC with the BIOS date and the vectors set anyway", "06/10/85", true, true},
        {"no BIOS date, the console vector unset", "", false, true},
        {"the machine of the build", "", true, false},
        {"a ROM with bytes there that are no date", "01-01-92", true, false},
    };
    for (const Case& c : cases) {
        sim::reset();
        sim::make_dir("C:\\WORK");
        sim::set_env("HOME", "c:/");
        sim::write_file("C:\\_ZORC", "view=less\n");
        sim::set_bios_date(c.bios_date);
        sim::set_console_vectors(c.vectors);
        sim::keys("q" "yes\r");
        sim::Result r = sim::run({"c:/work"});
        if (c.refused && !refusal().empty()) {
            EXPECT_EQ(r.stdout_text, refusal()) << c.what;
            EXPECT_EQ(r.status, 255) << c.what;
            // The line alone on the screen, which nothing has cleared.
            EXPECT_EQ(r.screen.row(0) + "\r\n", refusal()) << c.what;
            EXPECT_EQ(r.screen.row(1), "") << c.what;
            for (const std::string& call : r.service_calls) {
                EXPECT_EQ(call.rfind("peek ", 0), 0u) << c.what << ": " << call;
            }
            EXPECT_EQ(r.current, "C:\\") << c.what << ": the start directory is not changed to";
            EXPECT_EQ(r.keys_left, 5) << c.what;
        } else {
            EXPECT_EQ(r.stdout_text, "") << c.what;
            EXPECT_EQ(r.status, 0) << c.what;
            EXPECT_EQ(r.current, "C:\\WORK") << c.what;
            EXPECT_EQ(r.keys_left, 0) << c.what;
        }
    }
}

TEST(MachineCheck, TheBannerNeedsNoConsole)
{
    sim::reset();
    sim::set_ibm_pc();
    sim::Result r = sim::run({"-h"});
    EXPECT_EQ(r.stdout_text, BANNER);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.service_calls.empty());
}

}  // namespace
