// The listing as the user sees it: header, cells, cursor cell, status line
// and the layout in columns and pages, through the screen model.
#include <stdio.h>
#include <string.h>

#include <algorithm>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "listing/entries.h"
#include "platform/text.h"
#include "screen/display.h"
#include "screen/layout.h"
#include "sim/fixtures.h"
#include "sim/sim.h"

namespace {

using fixtures::numbered_entries;

// The listing drawn by a redraw with the cursor at (COLUMN, LINE, PAGE).
sim::Result draw(const char* patterns_text = "*.*", int16_t column = 0, int16_t line = 0, int16_t page = 0)
{
    return sim::run_function([=] {
        text_copy(pattern_text, patterns_text, sizeof pattern_text);
        set_patterns(pattern_text);
        cursor.column = column;
        cursor.line = line;
        cursor.page = page;
        redraw();
        sim::report(std::to_string(cursor.column) + "," + std::to_string(cursor.line) + "," +
                    std::to_string(cursor.page));
    });
}

std::string name_at(int position, int)
{
    if (position == 0) return "..";
    char name[16];
    snprintf(name, sizeof name, "f%03d", position);
    return name;
}

TEST(ListingHeader, RootWithoutPageIndicatorSpansTheRow)
{
    for (auto size : {std::pair<int, int>{80, 24}, {40, 19}}) {
        sim::reset();
        if (!sim::use_screen(size.first, size.second)) continue;
        sim::make_file("C:\\A.TXT");
        sim::Result r = draw();
        EXPECT_EQ(r.screen.row(0), " c:/*.*") << size.first;
        EXPECT_TRUE(r.screen.reverse_span(0, 0, size.first - 1)) << r.screen.dump();
        // Nothing on the prompt row.
        EXPECT_EQ(r.screen.row(size.second - 1), "");
    }
}

TEST(ListingHeader, PageIndicatorDirectoryAndPatterns)
{
    struct Case {
        int cols, rows, entries;
        int16_t page;
        const char* patterns;
        const char* expected;
    };
    const std::vector<Case> cases = {
        // 40 x 19: 3 columns of 16 lines; 100 entries need 34 lines, 3 pages.
        {40, 19, 100, 1, "*.*", " [2/3] c:/src/*.*"},
        {40, 19, 100, 2, "f* *.h", " [3/3] c:/src/f* *.h"},
        // 80 x 24: 252 entries need 42 lines, 2 pages.
        {80, 24, 252, 0, "*.*", " [1/2] c:/src/*.*"},
        {80, 24, 126, 0, "*.*", " c:/src/*.*"},   // 21 lines: one page
        {80, 24, 127, 1, "*.*", " [2/2] c:/src/*.*"},
        // The table's limit, 900 entries: 150 lines, 8 pages; one past it
        // the header says how many the folder holds.
        {80, 24, 900, 0, "*.*", " [1/8] c:/src/*.*"},
        {80, 24, 901, 7, "*.*", " [8/8] 900 of 901 c:/src/*.*"},
        {80, 24, 1346, 0, "*.*", " [1/8] 900 of 1346 c:/src/*.*"},
        {40, 19, 1346, 0, "*.*", " [1/19] 900 of 1346 c:/src/*.*"},
    };
    for (const auto& c : cases) {
        sim::reset();
        if (!sim::use_screen(c.cols, c.rows)) continue;
        sim::make_dir("C:\\SRC");
        sim::set_current("C:\\SRC");
        // The system's ".." counts as one of the entries.
        for (int i = 1; i < c.entries; ++i) {
            char name[32];
            snprintf(name, sizeof name, "C:\\SRC\\F%03d", i);
            sim::make_file(name);
        }
        sim::Result r = draw(c.patterns, 0, 0, c.page);
        EXPECT_EQ(r.screen.row(0), c.expected) << c.entries << " page " << c.page;
        EXPECT_TRUE(r.screen.reverse_span(0, 0, c.cols - 1));
    }
}

TEST(ListingHeader, LongerThanTheScreenIsCutAtTheEdge)
{
    sim::reset();
    ASSERT_TRUE(sim::use_screen(80, 24));
    sim::make_file("C:\\A.TXT");
    std::string patterns = "*.* ";
    for (int i = 0; i < 25; ++i) patterns += "p" + std::to_string(i) + ".* ";
    sim::Result r = draw(patterns.c_str());
    std::string header = " c:/" + patterns.substr(0, 127);
    EXPECT_EQ(r.screen.row(0), header.substr(0, 80));
    EXPECT_TRUE(r.screen.reverse_span(0, 0, 79));
    // Nothing wrapped onto the listing: its first row holds the cells only.
    EXPECT_EQ(r.screen.row(1), "../          a.txt");
}

sim::Result cells_fixture()
{
    sim::reset();
    sim::use_screen(80, 24);
    sim::make_dir("C:\\SRC");
    sim::make_file("C:\\GO.EXE", 100);
    sim::make_file("C:\\README.TXT", 1234, sim::pack_date(1994, 3, 5), sim::pack_time(14, 7, 0));
    sim::make_file("C:\\ABCDEFGH.TXT", 5);
    sim::make_file("C:\\RUN.BAT", 5);
    return draw();
}

TEST(ListingCells, NameThenKindThenBlanksIn13Columns)
{
    sim::Result r = cells_fixture();
    // ".." abcdefgh.txt go.exe readme.txt run.bat src: one line of 6 cells.
    const char* expected[] = {
        "../          ", "abcdefgh.txt ", "go.exe*      ", "readme.txt   ", "run.bat      ", "src/         ",
    };
    for (int i = 0; i < 6; ++i) EXPECT_EQ(r.screen.cell(13 * i, 1, 13), expected[i]) << i << "\n" << r.screen.dump();
    // The cursor cell (the origin) alone is in reverse video.
    EXPECT_TRUE(r.screen.reverse_span(1, 0, 12));
    EXPECT_FALSE(r.screen.is_reverse(13, 1));
    EXPECT_FALSE(r.screen.is_reverse(77, 1));
    EXPECT_EQ(r.screen.row(2), "");
}

TEST(ListingCells, MarkedEntryShowsItsMarkInsteadOfTheKind)
{
    cells_fixture();
    sim::Result r = sim::run_function([] {
        set_patterns("*.*");
        text_copy(pattern_text, "*.*", sizeof pattern_text);
        redraw();
        entry_at(2)->mark = EntryMark::Marked;  // go.exe
        entry_at(1)->mark = EntryMark::Marked;  // abcdefgh.txt, 12 characters
        entry_at(5)->mark = EntryMark::Marked;  // src
        draw_cell(2, 0, 0);
        draw_cell(1, 0, 0);
        draw_cell(5, 0, 0);
        draw_cell_highlighted(3, 0, 0);
        draw_cell(6, 0, 0);       // no entry: nothing is drawn
    });
    EXPECT_EQ(r.screen.row(1), "../          abcdefgh.txt#go.exe#      readme.txt   run.bat      src#");
    EXPECT_TRUE(r.screen.reverse_span(1, 39, 51));
    EXPECT_FALSE(r.screen.is_reverse(52, 1));
    EXPECT_EQ(r.screen.row(2), "");
}

TEST(ListingStatus, SizeTimeAndDateOfTheCursorEntry)
{
    struct Case {
        int16_t column;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {0, " .. (0) 00:00 ---.0,0"},
        {3, " readme.txt (1234) 14:07 Mar.5,1994"},
        {2, " go.exe (100) 00:00 ---.0,1980"},
    };
    for (const auto& c : cases) {
        cells_fixture();
        sim::Result r = draw("*.*", c.column, 0, 0);
        EXPECT_EQ(r.screen.row(22), c.expected);
        EXPECT_TRUE(r.screen.reverse_span(22, 0, 79));
        EXPECT_TRUE(r.screen.reverse_span(1, 13 * c.column, 13 * c.column + 12));
        EXPECT_EQ(r.screen.row(23), "");
    }
}

TEST(ListingStatus, MonthsOutsideOneToTwelveShowDashes)
{
    struct Case {
        int month;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {1, " x.dat (9) 23:59 Jan.31,2107"},
        {12, " x.dat (9) 23:59 Dec.31,2107"},
        {13, " x.dat (9) 23:59 ---.31,2107"},
        {15, " x.dat (9) 23:59 ---.31,2107"},
        {0, " x.dat (9) 23:59 ---.31,2107"},
    };
    for (const auto& c : cases) {
        sim::reset();
        sim::use_screen(80, 24);
        uint16_t date = static_cast<uint16_t>((127 << 9) | (c.month << 5) | 31);
        sim::add_raw_entry("C:\\", {"X.DAT", 0x20, date, sim::pack_time(23, 59, 0), 9, ""});
        sim::Result r = draw("*.*", 1, 0, 0);
        EXPECT_EQ(r.screen.row(22), c.expected) << c.month;
    }
}

// Every visible cell shows the entry of its display position, placed
// column-major with all columns paging together; empty cells stay blank.
void expect_layout(const sim::Result& r, int cols, int rows, int count, int page)
{
    int columns_n = cols / 13;
    int lines = rows - 3;
    int total = (count - 1) / columns_n + 1;
    for (int line = 0; line < lines; ++line) {
        for (int column = 0; column < columns_n; ++column) {
            int list_line = page * lines + line;
            int position = total * column + list_line;
            std::string expected;
            if (list_line < total && position < count) expected = name_at(position, count);
            std::string shown = r.screen.cell(13 * column, line + 1, 13);
            while (!shown.empty() && (shown.back() == ' ' || shown.back() == '/')) shown.pop_back();
            ASSERT_EQ(shown, expected) << count << " entries, page " << page << ", column " << column
                                       << ", line " << line << "\n" << r.screen.dump();
        }
    }
}

TEST(ListingLayout, ColumnsAndPagesOnBothScreenSizes)
{
    struct Case {
        int cols, rows, count;
        int16_t page;
    };
    const std::vector<Case> cases = {
        {80, 24, 7, 0},  {80, 24, 50, 0},  {80, 24, 200, 0}, {80, 24, 200, 1},
        {80, 24, 252, 0}, {80, 24, 252, 1}, {40, 19, 7, 0},   {40, 19, 50, 0},
        {40, 19, 50, 1}, {40, 19, 200, 3}, {40, 19, 252, 0}, {40, 19, 252, 5},
        // The table's limit: 150 lines, 8 pages on 80 x 24; 300, 19 on 40 x 19.
        {80, 24, 900, 0}, {80, 24, 900, 7}, {40, 19, 900, 18},
    };
    for (const auto& c : cases) {
        sim::reset();
        if (!sim::use_screen(c.cols, c.rows)) continue;
        numbered_entries(c.count);
        sim::Result r = draw("*.*", 0, 0, c.page);
        ASSERT_EQ(r.reports.size(), 1u);
        EXPECT_EQ(r.reports[0], "0,0," + std::to_string(c.page));
        expect_layout(r, c.cols, c.rows, c.count, c.page);
    }
}

TEST(ListingLayout, ExamplesOf80By24)
{
    sim::reset();
    ASSERT_TRUE(sim::use_screen(80, 24));
    numbered_entries(50);
    sim::Result r = draw();
    // 9 lines: column 4 holds 36 to 44, column 5 holds 45 to 49 on lines 0 to 4.
    EXPECT_EQ(r.screen.cell(52, 1, 4), "f036");
    EXPECT_EQ(r.screen.cell(52, 9, 4), "f044");
    EXPECT_EQ(r.screen.cell(65, 5, 4), "f049");
    EXPECT_EQ(r.screen.row(5).size(), 69u);
    EXPECT_EQ(r.screen.row(6).size(), 56u);
    EXPECT_EQ(r.screen.row(10), "");

    sim::reset();
    sim::use_screen(80, 24);
    numbered_entries(200);
    r = draw("*.*", 0, 0, 1);
    // Page 1: 21 to 33 in column 0, 55 to 67 in column 1, 191 to 199 in column 5.
    EXPECT_EQ(r.screen.row(0), " [2/2] c:/*.*");
    EXPECT_EQ(r.screen.cell(0, 1, 4), "f021");
    EXPECT_EQ(r.screen.cell(0, 13, 4), "f033");
    EXPECT_EQ(r.screen.cell(13, 13, 4), "f067");
    EXPECT_EQ(r.screen.cell(65, 1, 4), "f191");
    EXPECT_EQ(r.screen.cell(65, 9, 4), "f199");
    EXPECT_EQ(r.screen.row(14), "");
    EXPECT_EQ(r.screen.row(22), " f021 (0) 00:00 ---.0,1980");
}

TEST(ListingRedraw, KeepsAValidCursorAndResetsAnInvalidOne)
{
    struct Case {
        int count;
        int16_t column, line, page;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {50, 2, 5, 0, "2,5,0"},
        {50, 5, 4, 0, "5,4,0"},
        {50, 5, 5, 0, "0,0,0"},   // past the last entry
        {50, 0, 0, 1, "0,0,0"},   // one page only
        {200, 0, 12, 1, "0,12,1"},
        {200, 0, 13, 1, "0,0,0"}, // past the list's last line
        {200, 0, 21, 0, "0,0,0"}, // line beyond the page
        {200, 6, 0, 0, "0,0,0"},  // column beyond the screen
        {200, -1, 0, 0, "0,0,0"},
        {1, 0, 0, 0, "0,0,0"},
    };
    for (const auto& c : cases) {
        sim::reset();
        sim::use_screen(80, 24);
        numbered_entries(c.count);
        sim::Result r = draw("*.*", c.column, c.line, c.page);
        ASSERT_EQ(r.reports.size(), 1u);
        EXPECT_EQ(r.reports[0], c.expected) << c.count << ": " << c.column << "," << c.line << "," << c.page;
    }
}

// Screens smaller than one cell or one listing line: the layout takes one
// column and one line, nothing divides by zero, and every text stops at
// the screen's edge (on the bottom row one column short of it, where a
// console would scroll).
TEST(ListingSmallScreen, NothingIsDrawnOutsideTheScreen)
{
    struct Case {
        int cols, rows;
        const char* layout;    // columns x page_lines
        const char* header;    // row 0, or null where the status line covers it
        const char* status;    // row rows - 2, or null where there is none
    };
    // 22 entries; the cursor on the last one, longname.txt.
    const std::vector<Case> cases = {
        {12, 24, "1x21", " [2/2] c:/*.", " longname.tx"},
        {5, 10, "1x7", " [4/4", " long"},
        {1, 5, "1x2", "", ""},
        {12, 3, "1x1", " [22/22] c:/", " longname.tx"},
        {80, 3, "6x1", " [2/4] c:/*.* and a long pattern text", " longname.txt (1) 14:07 Mar.5,1994"},
        {80, 2, "6x1", nullptr, " longname.txt (1) 14:07 Mar.5,1994"},
        {80, 1, "6x1", " [2/4] c:/*.* and a long pattern text", nullptr},
        {10, 1, "1x1", " [22/22]", nullptr},
        {0, 5, "1x2", "", ""},
        {80, 0, "6x1", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        sim::reset();
        if (!sim::use_screen(c.cols, c.rows)) continue;
        numbered_entries(21);
        sim::make_file("C:\\LONGNAME.TXT", 1, sim::pack_date(1994, 3, 5), sim::pack_time(14, 7, 0));
        sim::Result r = sim::run_function([] {
            text_copy(pattern_text, "*.* and a long pattern text", sizeof pattern_text);
            set_patterns(pattern_text);
            redraw();
            set_cursor_to_position(static_cast<int16_t>(entry_count() - 1));
            draw_screen();
            draw_cursor_status();
            sim::report(std::to_string(columns) + "x" + std::to_string(page_lines));
        });
        std::string where = std::to_string(c.cols) + "x" + std::to_string(c.rows) + "\n" + r.screen.dump();
        ASSERT_EQ(r.status, 0) << where;
        ASSERT_EQ(r.reports.size(), 1u) << where;
        EXPECT_EQ(r.reports[0], c.layout) << where;
        if (c.header != nullptr) {
            EXPECT_EQ(r.screen.row(0), c.header) << where;
        }
        if (c.status != nullptr) {
            EXPECT_EQ(r.screen.row(c.rows - 2), c.status) << where;
        }
        // Rows below the program's last one stay empty: nothing wrapped or
        // scrolled into them.
        for (int row = std::max(c.rows, 0); row < r.screen.rows; ++row)
            EXPECT_EQ(r.screen.row(row), "") << "row " << row << " of " << where;
    }
}

}  // namespace

// ---- Keys first ----

// A whole run in C:\W, 200 files (".." and f001 to f199 and f000: 201
// entries, 34 lines, two pages on 80 x 24), with KEYS typed ahead on the
// keyboard or read from a file; a snap where KEYS holds a '|'.
sim::Result run_typed(const std::string& keys, bool keyboard)
{
    sim::reset();
    sim::use_screen(80, 24);
    sim::set_env("HOME", "c:/");
    sim::write_file("C:\\_ZORC", "view=less\n");
    for (int i = 0; i < 200; ++i) {
        char name[32];
        snprintf(name, sizeof name, "C:\\W\\F%03d", i);
        sim::make_file(name);
    }
    if (keyboard) sim::keys_from_keyboard();
    size_t from = 0;
    for (size_t bar = keys.find('|'); bar != std::string::npos; bar = keys.find('|', from)) {
        sim::keys(keys.substr(from, bar - from));
        sim::snap();
        from = bar + 1;
    }
    sim::keys(keys.substr(from));
    return sim::run({"c:\\w"});
}

std::string shown(const sim::Screen& s)
{
    std::string out = s.dump();
    for (const std::string& r : s.reverse) out += r + "\n";
    return out;
}

// Keys typed ahead while a redraw draws are all handled before the
// listing is drawn again, and the screen ends drawn whole: the same
// screen as the same keys read from a file give, which draw every screen
// (each taken when the keys have ended, before zo clears the screen).
TEST(ListingKeysFirst, KeysTypedAheadAreHandledAndTheScreenEndsWhole)
{
    struct Case {
        const char* what;
        std::string keys;
    };
    const Case cases[] = {
        {"marks made on a page not yet drawn", "\x04mmm\x04\x04jj|"},
        {"moves across a page and back", std::string(25, 'j') + "kkkk" + std::string(8, 'j') + "|"},
        {"Ctrl-L and paging", "\x0c\x04\x0c\x15l|"},
        {"Find typed ahead of a page", "\x04\x04/f15\r|"},
        {"a prompt opens over the whole listing", "\x04\x04/|f15\r|"},
    };
    for (const Case& c : cases) {
        sim::Result file = run_typed(c.keys, false);
        sim::Result typed = run_typed(c.keys, true);
        ASSERT_EQ(typed.status, 0) << c.what << "\n" << typed.failure;
        EXPECT_EQ(typed.keys_left, 0) << c.what;
        ASSERT_EQ(typed.snapshots.size(), file.snapshots.size()) << c.what;
        ASSERT_FALSE(typed.snapshots.empty()) << c.what;
        for (size_t i = 0; i < typed.snapshots.size(); ++i)
            EXPECT_EQ(shown(typed.snapshots[i]), shown(file.snapshots[i])) << c.what;
    }
}

// A user paging ahead sees the last page, not every page between: with
// keys waiting, the page between is left undrawn.
TEST(ListingKeysFirst, APageBetweenIsNotDrawnWhileKeysWait)
{
    const std::string keys = "\x04\x04|\x04|";
    sim::Result file = run_typed(keys, false);
    sim::Result typed = run_typed(keys, true);
    ASSERT_EQ(file.snapshots.size(), 2u);
    ASSERT_EQ(typed.snapshots.size(), 2u);
    EXPECT_EQ(file.snapshots[0].row(21), "f019         f053         f087         f121         f155         f189");
    EXPECT_EQ(typed.snapshots[0].row(21), "") << typed.snapshots[0].dump();
    EXPECT_EQ(shown(typed.snapshots[1]), shown(file.snapshots[1]));
}
