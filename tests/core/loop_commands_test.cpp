// The command loop on the simulated machine: the key table, the exact-"yes"
// rule of the confirmations, Delete's three questions, Enter by kind, Search
// pattern, Archive, and the directory each way of ending leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/fixtures.h"
#include "sim/sim.h"

namespace {

using fixtures::cursor_name;
using fixtures::joined;

const std::string ZORC =
    "view=less\nview2=v2\nedit=vi\nedit2=e2\nterm=tt\nterm2=t2\n"
    "copy=cp\nmove=mv\nremove=rm\narchive=lha a\n";
const int PROMPT_ROW = 23;  // the ANSI console's 80 x 24
const int STATUS_ROW = 22;

// C:\WORK holds, in display order: "..", a.txt, b.txt, go.com, sub.
void work_machine(const std::string& zorc = ZORC)
{
    sim::reset();
    sim::set_screen_size(80, 24);
    sim::set_env("HOME", "c:/");
    sim::write_file("C:\\_ZORC", zorc);
    sim::make_dir("C:\\WORK\\SUB");
    sim::make_file("C:\\WORK\\SUB\\INNER.TXT");
    sim::make_file("C:\\WORK\\A.TXT");
    sim::make_file("C:\\WORK\\B.TXT");
    sim::make_file("C:\\WORK\\GO.COM");
    sim::set_current("C:\\WORK");
}

TEST(CommandLoop, KeysRunTheirTemplates)
{
    struct Case {
        std::string keys;
        std::vector<std::string> lines;
    };
    // The cursor is on a.txt (one down from "..").
    const Case cases[] = {
        {"v", {"less a.txt "}},
        {"V", {"less a.txt "}},
        {"\x16", {"v2 a.txt "}},
        {"o", {"vi a.txt "}},
        {"O", {"vi a.txt "}},
        {"\x0f", {"e2 a.txt "}},
        {"t", {"tt"}},
        {"T", {"tt"}},
        {"\x14", {"t2"}},
        {"x" "wc -l\r", {"wc -l a.txt "}},
        {"X" "wc -l\r", {"wc -l a.txt "}},
        {"\x18" "echo\r", {"echo a.txt "}},
        {"!" "dir /w\r", {"dir /w"}},
        {"s" "dir\r", {"dir"}},
        {"S" "dir\r", {"dir"}},
        {"a" "backup.lzh\r", {"lha a backup.lzh a.txt "}},
        {"mA" "b.lzh\r", {"lha a b.lzh a.txt "}},  // the marked a.txt, not the cursor's b.txt
        {"mmx" "cat\r", {"cat a.txt b.txt "}},
        {"mm\x18" "cat\r", {"cat a.txt ", "cat b.txt "}},
        {"x\r", {}},                                // an empty answer runs nothing
        {"x\x1b", {}},
        {"\x03", {}},                               // Ctrl-C goes to navigation
        {"\x0c", {}},
        {std::string("\0t", 2), {}},                // one key (Ctrl-Right), bound to nothing
        {std::string("\0\x50", 2) + "v", {"less b.txt "}},  // Down, not P (Search pattern)
        {std::string("\0\x44", 2) + "yes\r", {}},       // F10, not D (Delete)
        {"x" "ech" + std::string("\0\x47", 2) + "o\r", {"oech a.txt "}},  // Home at a prompt
        {std::string("\0", 1), {}},                // the keys end inside a key
    };
    for (const Case& c : cases) {
        work_machine();
        sim::keys("j" + c.keys);
        sim::Result r = sim::run({"c:\\work"});
        ASSERT_EQ(r.status, 0) << c.keys << "\n" << r.failure;
        EXPECT_EQ(joined(r.commands), joined(c.lines)) << c.keys;
        EXPECT_EQ(r.keys_left, 0) << c.keys;
    }
}

// A command writes over the listing: when it ends, the listing is drawn
// again whole, the cursor on the entry it stood on.
TEST(CommandLoop, TheListingIsDrawnAgainAfterACommand)
{
    struct Case {
        const char* what;
        std::string keys;  // the cursor on a.txt
    };
    const Case cases[] = {
        {"view", "v"},
        {"second viewer", "\x16"},
        {"edit", "o"},
        {"second editor", "\x0f"},
        {"terminal", "t"},
        {"second terminal", "\x14"},
        {"execute for all", "x" "wc\r"},
        {"execute for each", "\x18" "wc\r"},
        {"archive", "a" "b.lzh\r"},
        {"Enter on a file", "\r"},
    };
    for (const Case& c : cases) {
        work_machine();
        sim::on_command([](const std::string&) {
            for (int i = 0; i < 30; ++i) sim::console_write("command output\r\n");
        });
        sim::keys("j" + c.keys);
        sim::snap();
        sim::Result r = sim::run({"c:\\work"});
        ASSERT_EQ(r.status, 0) << c.what << "\n" << r.failure;
        EXPECT_EQ(r.commands.size(), 1u) << c.what;
        ASSERT_EQ(r.snapshots.size(), 1u) << c.what;
        const sim::Screen& s = r.snapshots[0];
        EXPECT_EQ(s.row(0), " c:/work/*.*") << c.what << ": the command's output stays\n" << s.dump();
        EXPECT_EQ(s.row(1), "../          a.txt        b.txt        go.com*      sub/") << c.what << "\n" << s.dump();
        EXPECT_EQ(cursor_name(s, STATUS_ROW), "a.txt") << c.what << "\n" << s.dump();
    }
}

TEST(CommandLoop, ConfirmationsAcceptOnlyTheExactYes)
{
    struct Command {
        std::string key;
        std::string question;
        bool ends;                   // a "yes" ends the loop
        std::vector<std::string> lines;  // what a "yes" runs
    };
    const Command commands[] = {
        {"q", "Quit, OK?: (yes or no) ", true, {}},
        {"Q", "Quit, OK?: (yes or no) ", true, {}},
        {"\x1b", "Quit, OK?: (yes or no) ", true, {}},
        {"e", "Enter and End, OK?: (yes or no) ", true, {}},
        {"E", "Enter and End, OK?: (yes or no) ", true, {}},
        {"d", "Delete, OK?: (yes or no) ", false, {"rm a.txt "}},
    };
    const std::string refused[] = {"Yes", "YES", "y", "yes ", " yes", "no", "yess", ""};
    for (const Command& c : commands) {
        // The exact answer: a key after it is never read if the loop ended.
        work_machine();
        sim::keys("j" + c.key);
        sim::snap();
        sim::keys("yes\rt");
        sim::Result r = sim::run({"c:\\work"});
        ASSERT_EQ(r.status, 0) << c.key << "\n" << r.failure;
        ASSERT_EQ(r.snapshots.size(), 1u);
        EXPECT_EQ(r.snapshots[0].row(PROMPT_ROW), c.question.substr(0, c.question.size() - 1)) << c.key;
        std::vector<std::string> lines = c.lines;
        if (!c.ends) lines.push_back("tt");
        EXPECT_EQ(joined(r.commands), joined(lines)) << c.key;
        EXPECT_EQ(r.keys_left, c.ends ? 1 : 0) << c.key;

        for (const std::string& answer : refused) {
            work_machine();
            sim::keys("j" + c.key + answer + "\r");
            sim::snap();
            sim::keys("t");
            sim::Result d = sim::run({"c:\\work"});
            ASSERT_EQ(d.status, 0) << c.key << answer << "\n" << d.failure;
            EXPECT_EQ(joined(d.commands), joined({"tt"})) << c.key << " [" << answer << "]";
            ASSERT_EQ(d.snapshots.size(), 1u);
            EXPECT_EQ(d.snapshots[0].row(PROMPT_ROW), "Quit") << c.key << " [" << answer << "]";
            // The dropped command drew nothing else: the listing stays.
            EXPECT_EQ(cursor_name(d.snapshots[0], STATUS_ROW), "a.txt") << c.key << " [" << answer << "]";
        }
    }
}

TEST(CommandLoop, DeleteAsksOneOfThreeQuestions)
{
    struct Case {
        const char* what;
        std::string keys;  // to the entry, marking on the way
        const char* question;
        const char* line;
    };
    const Case cases[] = {
        {"a file", "j", "Delete, OK?: (yes or no)", "rm a.txt "},
        {"a program", "jjj", "Delete, OK?: (yes or no)", "rm go.com "},
        {"a directory", "jjjj", "Delete DIRECTORY?! OK?: (yes or no)", "rm sub "},
        {"..", "", "Delete DIRECTORY?! OK?: (yes or no)", "rm .. "},
        {"marked, cursor on a directory", "jmmj", "Delete FILES, OK?: (yes or no)", "rm a.txt b.txt "},
        {"marked, cursor on ..", "jjjmj", "Delete FILES, OK?: (yes or no)", "rm go.com "},
    };
    for (const Case& c : cases) {
        work_machine();
        sim::keys(c.keys + "d");
        sim::snap();
        sim::keys("yes\r");
        sim::Result r = sim::run({"c:\\work"});
        ASSERT_EQ(r.status, 0) << c.what << "\n" << r.failure;
        ASSERT_EQ(r.snapshots.size(), 1u);
        EXPECT_EQ(r.snapshots[0].row(PROMPT_ROW), c.question) << c.what;
        EXPECT_EQ(joined(r.commands), joined({c.line})) << c.what;
    }
}

TEST(CommandLoop, DeleteRemovesAndTheListingIsReadAgain)
{
    work_machine();
    sim::on_command([](const std::string& line) {
        if (line == "rm a.txt b.txt ") {
            sim::remove_path("C:\\WORK\\A.TXT");
            sim::remove_path("C:\\WORK\\B.TXT");
        }
    });
    sim::keys("jmmd" "yes\r");
    sim::snap();
    sim::Result r = sim::run({"c:\\work"});
    ASSERT_EQ(r.snapshots.size(), 1u);
    const sim::Screen& s = r.snapshots[0];
    EXPECT_EQ(s.row(1), "../          go.com*      sub/") << s.dump();
    // The cursor stays on go.com, which the command left listed.
    EXPECT_EQ(cursor_name(s, STATUS_ROW), "go.com");
    EXPECT_EQ(r.disk.count("C:\\WORK\\A.TXT"), 0u);
}

TEST(CommandLoop, EnterByKind)
{
    struct Case {
        const char* what;
        std::vector<std::string> dirs;
        std::vector<std::string> files;
        const char* start;
        std::string keys;                // before Enter
        const char* listed;              // directory current afterwards
        const char* cursor;              // the entry under the cursor afterwards
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"a directory: the cursor at the origin", {"C:\\W\\SUB"},
         {"C:\\W\\A.TXT", "C:\\W\\SUB\\X.TXT", "C:\\W\\SUB\\Y.TXT"}, "c:\\w", "jj", "C:\\W\\SUB", "..", {}},
        {"..: the cursor on the directory left",
         {"C:\\W\\AAA", "C:\\W\\BBB", "C:\\W\\CCC"}, {"C:\\W\\ZZ.TXT", "C:\\W\\BBB\\X.TXT"}, "c:\\w\\bbb", "",
         "C:\\W", "bbb", {}},
        {"..: the directory left sorts first",
         {"C:\\W\\-A"}, {"C:\\W\\ZZ.TXT", "C:\\W\\-A\\-B"}, "c:\\w\\-a", "j", "C:\\W", "-a", {}},
        {"..: the directory left in a deeper column",
         {"C:\\W\\D01", "C:\\W\\D02", "C:\\W\\D03", "C:\\W\\D04", "C:\\W\\D05", "C:\\W\\D06", "C:\\W\\D07",
          "C:\\W\\D08", "C:\\W\\D09", "C:\\W\\D10"},
         {}, "c:\\w\\d09", "", "C:\\W", "d09", {}},
        {".. in a root: the cursor stays", {}, {"C:\\-X", "C:\\A.TXT"}, "c:\\", "j", "C:\\", "..", {}},
        {"a plain file is viewed", {"C:\\W"}, {"C:\\W\\A.TXT"}, "c:\\w", "j", "C:\\W", "a.txt", {"less a.txt "}},
    };
    for (const Case& c : cases) {
        sim::reset();
        sim::set_screen_size(80, 24);
        sim::set_env("HOME", "c:/");
        sim::write_file("C:\\_ZORC", ZORC);
        for (const auto& d : c.dirs) sim::make_dir(d);
        for (const auto& f : c.files) sim::make_file(f);
        sim::keys(c.keys + "\r");
        sim::snap();
        sim::keys("e" "yes\r");
        sim::Result r = sim::run({c.start});
        ASSERT_EQ(r.status, 0) << c.what << "\n" << r.failure;
        EXPECT_EQ(r.current, c.listed) << c.what;
        ASSERT_EQ(r.snapshots.size(), 1u);
        EXPECT_EQ(cursor_name(r.snapshots[0], STATUS_ROW), c.cursor)
            << c.what << "\n" << r.snapshots[0].dump();
        EXPECT_EQ(joined(r.commands), joined(c.lines)) << c.what;
    }
}

TEST(CommandLoop, EnterOnAProgramWaitsForAKey)
{
    work_machine();
    sim::on_command([](const std::string&) { sim::console_write("hello from go\r\n"); });
    sim::keys("jjj\r");
    sim::snap();
    sim::keys(std::string("\0\x48", 2));  // Up ends the wait, whole: the cursor stays
    sim::snap();
    sim::Result r = sim::run({"c:\\work"});
    EXPECT_EQ(r.commands, std::vector<std::string>{"go.com"});
    ASSERT_EQ(r.snapshots.size(), 2u);
    EXPECT_EQ(r.snapshots[0].row(PROMPT_ROW), "PAUSE") << r.snapshots[0].dump();
    EXPECT_EQ(r.snapshots[0].row(PROMPT_ROW - 2), "hello from go") << r.snapshots[0].dump();
    EXPECT_EQ(r.snapshots[1].row(0), " c:/work/*.*") << r.snapshots[1].dump();
    EXPECT_EQ(cursor_name(r.snapshots[1], STATUS_ROW), "go.com");
}

TEST(CommandLoop, SearchPatternReplacesThePatterns)
{
    work_machine();
    sim::make_file("C:\\WORK\\MAIN.C");
    sim::keys("p" "*.txt\r");
    sim::snap();
    sim::keys("p" "*.c go.*\r");
    sim::snap();
    sim::keys("p\r");  // an empty answer changes nothing
    sim::snap();
    sim::Result r = sim::run({"c:\\work"});
    ASSERT_EQ(r.snapshots.size(), 3u);
    EXPECT_EQ(r.snapshots[0].row(0), " c:/work/*.txt");
    EXPECT_EQ(r.snapshots[0].row(1), "../          a.txt        b.txt");
    EXPECT_EQ(r.snapshots[1].row(0), " c:/work/*.c go.*");
    EXPECT_EQ(r.snapshots[1].row(1), "../          go.com*      main.c");
    EXPECT_EQ(r.snapshots[2].row(0), " c:/work/*.c go.*");
    EXPECT_EQ(r.snapshots[2].row(PROMPT_ROW), "Quit");
}

TEST(CommandLoop, ArchiveNameOfAnyLength)
{
    struct Case {
        const char* what;
        std::string archive;
        std::string name;
        std::vector<std::string> lines;
    };
    const std::string t12 = "abcdefghijkl";
    const Case cases[] = {
        {"the typed name after the template", "lha a", "b.lzh", {"lha a b.lzh a.txt "}},
        {"an empty archive template runs nothing", "", "b.lzh", {}},
        {"a formed line of 122", t12, std::string(102, 'n'), {t12 + " " + std::string(102, 'n') + " a.txt "}},
        {"a formed line of 123 is not run", t12, std::string(103, 'n'), {}},
        {"the longest answer: 128 characters formed", t12, std::string(115, 'n'), {}},
    };
    for (const Case& c : cases) {
        work_machine("archive=" + c.archive + "\nterm=tt\n");
        sim::keys("ja" + c.name + "\rt");
        sim::Result r = sim::run({"c:\\work"});
        ASSERT_EQ(r.status, 0) << c.what << "\n" << r.failure;
        std::vector<std::string> lines = c.lines;
        lines.push_back("tt");  // zo goes on afterwards
        EXPECT_EQ(joined(r.commands), joined(lines)) << c.what;
    }
}

// A command that would run nothing, or a line the interpreter cannot take,
// runs no line at all: the bottom row says why, nothing more is asked, no
// "PAUSE" follows and the marks stay, as the listing shows.
TEST(CommandLoop, CommandsThatRunNothingSaySoAndKeepTheMarks)
{
    struct Case {
        const char* what;
        std::string zorc;
        std::string keys;  // a.txt and b.txt marked, the cursor on go.com
        const char* bottom;
    };
    const std::string no_copy = "view=less\nmove=mv\n";
    const std::string d120(120, 'd');
    const std::string long_name(110, 'n');  // with its question within 127
    std::string tildes;
    for (int i = 0; i < 50; ++i) tildes += "~ ";
    const Case cases[] = {
        {"view", "move=mv\n", "v", "No command in _zorc"},
        {"second viewer", ZORC + "view2=\n", "\x16", "No command in _zorc"},
        {"edit", "view=less\n", "o", "No command in _zorc"},
        {"second editor", "view=less\n", "\x0f", "No command in _zorc"},
        {"copy: nothing asked", no_copy, "c", "No command in _zorc"},
        {"rename: nothing asked", "view=less\n", "r", "No command in _zorc"},
        {"delete: nothing asked", "view=less\n", "d", "No command in _zorc"},
        {"archive: nothing asked", "view=less\n", "a", "No command in _zorc"},
        {"Enter on a file viewed", "move=mv\n", "k\r", "No command in _zorc"},
        {"copy to a destination too long", ZORC, "c" + d120 + "\r", "Command line too long"},
        {"rename to a destination too long", ZORC, "r" + d120 + "\r", "Command line too long"},
        {"archive to a name too long", ZORC, "a" + long_name + "\r", "Command line too long"},
        {"execute for all too long", ZORC, "x" + long_name + "\r", "Command line too long"},
        // Typed lines reach 123 characters through the home directory c:/.
        {"execute for each too long", ZORC, "\x18" + tildes + "\r", "Command line too long"},
        {"a shell command too long: no PAUSE", ZORC, "s" + tildes + "\r", "Command line too long"},
    };
    for (const Case& c : cases) {
        work_machine(c.zorc + "term=tt\n");
        sim::keys("jmm" + c.keys);
        sim::snap();
        sim::keys("t");  // zo goes on
        sim::Result r = sim::run({"c:\\work"});
        ASSERT_EQ(r.status, 0) << c.what << "\n" << r.failure;
        EXPECT_EQ(joined(r.commands), "<tt>\n") << c.what;
        ASSERT_EQ(r.snapshots.size(), 1u) << c.what;
        const sim::Screen& screen = r.snapshots[0];
        EXPECT_EQ(screen.row(PROMPT_ROW), c.bottom) << c.what << "\n" << screen.dump();
        EXPECT_EQ(screen.row(1), "../          a.txt#       b.txt#       go.com*      sub/") << c.what << "\n"
                                                                                            << screen.dump();
    }
}

TEST(CommandLoop, EachEndLeavesItsDirectory)
{
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string keys;
        const char* current;
    };
    const Case cases[] = {
        {"Quit goes back to the start directory", {"c:\\work"}, "jjjj\r" "q" "yes\r", "C:\\WORK"},
        {"Esc too", {"c:\\work"}, "jjjj\r" "\x1b" "yes\r", "C:\\WORK"},
        {"Enter and End stays in the listed one", {"c:\\work"}, "jjjj\r" "e" "yes\r", "C:\\WORK\\SUB"},
        {"no argument: back where zo started", {}, "jjjj\r" "q" "yes\r", "C:\\WORK"},
        {"another drive, reached by find", {"c:\\work"}, "/" "d:\\data\r" "q" "yes\r", "C:\\WORK"},
        {"another drive, Enter and End", {"c:\\work"}, "/" "d:\\data\r" "e" "yes\r", "D:\\DATA"},
        {"the keys end: as Quit", {"c:\\work"}, "jjjj\r", "C:\\WORK"},
        {"the keys end inside a prompt", {"c:\\work"}, "jjjj\r" "x" "ech", "C:\\WORK"},
        {"a refused Quit goes on", {"c:\\work"}, "jjjj\r" "q" "no\r" "e" "yes\r", "C:\\WORK\\SUB"},
    };
    for (const Case& c : cases) {
        work_machine();
        sim::set_drive('D', sim::DriveState::Ready);
        sim::make_dir("D:\\DATA");
        sim::keys(c.keys);
        sim::Result r = sim::run(c.args);
        ASSERT_EQ(r.status, 0) << c.what << "\n" << r.failure;
        EXPECT_EQ(r.current, c.current) << c.what;
        EXPECT_TRUE(r.commands.empty()) << c.what << "\n" << joined(r.commands);
        EXPECT_EQ(r.keys_left, 0) << c.what;
    }
}

// A command that stays resident where zo's memory was keeps zo from taking
// that memory again: zo ends at once, back in the start directory, with one
// line on standard output and status 255. Also in a series, which keeps
// only the entry table.
TEST(CommandLoop, ACommandLeftResidentEndsZo)
{
    struct Case {
        const char* what;
        std::string keys;
        std::vector<std::string> lines;
        int status;
        const char* current;
    };
    const Case cases[] = {
        {"t, in a subdirectory", "jjjj\r" "t" "q" "yes\r", {"tt"}, 255, "C:\\WORK"},
        {"the first of a series", "   " "\x18" "echo\r" "q" "yes\r", {"echo a.txt "}, 255, "C:\\WORK"},
        {"a batch of the marked", "jmm" "v" "q" "yes\r", {"less a.txt b.txt "}, 255, "C:\\WORK"},
    };
    for (const Case& c : cases) {
        work_machine();
        sim::keys(c.keys);
        sim::on_command([](const std::string&) {
            sim::console_write("left resident\r\n");
            sim::stay_resident();
        });
        sim::Result r = sim::run();
        EXPECT_EQ(r.status, c.status) << c.what << "\n" << r.failure;
        EXPECT_EQ(joined(r.commands), joined(c.lines)) << c.what;
        EXPECT_EQ(r.stdout_text.substr(r.stdout_text.rfind("\r\n", r.stdout_text.size() - 3) + 2),
                  "zo: not enough memory\r\n")
            << c.what;
        EXPECT_EQ(r.current, c.current) << c.what;
        EXPECT_GT(r.keys_left, 0) << c.what;
        // Nothing is drawn with the memory zo no longer has: the command's
        // output stays on the screen, no listing drawn again over it.
        bool output_stays = false;
        for (int row = 0; row < r.screen.rows; ++row)
            output_stays = output_stays || r.screen.row(row) == "left resident";
        EXPECT_TRUE(output_stays) << c.what << ": the screen was drawn again\n" << r.screen.dump();

    }
}

}  // namespace
