// Start-up and shutdown on the simulated machine: the banner, the two
// start-up errors, HOME as later programs see it, the start directory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/sim.h"

namespace {

const std::string BANNER =
    "Zorvan v.1.4 for FMR-CARD, PC98, ANSI terminal\r\n"
    "Copyright (C) the zo developers. Free software, no warranty.\r\n";
const std::string NO_HOME = "zo: HOME is not set\r\n";
const std::string NO_ZORC = "zo: Not found `_zorc'\r\n";
const std::string QUIT = "q" "yes\r";

std::string joined(const std::vector<std::string>& words)
{
    std::string out;
    for (const auto& w : words) out += (out.empty() ? "" : " ") + w;
    return out;
}

TEST(Startup, ArgumentsAndEnvironmentBeforeTheScreen)
{
    struct Case {
        std::vector<std::string> args;
        const char* home;  // null: HOME not set
        bool zorc;         // a _zorc in the current directory
        std::string out;
        int status;
    };
    const Case cases[] = {
        {{"-h"}, nullptr, false, BANNER, 0},
        {{"-h", "c:/"}, "c:/home", true, BANNER, 0},
        {{"c:/", "-h"}, nullptr, true, NO_HOME, 255},   // -h only as the first word
        {{"-H"}, nullptr, true, NO_HOME, 255},          // a directory name, not -h
        {{"-hh"}, nullptr, true, NO_HOME, 255},
        {{}, nullptr, true, NO_HOME, 255},
        {{}, "c:/home", false, NO_ZORC, 255},
        {{"-h"}, "c:/home", false, BANNER, 0},          // _zorc is not looked for
    };
    for (const Case& c : cases) {
        sim::reset();
        sim::make_dir("C:\\HOME");
        if (c.home != nullptr) sim::set_env("HOME", c.home);
        if (c.zorc) sim::write_file("C:\\_ZORC", "view=less\n");
        sim::Result r = sim::run(c.args);
        EXPECT_EQ(r.stdout_text, c.out) << joined(c.args);
        EXPECT_EQ(r.status, c.status) << joined(c.args) << "\n" << r.failure;
        EXPECT_TRUE(r.commands.empty()) << joined(c.args);
    }
}

TEST(Startup, HomeIsNormalisedForLaterPrograms)
{
    struct Case {
        const char* home;
        const char* seen;
    };
    const Case cases[] = {
        {"C:\\Users\\ME\\", "c:/users/me"},
        {"C:\\Users\\ME", "c:/users/me"},
        {"C:\\", "c:"},                // a root loses its one separator
        {"c:/", "c:"},
        {"c:/x//", "c:/x/"},           // two separators keep one
        {"", ""},                      // empty stays empty
        {"/", ""},
        {"A:\\\x81\\DIR\x82Z", "a:/\x81\\dir\x82Z"},  // double-byte characters untouched
    };
    for (const Case& c : cases) {
        sim::reset();
        sim::set_env("HOME", c.home);
        sim::write_file("C:\\_ZORC", "term=tt\n");
        sim::keys("t");
        sim::Result r = sim::run();
        ASSERT_EQ(r.command_home.size(), 1u) << c.home << "\n" << r.failure;
        EXPECT_EQ(r.commands[0], "tt") << c.home;
        EXPECT_EQ(r.command_home[0], c.seen) << c.home;
    }
}

TEST(Startup, StartDirectoryIsAppliedBeforeZorcIsLookedFor)
{
    struct Case {
        const char* arg;
        const char* zorc;      // the only _zorc on the machine
        const char* listed;    // where the first command ran
        const char* quit_to;   // the directory Quit leaves
    };
    const Case cases[] = {
        {"c:\\work", "C:\\WORK\\_ZORC", "C:\\WORK", "C:\\WORK"},
        {"C:\\WORK", "C:\\WORK\\_ZORC", "C:\\WORK", "C:\\WORK"},  // a capital drive letter too
        {"work", "C:\\WORK\\_ZORC", "C:\\WORK", "C:\\WORK"},      // no drive: the current one
        {"d:/src", "D:\\SRC\\_ZORC", "D:\\SRC", "D:\\SRC"},
        {"D:\\SRC", "D:\\SRC\\_ZORC", "D:\\SRC", "D:\\SRC"},
        {"c:\\nope", "C:\\_ZORC", "C:\\", "C:\\"},                 // unreachable: stays
        {"q:\\", "C:\\_ZORC", "C:\\", "C:\\"},                     // no such drive
        {"e:", "C:\\_ZORC", "C:\\", "C:\\"},                       // selectable, no directory: the same
        {"d:\\nope", "C:\\_ZORC", "C:\\", "C:\\"},                 // not on another drive either
        {"a:\\", "C:\\_ZORC", "C:\\", "C:\\"},                     // a drive not ready
        {"a:", "C:\\_ZORC", "C:\\", "C:\\"},
        {"d:", "D:\\SRC\\_ZORC", "D:\\SRC", "D:\\SRC"},            // a drive alone keeps its directory
    };
    for (const Case& c : cases) {
        sim::reset();
        sim::set_drive('A', sim::DriveState::NotReady);
        sim::set_drive('D', sim::DriveState::Ready);
        sim::set_drive('E', sim::DriveState::NoDirectory);
        sim::make_dir("C:\\HOME");
        sim::make_dir("C:\\WORK");
        sim::make_dir("D:\\SRC");
        sim::set_current("D:\\SRC");
        sim::set_current("C:\\");
        sim::set_env("HOME", "c:\\home");
        sim::write_file(c.zorc, "term=tt\n");
        sim::keys("t" + QUIT);
        sim::Result r = sim::run({c.arg});
        ASSERT_EQ(r.commands.size(), 1u) << c.arg << "\n" << r.stdout_text << r.failure;
        EXPECT_EQ(r.command_dirs[0], c.listed) << c.arg;
        EXPECT_EQ(r.current, c.quit_to) << c.arg;
    }
}

TEST(Startup, ShutdownLeavesTheScreenCleared)
{
    sim::reset();
    sim::set_env("HOME", "c:/");
    sim::write_file("C:\\_ZORC", "view=less\n");
    sim::make_file("C:\\A.TXT");
    sim::keys("e" "yes\r");
    sim::Result r = sim::run();
    EXPECT_EQ(r.status, 0) << r.failure;
    for (int row = 0; row < r.screen.rows; ++row) EXPECT_EQ(r.screen.row(row), "") << row;
    EXPECT_EQ(r.stdout_text, "");
}

}  // namespace

namespace {

// C: current in C:\\WORK, D: in D:\\TMP; D:\\OTHER exists.
void two_drives()
{
    sim::reset();
    sim::make_dir("C:\\WORK");
    sim::make_dir("C:\\HOME");
    sim::make_dir("D:\\TMP");
    sim::make_dir("D:\\OTHER");
    sim::set_current("D:\\TMP");
    sim::set_current("C:\\WORK");
    sim::set_env("HOME", "C:\\HOME");
}

}  // namespace

// A start that ends before the screen is taken leaves the user on the
// drive and in the directories current before zo started.
TEST(Startup, AnEarlyEndLeavesTheDrivesAsTheyWere)
{
    struct Case {
        std::vector<std::string> args;
        bool home;
        std::string out;
    };
    const Case cases[] = {
        {{"d:/other"}, true, NO_ZORC},
        {{"c:/home"}, true, NO_ZORC},
        {{"d:/other"}, false, NO_HOME},
    };
    for (const Case& c : cases) {
        two_drives();
        if (!c.home) sim::unset_env("HOME");
        sim::Result r = sim::run(c.args);
        EXPECT_EQ(r.stdout_text, c.out) << joined(c.args);
        EXPECT_EQ(r.status, 255) << joined(c.args);
        EXPECT_EQ(r.current, "C:\\WORK") << joined(c.args);
        EXPECT_EQ(r.drive_dirs, (std::vector<std::string>{"C:\\WORK", "D:\\TMP"})) << joined(c.args);
    }
}

// Find to another drive's folder, back on C:, then Quit or Enter and End:
// Quit puts back every drive's directory, Enter and End keeps them.
TEST(Startup, QuitPutsBackTheDirectoriesOfOtherDrives)
{
    struct Case {
        std::string end;
        std::string current;
        std::string d_dir;
    };
    const Case cases[] = {
        {QUIT, "C:\\WORK", "D:\\TMP"},
        {"e" "yes\r", "C:\\", "D:\\OTHER"},
    };
    for (const Case& c : cases) {
        two_drives();
        sim::write_file("C:\\HOME\\_ZORC", "view=vw\n");
        sim::keys("/d:/other\r" "/c:/\r" + c.end);
        sim::Result r = sim::run();
        ASSERT_EQ(r.status, 0) << r.failure;
        EXPECT_EQ(r.current, c.current) << c.end;
        EXPECT_EQ(r.drive_dirs, (std::vector<std::string>{"C:\\" + c.current.substr(3), c.d_dir})) << c.end;
    }
}
