// The break and critical-error handlers: the message on the bottom row, the
// find command's drive change undone, errors in a row, breaks that change
// nothing, and zo working on afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "listing/entries.h"
#include "platform/dos.h"
#include "platform/limits.h"
#include "screen/layout.h"
#include "shell/shell.h"
#include "sim/fixtures.h"
#include "sim/sim.h"

namespace {

using fixtures::cursor_name;

const std::string FATAL = " Fatal MSDOS error. No.[2]";
const int PROMPT_ROW = 23;  // the ANSI console's 80 x 24
const int STATUS_ROW = 22;

void work_machine()
{
    sim::reset();
    sim::set_screen_size(80, 24);
    sim::set_drive('A', sim::DriveState::NotReady);
    sim::set_env("HOME", "c:/");
    sim::write_file("C:\\_ZORC", "term=tt\ncopy=cp\n");
    sim::make_file("C:\\WORK\\A.TXT");
    sim::make_file("C:\\WORK\\B.TXT");
    sim::set_current("C:\\WORK");
}

TEST(CriticalError, MessageOnTheBottomRowScrollsUp)
{
    for (int errors : {1, 2, 3}) {
        work_machine();
        sim::Result r = sim::run_function([errors]() {
            dos_set_critical_handler(on_critical_error);
            set_patterns("*.*");
            redraw();
            for (int i = 0; i < errors; ++i) {
                uint16_t attributes = 0;
                sim::report(dos_get_attributes("a:\\x", &attributes) ? "succeeded" : "failed");
            }
            sim::report(std::to_string(critical_error_flag));
        });
        ASSERT_EQ(r.status, 0) << r.failure;
        EXPECT_EQ(r.critical_errors, errors);
        ASSERT_EQ(static_cast<int>(r.reports.size()), errors + 1);
        for (int i = 0; i < errors; ++i) EXPECT_EQ(r.reports[i], "failed");
        EXPECT_EQ(r.reports[errors], "1");
        // Each message went onto the bottom row and its line end scrolled it
        // up by one; the listing moved up with it.
        for (int i = 0; i < errors; ++i)
            EXPECT_EQ(r.screen.row(PROMPT_ROW - 1 - i), FATAL) << errors << "\n" << r.screen.dump();
        EXPECT_EQ(r.screen.row(PROMPT_ROW), "");
        EXPECT_EQ(r.screen.cursor_row, PROMPT_ROW);
        EXPECT_EQ(r.screen.cursor_column, 0);
        if (errors == 1) {
            EXPECT_EQ(r.screen.row(0).substr(0, 3), "../") << r.screen.dump();
        }
    }
}

// An error while the console's buffer is all but full: DOS takes no handle
// write inside INT 24h, so what waits and the message go out through the
// character service, in order, the message whole; what comes after it
// follows it.
TEST(CriticalError, MessageFollowsWhatWaitsInTheBuffer)
{
    work_machine();
    const std::string filler(OUTPUT_BUFFER_SIZE - 8, 'x');
    sim::Result r = sim::run_function([&filler]() {
        dos_set_critical_handler(on_critical_error);
        con_init();
        con_locate(0, 0);
        con_puts(filler.c_str());
        uint16_t attributes = 0;
        dos_get_attributes("a:\\x", &attributes);
        con_puts("after");
    });
    ASSERT_EQ(r.status, 0) << r.failure;
    EXPECT_EQ(r.console_bytes, "\x1b[1;1H" + filler + "\x1b[24;1H" + FATAL + "\r\nafter");
    EXPECT_EQ(r.screen.row(PROMPT_ROW - 1), FATAL) << r.screen.dump();
    EXPECT_EQ(r.screen.row(PROMPT_ROW), "after") << r.screen.dump();
}

// Entered once, the handler stays the registered one, and writes the code
// that the system passed.
void other_handler(int)
{
    sim::report("other handler");
}

TEST(CriticalError, HandlerKeepsItselfRegistered)
{
    work_machine();
    sim::Result r = sim::run_function([]() {
        set_patterns("*.*");
        redraw();
        dos_set_critical_handler(other_handler);
        on_critical_error(12);
        uint16_t attributes = 0;
        dos_get_attributes("a:\\x", &attributes);
    });
    ASSERT_EQ(r.status, 0) << r.failure;
    EXPECT_TRUE(r.reports.empty());
    EXPECT_EQ(r.screen.row(PROMPT_ROW - 2), " Fatal MSDOS error. No.[12]") << r.screen.dump();
    EXPECT_EQ(r.screen.row(PROMPT_ROW - 1), FATAL) << r.screen.dump();
}

TEST(CriticalError, FindUndoesTheDriveChange)
{
    work_machine();
    sim::keys("jj/" "a:\r");
    sim::snap();
    sim::keys("/" "a:/\r");
    sim::snap();
    sim::keys("t");
    sim::Result r = sim::run({"c:\\work"});
    ASSERT_EQ(r.status, 0) << r.failure;
    EXPECT_GE(r.critical_errors, 2);
    ASSERT_EQ(r.snapshots.size(), 2u);
    for (const sim::Screen& s : r.snapshots) {
        // Back in the listing the user came from, the cursor where it was.
        EXPECT_EQ(s.row(0), " c:/work/*.*") << s.dump();
        EXPECT_EQ(cursor_name(s, STATUS_ROW), "b.txt") << s.dump();
    }
    // zo goes on working there.
    EXPECT_EQ(r.commands, std::vector<std::string>{"tt"});
    EXPECT_EQ(r.command_dirs, std::vector<std::string>{"C:\\WORK"});
    EXPECT_EQ(r.current, "C:\\WORK");
}

// The message stays on the bottom row through the redraws that follow the
// failed request (find's change of drive and back), and until a key: a
// redraw after that key draws the listing alone. A key read by a prompt
// counts too.
TEST(CriticalError, MessageStaysUntilTheNextKey)
{
    struct Case {
        const char* what;
        std::string next;           // after the find
        std::string bottom_row;     // at the snapshot after it
    };
    const Case cases[] = {
        {"Ctrl-L", "\x0c", ""},
        {"a cursor key, then Ctrl-L", "j\x0c", ""},
        {"a pattern typed", "p*.txt\r", ""},
        {"no key yet", "", FATAL},
    };
    for (const Case& c : cases) {
        work_machine();
        sim::keys("/a:\r");
        sim::snap();
        sim::keys(c.next);
        sim::snap();
        sim::Result r = sim::run();
        ASSERT_EQ(r.status, 0) << c.what << "\n" << r.failure;
        ASSERT_EQ(r.snapshots.size(), 2u) << c.what;
        EXPECT_EQ(r.snapshots[0].row(0), " c:/work/*.*") << c.what;
        EXPECT_EQ(r.snapshots[0].row(PROMPT_ROW), FATAL) << c.what << "\n" << r.snapshots[0].dump();
        EXPECT_EQ(r.snapshots[1].row(PROMPT_ROW), c.bottom_row) << c.what << "\n" << r.snapshots[1].dump();
    }
}

TEST(CriticalError, DuringTheDestinationCheck)
{
    struct Case {
        const char* what;
        std::string keys;
        int errors;
        int messages;            // on the screen at the snapshot
        const char* prompt_row;  // at the snapshot
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // Marked: the directory test fails, the question follows the message.
        {"marked", "jmc" "a:/x\r", 1, 1, "Not directory! OK?!: (yes or no)", {}},
        // Nothing marked: both tests fail (no directory, nothing there), the
        // copy runs and the redraw after it has repaired the screen, the
        // message written again on the bottom row.
        {"nothing marked", "jc" "a:/x\r", 2, 0, FATAL.c_str(), {"cp a.txt a:/x"}},
    };
    for (const Case& c : cases) {
        work_machine();
        sim::keys(c.keys);
        sim::snap();
        // The series takes one waiting key after its command: Ctrl-L.
        sim::keys("yes\r" "\x0c" "t");
        sim::Result r = sim::run({"c:\\work"});
        ASSERT_EQ(r.status, 0) << c.what << "\n" << r.failure;
        EXPECT_EQ(r.critical_errors, c.errors) << c.what;
        ASSERT_EQ(r.snapshots.size(), 1u);
        const sim::Screen& s = r.snapshots[0];
        EXPECT_EQ(s.row(PROMPT_ROW), c.prompt_row) << c.what << "\n" << s.dump();
        if (c.messages > 0) {
            EXPECT_EQ(s.row(PROMPT_ROW - 1), FATAL) << c.what << "\n" << s.dump();
        }
        std::vector<std::string> lines = c.lines;
        if (c.messages > 0) lines.push_back("cp a.txt a:/x");
        lines.push_back("tt");
        EXPECT_EQ(r.commands, lines) << c.what;
    }
}

TEST(Break, NeverEndsZoAndLeavesNoTrace)
{
    // Marked a.txt copied onto the file b.txt: a question, "yes", a Ctrl-L
    // that the copy series takes after its command, then t.
    // The same keys with no break and with breaks reported at every read.
    const std::string before = "jm" "c" "b.txt\r";
    const std::string after = "yes\r" "\x0c" "t";
    sim::Result plain;
    for (int breaks : {0, 1, 3}) {
        work_machine();
        for (size_t i = 0; i < before.size() + after.size(); ++i) {
            if (i == before.size()) sim::snap();
            for (int b = 0; b < breaks; ++b) sim::ctrl_break();
            sim::keys(std::string(1, (before + after)[i]));
        }
        sim::Result r = sim::run({"c:\\work"});
        ASSERT_EQ(r.status, 0) << breaks << "\n" << r.failure;
        ASSERT_EQ(r.snapshots.size(), 1u);
        if (breaks == 0) {
            plain = r;
            continue;
        }
        EXPECT_EQ(r.snapshots[0].text, plain.snapshots[0].text) << breaks << "\n" << r.snapshots[0].dump();
        EXPECT_EQ(r.screen.text, plain.screen.text) << breaks;
        EXPECT_EQ(r.commands, plain.commands) << breaks;
        EXPECT_EQ(r.keys_left, 0) << breaks;
    }
    EXPECT_EQ(plain.snapshots[0].row(PROMPT_ROW), "Not directory! OK?!: (yes or no)");
    EXPECT_EQ(plain.commands, (std::vector<std::string>{"cp a.txt b.txt", "tt"}));
}

}  // namespace
