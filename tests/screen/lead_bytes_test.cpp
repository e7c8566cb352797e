// Double-byte names: the ANSI console takes its lead bytes from DOS's table
// (none in a single-byte code page), the PC98 and FMR-CARD consoles always
// those of Shift JIS.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/sim.h"

namespace {

const std::vector<uint8_t> SHIFT_JIS = {0x81, 0x9F, 0xE0, 0xFC};

bool ansi()
{
    return sim::backend() == std::string("ansi");
}

// HOME as the programs zo starts see it: 90h is an accented capital in code
// page 437 and a lead byte in Shift JIS, whose trail byte then is the
// backslash after it.
TEST(LeadBytes, HomeNormalisedWithTheConsolesTable)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> table;  // what DOS reports
        const char* ansi_home;
        const char* other_home;
    };
    const Case cases[] = {
        {"an empty table", {}, "c:/caf\x90/x", "c:/caf\x90\\x"},
        {"Shift JIS", SHIFT_JIS, "c:/caf\x90\\x", "c:/caf\x90\\x"},
        {"E0h to EFh only", {0xE0, 0xEF}, "c:/caf\x90/x", "c:/caf\x90\\x"},
    };
    for (const Case& c : cases) {
        sim::reset();
        sim::set_lead_bytes(c.table);
        sim::set_env("HOME", "C:\\CAF\x90\\X");
        sim::write_file("C:\\_ZORC", "term=tt\n");
        sim::keys("t");
        sim::Result r = sim::run();
        ASSERT_EQ(r.status, 0) << c.what << "\n" << r.failure;
        EXPECT_EQ(r.command_home, std::vector<std::string>{ansi() ? c.ansi_home : c.other_home}) << c.what;
    }
}

// Enter on ".." below C:\T\CAF<90h> on a single-byte DOS: the cursor stands
// on the folder just left, found by its name after the last '/'.
TEST(LeadBytes, DotDotBelowAFolderEndingInAnAccentedLetter)
{
    if (!ansi()) GTEST_SKIP() << "the PC98 and FMR-CARD run Japanese DOS";
    sim::reset();
    sim::set_lead_bytes({});
    sim::set_env("HOME", "C:\\");
    sim::write_file("C:\\_ZORC", "view=vw\n");
    sim::make_dir("C:\\T\\A");
    sim::make_dir("C:\\T\\CAF\x90\\X");
    sim::make_dir("C:\\T\\Z");
    sim::set_current("C:\\T\\CAF\x90");
    sim::keys("\rv");  // Enter on "..", then View on the cursor entry
    sim::Result r = sim::run();
    ASSERT_EQ(r.status, 0) << r.failure;
    EXPECT_EQ(r.commands, std::vector<std::string>{"vw caf\x90 "});
}

}  // namespace
