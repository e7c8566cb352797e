// The PC98's keys: zo's own key assignments while zo reads keys, so that
// the arrows, ROLL UP and DOWN, HOME/CLR, INS, DEL and the function keys
// each do what the listing and the prompt bind them to (or nothing); the
// user's assignments while a program runs and after every end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "console/keys.h"
#include "platform/dos.h"
#include "sim/sim.h"

namespace {

// A key press (one of sim::Pc98Key) among the bytes of a sequence.
const int PRESS = 0x1000;
int press(int key)
{
    return PRESS + key;
}

void feed(const std::vector<int>& keys)
{
    for (int k : keys) {
        if (k >= PRESS)
            sim::pc98_key(k - PRESS);
        else
            sim::keys(std::string(1, static_cast<char>(k)));
    }
}

std::vector<int> text(const std::string& bytes)
{
    return std::vector<int>(bytes.begin(), bytes.end());
}

std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// C:\W lists .., a.txt, b.txt on one line; view and term record.
void work_machine()
{
    sim::reset();
    sim::set_env("HOME", "C:\\HOME");
    sim::write_file("C:\\HOME\\_ZORC", "view=rec\r\nterm=term\r\ncopy=copy\r\nremove=del\r\n");
    sim::make_file("C:\\W\\A.TXT");
    sim::make_file("C:\\W\\B.TXT");
}

const std::vector<int> QUIT = text("qyes\r");

TEST(Pc98Keys, EachKeyDoesWhatItsTableLineSays)
{
    using namespace sim;
    struct Case {
        const char* what;
        std::vector<int> keys;  // Quit follows
        std::vector<std::string> commands;
    };
    const std::vector<int> all_function_keys = {
        press(PC98_F1),     press(PC98_F1 + 1), press(PC98_F1 + 2), press(PC98_F1 + 3), press(PC98_F1 + 4),
        press(PC98_F1 + 5), press(PC98_F1 + 6), press(PC98_F1 + 7), press(PC98_F1 + 8), press(PC98_F1 + 9)};
    const Case cases[] = {
        {"down", {press(PC98_DOWN), 'v'}, {"rec a.txt "}},
        {"right", {'j', press(PC98_RIGHT), 'v'}, {"rec b.txt "}},
        {"up from the first entry to the last", {press(PC98_UP), 'v'}, {"rec b.txt "}},
        {"left", {'j', press(PC98_LEFT), 'v'}, {"rec .. "}},
        {"HOME/CLR to the top of the page", {'j', 'j', press(PC98_HOME_CLR), 'v'}, {"rec .. "}},
        {"ROLL UP to the next page, the only one", {'j', press(PC98_ROLL_UP), 'v'}, {"rec .. "}},
        {"ROLL DOWN to the previous page", {'j', press(PC98_ROLL_DOWN), 'v'}, {"rec .. "}},
        {"INS marks and moves down", {'j', press(PC98_INS), 'v'}, {"rec a.txt "}},
        {"DEL, HELP and the function keys do nothing",
         std::vector<int>{press(PC98_DEL), press(PC98_HELP), press(PC98_SHIFT_F1)} + all_function_keys +
             std::vector<int>{'v'},
         {"rec .. "}},
        {"F2 at a prompt neither cancels nor runs term",
         text("xrec") + std::vector<int>{press(PC98_F1 + 1)} + text(" 1\r"), {"rec 1 .. "}},
        {"the editing keys at a prompt",
         text("xec b") + std::vector<int>{press(PC98_HOME_CLR), 'r', press(PC98_RIGHT), press(PC98_RIGHT),
                                          press(PC98_RIGHT), press(PC98_DEL), 'a', press(PC98_LEFT), '\r'},
         {"rec a .. "}},
        {"up and down recall at a prompt",
         text("xrec 1\rxrec 2\rx") + std::vector<int>{press(PC98_UP), press(PC98_UP), press(PC98_DOWN), '\r'},
         {"rec 1 .. ", "rec 2 .. ", "rec 2 .. "}},
        {"a lone Esc still cancels, and the key after it is a key of its own", text("xrec\x1bv"), {"rec .. "}},
        {"F1 ends PAUSE and does nothing more", text("srem\r") + std::vector<int>{press(PC98_F1), 'v'},
         {"rem", "rec .. "}},
        {"Ctrl-C after a command of a series ends the series", text("jmm\x18rec\r\x03"), {"rec a.txt "}},
        {"another key after a command of a series is dropped", text("jmm\x18rec\rv"), {"rec a.txt ", "rec b.txt "}},
    };
    for (const Case& c : cases) {
        work_machine();
        feed(c.keys + QUIT);
        sim::Result r = sim::run({"c:\\w"});
        EXPECT_EQ(r.status, 0) << c.what << "\n" << r.failure;
        EXPECT_EQ(r.commands, c.commands) << c.what;
        EXPECT_EQ(r.keys_left, 0) << c.what;
    }
}

std::string key_name(int key)
{
    switch (key) {
    case KEY_UP: return "up";
    case KEY_DOWN: return "down";
    case KEY_LEFT: return "left";
    case KEY_RIGHT: return "right";
    case KEY_HOME: return "home";
    case KEY_PAGE_UP: return "page up";
    case KEY_PAGE_DOWN: return "page down";
    case KEY_INSERT: return "insert";
    case KEY_DELETE: return "delete";
    case KEY_OTHER: return "no key of zo's";
    default: break;
    }
    if (key >= KEY_F1 && key <= KEY_F10) return "F" + std::to_string(key - KEY_F1 + 1);
    char byte[16];
    snprintf(byte, sizeof byte, "byte %02Xh", static_cast<unsigned>(key));
    return byte;
}

// Under zo's assignments each key the PC98 has reads as one key of its own:
// never as Esc and a byte after it (F10 as Esc and Ctrl-W), never as
// another key.
TEST(Pc98Keys, EachKeyReadsAsItsOwnKey)
{
    using namespace sim;
    struct Case {
        int key;
        const char* read;
    };
    std::vector<Case> cases;
    for (int i = 0; i < 10; ++i) cases.push_back({PC98_F1 + i, nullptr});
    for (int i = 0; i < 10; ++i) cases.push_back({PC98_SHIFT_F1 + i, "no key of zo's"});
    const Case editing[] = {
        {PC98_ROLL_UP, "page down"}, {PC98_ROLL_DOWN, "page up"}, {PC98_INS, "insert"},
        {PC98_DEL, "delete"},        {PC98_UP, "up"},             {PC98_LEFT, "left"},
        {PC98_RIGHT, "right"},       {PC98_DOWN, "down"},         {PC98_HOME_CLR, "home"},
        {PC98_HELP, "no key of zo's"}, {PC98_SHIFT_HOME_CLR, "no key of zo's"},
    };
    cases.insert(cases.end(), std::begin(editing), std::end(editing));
    std::vector<std::string> expected;
    work_machine();
    for (const Case& c : cases) {
        sim::pc98_key(c.key);
        expected.push_back(c.read != nullptr ? c.read : "F" + std::to_string(c.key - PC98_F1 + 1));
    }
    sim::Result r = sim::run_function([] {
        con_keys_for_zo();
        for (int key = con_read_key(); key != KEY_END; key = con_read_key()) sim::report(key_name(key));
        con_keys_for_user();
    });
    ASSERT_EQ(r.status, 0) << r.failure;
    EXPECT_EQ(r.reports, expected);
}

// The function-key row shows the labels of the assignments in force: while
// zo reads keys, each function key keeps the label the user's assignment
// shows, or its text's first five bytes as they are (the console shows a
// control byte as its glyph: Enter as ♪).
TEST(Pc98Keys, FunctionKeysKeepTheUsersLabelsWhileZoReadsKeys)
{
    const char* const labels[] = {" C1  ", " CU  ", " CA  ", " S1  ", " SU  ", "VOID ", "NWL  ",
                                  "INS  ", "REP  ", " ^Z  ", "dir a", "dir b", "copy ", "del  ",
                                  "ren  ", "chkds", "chkds", "type ", "date\r", "time\r"};
    work_machine();
    sim::Result r = sim::run_function([] {
        con_keys_for_zo();
        sim::report(sim::pc98_assignments());
        con_keys_for_user();
    });
    ASSERT_EQ(r.reports.size(), 1u) << r.failure;
    const std::string& zo_keys = r.reports[0];
    for (int key = 0; key < 20; ++key) {
        SCOPED_TRACE(key < 10 ? "F" + std::to_string(key + 1) : "Shift-F" + std::to_string(key - 9));
        const std::string entry = zo_keys.substr(static_cast<size_t>(key) * 16, 16);
        EXPECT_EQ(entry[0], '\xfe') << "the key shows no label";
        EXPECT_EQ(entry.substr(1, 5), labels[key]);
    }
}

// While zo reads keys the function-key row in text VRAM is the user's, cell
// for cell, also where a key has no label of its own (the console shows
// its text from the slot's first cell, which no label can); with the row
// switched off zo writes nothing there, the prompt row.
TEST(Pc98Keys, TheFunctionKeyRowIsTheUsersWhileZoReadsKeys)
{
    struct Case {
        const char* what;
        std::string f1;  // the user's F1 entry ("": NEC's)
        uint8_t bottom_row;
    };
    const Case cases[] = {
        {"NEC's labels", "", 23},
        {"F1 without a label: DIR and Enter", "DIR\r", 23},
        {"F1 labelled with a kanji", "\xfe\x8a\xbf\x8e\x9a \x1bS", 23},
        {"the row switched off", "DIR\r", 24},
    };
    for (const Case& c : cases) {
        work_machine();
        if (!c.f1.empty()) sim::set_pc98_key_entry(sim::PC98_F1, c.f1);
        sim::set_pc98_bottom_row(c.bottom_row);
        sim::Result r = sim::run_function([] {
            sim::report(sim::pc98_function_row());
            con_keys_for_zo();
            sim::report(sim::pc98_function_row());
            con_keys_for_user();
            sim::report(sim::pc98_function_row());
        });
        ASSERT_EQ(r.reports.size(), 3u) << c.what << "\n" << r.failure;
        EXPECT_EQ(r.reports[1], r.reports[0]) << c.what << ": zo's row";
        EXPECT_EQ(r.reports[2], r.reports[0]) << c.what << ": the user's again";
        bool poked = false;
        for (const std::string& call : r.service_calls) poked = poked || call.rfind("poke", 0) == 0;
        EXPECT_EQ(poked, c.bottom_row == 23) << c.what;
    }
}

TEST(Pc98Keys, TheUserHasTheirAssignmentsInEveryProgramAndAfterEveryEnd)
{
    struct Case {
        const char* what;
        std::vector<int> keys;
        bool resident;  // the program stays where zo's memory was
        int status;
    };
    const Case cases[] = {
        {"Quit", text("srem\rx") + QUIT, false, 0},
        {"Enter and End", text("srem\rxeyes\r"), false, 0},
        {"the keys run out", text("srem\rx"), false, 0},
        {"not enough memory after a program", text("srem\r"), true, 255},
    };
    for (const Case& c : cases) {
        work_machine();
        feed(c.keys);
        bool resident = c.resident;
        sim::on_command([resident](const std::string&) {
            sim::report(sim::pc98_assignments() == sim::pc98_default_keys() ? "the user's" : "zo's");
            if (resident) sim::stay_resident();
        });
        sim::Result r = sim::run({"c:\\w"});
        EXPECT_EQ(r.status, c.status) << c.what << "\n" << r.failure;
        EXPECT_EQ(r.reports, std::vector<std::string>{"the user's"}) << c.what;
        EXPECT_EQ(r.pc98_keys, sim::pc98_default_keys()) << c.what;
    }
}

TEST(Pc98Keys, ZoSetsNothingWhenItEndsBeforeTheScreen)
{
    sim::reset();  // no HOME
    sim::Result r = sim::run();
    EXPECT_EQ(r.status, 255);
    for (const std::string& call : r.service_calls) EXPECT_EQ(call.find("buffer"), std::string::npos) << call;
}

}  // namespace
