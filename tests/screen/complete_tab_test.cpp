// File-name completion on Tab at a prompt, on the simulated machine: the
// word completed in the prompt line, the bar and the candidate block over
// the listing, and nothing written anywhere else.
#include <ctype.h>
#include <string.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "lineinput/prompt.h"
#include "screen/message.h"
#include "shell/shell.h"
#include "sim/fixtures.h"
#include "sim/sim.h"

namespace {

using fixtures::filler;
using fixtures::repeat;

const std::string TAB = "\t";
const std::string ENTER = "\r";
const std::string ESC = "\x1b";
const std::string CTRL_A = "\x01";
const std::string CTRL_B = "\x02";
const std::string CTRL_F = "\x06";

const char* const HOME = "c:/home/user";
const int BAR_ROW = 11;
const int FIRST_ROW = 12;

// PATH with DOS's separator, as zo hands the home directory on.
std::string dos_path(std::string path)
{
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

struct Size {
    int columns;
    int rows;
};

// Sets the machine up for a screen of COLUMNS x ROWS as far as this
// backend can show one (the ANSI terminal has 80 x 24 and 40 x 19 only,
// the PC98 is always 80 columns wide); returns the size it will report.
Size use_screen(int columns, int rows)
{
    if (sim::use_screen(columns, rows)) return Size{columns, rows};
    if (sim::use_screen(80, rows)) return Size{80, rows};
    sim::use_screen(80, 24);
    return Size{80, 24};
}

// A text as Screen::row gives it, without its blanks at the end.
std::string trimmed(std::string text)
{
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

int cells_per_row(int columns)
{
    return 1 + (columns - 14) / 13;
}

int block_capacity(Size size)
{
    return cells_per_row(size.columns) * (size.rows - 2 - FIRST_ROW);
}

// The rows FIRST_ROW to rows - 3 as the block shows NAMES (a directory's
// with its '/'), in cells of 13 columns.
std::vector<std::string> block_rows(const std::vector<std::string>& names, Size size)
{
    std::vector<std::string> rows(static_cast<size_t>(size.rows - 2 - FIRST_ROW));
    size_t per_row = static_cast<size_t>(cells_per_row(size.columns));
    for (size_t i = 0; i < names.size() && i / per_row < rows.size(); ++i) {
        std::string& row = rows[i / per_row];
        row.resize((i % per_row) * 13, ' ');
        row += names[i];
    }
    return rows;
}

struct Session {
    bool accepted = false;
    std::string answer;
    std::string edit_line;   // edit_buffer when the prompt ended
    bool guards_intact = false;
    bool listing_covered = false;
    Size size{0, 0};
    sim::Result result;

    std::string prompt_row(const sim::Screen& s) const { return s.row(size.rows - 1); }
    const sim::Screen& shot(size_t i) const { return result.snapshots.at(i); }
};

// One prompt "Copy to: " in a fresh program after the keys given with
// sim::keys, every row above the prompt row first filled with filler.
Session ask(const std::string& home = HOME)
{
    Session s;
    s.result = sim::run_function([&home] {
        static char home_text[512];
        strncpy(home_text, home.c_str(), sizeof home_text - 1);
        home_directory = home_text;
        con_init();
        for (int r = 0; r < screen_rows - 1; ++r) {
            con_locate(0, static_cast<int16_t>(r));
            con_puts(filler(r, screen_cols).c_str());
        }
        struct {
            char before[32];
            char answer[LINE_SIZE];
            char after[32];
        } frame;
        memset(&frame, '#', sizeof frame);
        frame.answer[LINE_SIZE - 1] = '\0';
        bool ok = prompt("Copy to: ", frame.answer);
        bool guards = true;
        for (char c : frame.before) guards = guards && c == '#';
        for (char c : frame.after) guards = guards && c == '#';
        sim::report(ok ? "true" : "false");
        sim::report(std::string(frame.answer, strnlen(frame.answer, LINE_SIZE)));
        sim::report(std::string(edit_buffer, strnlen(edit_buffer, EDIT_BUFFER_SIZE)));
        sim::report(guards ? "intact" : "broken");
        sim::report(listing_covered ? "covered" : "clear");
        sim::report(std::to_string(screen_cols));
        sim::report(std::to_string(screen_rows));
    });
    const std::vector<std::string>& r = s.result.reports;
    EXPECT_EQ(r.size(), 7u) << "the run ended early: " << s.result.failure;
    if (r.size() != 7u) return s;
    s.accepted = r[0] == "true";
    s.answer = r[1];
    s.edit_line = r[2];
    s.guards_intact = r[3] == "intact";
    s.listing_covered = r[4] == "covered";
    s.size = Size{std::stoi(r[5]), std::stoi(r[6])};
    return s;
}

// The bar, the block and the untouched rows of SHOT; the prompt line is
// left to the caller.
void expect_block(const Session& s, const sim::Screen& shot, const std::vector<std::string>& names)
{
    for (int r = 0; r < BAR_ROW; ++r) EXPECT_EQ(shot.row(r), filler(r, s.size.columns)) << "row " << r;
    EXPECT_EQ(shot.row(BAR_ROW), " Complement");
    EXPECT_TRUE(shot.reverse_span(BAR_ROW, 0, s.size.columns - 1));
    std::vector<std::string> expected = block_rows(names, s.size);
    for (size_t i = 0; i < expected.size(); ++i) {
        int r = FIRST_ROW + static_cast<int>(i);
        EXPECT_EQ(shot.row(r), expected[i]) << "row " << r;
        EXPECT_FALSE(shot.is_reverse(0, r)) << "row " << r;
    }
    int status = s.size.rows - 2;
    EXPECT_EQ(shot.row(status), filler(status, s.size.columns)) << "the status line";
}

// ---- The word and its completion ----

struct File {
    std::string path;
    bool directory;
};

struct Case {
    const char* what;
    std::vector<File> files;
    std::string current;               // current directory, "" for C:\ .
    std::string keys;                  // typed before Tab
    std::string line;                  // the answer shown after Tab
    std::vector<std::string> block;    // the candidates shown
};

TEST(TabCompletion, CompletesTheWordBeforeTheCursor)
{
    const Case cases[] = {
        {"one match", {{"C:\\MAIN.C", false}, {"C:\\README.TXT", false}}, "", "ma", "main.c",
         {"main.c"}},
        {"one match, the rest of the line follows",
         {{"C:\\MAIN.C", false}, {"C:\\README.TXT", false}}, "", "ma zz" + repeat(CTRL_B, 3),
         "main.c zz", {"main.c"}},
        {"a dot in the name part searches name.*",
         {{"C:\\MAIN.C", false}, {"C:\\MAIN.H", false}, {"C:\\MAINLY.TXT", false}}, "", "main.",
         "main.", {"main.c", "main.h"}},
        {"no dot searches name*.*",
         {{"C:\\MAIN.C", false}, {"C:\\MAIN.H", false}, {"C:\\MAINLY.TXT", false}}, "", "main",
         "main", {"main.c", "main.h", "mainly.txt"}},
        {"capitals complete to the directory's name, without a '/'",
         {{"C:\\SRC", true}, {"C:\\README.TXT", false}}, "", "SR", "src", {"src/"}},
        {"a directory and a file of the same stem: the common prefix",
         {{"C:\\SRC", true}, {"C:\\SRC.BAK", false}}, "", "src", "src", {"src/", "src.bak"}},
        {"a common prefix longer than the word",
         {{"C:\\README.TXT", false}, {"C:\\READ.ME", false}}, "", "re", "read",
         {"readme.txt", "read.me"}},
        {"wildcards: the prefix may be shorter than the word",
         {{"C:\\ABC.TXT", false}, {"C:\\AXC.DOC", false}}, "", "a?c", "a", {"abc.txt", "axc.doc"}},
        {"a drive prefix stays in front", {{"A:\\DOC.TXT", false}}, "", "a:", "a:doc.txt",
         {"doc.txt"}},
        {"~ is searched as the home directory and kept in the line",
         {{"C:\\HOME\\USER\\NOTES.TXT", false}}, "", "~/n", "~/notes.txt", {"notes.txt"}},
        {"a ~ inside a word is part of the name",
         {{"C:\\MYLONG~1.TXT", false}, {"C:\\MYLONG~2.TXT", false}}, "", "mylong~1", "mylong~1.txt",
         {"mylong~1.txt"}},
        {"an alias in a subdirectory", {{"C:\\SUBDIR~1\\A.TXT", false}}, "", "cp subdir~1/a", "cp subdir~1/a.txt",
         {"a.txt"}},
        {"~/ lists the home directory", {{"C:\\HOME\\USER\\NOTES.TXT", false}}, "", "~/", "~/",
         {"./", "../", "notes.txt"}},
        {"a backslash separates, a blank starts the word",
         {{"C:\\SRC\\MAIN.C", false}, {"C:\\SRC\\UTIL.C", false}}, "", "x src\\ma",
         "x src\\main.c", {"main.c"}},
        {"a drive that does not exist", {{"C:\\XA.TXT", false}}, "", "d:/x", "d:/x", {}},
        {"nothing matches", {{"C:\\MAIN.C", false}}, "", "q", "q", {}},
        {"an empty word in a subdirectory lists . and ..",
         {{"C:\\SRC\\MAIN.C", false}, {"C:\\SRC\\UTIL.C", false}}, "C:\\SRC", "", "",
         {"./", "../", "main.c", "util.c"}},
        {"an empty word after a blank", {{"C:\\SRC\\MAIN.C", false}}, "C:\\SRC", "cp ", "cp ",
         {"./", "../", "main.c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim::reset();
        sim::set_drive('A', sim::DriveState::Ready);
        for (const File& f : c.files) {
            if (f.directory)
                sim::make_dir(f.path);
            else
                sim::make_file(f.path, 10);
        }
        if (!c.current.empty()) sim::set_current(c.current);
        sim::keys(c.keys + TAB);
        sim::snap();
        sim::keys(ENTER);
        Session s = ask();
        ASSERT_EQ(s.result.snapshots.size(), 1u);
        const sim::Screen& shot = s.shot(0);
        EXPECT_EQ(s.prompt_row(shot), trimmed("Copy to: " + c.line));
        EXPECT_EQ(shot.cursor_row, s.size.rows - 1);
        EXPECT_EQ(shot.cursor_column, static_cast<int>(9 + c.line.size()));
        expect_block(s, shot, c.block);
        EXPECT_TRUE(s.listing_covered);
        if (!c.line.empty()) {
            EXPECT_TRUE(s.accepted);
            std::string expected = c.line;
            // The home directory and the separator after the ~ as DOS's
            // commands read a path; the rest as typed.
            if (expected.compare(0, 2, "~/") == 0) expected = dos_path(HOME) + "\\" + expected.substr(2);
            EXPECT_EQ(s.answer, expected);
        }
    }
}

TEST(TabCompletion, SecondTabOnACompleteDirectoryNameAddsTheSlashAndListsIt)
{
    sim::reset();
    sim::make_dir("C:\\SRC");
    sim::make_file("C:\\SRC\\MAIN.C");
    sim::make_file("C:\\README.TXT");
    sim::keys("SR" + TAB);
    sim::snap();
    sim::keys(TAB);
    sim::snap();
    sim::keys("ma" + TAB);
    sim::snap();
    sim::keys(ENTER);
    Session s = ask();
    ASSERT_EQ(s.result.snapshots.size(), 3u);
    EXPECT_EQ(s.prompt_row(s.shot(0)), "Copy to: src");
    expect_block(s, s.shot(0), {"src/"});
    EXPECT_EQ(s.prompt_row(s.shot(1)), "Copy to: src\\");
    EXPECT_EQ(s.shot(1).cursor_column, 13);
    expect_block(s, s.shot(1), {"./", "../", "main.c"});
    EXPECT_EQ(s.prompt_row(s.shot(2)), "Copy to: src\\main.c");
    expect_block(s, s.shot(2), {"main.c"});
    EXPECT_EQ(s.answer, "src\\main.c");
}

TEST(TabCompletion, OneTabOnTheOnlyDirectoryGivesItsSlashAndContents)
{
    sim::reset();
    sim::make_dir("C:\\SRC");
    sim::make_file("C:\\SRC\\MAIN.C");
    sim::make_file("C:\\README.TXT");
    sim::keys("src" + TAB);
    sim::snap();
    sim::keys(ENTER);
    Session s = ask();
    ASSERT_EQ(s.result.snapshots.size(), 1u);
    EXPECT_EQ(s.prompt_row(s.shot(0)), "Copy to: src\\");
    expect_block(s, s.shot(0), {"./", "../", "main.c"});
    EXPECT_EQ(s.answer, "src\\");
}

TEST(TabCompletion, VolumeLabelIsNoCandidate)
{
    sim::reset();
    sim::set_volume_label('C', "MYDISK");
    sim::make_file("C:\\MAIN.C");
    sim::keys("m" + TAB);
    sim::snap();
    sim::keys(ENTER);
    Session s = ask();
    ASSERT_EQ(s.result.snapshots.size(), 1u);
    EXPECT_EQ(s.prompt_row(s.shot(0)), "Copy to: main.c");
    expect_block(s, s.shot(0), {"main.c"});
}

// ---- A full block ----

TEST(TabCompletion, SearchStopsWhenTheBlockIsFull)
{
    // The first CAPACITY names share "ab"; the one after them does not, so
    // "ab" is inserted only if the search stopped at the full block.
    const Size sizes[] = {{80, 24}, {40, 19}};
    for (Size wanted : sizes) {
        SCOPED_TRACE(std::to_string(wanted.columns) + " x " + std::to_string(wanted.rows));
        sim::reset();
        Size size = use_screen(wanted.columns, wanted.rows);
        int capacity = block_capacity(size);
        std::vector<std::string> shown;
        for (int i = 0; i < capacity; ++i) {
            std::string digits = std::to_string(1000 + i).substr(1);
            std::string name = "AB" + std::string(1, static_cast<char>('A' + i % 26)) + digits + ".TXT";
            sim::make_file("C:\\" + name);
            std::string small = name;
            for (char& ch : small) ch = static_cast<char>(tolower(static_cast<unsigned char>(ch)));
            shown.push_back(small);
        }
        sim::make_file("C:\\ZZ.TXT");
        sim::make_file("C:\\AC.TXT");
        sim::keys(TAB);
        sim::snap();
        sim::keys(ENTER);
        Session s = ask();
        ASSERT_EQ(s.size.columns, size.columns);
        ASSERT_EQ(s.size.rows, size.rows);
        ASSERT_EQ(s.result.snapshots.size(), 1u);
        EXPECT_EQ(s.prompt_row(s.shot(0)), "Copy to: ab");
        expect_block(s, s.shot(0), shown);
        EXPECT_EQ(s.answer, "ab");
        if (wanted.columns == 80) {
            EXPECT_EQ(capacity, 60);
        } else if (sim::backend() != std::string("pc98")) {
            EXPECT_EQ(capacity, 15);
        }
    }
}

// A screen of ROWS rows, 80 columns wide, on any backend: the ANSI
// console then stands for the host's terminal, which reports its size.
void use_rows(int rows)
{
    if (sim::backend() == std::string("ansi"))
        sim::set_terminal_size(80, rows);
    else
        use_screen(80, rows);
}

// Below 15 rows the block takes every row from the listing's first down to
// the one above the status line; from 15 on the bar stands on row 11.
TEST(TabCompletion, ShortScreensGiveTheBlockTheRowsTheyHave)
{
    struct Case {
        int rows;
        int bar;             // the bar's row
        int candidate_rows;  // rows of candidates under it
    };
    const Case cases[] = {{5, 1, 1}, {12, 1, 8}, {14, 1, 10}, {15, 11, 1}, {16, 11, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " rows");
        sim::reset();
        use_rows(c.rows);
        // A full block of names that share "ab", then one that does not:
        // "ab" is inserted only if the search stopped at the full block.
        const int capacity = cells_per_row(80) * c.candidate_rows;
        std::vector<std::string> shown;
        for (int i = 0; i < capacity; ++i) {
            std::string name = "ab" + std::string(1, static_cast<char>('a' + i % 26)) + std::to_string(i) + ".txt";
            sim::make_file("C:\\" + name);
            shown.push_back(name);
        }
        sim::make_file("C:\\AC.TXT");
        sim::keys("a" + TAB);
        sim::snap();
        sim::keys(ENTER);
        Session s = ask();
        ASSERT_EQ(s.size.rows, c.rows);
        ASSERT_EQ(s.result.snapshots.size(), 1u);
        const sim::Screen& shot = s.shot(0);
        for (int r = 0; r < c.bar; ++r) EXPECT_EQ(shot.row(r), filler(r, 80)) << "row " << r;
        EXPECT_EQ(shot.row(c.bar), " Complement");
        EXPECT_TRUE(shot.reverse_span(c.bar, 0, 79));
        for (int i = 0; i < c.candidate_rows; ++i) {
            std::string row;
            for (int j = 0; j < cells_per_row(80); ++j) {
                row.resize(static_cast<size_t>(13 * j), ' ');
                row += shown[static_cast<size_t>(i * cells_per_row(80) + j)];
            }
            EXPECT_EQ(shot.row(c.bar + 1 + i), row) << "row " << c.bar + 1 + i;
        }
        EXPECT_EQ(c.bar + 1 + c.candidate_rows, c.rows - 2);
        EXPECT_EQ(shot.row(c.rows - 2), filler(c.rows - 2, 80)) << "the status line";
        EXPECT_EQ(s.prompt_row(shot), "Copy to: ab");
    }
}

TEST(TabCompletion, ScreenTooShortForTheBlockStillCompletesAndDrawsNothing)
{
    // 4 rows: one listing row, no room for the bar and a row under it.
    sim::reset();
    use_rows(4);
    sim::make_file("C:\\MAIN.C");
    sim::make_file("C:\\README.TXT");
    sim::keys("ma" + TAB);
    sim::snap();
    sim::keys(ENTER);
    Session s = ask();
    ASSERT_EQ(s.size.rows, 4);
    ASSERT_EQ(s.result.snapshots.size(), 1u);
    const sim::Screen& shot = s.shot(0);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(shot.row(r), filler(r, 80)) << "row " << r;
    EXPECT_EQ(s.prompt_row(shot), "Copy to: main.c");
    EXPECT_EQ(shot.cursor_column, 15);
    EXPECT_EQ(s.answer, "main.c");
}

// ---- After a completion ----

TEST(TabCompletion, CancelAfterACompletionRedrawsTheScreen)
{
    struct Ending {
        const char* what;
        std::string keys;
    };
    const Ending endings[] = {
        {"Esc", "ma" + TAB + ESC},
        {"an empty Enter", TAB + ENTER},
    };
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.what);
        sim::reset();
        sim::make_file("C:\\MAIN.C");
        sim::make_file("C:\\README.TXT");
        sim::keys(e.keys);
        Session s = ask();
        EXPECT_FALSE(s.accepted);
        EXPECT_EQ(s.answer, std::string(LINE_SIZE - 1, '#'));
        EXPECT_TRUE(s.listing_covered);
        const sim::Screen& end = s.result.screen;
        EXPECT_NE(s.prompt_row(end), "Quit");
        for (int r = 0; r < s.size.rows; ++r) {
            EXPECT_NE(end.row(r), filler(r, s.size.columns)) << "row " << r << " not redrawn";
            EXPECT_EQ(end.row(r).find("Complement"), std::string::npos) << "row " << r;
        }
    }
}

// ---- Long lines ----

TEST(TabCompletion, LongHomeDirectoryNeverOverrunsThePattern)
{
    // A home directory of 119 characters that exists. ABCDEFG is what a
    // pattern cut at 127 characters would find for the word ~/abcdefgh.
    std::string home_dos = "C:";
    for (int i = 0; i < 13; ++i) home_dos += "\\HHHHHHH" + std::to_string(i % 10);
    std::string home = "c:";
    for (int i = 0; i < 13; ++i) home += "/hhhhhhh" + std::to_string(i % 10);
    ASSERT_EQ(home.size(), 119u);
    struct Case {
        const char* what;
        std::string typed;
        std::string line;
        std::vector<std::string> block;
    };
    const Case cases[] = {
        // 119 + 2 + "*.*": 124 characters.
        {"a pattern that fits", "~/a", "~/abcde", {"abcdefgh.txt", "abcdefg", "abcde.txt"}},
        // 119 + 7 + "*": exactly 127 characters.
        {"a pattern of 127 characters", "~/abcde.", "~/abcde.txt", {"abcde.txt"}},
        // 119 + 9 + "*.*": 131 characters, not searched; the line stays.
        {"a pattern that would pass 127", "~/abcdefgh", "~/abcdefgh", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim::reset();
        sim::make_dir(home_dos);
        sim::make_file(home_dos + "\\ABCDEFGH.TXT");
        sim::make_file(home_dos + "\\ABCDEFG");
        sim::make_file(home_dos + "\\ABCDE.TXT");
        sim::keys(c.typed + TAB);
        sim::snap();
        sim::keys(ENTER);
        Session s = ask(home);
        ASSERT_EQ(s.result.snapshots.size(), 1u);
        EXPECT_EQ(s.prompt_row(s.shot(0)), "Copy to: " + c.line);
        expect_block(s, s.shot(0), c.block);
        EXPECT_TRUE(s.accepted);
        EXPECT_EQ(s.answer, (dos_path(home) + "\\" + c.line.substr(2)).substr(0, 127));
        EXPECT_TRUE(s.guards_intact);
    }
}

TEST(TabCompletion, RepeatedTabOnAFullLineKeepsItWithin127)
{
    // "Copy to: " and 118 characters: a full line.
    const std::string padding(112, 'q');
    struct Case {
        const char* what;
        std::string keys;   // the line typed and the cursor placed
        std::string line;   // the whole line after the Tabs
    };
    const Case cases[] = {
        {"a directory at the end: its '/' is cut again", padding + " x src" + repeat(TAB, 4),
         "Copy to: " + padding + " x src"},
        {"a long name in the middle pushes the rest out",
         "ab " + padding + "xxx" + CTRL_A + CTRL_F + CTRL_F + repeat(TAB, 3),
         ("Copy to: abcdefgh.txt " + padding + "xxx").substr(0, 127)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim::reset();
        sim::make_dir("C:\\SRC");
        sim::make_file("C:\\SRC\\MAIN.C");
        sim::make_file("C:\\ABCDEFGH.TXT");
        sim::keys(c.keys);
        sim::snap();
        sim::keys(ENTER);
        Session s = ask();
        ASSERT_EQ(s.result.snapshots.size(), 1u);
        ASSERT_EQ(c.line.size(), 127u);
        const sim::Screen& shot = s.shot(0);
        EXPECT_EQ(s.prompt_row(shot), c.line.substr(48));
        EXPECT_EQ(shot.cursor_column, 79);
        EXPECT_EQ(s.edit_line, c.line);
        EXPECT_EQ(s.answer, c.line.substr(9));
        EXPECT_TRUE(s.guards_intact);
    }
}

}  // namespace
