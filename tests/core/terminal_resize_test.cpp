// A console on a terminal that reports its size, as the host's does: the
// layout at that size, and a change of size followed at the listing, at a
// prompt and after a program, with nothing the user did lost.
#include <stdio.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/sim.h"

namespace {

const std::string ZORC = "view=less\ncopy=cp\nremove=rm\n";

// C:\W holds ".." and f001 to f(COUNT - 1), so that a name shows its
// display position; _zorc comes from HOME.
void numbered_machine(int columns, int rows, int count)
{
    sim::reset();
    sim::set_terminal_size(columns, rows);
    sim::set_env("HOME", "c:/");
    sim::write_file("C:\\_ZORC", ZORC);
    sim::make_dir("C:\\W");
    for (int i = 1; i < count; ++i) {
        char name[32];
        snprintf(name, sizeof name, "C:\\W\\F%03d", i);
        sim::make_file(name);
    }
    sim::set_current("C:\\W");
}

// C:\W holds, in display order: "..", a.txt, b.txt, sub.
void small_machine(int columns, int rows)
{
    numbered_machine(columns, rows, 1);
    sim::make_file("C:\\W\\A.TXT");
    sim::make_file("C:\\W\\B.TXT");
    sim::make_dir("C:\\W\\SUB");
}

std::string name_at(int position)
{
    if (position == 0) return "../";
    char name[16];
    snprintf(name, sizeof name, "f%03d", position);
    return name;
}

// The name on the status line (row ROW).
std::string status_name(const sim::Screen& s, int row)
{
    std::string status = s.row(row);
    size_t end = status.find(" (");
    return end == std::string::npos || end < 1 ? "?" : status.substr(1, end - 1);
}

// The row of listing line LINE: the cells of every column that reaches it.
std::string listing_row(int columns, int total_lines, int count, int list_line)
{
    std::string row;
    for (int c = 0; c < columns; ++c) {
        int position = c * total_lines + list_line;
        if (position >= count) break;
        std::string cell = name_at(position);
        row.resize(static_cast<size_t>(13 * c), ' ');
        row += cell;
    }
    return row;
}

TEST(TerminalSize, TheLayoutFillsTheReportedSize)
{
    struct Case {
        int cols, rows, count;
        int columns, total_lines, pages;
        const char* header;
    };
    const Case cases[] = {
        {120, 40, 252, 9, 28, 1, " c:/w/*.*"},
        {200, 60, 252, 15, 17, 1, " c:/w/*.*"},
        {120, 12, 252, 9, 28, 4, " [1/4] c:/w/*.*"},   // 9 lines a page
        {80, 24, 60, 6, 10, 1, " c:/w/*.*"},
        {13, 4, 3, 1, 3, 3, " [1/3] c:/w/*"},         // one cell, one line a page
    };
    for (const Case& c : cases) {
        numbered_machine(c.cols, c.rows, c.count);
        sim::snap();
        sim::keys("s");
        sim::snap();
        sim::keys("\x1b" "e" "yes\r");
        sim::Result r = sim::run();
        ASSERT_EQ(r.status, 0) << r.failure;
        ASSERT_EQ(r.snapshots.size(), 2u);
        const sim::Screen& s = r.snapshots[0];
        std::string what = std::to_string(c.cols) + "x" + std::to_string(c.rows);
        ASSERT_EQ(s.columns, c.cols);
        EXPECT_EQ(s.row(0), c.header) << what;
        EXPECT_TRUE(s.reverse_span(0, 0, c.cols - 1)) << what;
        int page_lines = c.rows - 3;
        for (int line = 0; line < page_lines; ++line) {
            std::string want = line < c.total_lines ? listing_row(c.columns, c.total_lines, c.count, line) : "";
            EXPECT_EQ(s.row(line + 1), want.substr(0, static_cast<size_t>(c.cols))) << what << " line " << line
                                                                                     << "\n" << s.dump();
        }
        // The status line right below the listing, the prompt line below it.
        EXPECT_EQ(status_name(s, c.rows - 2), "..") << what;
        EXPECT_TRUE(s.reverse_span(c.rows - 2, 0, c.cols - 1)) << what;
        EXPECT_EQ(s.row(c.rows - 1), "") << what;
        if (c.cols > 16) {
            const sim::Screen& asked = r.snapshots[1];
            EXPECT_EQ(asked.row(c.rows - 1), "Shell command:") << what;
            EXPECT_EQ(asked.cursor_row, c.rows - 1);
            EXPECT_EQ(asked.cursor_column, 15);
        }
    }
}

// Without a reported size the console keeps its own rule; with one, TERM
// no longer matters.
TEST(TerminalSize, TermDecidesOnlyWithoutAReportedSize)
{
    numbered_machine(0, 0, 3);
    sim::set_screen_size(40, 20);
    sim::set_env("TERM", "vt300");
    sim::snap();
    sim::Result dos = sim::run();
    ASSERT_EQ(dos.snapshots.size(), 1u);
    EXPECT_EQ(status_name(dos.snapshots[0], 17), "..") << dos.snapshots[0].dump();

    numbered_machine(100, 30, 3);
    sim::set_env("TERM", "vt300");
    sim::snap();
    sim::Result host = sim::run();
    ASSERT_EQ(host.snapshots.size(), 1u);
    EXPECT_EQ(status_name(host.snapshots[0], 28), "..") << host.snapshots[0].dump();
    EXPECT_TRUE(host.snapshots[0].reverse_span(0, 0, 99));
}

// At the listing the screen is laid out again from the table as it stands:
// the marks stay, the cursor stays on its entry (on the page that holds
// it), and the next command acts on what the user chose.
TEST(TerminalResize, AtTheListingTheCursorAndTheMarksStay)
{
    numbered_machine(80, 24, 252);  // 6 columns of 42 lines, 2 pages
    sim::keys("/f100\r" "m");       // f100 marked, the cursor on f101
    sim::snap();
    sim::resize(120, 40);           // 9 columns of 28 lines, 1 page
    sim::snap();
    sim::resize(40, 10);            // 3 columns of 84 lines, 7 a page: 12 pages
    sim::snap();
    sim::keys("v");
    sim::keys("e" "yes\r");
    sim::Result r = sim::run();
    ASSERT_EQ(r.status, 0) << r.failure;
    ASSERT_EQ(r.snapshots.size(), 3u);

    const sim::Screen& before = r.snapshots[0];
    EXPECT_EQ(status_name(before, 22), "f101");
    EXPECT_EQ(before.cell(26, 17, 5), "f100#");

    const sim::Screen& wide = r.snapshots[1];
    ASSERT_EQ(wide.columns, 120);
    ASSERT_EQ(wide.rows, 40);
    EXPECT_EQ(wide.row(0), " c:/w/*.*");
    EXPECT_TRUE(wide.reverse_span(0, 0, 119));
    EXPECT_EQ(wide.row(1), listing_row(9, 28, 252, 0));
    EXPECT_EQ(wide.cell(39, 17, 5), "f100#") << wide.dump();
    EXPECT_EQ(wide.cell(39, 18, 4), "f101");
    EXPECT_TRUE(wide.reverse_span(18, 39, 51));
    EXPECT_EQ(status_name(wide, 38), "f101");
    EXPECT_EQ(wide.row(39), "");

    const sim::Screen& narrow = r.snapshots[2];
    ASSERT_EQ(narrow.columns, 40);
    // f101 is list line 17 of column 1: page 3, line 3.
    EXPECT_EQ(narrow.row(0), " [3/12] c:/w/*.*") << narrow.dump();
    EXPECT_EQ(narrow.cell(13, 3, 5), "f100#");
    EXPECT_EQ(narrow.cell(13, 4, 4), "f101");
    EXPECT_TRUE(narrow.reverse_span(4, 13, 25));
    EXPECT_EQ(status_name(narrow, 8), "f101");

    // The marked entry is the one viewed.
    EXPECT_EQ(r.commands, std::vector<std::string>{"less f100 "});
}

// At a prompt the listing and the prompt line are drawn again, the answer
// and its cursor kept; the answer goes on being edited where it was.
TEST(TerminalResize, AtAPromptTheAnswerAndItsCursorStay)
{
    small_machine(80, 24);
    sim::keys("jm");                  // a.txt marked, the cursor on b.txt
    sim::keys("x" "echo ab" "\x02");  // the cursor before the "b"
    sim::resize(120, 40);
    sim::snap();
    sim::keys("X\r");
    sim::keys("e" "yes\r");
    sim::Result r = sim::run();
    ASSERT_EQ(r.status, 0) << r.failure;
    ASSERT_EQ(r.snapshots.size(), 1u);
    const sim::Screen& s = r.snapshots[0];
    EXPECT_EQ(s.row(0), " c:/w/*.*");
    EXPECT_TRUE(s.reverse_span(0, 0, 119));
    EXPECT_EQ(s.row(1), "../          a.txt#       b.txt        sub/") << s.dump();
    EXPECT_EQ(status_name(s, 38), "b.txt");
    EXPECT_EQ(s.row(39), "Execute (all): echo ab");
    EXPECT_EQ(s.cursor_row, 39);
    EXPECT_EQ(s.cursor_column, 21);
    EXPECT_EQ(r.commands, std::vector<std::string>{"echo aXb a.txt "});
}

// A line longer than the row: the cursor keeps its character, and a row
// wide enough shows the line from its start.
TEST(TerminalResize, AScrolledAnswerFollowsTheWidth)
{
    small_machine(80, 24);
    const std::string typed(100, 'a');
    sim::keys("s" + typed);
    sim::snap();
    sim::resize(200, 60);
    sim::snap();
    sim::resize(40, 19);
    sim::snap();
    sim::keys("\x01");  // Ctrl-A: the start of the answer
    sim::snap();
    sim::keys("\r" "x" "e" "yes\r");
    sim::Result r = sim::run();
    ASSERT_EQ(r.status, 0) << r.failure;
    ASSERT_EQ(r.snapshots.size(), 4u);
    const std::string line = "Shell command: " + typed;
    struct View {
        int row;
        std::string shown;
        int cursor;
    };
    const View views[] = {
        {23, line.substr(line.size() - 79), 79},
        {59, line, 115},
        {18, line.substr(line.size() - 39), 39},
        {18, line.substr(0, 39), 15},
    };
    for (size_t i = 0; i < 4; ++i) {
        const sim::Screen& s = r.snapshots[i];
        EXPECT_EQ(s.row(views[i].row), views[i].shown) << i << "\n" << s.dump();
        EXPECT_EQ(s.cursor_row, views[i].row) << i;
        EXPECT_EQ(s.cursor_column, views[i].cursor) << i;
    }
    EXPECT_EQ(r.commands, std::vector<std::string>{typed});
}

// The completion block goes with the redraw: a cancel then shows "Quit".
TEST(TerminalResize, AtAPromptTheCompletionBlockGoes)
{
    small_machine(80, 24);
    sim::keys("s" "a\t");
    sim::snap();
    sim::resize(100, 30);
    sim::keys("\x1b");
    sim::snap();
    sim::Result r = sim::run();
    ASSERT_EQ(r.snapshots.size(), 2u);
    EXPECT_EQ(r.snapshots[0].row(11), " Complement") << r.snapshots[0].dump();
    const sim::Screen& s = r.snapshots[1];
    EXPECT_EQ(s.row(11), "");
    EXPECT_EQ(s.row(29), "Quit") << s.dump();
    EXPECT_EQ(s.row(1), "../          a.txt        b.txt        sub/");
}

// While a program runs zo does not draw; it draws at the new size when the
// program is back, and a key the program or the pause reads is the user's.
TEST(TerminalResize, WhileAProgramRunsTheNewSizeComesAfterIt)
{
    small_machine(80, 24);
    sim::on_command([](const std::string& line) {
        sim::console_write("running\r\n");
        if (line == "less a.txt ") sim::report(std::string(1, static_cast<char>(sim::read_key())));
    });
    sim::keys("jv");
    sim::resize(120, 40);
    sim::keys("q");                   // read by the program
    sim::snap();
    sim::keys("s" "dir\r");
    sim::resize(100, 30);
    sim::snap();
    sim::keys("x");                   // ends the pause
    sim::snap();
    sim::keys("j");
    sim::snap();
    sim::keys("e" "yes\r");
    sim::Result r = sim::run();
    ASSERT_EQ(r.status, 0) << r.failure;
    EXPECT_EQ(r.reports, std::vector<std::string>{"q"});
    EXPECT_EQ(r.commands, (std::vector<std::string>{"less a.txt ", "dir"}));
    ASSERT_EQ(r.snapshots.size(), 4u);

    const sim::Screen& after_view = r.snapshots[0];
    EXPECT_TRUE(after_view.reverse_span(0, 0, 119)) << after_view.dump();
    EXPECT_EQ(status_name(after_view, 38), "a.txt");

    // The pause still waits, its screen as the program left it.
    const sim::Screen& pausing = r.snapshots[1];
    EXPECT_EQ(pausing.columns, 100);
    EXPECT_NE(pausing.dump().find("PAUSE"), std::string::npos) << pausing.dump();

    EXPECT_TRUE(r.snapshots[2].reverse_span(0, 0, 99)) << r.snapshots[2].dump();
    EXPECT_EQ(status_name(r.snapshots[2], 28), "a.txt");
    EXPECT_EQ(status_name(r.snapshots[3], 28), "b.txt");
    EXPECT_EQ(r.keys_left, 0);
}

// A terminal too small for one cell or one listing line still works, and
// a later size is followed as any other.
TEST(TerminalResize, ThroughATinyTerminalAndBack)
{
    small_machine(80, 24);
    sim::keys("j");
    for (auto size : {std::pair<int, int>{12, 3}, {1, 1}, {5, 2}, {13, 4}}) {
        sim::resize(size.first, size.second);
        sim::keys("j");
    }
    sim::keys("s" "abc");
    sim::resize(3, 2);
    sim::keys("d");
    sim::resize(80, 24);
    sim::snap();
    sim::keys("\x1b" "e" "yes\r");
    sim::Result r = sim::run();
    ASSERT_EQ(r.status, 0) << r.failure;
    ASSERT_EQ(r.snapshots.size(), 1u);
    const sim::Screen& s = r.snapshots[0];
    EXPECT_EQ(s.row(1), "../          a.txt        b.txt        sub/") << s.dump();
    EXPECT_EQ(s.row(23), "Shell command: abcd");
    EXPECT_EQ(s.cursor_column, 19);
    // Five moves down from "..", wrapping after sub.
    EXPECT_EQ(status_name(s, 22), "a.txt");
}

}  // namespace
