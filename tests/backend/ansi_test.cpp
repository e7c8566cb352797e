// The ANSI terminal console: the screen size from TERM and the bytes that
// each operation sends through direct console output.
#include <gtest/gtest.h>

#include <functional>

#include "console/console.h"
#include "listing/entries.h"
#include "platform/limits.h"
#include "screen/layout.h"
#include "sim/sim.h"

namespace {

class AnsiConsole : public ::testing::Test {
protected:
    void SetUp() override { sim::reset(); }
};

TEST_F(AnsiConsole, ScreenSizeComesFromTermOnlyWhenItIsExactlyVt300)
{
    struct Case {
        const char* term;  // null: not set
        const char* size;
    };
    const Case cases[] = {
        {"vt300", "40 19"}, {"VT300", "80 24"}, {"vt300x", "80 24"},
        {"vt30", "80 24"},  {"", "80 24"},      {nullptr, "80 24"},
    };
    for (const Case& c : cases) {
        sim::reset();
        if (c.term != nullptr) sim::set_env("TERM", c.term);
        sim::Result r = sim::run_function([]() {
            con_init();
            sim::report(std::to_string(screen_cols) + " " + std::to_string(screen_rows));
        });
        EXPECT_EQ(r.reports, std::vector<std::string>{c.size}) << (c.term ? c.term : "(not set)");
        EXPECT_EQ(r.console_bytes, "") << "con_init writes nothing";
    }
}

TEST_F(AnsiConsole, EachOperationSendsItsBytes)
{
    using namespace std::string_literals;
    struct Case {
        const char* what;
        std::function<void()> operation;
        std::string bytes;
    };
    const Case cases[] = {
        {"locate 0 0", [] { con_locate(0, 0); }, "\x1b[1;1H"},
        {"locate 79 23", [] { con_locate(79, 23); }, "\x1b[24;80H"},
        {"locate 9 0", [] { con_locate(9, 0); }, "\x1b[1;10H"},
        {"locate 199 99", [] { con_locate(199, 99); }, "\x1b[100;200H"},
        {"putc FFh", [] { con_putc(0xFF); }, "\0"s},
        {"putc 00h", [] { con_putc(0x00); }, "\0"s},
        {"putc of a double-byte character", [] { con_putc(0x88); con_putc(0x9F); }, "\x88\x9F"},
        {"puts empty", [] { con_puts(""); }, ""},
        {"puts", [] { con_puts("a\x5C" "b"); }, "a\\b"},
        {"write with FFh and a zero byte", [] { con_write("a\xFF\0b", 4); }, "a\0\0b"s},
        // Longer than the console's buffer: it is written on the way.
        {"write 1500 bytes", [] { con_write(std::string(1500, 'x').c_str(), 1500); }, std::string(1500, 'x')},
        {"clear", [] { con_clear(); }, "\x1b[2J"},
        {"save", [] { con_save_cursor(); }, "\x1b[s"},
        {"restore", [] { con_restore_cursor(); }, "\x1b[u"},
        {"show and hide", [] { con_show_cursor(); con_hide_cursor(); }, ""},
        {"return", [] { con_return(); }, "\r"},
        {"clear to the end of the row", [] { con_clear_eol(); }, "\x1b[K"},
        {"reverse", [] { con_reverse(); }, "\x1b[7m"},
        {"normal", [] { con_normal(); }, "\x1b[m"},
    };
    for (const Case& c : cases) {
        sim::Result r = sim::run_function(c.operation);
        EXPECT_EQ(r.console_bytes, c.bytes) << c.what;
        EXPECT_TRUE(r.service_calls.empty()) << c.what;
    }
}

TEST_F(AnsiConsole, TwoSavesAndOneRestoreReturnToTheSecondSave)
{
    sim::Result r = sim::run_function([]() {
        con_locate(5, 3);
        con_save_cursor();
        con_locate(10, 7);
        con_save_cursor();
        con_locate(0, 0);
        con_puts("xy");
        con_restore_cursor();
    });
    EXPECT_EQ(r.screen.cursor_column, 10);
    EXPECT_EQ(r.screen.cursor_row, 7);
}

TEST_F(AnsiConsole, EscapeSequencesDrawOnTheTerminal)
{
    sim::Result r = sim::run_function([]() {
        con_locate(0, 2);
        con_puts("old text here");
        con_locate(4, 2);
        con_clear_eol();
        con_reverse();
        con_puts("NEW");
        con_normal();
        con_puts("!");
        con_putc(0xFF);
        con_putc('e');
    });
    EXPECT_EQ(r.screen.row(2), "old NEW! e") << r.screen.dump();
    EXPECT_TRUE(r.screen.reverse_span(2, 4, 6));
    EXPECT_FALSE(r.screen.is_reverse(7, 2));
    EXPECT_EQ(r.screen.cursor_column, 10);
}

// A full redraw reaches DOS in as few handle writes as the buffer allows,
// each of them full but the last, with the bytes it would send one at a
// time.
TEST_F(AnsiConsole, ARedrawGoesToDosInFullBlocks)
{
    sim::set_screen_size(80, 24);
    for (int i = 0; i < 200; ++i) sim::make_file("C:\\W\\F" + std::to_string(100 + i) + ".TXT", 10);
    sim::set_current("C:\\W");
    sim::Result r = sim::run_function([]() {
        set_patterns("*.*");
        redraw();
    });
    ASSERT_EQ(r.status, 0) << r.failure;
    int bytes = static_cast<int>(r.console_bytes.size());
    ASSERT_GT(bytes, OUTPUT_BUFFER_SIZE);
    EXPECT_EQ(r.console_blocks, (bytes + OUTPUT_BUFFER_SIZE - 1) / OUTPUT_BUFFER_SIZE);
    EXPECT_EQ(r.screen.cell(0, 2, 8), "f100.txt") << r.screen.dump();
    EXPECT_EQ(r.screen.cell(65, 21, 8), "f289.txt") << r.screen.dump();
}

}  // namespace
