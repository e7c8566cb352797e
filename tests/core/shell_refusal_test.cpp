// A change of directory refused where the platform says why (as the host
// does): Enter, Find and the start keep the listing, and the bottom row
// says " NAME: REASON"; where it says nothing (DOS) all stays silent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/fixtures.h"
#include "sim/sim.h"

namespace {

using fixtures::cursor_name;

const int PROMPT_ROW = 23;  // the ANSI console's 80 x 24
const int STATUS_ROW = 22;

// C:\DDDDDDDD\... seven levels deep: 62 characters of current directory,
// so that its folder X (and the file Y.TXT) would pass DOS's 63.
const std::string DEEP = "C:\\DDDDDDDD\\DDDDDDDD\\DDDDDDDD\\DDDDDDDD\\DDDDDDDD\\DDDDDDDD\\DDDDDDDD";
const std::string DEEP_DOS = "c:/dddddddd/dddddddd/dddddddd/dddddddd/dddddddd/dddddddd/dddddddd";

void deep_machine(const std::string& reason)
{
    sim::reset();
    sim::set_screen_size(80, 24);
    sim::set_env("HOME", "c:/");
    sim::write_file("C:\\_ZORC", "view=less\n");
    sim::make_dir(DEEP + "\\X");
    sim::make_file(DEEP + "\\Y.TXT");
    sim::set_current(DEEP);
    if (!reason.empty()) sim::set_refusal_reason(reason);
}

TEST(Refusal, EnterAndFindSayWhyAndKeepTheListing)
{
    struct Case {
        const char* what;
        std::string reason;  // what the platform says; "" as DOS
        std::string keys;    // to x and the refused change
        const char* bottom;
        const char* cursor;
    };
    const Case cases[] = {
        {"Enter, with a reason", "Path too deep for zo", "j\r", " x: Path too deep for zo", "x"},
        {"Find, with a reason", "Path too deep for zo", "j/x\r", " x: Path too deep for zo", "x"},
        {"Enter on DOS: silent, the cursor to the origin", "", "j\r", "", ".."},
    };
    for (const Case& c : cases) {
        deep_machine(c.reason);
        sim::keys(c.keys);
        sim::snap();
        sim::keys("e" "yes\r");
        sim::Result r = sim::run();
        ASSERT_EQ(r.status, 0) << c.what << "\n" << r.failure;
        EXPECT_EQ(r.current, DEEP) << c.what;
        ASSERT_EQ(r.snapshots.size(), 1u) << c.what;
        const sim::Screen& s = r.snapshots[0];
        EXPECT_EQ(s.row(0), " " + DEEP_DOS + "/*.*") << c.what << "\n" << s.dump();
        EXPECT_EQ(s.row(PROMPT_ROW), c.bottom) << c.what << "\n" << s.dump();
        EXPECT_EQ(cursor_name(s, STATUS_ROW), c.cursor) << c.what << "\n" << s.dump();
    }
}

// The start directory refused: the first screen lists where zo was and
// says why; a name too long for the row keeps its end.
TEST(Refusal, TheStartSaysWhyOnTheFirstScreen)
{
    const std::string long_name = "c:/" + std::string(60, 'a') + "/tail";
    struct Case {
        std::string argument;
        std::string bottom;
    };
    const Case cases[] = {
        {"c:/nosuch", " c:/nosuch: No such file or directory"},
        // 79 columns: " ...", the last 48 characters, ": " and the reason.
        {long_name, " ..." + long_name.substr(long_name.size() - 48) + ": No such file or directory"},
    };
    for (const Case& c : cases) {
        deep_machine("No such file or directory");
        sim::snap();
        sim::keys("q" "yes\r");
        sim::Result r = sim::run({c.argument});
        ASSERT_EQ(r.status, 0) << c.argument << "\n" << r.failure;
        ASSERT_EQ(r.snapshots.size(), 1u);
        const sim::Screen& s = r.snapshots[0];
        EXPECT_EQ(s.row(0), " " + DEEP_DOS + "/*.*") << s.dump();
        EXPECT_EQ(s.row(PROMPT_ROW), c.bottom) << s.dump();
    }
}

}  // namespace
