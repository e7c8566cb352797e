// The FMR-CARD console: INT 91h, which counts rows and columns from 1.
#include <gtest/gtest.h>

#include <functional>

#include "console/console.h"
#include "sim/sim.h"

namespace {

using Calls = std::vector<std::string>;

Calls writes(const std::string& bytes)
{
    Calls calls;
    for (unsigned char b : bytes) {
        char call[40];
        snprintf(call, sizeof call, "int 91 ax=1D%02X cx=0000 dx=0000", b);
        calls.push_back(call);
    }
    return calls;
}

class FmrConsole : public ::testing::Test {
protected:
    void SetUp() override { sim::reset(); }
};

TEST_F(FmrConsole, SizeIsWhatTheServiceReportsLessTheBottomRow)
{
    struct Case {
        uint8_t rows, columns;
        const char* size;
    };
    const Case cases[] = {{25, 80, "80 24"}, {20, 40, "40 19"}};
    for (const Case& c : cases) {
        sim::reset();
        sim::set_fmr_size(c.rows, c.columns);
        sim::Result r = sim::run_function([]() {
            con_init();
            sim::report(std::to_string(screen_cols) + " " + std::to_string(screen_rows));
        });
        EXPECT_EQ(r.reports, std::vector<std::string>{c.size}) << int(c.rows) << " x " << int(c.columns);
        EXPECT_EQ(r.service_calls, Calls{"int 91 ax=0400 cx=0000 dx=0000"});
    }
}

TEST_F(FmrConsole, EachOperationMakesItsServiceCalls)
{
    struct Case {
        const char* what;
        std::function<void()> operation;
        Calls calls;
    };
    const Case cases[] = {
        {"locate 0 0", [] { con_locate(0, 0); }, {"int 91 ax=0D00 cx=0000 dx=0101"}},
        {"locate 79 23", [] { con_locate(79, 23); }, {"int 91 ax=0D00 cx=0000 dx=1850"}},
        {"putc FFh", [] { con_putc(0xFF); }, writes("\xFF")},
        {"puts", [] { con_puts("ab"); }, writes("ab")},
        {"write with a zero byte", [] { con_write("a\0b", 3); }, writes(std::string("a\0b", 3))},
        {"puts empty", [] { con_puts(""); }, {}},
        {"clear", [] { con_clear(); }, {"int 91 ax=0200 cx=0000 dx=0000"}},
        {"show", [] { con_show_cursor(); }, {"int 91 ax=0B00 cx=0000 dx=0000"}},
        {"hide", [] { con_hide_cursor(); }, {"int 91 ax=0B01 cx=0000 dx=0000"}},
        {"restore before any save", [] { con_restore_cursor(); }, {"int 91 ax=0D00 cx=0000 dx=0101"}},
        {"save at the top left, then restore",
         [] { con_locate(0, 0); con_save_cursor(); con_restore_cursor(); },
         {"int 91 ax=0D00 cx=0000 dx=0101", "int 91 ax=0E00 cx=0000 dx=0000",
          "int 91 ax=0D00 cx=0000 dx=0101"}},
        {"return", [] { con_return(); }, writes("\r")},
        {"clear to the end of the row", [] { con_clear_eol(); }, writes("\x1b[K")},
        {"reverse", [] { con_reverse(); }, writes("\x1b[7m")},
        {"normal", [] { con_normal(); }, writes("\x1b[m")},
    };
    for (const Case& c : cases) {
        sim::Result r = sim::run_function(c.operation);
        EXPECT_EQ(r.service_calls, c.calls) << c.what;
        EXPECT_EQ(r.console_bytes, "") << c.what;
    }
}

TEST_F(FmrConsole, SaveThenRestoreComesBackToTheSavedCell)
{
    sim::Result r = sim::run_function([]() {
        con_locate(12, 5);
        con_save_cursor();
        con_locate(0, 0);
        con_puts("x");
        con_restore_cursor();
    });
    ASSERT_FALSE(r.service_calls.empty());
    EXPECT_EQ(r.service_calls.back(), "int 91 ax=0D00 cx=0000 dx=060D");
    EXPECT_EQ(r.screen.cursor_column, 12);
    EXPECT_EQ(r.screen.cursor_row, 5);
}

TEST_F(FmrConsole, CharactersAndSequencesReachTheScreen)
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
