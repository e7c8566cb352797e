// A character of several bytes typed where zo takes commands (the listing,
// PAUSE, the key test of a series) is one key bound to nothing, on every
// console: none of its bytes runs the command of its letter. Judged by the
// lines handed to the interpreter and the keys left unread.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/fixtures.h"
#include "sim/sim.h"

namespace {

using fixtures::joined;

// Shift JIS, as an input method hands each over: both bytes at once. The
// trail bytes are letters: プ 'v' (View), ア 'A' (Archive), ソ '\', フ 't'
// (Terminal program), ト 'g'.
const std::string PU = "\x83\x76";
const std::string A = "\x83\x41";
const std::string SOFUTO = "\x83\x5c\x83\x74\x83\x67";
const std::string LEAD = "\x83";
const std::string CTRL_C = "\x03";
const std::string CTRL_X = "\x18";

// C:\W lists "..", a.txt, b.txt and c.txt; the cursor starts on "..".
void work_machine()
{
    sim::reset();
    sim::set_env("HOME", "C:\\");
    sim::write_file("C:\\_ZORC", "view=vw\nterm=tt\narchive=arc\n");
    for (const char* name : {"A.TXT", "B.TXT", "C.TXT"}) sim::make_file(std::string("C:\\W\\") + name);
}

sim::Result run_keys(const std::string& keys)
{
    sim::keys(keys);
    return sim::run({"c:\\w"});
}

TEST(ShellKeys, ACharacterIsOneKeyThatDoesNothing)
{
    struct Case {
        const char* what;
        std::string keys;  // the keys then run out: zo ends as at Quit
        std::vector<std::string> lines;
    };
    const std::string view = "v";
    const std::string series = "jmmm" + CTRL_X + "echo\r";  // a.txt to c.txt
    const Case cases[] = {
        {"プ at the listing, then v", PU + view, {"vw .. "}},
        {"ソフト at the listing", SOFUTO + view, {"vw .. "}},
        {"ア opens no prompt", A + view, {"vw .. "}},
        {"a lead byte, then a byte that is no trail byte: that byte is a key",
         LEAD + "!" + "echo\r" + "x", {"echo"}},
        {"ア ends PAUSE and types nothing", "!echo\r" + A + view, {"echo", "vw .. "}},
        {"a lead byte ends PAUSE, the key after it is the listing's", "!echo\r" + LEAD + "!" + "ls\r" + "x",
         {"echo", "ls"}},
        {"ア after the first command of a series is the one key taken",
         series + A + CTRL_C, {"echo a.txt ", "echo b.txt "}},
        {"a lead byte, then Ctrl-C: the Ctrl-C stops the series after the next command",
         series + LEAD + CTRL_C, {"echo a.txt ", "echo b.txt "}},
    };
    for (const Case& c : cases) {
        work_machine();
        sim::Result r = run_keys(c.keys);
        ASSERT_EQ(r.status, 0) << c.what << "\n" << r.failure;
        EXPECT_EQ(joined(r.commands), joined(c.lines)) << c.what;
        EXPECT_EQ(r.keys_left, 0) << c.what;
        // No prompt was left open by a stray letter.
        EXPECT_EQ(r.screen.row(r.screen.rows - 1).find("Archive to:"), std::string::npos) << c.what;
    }
}

// The console's table decides: on a single-byte code page an ANSI console
// has no lead bytes, and 83h 76h are two keys, the second View.
TEST(ShellKeys, OnASingleByteCodePageEachByteIsAKey)
{
    if (sim::backend() != std::string("ansi")) GTEST_SKIP() << "the PC98 and FMR-CARD run Japanese DOS";
    work_machine();
    sim::set_lead_bytes({});
    sim::Result r = run_keys(PU);
    ASSERT_EQ(r.status, 0) << r.failure;
    EXPECT_EQ(r.commands, std::vector<std::string>{"vw .. "});
}

}  // namespace
