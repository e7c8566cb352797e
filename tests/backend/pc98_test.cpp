// The PC98 console: the height from the work area, the bytes each
// operation writes in blocks to the standard output handle, and the service
// calls (INT DCh with CL = 10h, INT 18h) that the cursor's visibility and
// the writing through make.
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

// Characters and the sequences that place the cursor and clear go to the
// standard output handle in blocks; the cursor's visibility is the CRT
// BIOS's, its position for a save the work area's.
TEST_F(Pc98Console, EachOperationSendsItsBytesOrMakesItsCalls)
{
    using namespace std::string_literals;
    struct Case {
        const char* what;
        std::function<void()> operation;
        std::string bytes;  // written to the handle
        Calls calls;
    };
    const Case cases[] = {
        {"locate 0 0", [] { con_locate(0, 0); }, "\x1b[1;1H", {}},
        {"locate 79 24", [] { con_locate(79, 24); }, "\x1b[25;80H", {}},
        {"putc FFh", [] { con_putc(0xFF); }, "\xFF", {}},
        {"putc 00h and a double-byte character", [] { con_putc(0x00); con_putc(0x88); con_putc(0x5C); },
         "\0\x88\x5C"s, {}},
        {"puts", [] { con_puts("ab"); }, "ab", {}},
        {"write with a zero byte and FFh", [] { con_write("a\0\xFF" "b", 4); }, "a\0\xFF" "b"s, {}},
        {"puts empty", [] { con_puts(""); }, "", {}},
        {"clear", [] { con_clear(); }, "\x1b[2J", {}},
        {"show", [] { con_show_cursor(); }, "", {"int 18 ax=1100 cx=0000 dx=0000"}},
        {"hide", [] { con_hide_cursor(); }, "", {"int 18 ax=1200 cx=0000 dx=0000"}},
        {"restore before any save", [] { con_restore_cursor(); }, "\x1b[1;1H", {}},
        {"save", [] { con_save_cursor(); }, "", {"peek 0060:011C", "peek 0060:0110"}},
        {"return", [] { con_return(); }, "\r", {}},
        {"clear to the end of the row", [] { con_clear_eol(); }, "\x1b[K", {}},
        {"reverse", [] { con_reverse(); }, "\x1b[7m", {}},
        {"normal", [] { con_normal(); }, "\x1b[m", {}},
    };
    for (const Case& c : cases) {
        sim::Result r = sim::run_function(c.operation);
        EXPECT_EQ(r.console_bytes, c.bytes) << c.what;
        EXPECT_EQ(r.service_calls, c.calls) << c.what;
    }
}

// What the operations write waits for one handle write: a row of the
// screen is one DOS request, not a call a character, move or clear.
TEST_F(Pc98Console, AScreenRowIsOneWrite)
{
    sim::Result r = sim::run_function([]() {
        con_clear();
        con_locate(0, 3);
        con_reverse();
        con_write("FILE1   TXT", 11);
        con_normal();
        con_clear_eol();
    });
    EXPECT_EQ(r.console_blocks, 1);
    EXPECT_EQ(r.service_calls, Calls{});
    EXPECT_EQ(r.screen.cell(0, 3, 11), "FILE1   TXT") << r.screen.dump();
    EXPECT_TRUE(r.screen.reverse_span(3, 0, 10));
    EXPECT_FALSE(r.screen.is_reverse(11, 3));
}

// Written through (a critical error's message: no handle write inside INT
// 24h) every operation is the console functions' call, a character, a
// move and a clear one call each, after what waited, a call a byte; and
// when standard output is redirected (the blocks would not reach the
// screen) the screen is drawn so throughout.
TEST_F(Pc98Console, WrittenThroughOrRedirectedEachOperationIsAConsoleFunction)
{
    sim::Result through = sim::run_function([]() {
        con_puts("w");
        bool before = con_write_through(true);
        con_locate(79, 24);
        con_clear();
        con_write("ab", 2);
        con_write_through(before);
        con_puts("c");
    });
    EXPECT_EQ(through.service_calls,
              join(join(writes("w"), {"int DC ax=0300 cx=0010 dx=184F", "int DC ax=0A00 cx=0010 dx=0002"}),
                   writes("ab")));
    EXPECT_EQ(through.console_bytes, "c");

    sim::reset();
    sim::set_stdout_redirected();
    sim::Result redirected = sim::run_function([]() {
        con_take();
        con_locate(1, 2);
        con_write("ab", 2);
        con_clear_eol();
        con_read_key();
        con_leave();
    });
    Calls calls(redirected.service_calls.begin() + 1, redirected.service_calls.end());  // past con_take's peek
    EXPECT_EQ(calls, join(join({"int DC ax=0300 cx=0010 dx=0201"}, writes("ab\x1b[K")), writes("\x1b[0m")));
    EXPECT_EQ(redirected.console_bytes, "");
    EXPECT_EQ(redirected.screen.cell(1, 2, 2), "ab") << redirected.screen.dump();
}

// The cursor a save takes is where the console stands once it has shown
// everything written before it.
TEST_F(Pc98Console, SaveThenRestoreComesBackToTheSavedCell)
{
    sim::Result r = sim::run_function([]() {
        con_locate(12, 5);
        con_save_cursor();
        con_locate(0, 0);
        con_puts("x");
        con_restore_cursor();
    });
    EXPECT_EQ(r.console_bytes, "\x1b[6;13H\x1b[1;1Hx\x1b[6;13H");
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
