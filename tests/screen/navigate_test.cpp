// Cursor movement, marking and find, judged by the cursor left behind and
// by the screen: one cell in reverse video, the status line of its entry,
// the marks shown, "Not found", the directory entered.
#include <stdio.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "console/keys.h"
#include "lineinput/prompt.h"
#include "listing/entries.h"
#include "platform/dos.h"
#include "platform/text.h"
#include "screen/display.h"
#include "screen/layout.h"
#include "screen/navigate.h"
#include "shell/shell.h"
#include "sim/fixtures.h"
#include "sim/sim.h"

namespace {

using fixtures::flag_critical_error;
using fixtures::numbered_entries;

std::string triple(int16_t column, int16_t line, int16_t page)
{
    return std::to_string(column) + "," + std::to_string(line) + "," + std::to_string(page);
}

void start_listing(int16_t column, int16_t line, int16_t page)
{
    text_copy(pattern_text, "*.*", sizeof pattern_text);
    set_patterns(pattern_text);
    cursor.column = column;
    cursor.line = line;
    cursor.page = page;
    redraw();
}

// Draws the listing with the cursor at (COLUMN, LINE, PAGE), hands KEYS to
// navigate one after another and reports the cursor after each.
sim::Result navigate_keys(int16_t column, int16_t line, int16_t page, const std::string& keys)
{
    return sim::run_function([=] {
        start_listing(column, line, page);
        sim::report(triple(cursor.column, cursor.line, cursor.page));
        for (char key : keys) {
            listing_press(static_cast<uint8_t>(key));
            sim::report(triple(cursor.column, cursor.line, cursor.page));
        }
    });
}

// The listing cells in reverse video, as "column,line" of the page shown.
std::vector<std::string> highlighted_cells(const sim::Screen& s, int cols, int rows)
{
    std::vector<std::string> cells;
    for (int line = 0; line < rows - 3; ++line)
        for (int column = 0; column < cols / 13; ++column)
            if (s.is_reverse(13 * column, line + 1)) cells.push_back(std::to_string(column) + "," + std::to_string(line));
    return cells;
}

struct MoveCase {
    int entries;
    int cols, rows;
    int16_t column, line, page;
    std::string key;
    const char* expected;   // the cursor triple afterwards
    const char* note;
};

TEST(NavigateMove, EdgeRulesOfThe80By24And40By19Layouts)
{
    const std::string CTRL_D = "\x04", CTRL_U = "\x15", BS = "\x08", CTRL_P = "\x10", CTRL_N = "\x0e",
                      CTRL_B = "\x02", CTRL_F = "\x06";
    const std::vector<MoveCase> cases = {
        // 50 entries: 9 list lines, column 5 holds positions 45 to 49.
        {50, 80, 24, 4, 6, 0, "l", "0,7,0", "right onto an empty cell: next line"},
        {50, 80, 24, 5, 2, 0, "l", "0,3,0", "right from the last column"},
        {50, 80, 24, 0, 7, 0, "h", "4,6,0", "left: rightmost entry of the line above"},
        {50, 80, 24, 0, 0, 0, "h", "4,8,0", "left from the top line: bottom line"},
        {50, 80, 24, 2, 8, 0, "j", "3,0,0", "down from the bottom of a column"},
        {50, 80, 24, 5, 4, 0, "j", "0,0,0", "down from the last entry"},
        {50, 80, 24, 0, 0, 0, "k", "5,4,0", "up from the first entry"},
        {50, 80, 24, 3, 0, 0, "k", "2,8,0", "up from the top of a column"},
        {50, 80, 24, 2, 3, 0, "l", "3,3,0", "right within a line"},
        {50, 80, 24, 2, 3, 0, "h", "1,3,0", "left within a line"},
        {50, 80, 24, 2, 3, 0, "6", "3,3,0", "6 is right"},
        {50, 80, 24, 2, 3, 0, "4", "1,3,0", "4 is left"},
        {50, 80, 24, 2, 3, 0, "8", "2,2,0", "8 is up"},
        {50, 80, 24, 2, 3, 0, "2", "2,4,0", "2 is down"},
        {50, 80, 24, 2, 3, 0, CTRL_F, "3,3,0", "Ctrl-F is right"},
        {50, 80, 24, 2, 3, 0, CTRL_B, "1,3,0", "Ctrl-B is left"},
        {50, 80, 24, 2, 3, 0, CTRL_P, "2,2,0", "Ctrl-P is up"},
        {50, 80, 24, 2, 3, 0, CTRL_N, "2,4,0", "Ctrl-N is down"},
        {50, 80, 24, 2, 3, 0, "L", "3,3,0", "capitals act like small letters"},
        {50, 80, 24, 2, 3, 0, "K", "2,2,0", "K"},
        {50, 80, 24, 2, 3, 0, "J", "2,4,0", "J"},
        {50, 80, 24, 2, 3, 0, "H", "1,3,0", "H"},
        {50, 80, 24, 2, 3, 0, BS, "0,0,0", "Backspace: top of the page"},
        {50, 80, 24, 2, 3, 0, CTRL_D, "0,0,0", "Ctrl-D with one page"},
        {50, 80, 24, 2, 3, 0, CTRL_U, "0,0,0", "Ctrl-U with one page"},
        // 7 entries: 2 list lines, column 3 holds position 6 on line 0.
        {7, 80, 24, 3, 0, 0, "l", "0,1,0", "right from the last column used"},
        {7, 80, 24, 0, 1, 0, "h", "3,0,0", "left onto the short column"},
        {7, 80, 24, 2, 1, 0, "l", "0,0,0", "right from the last line: first line"},
        {7, 80, 24, 3, 0, 0, "j", "0,0,0", "down from the last entry"},
        {7, 80, 24, 0, 0, 0, "k", "3,0,0", "up from the first entry"},
        // 200 entries: 34 list lines, 2 pages.
        {200, 80, 24, 0, 20, 0, "j", "0,0,1", "down across the page"},
        {200, 80, 24, 0, 12, 1, "j", "1,0,0", "down from the column's bottom on page 1"},
        {200, 80, 24, 1, 0, 0, "k", "0,12,1", "up from the top of a column to page 1"},
        {200, 80, 24, 0, 0, 1, "k", "0,20,0", "up across the page"},
        {200, 80, 24, 3, 5, 1, CTRL_D, "0,0,0", "Ctrl-D on the last page"},
        {200, 80, 24, 3, 5, 0, CTRL_D, "0,0,1", "Ctrl-D"},
        {200, 80, 24, 3, 5, 0, CTRL_U, "0,0,1", "Ctrl-U on page 0"},
        {200, 80, 24, 3, 5, 1, CTRL_U, "0,0,0", "Ctrl-U"},
        {200, 80, 24, 3, 5, 1, BS, "0,0,1", "Backspace stays on the page"},
        {200, 80, 24, 5, 8, 1, "j", "0,0,0", "down from the last entry, on page 1"},
        {200, 80, 24, 0, 0, 0, "k", "5,8,1", "up from the first entry, onto page 1"},
        {200, 80, 24, 0, 0, 0, "h", "4,12,1", "left from the top line: the bottom line, on page 1"},
        {200, 80, 24, 5, 8, 1, "l", "0,9,1", "right from the last entry: the next line"},
        {200, 80, 24, 0, 9, 1, "h", "5,8,1", "left onto the last entry"},
        {200, 80, 24, 0, 10, 1, "h", "4,9,1", "left past the end of the last column"},
        {200, 80, 24, 5, 20, 0, "l", "0,0,1", "right from the page's bottom line"},
        {200, 80, 24, 0, 0, 1, "h", "5,20,0", "left from page 1's top line"},
        // 252 entries on 40 x 19: 3 columns of 16 lines, 84 list lines, 6 pages.
        {252, 40, 19, 0, 0, 0, CTRL_U, "0,0,5", "Ctrl-U to the last of six pages"},
        {252, 40, 19, 2, 3, 5, CTRL_D, "0,0,0", "Ctrl-D from the last page"},
        {252, 40, 19, 0, 3, 5, "j", "1,0,0", "down from the bottom of a column"},
        {252, 40, 19, 2, 3, 5, "l", "0,0,0", "right from the last entry"},
        {252, 40, 19, 1, 15, 2, "j", "1,0,3", "down across a page"},
        // 252 entries on 80 x 24: 42 lines, 2 pages, every column full.
        {252, 80, 24, 5, 20, 1, "j", "0,0,0", "down from the last entry"},
        {252, 80, 24, 5, 20, 1, "l", "0,0,0", "right from the last entry"},
        {252, 80, 24, 5, 3, 0, "l", "0,4,0", "right from the last column"},
        // One entry, "..": every key lands on the same cell.
        {1, 80, 24, 0, 0, 0, "k", "0,0,0", "up"},
        {1, 80, 24, 0, 0, 0, "j", "0,0,0", "down"},
        {1, 80, 24, 0, 0, 0, "h", "0,0,0", "left"},
        {1, 80, 24, 0, 0, 0, "l", "0,0,0", "right"},
        {1, 80, 24, 0, 0, 0, CTRL_D, "0,0,0", "Ctrl-D"},
        {1, 80, 24, 0, 0, 0, CTRL_U, "0,0,0", "Ctrl-U"},
        {1, 80, 24, 0, 0, 0, BS, "0,0,0", "Backspace"},
        {1, 80, 24, 0, 0, 0, " ", "0,0,0", "blank"},
        {1, 80, 24, 0, 0, 0, "m", "0,0,0", "m"},
        {1, 80, 24, 0, 0, 0, "u", "0,0,0", "u"},
    };
    for (const auto& c : cases) {
        sim::reset();
        if (!sim::use_screen(c.cols, c.rows)) continue;
        numbered_entries(c.entries);
        sim::Result r = navigate_keys(c.column, c.line, c.page, c.key);
        std::string where = std::to_string(c.entries) + " entries " + std::to_string(c.cols) + "x" +
                            std::to_string(c.rows) + " from " + triple(c.column, c.line, c.page) + ": " + c.note;
        ASSERT_EQ(r.reports.size(), 2u) << where;
        ASSERT_EQ(r.reports[0], triple(c.column, c.line, c.page)) << where;
        EXPECT_EQ(r.reports[1], c.expected) << where;

        // The screen shows the page of the cursor with the cursor cell alone
        // highlighted, and the status line of its entry.
        int16_t column = 0, line = 0, page = 0;
        sscanf(c.expected, "%hd,%hd,%hd", &column, &line, &page);
        EXPECT_EQ(highlighted_cells(r.screen, c.cols, c.rows),
                  (std::vector<std::string>{std::to_string(column) + "," + std::to_string(line)}))
            << where << "\n" << r.screen.dump();
        std::string name = r.screen.cell(13 * column, line + 1, 4);
        if (name.substr(0, 2) == "..") name = "..";
        EXPECT_EQ(r.screen.row(c.rows - 2).substr(0, name.size() + 2), " " + name + " ") << where;
        int pages = ((c.entries - 1) / (c.cols / 13)) / (c.rows - 3) + 1;
        if (pages > 1) {
            std::string indicator = " [" + std::to_string(page + 1) + "/" + std::to_string(pages) + "] ";
            EXPECT_EQ(r.screen.row(0).substr(0, indicator.size()), indicator) << where;
        }
    }
}

// Draws the listing with the cursor at (2, 3, 0) over 50 entries, presses
// KEY and reports the cursor.
sim::Result press_one(int key)
{
    sim::reset();
    sim::use_screen(80, 24);
    numbered_entries(50);
    return sim::run_function([=] {
        start_listing(2, 3, 0);
        listing_press(key);
        sim::report(triple(cursor.column, cursor.line, cursor.page));
    });
}

TEST(NavigateMove, UnboundKeysChangeNothing)
{
    // Ctrl-C, Tab, a lone zero byte, bytes no command has, and the keys
    // without a byte that the listing does not bind.
    const int keys[] = {0x03, 0x09, 0x00, 'z', 0x7F, 0xFF, KEY_DELETE, KEY_END_KEY, KEY_F1, KEY_F1 + 1,
                        KEY_F10, KEY_OTHER};
    sim::Result before = press_one(0x03);
    ASSERT_EQ(before.reports, std::vector<std::string>{"2,3,0"});
    for (int key : keys) {
        sim::Result r = press_one(key);
        EXPECT_EQ(r.reports, std::vector<std::string>{"2,3,0"}) << key;
        EXPECT_EQ(r.screen.text, before.screen.text) << key;
        EXPECT_EQ(r.screen.reverse, before.screen.reverse) << key;
        EXPECT_TRUE(r.commands.empty()) << key;
    }
}

TEST(NavigateMove, CursorAndPageKeysMoveAsTheirLetters)
{
    // Each key without a byte of its own lands where its letter or control
    // key does, with the same screen; 200 entries make two pages.
    const struct {
        int key;
        int same_as;
    } pairs[] = {
        {KEY_UP, 'k'},          {KEY_DOWN, 'j'},      {KEY_LEFT, 'h'}, {KEY_RIGHT, 'l'},
        {KEY_PAGE_DOWN, 0x04},  {KEY_PAGE_UP, 0x15},  {KEY_HOME, 0x08}, {KEY_INSERT, ' '},
    };
    for (const auto& p : pairs) {
        sim::Result results[2];
        int keys[2] = {p.key, p.same_as};
        for (int i = 0; i < 2; ++i) {
            sim::reset();
            sim::use_screen(80, 24);
            numbered_entries(200);
            int key = keys[i];
            results[i] = sim::run_function([=] {
                start_listing(2, 3, 0);
                listing_press(key);
                sim::report(triple(cursor.column, cursor.line, cursor.page));
            });
        }
        ASSERT_EQ(results[1].reports.size(), 1u);
        EXPECT_NE(results[1].reports[0], "2,3,0") << p.same_as;
        EXPECT_EQ(results[0].reports, results[1].reports) << p.key;
        EXPECT_EQ(results[0].screen.text, results[1].screen.text) << p.key;
    }
}

// A small directory for marking: 80 x 24, one line of six cells.
void marking_fixture()
{
    sim::reset();
    sim::use_screen(80, 24);
    sim::make_file("C:\\A.TXT");
    sim::make_file("C:\\B.EXE");
    sim::make_dir("C:\\C");
    sim::make_file("C:\\ABCDEFGH.TXT");
    sim::make_file("C:\\D.TXT");
}

// Display order: ".." a.txt abcdefgh.txt b.exe c d.txt, all on line 0.
sim::Result mark_keys(int16_t column, const std::string& keys)
{
    return sim::run_function([=] {
        start_listing(column, 0, 0);
        for (char key : keys) listing_press(static_cast<uint8_t>(key));
        std::string marks;
        for (int16_t p = 0; p < entry_count(); ++p) marks += fixtures::mark_glyph(entry_at(p)->mark);
        sim::report(marks);
        sim::report(any_marked() ? "marked" : "none");
        sim::report(triple(cursor.column, cursor.line, cursor.page));
    });
}

TEST(NavigateMark, SetClearAndToggleThenMoveDown)
{
    struct Case {
        int16_t column;
        std::string keys;
        const char* marks;
        const char* cursor;
    };
    const std::vector<Case> cases = {
        {1, "m", " #    ", "2,0,0"},
        {1, "M", " #    ", "2,0,0"},
        {1, " ", " #    ", "2,0,0"},
        {1, "mh ", "      ", "2,0,0"},       // a toggle clears a mark
        {1, "mhu", "      ", "2,0,0"},
        {1, "mhm", " #    ", "2,0,0"},       // setting twice keeps it set
        {1, "uu", "      ", "3,0,0"},        // clearing an unmarked entry
        {5, "m", "     #", "0,0,0"},         // the last entry, then the first
        {0, "m", "      ", "1,0,0"},         // ".." is never marked
        {0, " ", "      ", "1,0,0"},
        {1, "mmmmm", " #####", "0,0,0"},
        {1, "mmmmmm", " #####", "1,0,0"},
    };
    for (const auto& c : cases) {
        marking_fixture();
        sim::Result r = mark_keys(c.column, c.keys);
        ASSERT_EQ(r.reports.size(), 3u);
        EXPECT_EQ(r.reports[0], c.marks) << c.keys;
        EXPECT_EQ(r.reports[1], std::string(c.marks).find('#') != std::string::npos ? "marked" : "none") << c.keys;
        EXPECT_EQ(r.reports[2], c.cursor) << c.keys;
    }
}

TEST(NavigateMark, MarkShowsWhenTheCursorLeavesTheCell)
{
    marking_fixture();
    // m on b.exe moves down onto c; b.exe is drawn again with its mark.
    sim::Result r = mark_keys(3, "m");
    EXPECT_EQ(r.screen.cell(39, 1, 13), "b.exe#       ");
    EXPECT_FALSE(r.screen.is_reverse(39, 1));
    EXPECT_TRUE(r.screen.reverse_span(1, 52, 64));
    EXPECT_EQ(r.screen.row(22), " c (0) 00:00 ---.0,1980");

    // m on the last entry marks it and moves to the first; the marked cell
    // is drawn normal with '#' in place of its kind.
    marking_fixture();
    r = mark_keys(4, "mm");
    EXPECT_EQ(r.screen.row(1), "../          a.txt        abcdefgh.txt b.exe*       c#           d.txt#");
    EXPECT_EQ(highlighted_cells(r.screen, 80, 24), (std::vector<std::string>{"0,0"}));

    // A mark on a 12-character name fills the cell: no blank after it.
    marking_fixture();
    r = mark_keys(2, "m");
    EXPECT_EQ(r.screen.cell(26, 1, 14), "abcdefgh.txt#b");
    // Toggled off again, the kind character (a blank) comes back.
    marking_fixture();
    r = mark_keys(2, "mk ");
    EXPECT_EQ(r.screen.cell(26, 1, 14), "abcdefgh.txt b");
}

TEST(NavigateMark, MarkedEntryAcrossAPageChange)
{
    // 200 entries: m on the last line of page 0 moves to page 1 (whole
    // screen drawn); k comes back and the mark shows on page 0.
    sim::reset();
    ASSERT_TRUE(sim::use_screen(80, 24));
    numbered_entries(200);
    sim::Result r = sim::run_function([] {
        start_listing(0, 20, 0);
        listing_press('m');
        sim::report(triple(cursor.column, cursor.line, cursor.page));
        listing_press('k');
        sim::report(triple(cursor.column, cursor.line, cursor.page));
        listing_press('k');
    });
    EXPECT_EQ(r.reports, (std::vector<std::string>{"0,0,1", "0,20,0"}));
    EXPECT_EQ(r.screen.cell(0, 21, 13), "f020#        ");
    EXPECT_EQ(highlighted_cells(r.screen, 80, 24), (std::vector<std::string>{"0,19"}));
    EXPECT_EQ(r.screen.row(0), " [1/2] c:/*.*");
}

// ---- Find ----

void find_fixture()
{
    sim::reset();
    sim::use_screen(80, 24);
    sim::make_file("C:\\MAIN.TXT", 10);
    sim::make_file("C:\\MAKE.BAT", 20);
    sim::make_file("C:\\ZOO.TXT", 30);
    sim::make_dir("C:\\SRC");
    sim::make_file("C:\\SRC\\INNER.C");
    sim::make_dir("C:\\HOME");
    sim::make_dir("D:\\TMP");
    sim::make_file("D:\\TMP\\ON_D.TXT");
    sim::set_drive('D', sim::DriveState::Ready);
    sim::set_drive('B', sim::DriveState::NotReady);
    sim::set_drive('E', sim::DriveState::NoDirectory);
    sim::make_dir("D:\\DEEP\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\FFFFFFFF\\GGGGGGGG");
    sim::set_current("D:\\TMP");
    sim::set_current("C:\\");
}

char home[] = "c:/home";

// Display order in C:\: ".." home main.txt make.bat src zoo.txt.
sim::Result find(const std::string& typed, int16_t column = 5)
{
    sim::keys(typed);
    return sim::run_function([=] {
        home_directory = home;
        dos_set_critical_handler(flag_critical_error);
        start_listing(column, 0, 0);
        find_command();
        sim::report(triple(cursor.column, cursor.line, cursor.page));
    });
}

TEST(NavigateFind, MovesToTheBestPrefixMatch)
{
    struct Case {
        const char* typed;
        const char* cursor;
        const char* status;   // the status line afterwards
    };
    const std::vector<Case> cases = {
        {"mak\r", "3,0,0", " make.bat (20) 00:00 ---.0,1980"},
        {"ma\r", "2,0,0", " main.txt (10) 00:00 ---.0,1980"},
        {"main.txtx\r", "2,0,0", " main.txt (10) 00:00 ---.0,1980"},
        {"z\r", "5,0,0", " zoo.txt (30) 00:00 ---.0,1980"},   // already there
        {"..x\r", "0,0,0", " .. (0) 00:00 ---.0,0"},
    };
    for (const auto& c : cases) {
        find_fixture();
        sim::Result r = find(c.typed);
        ASSERT_EQ(r.reports.size(), 1u) << c.typed;
        EXPECT_EQ(r.reports[0], c.cursor) << c.typed;
        EXPECT_EQ(r.screen.row(22), c.status) << c.typed;
        int16_t column = static_cast<int16_t>(c.cursor[0] - '0');
        EXPECT_EQ(highlighted_cells(r.screen, 80, 24), (std::vector<std::string>{std::to_string(column) + ",0"}))
            << c.typed << "\n" << r.screen.dump();
        EXPECT_EQ(r.current, "C:\\") << c.typed;
    }
}

TEST(NavigateFind, NoMatchShowsNotFoundAndTheCursorStays)
{
    for (const char* typed : {"MAKE\r", "q\r", "Main.txt\r"}) {
        find_fixture();
        sim::Result r = find(typed, 3);
        ASSERT_EQ(r.reports.size(), 1u);
        EXPECT_EQ(r.reports[0], "3,0,0") << typed;
        EXPECT_EQ(r.screen.row(23), "Not found") << typed;
        EXPECT_EQ(r.screen.row(22), " make.bat (20) 00:00 ---.0,1980") << typed;
        EXPECT_EQ(r.current, "C:\\") << typed;
    }
}

TEST(NavigateFind, DirectoryOrDriveIsEntered)
{
    struct Case {
        const char* typed;
        const char* current;
        const char* cursor;
        const char* header;
    };
    const std::vector<Case> cases = {
        {"src\r", "C:\\SRC", "0,0,0", " c:/src/*.*"},           // a listed directory
        {"SRC\r", "C:\\SRC", "0,0,0", " c:/src/*.*"},           // the system ignores case
        {"c:/src\r", "C:\\SRC", "0,0,0", " c:/src/*.*"},
        {"d:\r", "D:\\TMP", "0,0,0", " d:/tmp/*.*"},            // the drive's own directory
        {"d:/\r", "D:\\", "0,0,0", " d:/*.*"},
        {"D:/TMP\r", "D:\\TMP", "0,0,0", " d:/tmp/*.*"},        // a capital drive letter
        {"~\r", "C:\\HOME", "0,0,0", " c:/home/*.*"},           // the home directory
        {"q:\r", "C:\\", "0,0,0", " c:/*.*"},                   // no such drive
        {"e:\r", "C:\\", "0,0,0", " c:/*.*"},                   // selectable, no directory: the same
        {"e:/\r", "C:\\", "0,0,0", " c:/*.*"},
        // A directory DOS cannot make current (past its 63 characters).
        {"d:/deep/aaaaaaaa/bbbbbbbb/cccccccc/dddddddd/eeeeeeee/ffffffff/gggggggg\r", "C:\\", "0,0,0", " c:/*.*"},
        {"b:\r", "C:\\", "5,0,0", " c:/*.*"},                   // not ready: back, cursor kept
        {"b:/\r", "C:\\", "5,0,0", " c:/*.*"},
    };
    for (const auto& c : cases) {
        find_fixture();
        sim::Result r = find(c.typed);
        ASSERT_EQ(r.reports.size(), 1u) << c.typed;
        EXPECT_EQ(r.current, c.current) << c.typed;
        EXPECT_EQ(r.reports[0], c.cursor) << c.typed;
        EXPECT_EQ(r.screen.row(0), c.header) << c.typed << "\n" << r.screen.dump();
    }
}

TEST(NavigateFind, NotReadyDriveComesBackToTheDirectoryLeft)
{
    find_fixture();
    sim::set_current("C:\\SRC");
    sim::keys("b:\r");
    sim::Result r = sim::run_function([] {
        dos_set_critical_handler(flag_critical_error);
        start_listing(1, 0, 0);
        find_command();
        sim::report(triple(cursor.column, cursor.line, cursor.page));
        sim::report(previous_directory);
    });
    EXPECT_GE(r.critical_errors, 1);
    EXPECT_EQ(r.current, "C:\\SRC");
    EXPECT_EQ(r.reports, (std::vector<std::string>{"1,0,0", "c:/src"}));
    EXPECT_EQ(r.screen.row(1).substr(0, 18), "../          inner");
}

TEST(NavigateFind, EmptyOrCancelledAnswerChangesNothing)
{
    for (const char* typed : {"\r", "src\x1b"}) {
        find_fixture();
        sim::Result r = find(typed, 4);
        ASSERT_EQ(r.reports.size(), 1u);
        EXPECT_EQ(r.reports[0], "4,0,0");
        EXPECT_EQ(r.current, "C:\\");
        EXPECT_EQ(r.screen.row(23), "Quit");
        EXPECT_EQ(r.screen.row(22), " src (0) 00:00 ---.0,1980");
    }
}

TEST(NavigateFind, ListingIsDrawnAgainAfterCompletionWroteOverIt)
{
    // Tab lists the candidates over the listing; after Enter the listing
    // comes back before the cursor shows the match or "Not found" is shown.
    struct Case {
        const char* typed;
        const char* cursor;
    };
    const std::vector<Case> cases = {
        {"ma\t\r", "2,0,0"},
        {"ma\tX\b\r", "2,0,0"},
    };
    for (const auto& c : cases) {
        find_fixture();
        sim::Result r = find(c.typed);
        ASSERT_EQ(r.reports.size(), 1u) << c.typed;
        EXPECT_EQ(r.reports[0], c.cursor) << c.typed;
        EXPECT_EQ(r.screen.row(0), " c:/*.*") << c.typed << "\n" << r.screen.dump();
        EXPECT_EQ(r.screen.row(1), "../          home/        main.txt     make.bat     src/         zoo.txt")
            << c.typed << "\n" << r.screen.dump();
        for (int row = 2; row < 22; ++row) EXPECT_EQ(r.screen.row(row), "") << c.typed << " row " << row;
        EXPECT_EQ(highlighted_cells(r.screen, 80, 24), (std::vector<std::string>{"2,0"})) << c.typed;
    }

    find_fixture();
    sim::make_file("C:\\QA.TXT");
    sim::make_file("C:\\QB.TXT");
    // Two list lines now; the cursor on src, position 6.
    sim::Result r = find("q\t\bMAKE\r", 3);
    ASSERT_EQ(r.reports.size(), 1u);
    EXPECT_EQ(r.reports[0], "3,0,0");
    EXPECT_EQ(r.screen.row(0), " c:/*.*") << r.screen.dump();
    EXPECT_EQ(r.screen.row(2), "home/        make.bat     qb.txt       zoo.txt") << r.screen.dump();
    for (int row = 3; row < 22; ++row) EXPECT_EQ(r.screen.row(row), "") << "row " << row << "\n" << r.screen.dump();
    EXPECT_EQ(r.screen.row(23), "Not found");
}

}  // namespace
