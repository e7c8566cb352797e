// What each build knows of the PC98: zo-fmr refuses it (it has a handler
// at INT 91h, but no FMR-CARD console), and zo-pc98 leaves the console's
// text attribute as it found it at every end.
#include <stdio.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/sim.h"

namespace {

bool is(const char* backend)
{
    return sim::backend() == std::string(backend);
}

void fixture()
{
    sim::set_env("HOME", "C:\\");
    sim::write_file("C:\\_ZORC", "term=tt\n");
}

TEST(Pc98Machine, OnlyTheFmrBuildRefusesAPc98)
{
    sim::reset();
    fixture();
    sim::set_pc98_keyboard_buffer();
    sim::keys("q" "yes\r");
    sim::Result r = sim::run();
    if (is("fmr")) {
        EXPECT_EQ(r.stdout_text, "zo: this build needs an FMR-CARD\r\n");
        EXPECT_EQ(r.status, 255);
        EXPECT_EQ(r.keys_left, 5);
    } else {
        EXPECT_EQ(r.stdout_text, "");
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.keys_left, 0);
    }
}

std::string hex(uint8_t byte)
{
    char text[4];
    snprintf(text, sizeof text, "%02X", byte);
    return text;
}

// The console takes each ESC [ ... m from white on (the simulated one
// too): the attribute comes back whole only from one sequence.
TEST(Pc98Machine, TheAttributeFoundIsPutBackAtEveryEnd)
{
    if (!is("pc98")) GTEST_SKIP() << "the PC98 console keeps the attribute";
    struct Case {
        const char* what;
        uint8_t attribute;
        std::string keys;
        bool resident;  // the command leaves something resident: zo ends
    };
    const Case cases[] = {
        {"white, as ESC [ m leaves it", 0xE1, "q" "yes\r", false},
        {"green, at Quit", 0x81, "q" "yes\r", false},
        {"cyan in reverse (ESC [ 7 ; 36 m), at Quit", 0xA5, "q" "yes\r", false},
        {"cyan underlined in reverse, at Enter and End", 0xAD, "e" "yes\r", false},
        {"red blinking, when the memory cannot be had back", 0x43, "t", true},
        {"red and hidden, when the keys run out", 0x40, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim::reset();
        fixture();
        sim::set_pc98_attribute(c.attribute);
        if (c.resident) sim::on_command([](const std::string&) { sim::stay_resident(); });
        sim::keys(c.keys);
        sim::Result r = sim::run();
        EXPECT_EQ(r.keys_left, 0);
        EXPECT_EQ(r.status, c.resident ? 255 : 0) << r.failure;
        EXPECT_EQ(hex(r.pc98_attribute), hex(c.attribute));
    }
}

// Each program runs in the user's colour, also after one that left
// another; zo draws in its own meanwhile and leaves the user's at the end.
TEST(Pc98Machine, EveryProgramFindsTheUsersAttribute)
{
    if (!is("pc98")) GTEST_SKIP() << "the PC98 console keeps the attribute";
    sim::reset();
    fixture();
    sim::set_pc98_attribute(0xA5);
    sim::on_command([](const std::string&) {
        sim::report(hex(sim::pc98_attribute()));
        sim::console_write("\x1b[31m");  // the program leaves red
    });
    sim::keys("t" "srem\r" "x" "q" "yes\r");
    sim::Result r = sim::run();
    ASSERT_EQ(r.status, 0) << r.failure;
    EXPECT_EQ(r.reports, (std::vector<std::string>{"A5", "A5"}));
    EXPECT_EQ(hex(r.pc98_attribute), "A5");
}

}  // namespace
