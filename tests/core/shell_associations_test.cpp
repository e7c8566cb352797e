// Enter on a plain file: the association row of its extension, or the
// view template, as the command lines and the "PAUSE" wait show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/fixtures.h"
#include "sim/sim.h"

namespace {

using fixtures::joined;

bool shows_pause(const sim::Screen& screen)
{
    for (int r = 0; r < screen.rows; ++r)
        if (screen.row(r) == "PAUSE") return true;
    return false;
}

struct Case {
    const char* what;
    std::string zorc;
    std::vector<std::string> files;  // in C:\WORK, as DOS stores them
    std::string keys;                // to the entry (".." is first) and Enter
    std::vector<std::string> lines;
    bool pause;
};

TEST(Associations, EnterOnAPlainFile)
{
    const std::string view = "view=less\next=\n";
    const Case cases[] = {
        {"a row with a command of two words", view + "lzh unpk x\n", {"DATA.LZH"}, "j\r", {"unpk x data.lzh"}, true},
        {"no dot: viewed", view + "txt tview\n", {"README"}, "j\r", {"less readme "}, false},
        {"the first of two rows wins", view + "txt first\ntxt second\n", {"NOTES.TXT"}, "j\r",
         {"first notes.txt"}, true},
        {"a shorter row does not match", view + "tx short\n", {"A.TXT"}, "j\r", {"less a.txt "}, false},
        {"a longer row does not match", view + "txt long\n", {"A.TX"}, "j\r", {"less a.tx "}, false},
        {"capitals in _zorc", view + "TXT TVIEW\n", {"NOTES.TXT"}, "j\r", {"tview notes.txt"}, true},
        {"a name listed in capitals", view + "txt tview\n", {"NOTES.TXT"}, "J\r", {"tview notes.txt"}, true},
        {"an empty row matches nothing", view + "\n", {"README"}, "j\r", {"less readme "}, false},
        {"a batch file with a row", view + "bat runbat\n", {"GO.BAT"}, "j\r", {"runbat go.bat"}, true},
        {"a batch file without one", view, {"GO.BAT"}, "j\r", {"less go.bat "}, false},
        {"a row without a command is no row", view + "dat\n", {"X.DAT"}, "j\r", {"less x.dat "}, false},
        {"a later row takes the place of one without a command", view + "dat\ndat dview\n", {"X.DAT"}, "j\r",
         {"dview x.dat"}, true},
        {"no view template runs nothing", "ext=\n", {"A.TXT"}, "j\r", {}, false},
        {"marks stay out of an associated open", view + "lzh unpk x\n", {"A.TXT", "B.TXT", "C.LZH"}, "jmm\r",
         {"unpk x c.lzh"}, true},
        {"without a row the file alone is viewed, marks or none", view + "lzh unpk x\n",
         {"A.TXT", "B.TXT", "C.DOC"}, "jmm\r", {"less c.doc "}, false},
        {"the file alone also when it is one of the marked", view, {"A.TXT", "B.TXT", "C.TXT"}, "jmmk\r",
         {"less b.txt "}, false},
    };
    for (const Case& c : cases) {
        sim::reset();
        sim::set_env("HOME", "c:/");
        sim::make_dir("C:\\WORK");
        sim::write_file("C:\\_ZORC", c.zorc);
        for (const auto& f : c.files) sim::make_file("C:\\WORK\\" + f);
        sim::set_current("C:\\WORK");
        sim::keys(c.keys);
        sim::snap();  // where the next key is read: in the PAUSE wait, or the loop
        sim::keys("x");
        sim::Result r = sim::run();
        ASSERT_EQ(r.status, 0) << c.what << "\n" << r.failure;
        EXPECT_EQ(joined(r.commands), joined(c.lines)) << c.what;
        ASSERT_EQ(r.snapshots.size(), 1u) << c.what;
        EXPECT_EQ(shows_pause(r.snapshots[0]), c.pause) << c.what << "\n" << r.snapshots[0].dump();
    }
}

}  // namespace
