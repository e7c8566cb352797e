// The PC98 console: the height from the work area, the service calls (INT
// DCh with CL = 10h, INT 18h) that each operation makes, and the runs of
// text written to the standard output handle.
#include <gtest/gtest.h>

#include <functional>

#include "console/console.h"
#include "sim/sim.h"

namespace {

using Calls = std::vector<std::string>;

// The calls of INT DCh function 00h that write BYTES, one per byte.
Calls writes(const std::string& bytes)
{
    Calls calls;
    for (unsigned char b : bytes) {
        char call[40];
        snprintf(call, sizeof call, "int DC ax=0000 cx=0010 dx=00%02X", b);
        calls.push_back(call);
    }
    return calls;
}

Calls join(Calls a, const Calls& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class Pc98Console : public ::testing::Test {
protected:
    void SetUp() override { sim::reset(); }
};

TEST_F(Pc98Console, HeightIsTheBottomRowBytePlusOne)
{
    struct Case {
        uint8_t bottom_row;
        const char* size;
    };
    const Case cases[] = {{24, "80 25"}, {19, "80 20"}, {23, "80 24"}};
    for (const Case& c : cases) {
        sim::reset();
        sim::set_pc98_bottom_row(c.bottom_row);
        sim::Result r = sim::run_function([]() {
            con_init();
            sim::report(std::to_string(screen_cols) + " " + std::to_string(screen_rows));
        });
        EXPECT_EQ(r.reports, std::vector<std::string>{c.size}) << int(c.bottom_row);
        EXPECT_EQ(r.service_calls, Calls{"peek 0060:0112"});
    }
}

// Each operation is its service call (INT DCh with CL = 10h, INT 18h, a
// read of the work area); a run of text (con_write) is one write to the
// standard output handle, which reaches the same console.
TEST_F(Pc98Console, EachOperationMakesItsServiceCallsOrItsWrite)
{
    struct Case {
        const char* what;
        std::function<void()> operation;
        Calls calls;
        std::string bytes;  // written to the handle
    };
    const Case cases[] = {
        {"locate 0 0", [] { con_locate(0, 0); }, {"int DC ax=0300 cx=0010 dx=0000"}, ""},
        {"locate 79 24", [] { con_locate(79, 24); }, {"int DC ax=0300 cx=0010 dx=184F"}, ""},
        {"putc FFh", [] { con_putc(0xFF); }, writes("\xFF"), ""},
        {"putc 00h and a double-byte character",
         [] { con_putc(0x00); con_putc(0x88); con_putc(0x5C); },
         join(writes(std::string(1, '\0')), writes("\x88\x5C")), ""},
        {"puts", [] { con_puts("ab"); }, writes("ab"), ""},
        {"write with a zero byte and FFh", [] { con_write("a\0\xFF" "b", 4); }, {}, std::string("a\0\xFF" "b", 4)},
        {"puts empty", [] { con_puts(""); }, {}, ""},
        {"clear", [] { con_clear(); }, {"int DC ax=0A00 cx=0010 dx=0002"}, ""},
        {"show", [] { con_show_cursor(); }, {"int 18 ax=1100 cx=0000 dx=0000"}, ""},
        {"hide", [] { con_hide_cursor(); }, {"int 18 ax=1200 cx=0000 dx=0000"}, ""},
        {"restore before any save", [] { con_restore_cursor(); }, {"int DC ax=0300 cx=0010 dx=0000"}, ""},
        {"save", [] { con_save_cursor(); }, {"peek 0060:011C", "peek 0060:0110"}, ""},
        {"return", [] { con_return(); }, writes("\r"), ""},
        {"clear to the end of the row", [] { con_clear_eol(); }, writes("\x1b[K"), ""},
        {"reverse", [] { con_reverse(); }, writes("\x1b[7m"), ""},
        {"normal", [] { con_normal(); }, writes("\x1b[m"), ""},
    };
    for (const Case& c : cases) {
        sim::Result r = sim::run_function([&c]() {
            con_take();
            c.operation();
        });
        Calls calls(r.service_calls.begin() + 1, r.service_calls.end());  // past con_take's peek
        EXPECT_EQ(calls, c.calls) << c.what;
        EXPECT_EQ(r.console_bytes, c.bytes) << c.what;
    }
}

// A run goes a character at a time through the console functions when
// written through (a critical error's message: no handle write inside INT
// 24h) and when standard output is redirected (the screen would not see
// the write).
TEST_F(Pc98Console, ARunGoesThroughTheConsoleFunctionsWhenTheHandleWillNotDo)
{
    for (bool redirected : {false, true}) {
        sim::reset();
        if (redirected) sim::set_stdout_redirected();
        sim::Result r = sim::run_function([redirected]() {
            con_take();
            if (!redirected) con_write_through(true);
            con_locate(1, 2);
            con_write("ab", 2);
        });
        Calls calls(r.service_calls.begin() + 1, r.service_calls.end());
        EXPECT_EQ(calls, join({"int DC ax=0300 cx=0010 dx=0201"}, writes("ab"))) << redirected;
        EXPECT_EQ(r.console_bytes, "") << redirected;
        EXPECT_EQ(r.screen.cell(1, 2, 2), "ab") << r.screen.dump();
    }
}

TEST_F(Pc98Console, SaveThenRestoreComesBackToTheSavedCell)
{
    sim::Result r = sim::run_function([]() {
        con_locate(12, 5);
        con_save_cursor();
        con_locate(0, 0);
        con_puts("x");
        con_restore_cursor();
    });
    ASSERT_GE(r.service_calls.size(), 2u);
    EXPECT_EQ(r.service_calls.back(), "int DC ax=0300 cx=0010 dx=050C");
    EXPECT_EQ(r.screen.cursor_column, 12);
    EXPECT_EQ(r.screen.cursor_row, 5);
}

TEST_F(Pc98Console, CharactersAndSequencesReachTheScreen)
{
    sim::Result r = sim::run_function([]() {
        con_clear();
        con_locate(2, 3);
        con_reverse();
        con_puts("AB");
        con_normal();
        con_putc(0xFF);
        con_hide_cursor();
    });
    EXPECT_EQ(r.screen.cell(2, 3, 3), "AB\xFF") << r.screen.dump();
    EXPECT_TRUE(r.screen.reverse_span(3, 2, 3));
    EXPECT_FALSE(r.screen.is_reverse(4, 3));
    EXPECT_FALSE(r.screen.cursor_visible);
}

}  // namespace
