// The simulated machine itself, where a fault in it would make other tests
// pass or fail for the wrong reason: the directory search, paths and the
// current directory, critical errors, the environment, the keyboard, runs.
#include <gtest/gtest.h>
#include <signal.h>

#include "platform/dos.h"
#include "sim/screen_model.h"
#include "sim/sim.h"

namespace {

std::string joined(const std::vector<std::string>& names)
{
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : " ") + n;
    return out;
}

// Every name a search returns, in order, as one text (or "-").
std::string search_all(const char* pattern, uint8_t attributes)
{
    FindRecord record;
    std::vector<std::string> names;
    for (bool found = dos_find_first(pattern, attributes, &record); found; found = dos_find_next(&record))
        names.push_back(record.name);
    return names.empty() ? "-" : joined(names);
}

class SimMachine : public ::testing::Test {
protected:
    void SetUp() override { sim::reset(); }
};

TEST_F(SimMachine, SearchFollowsDosMatchingAndAttributes)
{
    sim::set_volume_label('C', "SYSTEMDISK1");
    sim::make_file("C:\\README");
    sim::make_file("C:\\MAIN.C", 120, sim::pack_date(1995, 3, 4), sim::pack_time(13, 14, 16));
    sim::make_file("C:\\MAIN.H");
    sim::make_file("C:\\A.TXT");
    sim::make_file("C:\\AB.TXT");
    sim::make_file("C:\\SECRET.DAT", 0, 0, 0, 0x22);
    sim::make_file("C:\\IO.SYS", 0, 0, 0, 0x07);
    sim::make_dir("C:\\SRC");
    sim::make_file("C:\\SRC\\LIB.C");
    sim::make_dir("C:\\SRC\\OBJ");
    sim::set_current("C:\\SRC");

    struct Case {
        const char* pattern;
        uint8_t attributes;
        const char* names;
    };
    const Case cases[] = {
        {"C:\\*.*", 0x00, "README MAIN.C MAIN.H A.TXT AB.TXT"},
        {"C:\\*.*", 0x10, "README MAIN.C MAIN.H A.TXT AB.TXT SRC"},
        {"C:\\*.*", 0x37, "README MAIN.C MAIN.H A.TXT AB.TXT SECRET.DAT IO.SYS SRC"},
        {"C:\\*.*", 0xFF, "SYSTEMDI.SK1 README MAIN.C MAIN.H A.TXT AB.TXT SECRET.DAT IO.SYS SRC"},
        {"C:\\*.*", 0x08, "SYSTEMDI.SK1"},
        {"C:\\*", 0xFF, "README SRC"},           // "*" is "????????.   ": no extension
        {"c:/main.?", 0x00, "MAIN.C MAIN.H"},
        {"C:\\A?.TXT", 0x00, "A.TXT AB.TXT"},    // "?" also matches nothing at the end
        {"C:\\?B.TXT", 0x00, "AB.TXT"},
        {"C:\\M*.C", 0x00, "MAIN.C"},
        {"C:\\SRC\\*.*", 0x00, "LIB.C"},
        {"C:\\SRC\\*.*", 0x10, ". .. LIB.C OBJ"},
        {"c:/src/obj/*.*", 0xFF, ". .."},
        {"*.*", 0x10, ". .. LIB.C OBJ"},        // the current directory
        {"..\\MAIN.C", 0x00, "MAIN.C"},
        {"C:\\SRC", 0x37, "SRC"},
        {"C:\\SRC\\", 0x37, "-"},
        {"C:\\NOPE\\*.*", 0xFF, "-"},
        {"C:\\SRC\\*\\*.*", 0xFF, "-"},
        {"Q:\\*.*", 0xFF, "-"},
        {"", 0xFF, "-"},
    };
    sim::Result r = sim::run_function([&cases]() {
        for (const Case& c : cases) sim::report(search_all(c.pattern, c.attributes));
    });
    ASSERT_EQ(r.status, 0) << r.failure;
    ASSERT_EQ(r.reports.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(r.reports[i], cases[i].names) << cases[i].pattern << " attr " << int(cases[i].attributes);
    EXPECT_EQ(r.critical_errors, 0);
}

TEST_F(SimMachine, FindRecordCarriesTheEntryAndItsOwnSearchState)
{
    sim::make_file("C:\\ONE.TXT", 70000, sim::pack_date(2001, 12, 31), sim::pack_time(23, 59, 58), 0x21);
    sim::make_file("C:\\TWO.TXT");
    sim::make_file("C:\\X.C");
    sim::make_file("C:\\Y.C");
    sim::Result r = sim::run_function([]() {
        FindRecord a, b;
        dos_find_first("C:\\*.TXT", 0, &a);
        char line[96];
        snprintf(line, sizeof line, "%s %02X %u %04X %04X", a.name, a.attribute, a.size, a.date, a.time);
        sim::report(line);
        // A second search in another record does not disturb the first.
        dos_find_first("C:\\*.C", 0, &b);
        sim::report(b.name);
        sim::report(dos_find_next(&a) ? a.name : "-");
        sim::report(dos_find_next(&b) ? b.name : "-");
        sim::report(dos_find_next(&a) ? a.name : "-");
        sim::report(dos_find_next(&b) ? b.name : "-");
    });
    char first[96];
    snprintf(first, sizeof first, "ONE.TXT 21 70000 %04X %04X", sim::pack_date(2001, 12, 31), sim::pack_time(23, 59, 58));
    EXPECT_EQ(joined(r.reports), std::string(first) + " X.C TWO.TXT Y.C - -");
}

TEST_F(SimMachine, OddRawNamesNeverOverflowTheFindRecord)
{
    sim::Entry odd;
    odd.name = "A-NAME-FAR-LONGER-THAN-TWELVE";
    sim::add_raw_entry("C:\\", odd);
    sim::Result r = sim::run_function([]() {
        FindRecord record;
        memset(&record, 'x', sizeof record);
        sim::report(dos_find_first("C:\\*.*", 0, &record) ? record.name : "-");
    });
    EXPECT_EQ(r.reports, std::vector<std::string>{"A-NAME-FAR-L"});
}

TEST_F(SimMachine, ChangeAndCurrentDirectory)
{
    sim::make_dir("C:\\SRC\\LIB");
    sim::make_dir("D:\\TMP");
    sim::set_current("C:\\SRC");
    struct Case {
        const char* path;
        bool ok;
        const char* current;  // drive and directory afterwards
    };
    const Case cases[] = {
        {"LIB", true, "C:\\SRC\\LIB"},
        {"..", true, "C:\\SRC"},
        {"\\", true, "C:\\"},
        {"c:/src/lib", true, "C:\\SRC\\LIB"},
        {"C:\\SRC\\LIB\\..\\..", true, "C:\\"},
        {"..", false, "C:\\"},                 // no parent of a root
        {"C:\\NOPE", false, "C:\\"},
        {"C:\\SR?", false, "C:\\"},
        {"d:\\tmp", true, "C:\\"},             // D's directory, C stays current
        {"Q:\\", false, "C:\\"},
        {"", false, "C:\\"},
    };
    sim::Result r = sim::run_function([&cases]() {
        for (const Case& c : cases) {
            bool ok = dos_change_dir(c.path);
            char dir[64];
            dos_current_dir(0, dir);
            std::string current = std::string(1, char('A' + dos_current_drive())) + ":\\" + dir;
            sim::report(std::string(c.path) + (ok ? " ok " : " refused ") + current);
        }
        char d[64];
        sim::report(dos_current_dir(4, d) ? d : "-");
        sim::report(dos_current_dir(17, d) ? d : "-");
        dos_select_drive(3);
        sim::report(std::string(1, char('A' + dos_current_drive())));
        dos_select_drive(16);  // no drive Q: the current one stays
        sim::report(std::string(1, char('A' + dos_current_drive())));
    });
    ASSERT_EQ(r.reports.size(), std::size(cases) + 4);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(r.reports[i],
                  std::string(cases[i].path) + (cases[i].ok ? " ok " : " refused ") + cases[i].current);
    EXPECT_EQ(r.reports[std::size(cases)], "TMP");
    EXPECT_EQ(r.reports[std::size(cases) + 1], "-");
    EXPECT_EQ(r.reports[std::size(cases) + 2], "D");
    EXPECT_EQ(r.reports[std::size(cases) + 3], "D");
    EXPECT_EQ(r.current, "D:\\TMP");
}

int handled_code = -1;
int handled_count = 0;
void count_critical(int code)
{
    handled_code = code;
    ++handled_count;
}

TEST_F(SimMachine, EveryRequestOnADriveNotReadyRaisesTheCriticalError)
{
    sim::set_drive('A', sim::DriveState::NotReady);
    sim::on_command([](const std::string&) {
        FindRecord record;
        dos_find_first("A:\\*.*", 0xFF, &record);  // the command's own: zo's handler is not in force
    });
    sim::Result r = sim::run_function([]() {
        dos_set_critical_handler(count_critical);
        FindRecord record;
        uint16_t attributes;
        char dir[64];
        std::string failed;
        failed += dos_find_first("A:\\*.*", 0xFF, &record) ? "" : "find ";
        failed += dos_change_dir("A:\\") ? "" : "cd ";
        failed += dos_current_dir(1, dir) ? "" : "pwd ";
        failed += dos_get_attributes("a:/x", &attributes) ? "" : "attr ";
        failed += dos_open("A:\\_ZORC") < 0 ? "open " : "";
        sim::report(failed + std::to_string(handled_count) + " " + std::to_string(handled_code));
        dos_select_drive(0);  // selecting raises nothing
        sim::report(std::to_string(handled_count) + " " + std::string(1, char('A' + dos_current_drive())));
        dos_run_interpreter("dir a:", true);
        sim::report(std::to_string(handled_count));
        dos_set_critical_handler(nullptr);
        sim::report(dos_change_dir("A:\\") ? "changed" : "refused");
    });
    EXPECT_EQ(r.reports, (std::vector<std::string>{"find cd pwd attr open 5 2", "5 A", "5", "refused"}));
    EXPECT_EQ(r.critical_errors, 7);
    EXPECT_EQ(r.current, "A:\\");
}

TEST_F(SimMachine, EnvironmentChangedInPlaceReachesTheCommand)
{
    sim::set_env("HOME", "C:\\USER");
    sim::set_env("PATH", "C:\\DOS");
    sim::make_dir("C:\\WORK");
    sim::set_current("C:\\WORK");
    sim::Result r = sim::run_function([]() {
        char* home = dos_getenv("HOME");
        sim::report(home);
        home[0] = 'c';
        home[2] = '/';
        sim::report(dos_getenv("PATH"));
        sim::report(dos_getenv("PAT") == nullptr ? "none" : "found");
        dos_run_interpreter("echo hi", true);
    });
    EXPECT_EQ(r.reports, (std::vector<std::string>{"C:\\USER", "C:\\DOS", "none"}));
    EXPECT_EQ(r.commands, std::vector<std::string>{"echo hi"});
    EXPECT_EQ(r.command_home, std::vector<std::string>{"c:/USER"});
    EXPECT_EQ(r.command_dirs, std::vector<std::string>{"C:\\WORK"});
}

TEST_F(SimMachine, KeysSnapsAndTheCommandAction)
{
    sim::keys("a");
    sim::snap();
    sim::keys("bc");
    sim::snap();
    sim::on_command([](const std::string& line) {
        sim::report("command " + line + " key " + std::string(1, char(sim::read_key())));
        sim::console_write("output");
        sim::make_file("C:\\MADE.TXT", 3);
        sim::remove_path("C:\\GONE.TXT");
    });
    sim::make_file("C:\\GONE.TXT");
    sim::Result r = sim::run_function([]() {
        dos_write_stdout("one");
        sim::report(std::string(1, char(dos_read_key())));
        dos_write_stdout("\r\ntwo");
        dos_run_interpreter("run", true);
        sim::report(dos_key_waiting() ? "waiting" : "none");
        sim::report(std::string(1, char(dos_read_key())));
        sim::report(dos_read_key() == KEY_END ? "end" : "more");
    });
    EXPECT_EQ(r.reports, (std::vector<std::string>{"a", "command run key b", "waiting", "c", "end"}));
    ASSERT_EQ(r.snapshots.size(), 2u);
    // Each snap is taken as the key after it is read: "b" in the command,
    // then the read at the end of the keys.
    EXPECT_EQ(r.snapshots[0].row(0), "one");
    EXPECT_EQ(r.snapshots[0].row(1), "two");
    EXPECT_EQ(r.snapshots[1].row(1), "twooutput");
    EXPECT_EQ(r.stdout_text, "one\r\ntwo");
    EXPECT_EQ(r.keys_left, 0);
    EXPECT_EQ(r.disk.count("C:\\MADE.TXT"), 1u);
    EXPECT_EQ(r.disk.count("C:\\GONE.TXT"), 0u);
}

TEST_F(SimMachine, BreakHandlerLastsForOneDelivery)
{
    sim::keys("x");
    sim::ctrl_break();
    sim::keys("y");
    sim::ctrl_break();
    sim::keys("z");
    static int breaks;
    breaks = 0;
    sim::Result r = sim::run_function([]() {
        dos_set_break_handler([](int) { ++breaks; });
        for (int i = 0; i < 3; ++i) {
            char key = char(dos_read_key());
            sim::report(std::string(1, key) + std::to_string(breaks));
        }
    });
    // The second break finds no handler: the default ends the program.
    EXPECT_EQ(r.reports, (std::vector<std::string>{"x0", "y1"}));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.keys_left, 1);
}

TEST_F(SimMachine, ExitStatusAndCrashes)
{
    EXPECT_EQ(sim::run_function([]() { dos_exit(255); }).status, 255);
    sim::Result crashed = sim::run_function([]() { raise(SIGSEGV); });
    EXPECT_EQ(crashed.status, -2);
    // The signal itself, or the sanitizer's exit when it caught the fault.
    EXPECT_TRUE(crashed.failure.find("signal 11") != std::string::npos ||
                crashed.failure.find("sanitizer") != std::string::npos)
        << crashed.failure;
}

TEST_F(SimMachine, FilesOpenAndReadInPieces)
{
    sim::write_file("C:\\ZO\\_ZORC", "view=less\r\n");
    sim::Result r = sim::run_function([]() {
        int h = dos_open("c:/zo/_zorc");
        char piece[8] = {};
        int n = dos_read(h, piece, 5);
        sim::report(std::to_string(n) + std::string(piece, 5));
        n = dos_read(h, piece, 8);
        sim::report(std::to_string(n) + std::string(piece, n));
        sim::report(std::to_string(dos_read(h, piece, 8)));
        dos_close(h);
        sim::report(std::to_string(dos_read(h, piece, 8)));
        sim::report(std::to_string(dos_open("C:\\ZO")));
    });
    EXPECT_EQ(r.reports, (std::vector<std::string>{"5view=", "6less\r\n", "0", "-1", "-1"}));
}

// The screen model stands for a DOS console, not a VT terminal: where the
// two differ, screens drawn by zo would look right here and wrong on DOS.
TEST(SimScreenModel, BehavesAsADosConsole)
{
    struct Case {
        const char* what;
        std::string bytes;
        int row;
        std::string text;        // that row, without blanks at its end
        int cursor_column, cursor_row;
        std::string reverse;     // the row's map up to its last 'R', or ""
    };
    const std::string x80(80, 'x');
    const Case cases[] = {
        {"clear homes the cursor", "abc\x1b[5;5H\x1b[2J", 0, "", 0, 0, ""},
        {"the last column wraps at once", x80, 0, x80, 0, 1, ""},
        {"the bottom-right cell scrolls", "top\x1b[25;80Hz", 23, std::string(79, ' ') + "z", 0, 24, ""},
        {"tab writes blanks", "xxxxxxxxxx\r\ta", 0, "        ax", 9, 0, ""},
        {"line feed keeps the column", "ab\ncd", 1, "  cd", 4, 1, ""},
        {"backspace", "ab\bc", 0, "ac", 2, 0, ""},
        {"save and restore", "\x1b[5;10H\x1b[s\x1b[1;1Hq\x1b[u", 0, "q", 9, 4, ""},
        {"Shift JIS and C1 bytes are cells", "\x82\xa0\x9b\x90", 0, "\x82\xa0\x9b\x90", 4, 0, ""},
        {"reverse clear to the end of the row", "\x1b[7mAB\x1b[K\x1b[m", 0, "AB", 2, 0, std::string(80, 'R')},
        {"reverse clear of the screen", "\x1b[7m\x1b[2J\x1b[mn", 5, "", 1, 0, std::string(80, 'R')},
        {"reverse video ends at ESC[m", "a\x1b[7mbc\x1b[md", 0, "abcd", 4, 0, ".RR"},
    };
    for (const Case& c : cases) {
        sim::ScreenModel model(80, 25);
        model.write(c.bytes);
        sim::Screen s = model.capture(true);
        EXPECT_EQ(s.row(c.row), c.text) << c.what << "\n" << s.dump();
        EXPECT_EQ(s.cursor_column, c.cursor_column) << c.what;
        EXPECT_EQ(s.cursor_row, c.cursor_row) << c.what;
        std::string map = s.reverse[static_cast<size_t>(c.row)];
        size_t last = map.find_last_of('R');
        EXPECT_EQ(last == std::string::npos ? "" : map.substr(0, last + 1), c.reverse) << c.what;
    }
}

}  // namespace
