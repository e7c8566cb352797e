// The run operations: the command lines the interpreter receives for
// single, batched and per-entry runs, the marks they leave, the keys read
// between the runs of a series and the wait after "PAUSE".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "listing/entries.h"
#include "screen/layout.h"
#include "shell/run.h"
#include "sim/fixtures.h"
#include "sim/sim.h"

namespace {

using fixtures::joined;

// Reads the current directory as the listing does and marks NAMES.
void list_and_mark(const std::vector<std::string>& names)
{
    set_patterns("*.*");
    redraw();
    for (int16_t p = 0; p < entry_count(); ++p)
        for (const auto& n : names)
            if (n == entry_at(p)->name) entry_at(p)->mark = EntryMark::Marked;
}

// The names still marked, in display order, one report.
void report_marks()
{
    std::string marked;
    for (int16_t p = 0; p < entry_count(); ++p)
        if (entry_at(p)->mark == EntryMark::Marked) marked += std::string(marked.empty() ? "" : " ") + entry_at(p)->name;
    sim::report(marked);
}

enum class Op { Batch, PerEntry, Plain, Pause };

struct FormCase {
    const char* what;
    std::vector<std::string> files;
    std::vector<std::string> marked;
    Op op;
    std::string command_template;  // the line itself for Plain and Pause
    const char* name;
    std::string destination;
    std::vector<std::string> lines;
    const char* still_marked;
};

std::string twelve(int i)
{
    char name[16];
    snprintf(name, sizeof name, "name%04d.txt", i);
    return name;
}

TEST(RunForming, LinesTheInterpreterReceives)
{
    std::vector<std::string> twenty;
    for (int i = 1; i <= 20; ++i) twenty.push_back(twelve(i));
    std::vector<std::string> twenty_lines;
    for (int first : {1, 8, 15}) {
        std::string line = "abcdefghijkl ";
        for (int i = first; i < first + 7 && i <= 20; ++i) line += twelve(i) + " ";
        twenty_lines.push_back(line);
    }
    const std::vector<std::string> abc = {"a.txt", "bbbbbbbb.txt", "c.txt"};
    const std::string t100(100, 'x');
    const std::string t105(105, 'x');

    const FormCase cases[] = {
        {"one name, nothing marked", {"a.txt", "b.txt"}, {}, Op::Batch, "less", "a.txt", "", {"less a.txt "}, ""},
        {"marked names in display order, destination last", {"b.txt", "a.txt", "c.txt"}, {"b.txt", "a.txt"},
         Op::Batch, "mv", "c.txt", "d:/x", {"mv a.txt b.txt d:/x"}, ""},
        {"twenty 12-character names: 7, 7 and 6 to a line", twenty, twenty, Op::Batch, "abcdefghijkl", "a.txt",
         "", twenty_lines, ""},
        {"a name that does not fit ends the line", abc, abc, Op::Batch, t100, "a.txt", "",
         {t100 + " a.txt ", t100 + " bbbbbbbb.txt ", t100 + " c.txt "}, ""},
        {"a line of exactly the batch limit takes its last name", {"a.txt", "bcd.txt", "c.txt"},
         {"a.txt", "bcd.txt", "c.txt"}, Op::Batch, t100, "a.txt", "", {t100 + " a.txt bcd.txt ", t100 + " c.txt "},
         ""},
        {"a pass that could place no name: nothing runs", abc, abc, Op::Batch, t105, "a.txt", "", {},
         "a.txt bbbbbbbb.txt c.txt"},
        {"one line of a batch too long: no line runs", abc, abc, Op::Batch, t100, "a.txt", std::string(9, 'd'),
         {}, "a.txt bbbbbbbb.txt c.txt"},
        {"one line of a series too long: no line runs", abc, {"a.txt", "bbbbbbbb.txt"}, Op::PerEntry, "cp",
         "c.txt", std::string(107, 'd'), {}, "a.txt bbbbbbbb.txt"},
        {"the longest lines of a series that fit", abc, {"a.txt", "bbbbbbbb.txt"}, Op::PerEntry, "cp", "c.txt",
         std::string(106, 'd'), {"cp a.txt " + std::string(106, 'd'), "cp bbbbbbbb.txt " + std::string(106, 'd')},
         ""},
        {"a template too long for any name runs nothing", abc, abc, Op::Batch, std::string(115, 'x'), "a.txt",
         "", {}, "a.txt bbbbbbbb.txt c.txt"},
        {"once per marked entry", {"a.txt", "b.txt", "c.txt"}, {"c.txt", "a.txt"}, Op::PerEntry, "cp", "b.txt",
         "d:/x", {"cp a.txt d:/x", "cp c.txt d:/x"}, ""},
        {"per entry with nothing marked", {"a.txt"}, {}, Op::PerEntry, "echo", "a.txt", "", {"echo a.txt "}, ""},
        {"an empty template runs nothing, single", {"a.txt"}, {}, Op::Batch, "", "a.txt", "", {}, ""},
        {"an empty template runs nothing, batched", {"a.txt", "b.txt"}, {"a.txt", "b.txt"}, Op::Batch, "", "a.txt",
         "", {}, "a.txt b.txt"},
        {"an empty template runs nothing, per entry", {"a.txt", "b.txt"}, {"a.txt", "b.txt"}, Op::PerEntry, "",
         "a.txt", "", {}, "a.txt b.txt"},
        {"an empty line starts the interpreter alone", {}, {}, Op::Plain, "", "", "", {""}, ""},
        {"a plain line unchanged", {}, {}, Op::Plain, "tt", "", "", {"tt"}, ""},
        {"122 characters are run", {"a.txt"}, {}, Op::Batch, std::string(115, 'e'), "a.txt", "",
         {std::string(115, 'e') + " a.txt "}, ""},
        {"123 characters are not run", {"a.txt"}, {}, Op::Batch, std::string(116, 'e'), "a.txt", "", {}, ""},
        {"123 characters typed are not run", {}, {}, Op::Plain, std::string(123, 's'), "", "", {}, ""},
        {"a shell line of 123 is not run either", {}, {}, Op::Pause, std::string(123, 's'), "", "", {}, ""},
        {"a line past the buffer is not run", {"a.txt"}, {}, Op::Batch, std::string(125, 'e'), "a.txt", "", {},
         ""},
        {"a destination past the buffer, batched", {"a.txt", "b.txt"}, {"a.txt", "b.txt"}, Op::Batch, "mv",
         "a.txt", std::string(125, 'd'), {}, "a.txt b.txt"},
        {"a destination past the buffer, per entry", {"a.txt", "b.txt"}, {"a.txt"}, Op::PerEntry, "cp", "a.txt",
         std::string(120, 'd'), {}, "a.txt"},
    };
    for (const FormCase& c : cases) {
        sim::reset();
        sim::make_dir("C:\\WORK");
        for (const auto& f : c.files) sim::make_file("C:\\WORK\\" + f);
        sim::set_current("C:\\WORK");
        sim::Result r = sim::run_function([&c]() {
            list_and_mark(c.marked);
            switch (c.op) {
            case Op::Batch: batch_run(c.command_template.c_str(), c.name, c.destination.c_str()); break;
            case Op::PerEntry: per_entry_run(c.command_template.c_str(), c.name, c.destination.c_str()); break;
            case Op::Plain: plain_run(c.command_template.c_str()); break;
            case Op::Pause: run_with_pause(c.command_template.c_str()); break;
            }
            report_marks();
        });
        ASSERT_EQ(r.status, 0) << c.what << "\n" << r.failure;
        EXPECT_EQ(joined(r.commands), joined(c.lines)) << c.what;
        ASSERT_EQ(r.reports.size(), 1u) << c.what;
        EXPECT_EQ(r.reports[0], c.still_marked) << c.what;
        for (const auto& dir : r.command_dirs) EXPECT_EQ(dir, "C:\\WORK") << c.what;
        // An operation that runs nothing says why on the bottom row.
        if (c.lines.empty()) {
            const char* why = c.command_template.empty() ? "No command in _zorc" : "Command line too long";
            bool shown = false;
            for (int row = 0; row < r.screen.rows; ++row) shown = shown || r.screen.row(row) == why;
            EXPECT_TRUE(shown) << c.what << ": " << why << "\n" << r.screen.dump();
        }
    }
}

TEST(RunForming, KeysDuringAPerEntrySeries)
{
    struct Case {
        const char* what;
        std::string keys;
        bool command_reads_key;  // each command consumes one key itself
        const char* break_ends;  // the command a break DOS took ends, or null
        int runs;
        int keys_left;
    };
    const Case cases[] = {
        {"Ctrl-C waiting after the first command stops the rest", "\x03", false, nullptr, 1, 0},
        {"a Ctrl-C the command consumed stops nothing", "\x03", true, nullptr, 3, 0},
        {"one other key dropped after each command", "xyzw", false, nullptr, 3, 1},
        {"Ctrl-C after a dropped key", "x\x03" "z", false, nullptr, 2, 1},
        {"Ctrl-C after the last command", "xy\x03", false, nullptr, 3, 0},
        {"no keys", "", false, nullptr, 3, 0},
        // BREAK on: DOS took the Ctrl-C or Ctrl-Break to end the command;
        // the series ends there, a waiting key stays for the listing.
        {"a break DOS took ends the series after that command", "", false, "cp b.txt d:/x", 2, 0},
        {"... with no key read after it", "x", false, "cp a.txt d:/x", 1, 1},
    };
    for (const Case& c : cases) {
        sim::reset();
        sim::make_dir("C:\\WORK");
        for (const char* f : {"a.txt", "b.txt", "c.txt"}) sim::make_file(std::string("C:\\WORK\\") + f);
        sim::set_current("C:\\WORK");
        sim::keys(c.keys);
        const char* broken = c.break_ends;
        bool reads = c.command_reads_key;
        sim::on_command([broken, reads](const std::string& line) {
            if (reads) sim::read_key();
            if (broken != nullptr && line == broken) sim::break_ends_command();
        });
        sim::Result r = sim::run_function([]() {
            list_and_mark({"a.txt", "b.txt", "c.txt"});
            per_entry_run("cp", "a.txt", "d:/x");
        });
        ASSERT_EQ(r.status, 0) << c.what << "\n" << r.failure;
        EXPECT_EQ(static_cast<int>(r.commands.size()), c.runs) << c.what << "\n" << joined(r.commands);
        EXPECT_EQ(r.keys_left, c.keys_left) << c.what;
    }

    // Nothing marked: one run and no key taken; a batch never reads keys.
    for (bool per_entry : {true, false}) {
        sim::reset();
        sim::make_file("C:\\A.TXT");
        sim::keys("\x03" "x");
        sim::Result r = sim::run_function([per_entry]() {
            list_and_mark({});
            if (per_entry)
                per_entry_run("cp", "a.txt", "d:/x");
            else
                batch_run("cp", "a.txt", "d:/x");
        });
        EXPECT_EQ(r.commands.size(), 1u);
        EXPECT_EQ(r.keys_left, 2);
    }
}

TEST(RunForming, PauseWaitsForOneKey)
{
    struct Case {
        const char* what;
        bool pause;
        std::string keys;
        int keys_left;
        const char* bottom_row;
    };
    const Case cases[] = {
        {"a two-byte key ends the wait whole", true, std::string("\0H", 2), 0, "PAUSE"},
        {"any key", true, "q", 0, "PAUSE"},
        {"the end of redirected keys ends the wait", true, "", 0, "PAUSE"},
        {"a plain run does not wait", false, "q", 1, ""},
    };
    for (const Case& c : cases) {
        sim::reset();
        sim::keys(c.keys);
        sim::on_command([](const std::string&) { sim::console_write("output of the command\r\n"); });
        sim::Result r = sim::run_function([&c]() {
            list_and_mark({});
            if (c.pause)
                run_with_pause("tt");
            else
                plain_run("tt");
        });
        ASSERT_EQ(r.status, 0) << c.what << "\n" << r.failure;
        EXPECT_EQ(r.commands, std::vector<std::string>{"tt"}) << c.what;
        EXPECT_EQ(r.keys_left, c.keys_left) << c.what;
        const int bottom = r.screen.rows - 1;
        EXPECT_EQ(r.screen.row(bottom), c.bottom_row) << c.what << "\n" << r.screen.dump();
        // The command's output stays above, below the listing it wrote over.
        EXPECT_EQ(r.screen.row(c.pause ? bottom - 2 : bottom - 1), "output of the command") << c.what << "\n"
                                                                                           << r.screen.dump();
    }
}

// A command the interpreter could not find or run (a POSIX shell's 127):
// PAUSE follows the operation once, whatever ran, so that the shell's own
// message can be read; a run whose commands all ran waits for nothing.
TEST(RunForming, ACommandNotRunIsFollowedByPause)
{
    struct Case {
        const char* what;
        Op op;
        const char* missing;  // the line whose command is not found
        int keys_left;        // of the two keys typed (a series reads one
                              // after each of its two commands)
    };
    const Case cases[] = {
        {"plain run", Op::Plain, "tt", 1},
        {"batched run", Op::Batch, "cat a.txt b.txt ", 1},
        {"the first of a series: one PAUSE at its end", Op::PerEntry, "cp a.txt d", 0},
        {"all of a series ran", Op::PerEntry, "", 0},
    };
    for (const Case& c : cases) {
        sim::reset();
        sim::make_file("C:\\A.TXT");
        sim::make_file("C:\\B.TXT");
        sim::keys("xy");
        static std::string missing;
        missing = c.missing;
        sim::on_command([](const std::string& line) {
            if (line == missing) sim::command_not_run();
        });
        sim::Result r = sim::run_function([&c]() {
            list_and_mark({"a.txt", "b.txt"});
            if (c.op == Op::Plain) plain_run("tt");
            if (c.op == Op::Batch) batch_run("cat", "", "");
            if (c.op == Op::PerEntry) per_entry_run("cp", "", "d");
        });
        ASSERT_EQ(r.status, 0) << c.what << "\n" << r.failure;
        EXPECT_EQ(r.keys_left, c.keys_left) << c.what;
        bool paused = r.screen.row(r.screen.rows - 1) == "PAUSE";
        EXPECT_EQ(paused, c.missing[0] != '\0') << c.what << "\n" << r.screen.dump();
    }
}

// The memory of the entry table goes to a command when nothing after it
// needs the entries before the redraw reads them again; a series keeps the
// table while marked entries are still to come. Afterwards the table is
// empty (its memory was the command's), and the next read fills it again.
TEST(RunForming, TheTableIsGivenToTheLastCommandOnly)
{
    std::vector<std::string> twenty;
    for (int i = 1; i <= 20; ++i) twenty.push_back(twelve(i));
    const std::vector<std::string> abc = {"a.txt", "bbbbbbbb.txt", "c.txt"};
    struct Case {
        const char* what;
        std::vector<std::string> marked;
        Op op;
        std::string command_template;
        const char* given;  // per line run: R the memory given, K the table kept
    };
    const Case cases[] = {
        {"one name", {}, Op::Batch, "less", "R"},
        {"three batched lines", twenty, Op::Batch, "abcdefghijkl", "KKR"},
        {"a pass that could place no name: nothing runs, the table kept", abc, Op::Batch, std::string(105, 'x'),
         ""},
        {"per entry: kept until the last marked entry", {"a.txt", "c.txt"}, Op::PerEntry, "cp", "KR"},
        {"per entry with nothing marked", {}, Op::PerEntry, "cp", "R"},
        {"a plain run", {}, Op::Plain, "tt", "R"},
        {"a run with pause", {}, Op::Pause, "tt", "R"},
    };
    for (const Case& c : cases) {
        sim::reset();
        sim::make_dir("C:\\WORK");
        for (const auto& f : twenty) sim::make_file("C:\\WORK\\" + f);
        for (const auto& f : abc) sim::make_file("C:\\WORK\\" + f);
        sim::set_current("C:\\WORK");
        sim::Result r = sim::run_function([&c]() {
            list_and_mark(c.marked);
            switch (c.op) {
            case Op::Batch: batch_run(c.command_template.c_str(), "a.txt", ""); break;
            case Op::PerEntry: per_entry_run(c.command_template.c_str(), "a.txt", "d:/x"); break;
            case Op::Plain: plain_run(c.command_template.c_str()); break;
            case Op::Pause: run_with_pause(c.command_template.c_str()); break;
            }
            sim::report(std::to_string(entry_count()));
            redraw();
            sim::report(std::to_string(entry_count()));
        });
        ASSERT_EQ(r.status, 0) << c.what << "\n" << r.failure;
        EXPECT_EQ(r.command_released, c.given) << c.what << "\n" << joined(r.commands);
        bool given = r.command_released.find('R') != std::string::npos;
        ASSERT_EQ(r.reports.size(), 2u) << c.what;
        EXPECT_EQ(r.reports[0], given ? "0" : "24") << c.what;
        EXPECT_EQ(r.reports[1], "24") << c.what;
    }
}

}  // namespace
