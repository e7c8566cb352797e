// The destination check of Copy and Rename: which question is asked, when
// none is, what the answer decides, and a drive that raises critical errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "listing/entries.h"
#include "platform/dos.h"
#include "screen/layout.h"
#include "shell/shell.h"
#include "sim/sim.h"

namespace {

const char* const NOT_DIRECTORY = "Not directory! OK?!: (yes or no) ";
const char* const EXISTS = "File exists! OK?!: (yes or no) ";
const char* const FATAL = " Fatal MSDOS error. No.[2]";

int rows_with(const sim::Screen& screen, const std::string& text)
{
    int n = 0;
    for (int r = 0; r < screen.rows; ++r)
        if (screen.row(r).find(text) != std::string::npos) ++n;
    return n;
}

struct Case {
    const char* what;
    bool marked;
    std::string destination;
    std::string keys;
    bool result;
    std::string prompt_row;  // what the prompt line shows afterwards
    int critical_errors;
};

TEST(Destination, QuestionsAndAnswers)
{
    const Case cases[] = {
        {"a directory, marked", true, "sub", "", true, "", 0},
        {"a directory, nothing marked", false, "c:/work/sub", "", true, "", 0},
        {"a bare drive without a disk", true, "b:", "", true, "", 0},
        {"a bare drive with its slash", true, "B:/", "", true, "", 0},
        {"a drive that does not exist", true, "q:", "", true, "", 0},
        {"marked, a new name", true, "new", "yes\r", true, std::string(NOT_DIRECTORY) + "yes", 0},
        {"marked, a new name, refused", true, "new", "no\r", false, std::string(NOT_DIRECTORY) + "no", 0},
        {"marked, an existing file: one question only", true, "b.txt", "yes\r", true,
         std::string(NOT_DIRECTORY) + "yes", 0},
        {"marked, wildcards are never a directory", true, "su?", "yes\r", true, std::string(NOT_DIRECTORY) + "yes", 0},
        {"marked, *.*", true, "*.*", "no\r", false, std::string(NOT_DIRECTORY) + "no", 0},
        {"an existing file", false, "b.txt", "yes\r", true, std::string(EXISTS) + "yes", 0},
        {"an existing file, refused", false, "b.txt", "no\r", false, std::string(EXISTS) + "no", 0},
        {"a new name", false, "new.txt", "", true, "", 0},
        {"yes in capitals", false, "b.txt", "Yes\r", false, std::string(EXISTS) + "Yes", 0},
        {"a blank before yes", false, "b.txt", " yes\r", false, std::string(EXISTS) + " yes", 0},
        {"a blank after yes", false, "b.txt", "yes \r", false, std::string(EXISTS) + "yes", 0},
        {"a lone y", false, "b.txt", "y\r", false, std::string(EXISTS) + "y", 0},
        {"an empty answer", false, "b.txt", "\r", false, "Quit", 0},
        {"Esc", true, "new", "\x1b", false, "Quit", 0},
        // A separator at the end names the directory before it.
        {"a directory and a slash, marked", true, "sub/", "", true, "", 0},
        {"a directory and a backslash, marked", true, "sub\\", "", true, "", 0},
        {"a whole path and a backslash, marked", true, "c:\\work\\sub\\", "", true, "", 0},
        {"a relative path and a backslash, marked", true, "..\\work\\sub\\", "", true, "", 0},
        {"marked, a new name and a backslash", true, "new\\", "no\r", false, std::string(NOT_DIRECTORY) + "no", 0},
        {"a new name and a slash", false, "new/", "", true, "", 0},
        {"a drive not ready, marked", true, "a:/x", "yes\r", true, std::string(NOT_DIRECTORY) + "yes", 1},
        {"a drive not ready: both tests fail", false, "a:/x", "", true, "", 2},
    };
    for (const Case& c : cases) {
        sim::reset();
        sim::set_screen_size(80, 24);  // the size the ANSI console reports
        sim::set_drive('A', sim::DriveState::NotReady);
        sim::make_dir("C:\\WORK\\SUB");
        sim::make_file("C:\\WORK\\A.TXT");
        sim::make_file("C:\\WORK\\B.TXT");
        sim::set_current("C:\\WORK");
        sim::keys(c.keys);
        sim::Result r = sim::run_function([&c]() {
            dos_set_critical_handler(on_critical_error);
            set_patterns("*.*");
            redraw();
            if (c.marked) entry_at(1)->mark = EntryMark::Marked;
            sim::report(check_destination(c.destination.c_str()) ? "true" : "false");
            sim::report(any_marked() == c.marked ? "marks kept" : "marks changed");
        });
        ASSERT_EQ(r.status, 0) << c.what << "\n" << r.failure;
        ASSERT_EQ(r.reports.size(), 2u) << c.what;
        EXPECT_EQ(r.reports[0], c.result ? "true" : "false") << c.what << "\n" << r.screen.dump();
        EXPECT_EQ(r.reports[1], "marks kept") << c.what;
        EXPECT_EQ(r.keys_left, 0) << c.what;
        EXPECT_EQ(r.screen.row(23), c.prompt_row) << c.what << "\n" << r.screen.dump();
        EXPECT_EQ(r.critical_errors, c.critical_errors) << c.what;
        EXPECT_EQ(rows_with(r.screen, FATAL), c.critical_errors) << c.what << "\n" << r.screen.dump();
    }
}

// Through the command loop: a refused check drops the command without a
// redraw, so the question and the typed answer stay on the prompt line.
TEST(Destination, RefusalDropsTheCommand)
{
    struct LoopCase {
        const char* what;
        std::string keys;
        std::vector<std::string> lines;
        const char* prompt_row;  // after the keys
    };
    const LoopCase cases[] = {
        {"Copy refused", "jc" "b.txt\r" "no\r", {}, "File exists! OK?!: (yes or no) no"},
        {"Copy accepted", "jc" "b.txt\r" "yes\r", {"cp a.txt b.txt"}, ""},
        {"Rename of marked entries to a file refused", "jmmr" "b.txt\r" "yess\r", {},
         "Not directory! OK?!: (yes or no) yess"},
        {"Rename of marked entries into a directory", "jmmr" "sub\r", {"mv a.txt b.txt sub"}, ""},
        {"Copy of marked entries, once each", "jmmc" "sub\r", {"cp a.txt sub", "cp b.txt sub"}, ""},
        {"Copy with the destination prompt cancelled", "jc\x1b", {}, "Quit"},
    };
    for (const LoopCase& c : cases) {
        sim::reset();
        sim::set_env("HOME", "c:/");
        sim::write_file("C:\\_ZORC", "copy=cp\nmove=mv\n");
        sim::make_dir("C:\\WORK\\SUB");
        sim::make_file("C:\\WORK\\A.TXT");
        sim::make_file("C:\\WORK\\B.TXT");
        sim::set_current("C:\\WORK");
        sim::keys(c.keys);
        sim::snap();
        sim::Result r = sim::run();
        ASSERT_EQ(r.status, 0) << c.what << "\n" << r.failure;
        EXPECT_EQ(r.commands, c.lines) << c.what;
        ASSERT_EQ(r.snapshots.size(), 1u) << c.what;
        EXPECT_EQ(r.snapshots[0].row(23), c.prompt_row) << c.what << "\n" << r.snapshots[0].dump();
    }
}

}  // namespace
