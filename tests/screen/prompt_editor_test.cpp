// The prompt line and its editor, driven by keys on the simulated machine
// and judged by the screen, the answer handed back and the history.
#include <string.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "lineinput/prompt.h"
#include "screen/message.h"
#include "shell/shell.h"
#include "sim/fixtures.h"
#include "sim/sim.h"

namespace {

using fixtures::filler;
using fixtures::repeat;

const std::string CTRL_A = "\x01";
const std::string CTRL_B = "\x02";
const std::string CTRL_C = "\x03";
const std::string CTRL_D = "\x04";
const std::string CTRL_E = "\x05";
const std::string CTRL_F = "\x06";
const std::string CTRL_G = "\x07";
const std::string BACKSPACE = "\x08";
const std::string CTRL_K = "\x0b";
const std::string ENTER = "\r";
const std::string CTRL_N = "\x0e";
const std::string CTRL_P = "\x10";
const std::string ESC = "\x1b";

// COUNT printable characters that differ from their neighbours, so that a
// view of the line shows which part of it is on the screen.
std::string letters(int count, int start = 0)
{
    std::string text;
    for (int i = 0; i < count; ++i) text += static_cast<char>('0' + (start + i) % 75);
    return text;
}

const char* const HOME = "c:/home/user";

struct Answer {
    bool accepted = false;
    std::string text;  // the caller's buffer after the prompt
};

struct Session {
    std::vector<Answer> answers;
    std::vector<std::string> history;  // entries 0 (oldest) to 7
    bool guards_intact = false;
    bool listing_covered = false;
    int columns = 0;
    int rows = 0;
    sim::Result result;

    const sim::Screen& screen() const { return result.screen; }
    std::string prompt_row() const { return result.screen.row(rows - 1); }
    std::string prompt_row(const sim::Screen& s) const { return s.row(rows - 1); }
    // True when every row above the prompt row still shows its filler.
    bool rest_untouched(const sim::Screen& s) const
    {
        for (int r = 0; r < rows - 1; ++r)
            if (s.row(r) != filler(r, columns)) return false;
        return true;
    }
};

struct PromptSetup {
    std::string text = "Copy to: ";
    int prompts = 1;
    std::string home = HOME;
    std::vector<std::string> history;  // preset entries, oldest first
};

// Runs SETUP.prompts prompts one after the other in a fresh program, after
// the keys given with sim::keys. The caller's buffer is framed by guard
// bytes and preset to a sentinel before each prompt.
Session ask(const PromptSetup& setup)
{
    Session s;
    s.result = sim::run_function([&setup] {
        static char home[512];
        strncpy(home, setup.home.c_str(), sizeof home - 1);
        home_directory = home;
        for (size_t i = 0; i < setup.history.size() && i < HISTORY_SIZE; ++i)
            strncpy(history[i], setup.history[i].c_str(), LINE_SIZE - 1);
        con_init();
        for (int r = 0; r < screen_rows - 1; ++r) {
            con_locate(0, static_cast<int16_t>(r));
            con_puts(filler(r, screen_cols).c_str());
        }
        struct {
            char before[32];
            char answer[LINE_SIZE];
            char after[32];
        } frame;
        bool guards = true;
        for (int i = 0; i < setup.prompts; ++i) {
            memset(&frame, '#', sizeof frame);
            frame.answer[LINE_SIZE - 1] = '\0';
            bool ok = prompt(setup.text.c_str(), frame.answer);
            sim::report(ok ? "true" : "false");
            sim::report(std::string(frame.answer, strnlen(frame.answer, LINE_SIZE)));
            for (char c : frame.before) guards = guards && c == '#';
            for (char c : frame.after) guards = guards && c == '#';
        }
        for (int i = 0; i < HISTORY_SIZE; ++i) sim::report(history[i]);
        sim::report(guards ? "intact" : "broken");
        sim::report(listing_covered ? "covered" : "clear");
        sim::report(std::to_string(screen_cols));
        sim::report(std::to_string(screen_rows));
    });
    const std::vector<std::string>& r = s.result.reports;
    size_t expected = static_cast<size_t>(2 * setup.prompts + HISTORY_SIZE + 4);
    EXPECT_EQ(r.size(), expected) << "the run ended early; status " << s.result.status;
    if (r.size() != expected) return s;
    size_t at = 0;
    for (int i = 0; i < setup.prompts; ++i) {
        Answer a;
        a.accepted = r[at++] == "true";
        a.text = r[at++];
        s.answers.push_back(a);
    }
    for (int i = 0; i < HISTORY_SIZE; ++i) s.history.push_back(r[at++]);
    s.guards_intact = r[at++] == "intact";
    s.listing_covered = r[at++] == "covered";
    s.columns = std::stoi(r[at++]);
    s.rows = std::stoi(r[at++]);
    return s;
}

Session ask(const std::string& keys, const PromptSetup& setup = PromptSetup())
{
    sim::reset();
    sim::keys(keys);
    return ask(setup);
}

std::vector<std::string> numbered_history(const std::string& stem)
{
    std::vector<std::string> entries;
    for (int i = 0; i < HISTORY_SIZE; ++i) entries.push_back(stem + std::to_string(i));
    return entries;
}

// ---- Accepting and cancelling ----

TEST(PromptLine, AcceptedAnswerComesBackAsTypedAndJoinsTheHistory)
{
    PromptSetup setup;
    setup.history = numbered_history("old");
    Session s = ask("Dir One/Two.TXT  x" + ENTER, setup);
    ASSERT_EQ(s.answers.size(), 1u);
    EXPECT_TRUE(s.answers[0].accepted);
    EXPECT_EQ(s.answers[0].text, "Dir One/Two.TXT  x");  // capitals and blanks kept
    EXPECT_EQ(s.prompt_row(), "Copy to: Dir One/Two.TXT  x");
    EXPECT_EQ(s.screen().cursor_row, s.rows - 1);
    EXPECT_EQ(s.screen().cursor_column, 27);
    EXPECT_TRUE(s.rest_untouched(s.screen())) << s.screen().dump();
    std::vector<std::string> expected = numbered_history("old");
    expected.erase(expected.begin());
    expected.push_back("Dir One/Two.TXT  x");
    EXPECT_EQ(s.history, expected);
    EXPECT_FALSE(s.listing_covered);
    EXPECT_TRUE(s.guards_intact);
}

TEST(PromptLine, CancelAndEmptyAnswerShowQuitAndLeaveTheBufferAlone)
{
    struct Case {
        const char* what;
        std::string keys;
        bool empty_entry_added;
    };
    const Case cases[] = {
        {"Esc after typing", "abc" + ESC, false},
        {"Ctrl-G after typing", "abc" + CTRL_G, false},
        {"keys run out (end of redirected input)", "abc", false},
        {"Enter on an empty answer", ENTER, true},
        {"Enter after the answer was erased", "ab" + BACKSPACE + BACKSPACE + ENTER, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PromptSetup setup;
        setup.history = numbered_history("old");
        Session s = ask(c.keys, setup);
        ASSERT_EQ(s.answers.size(), 1u);
        EXPECT_FALSE(s.answers[0].accepted);
        EXPECT_EQ(s.answers[0].text, std::string(LINE_SIZE - 1, '#'));
        EXPECT_EQ(s.prompt_row(), "Quit");
        EXPECT_TRUE(s.rest_untouched(s.screen())) << s.screen().dump();
        std::vector<std::string> expected = numbered_history("old");
        if (c.empty_entry_added) {
            expected.erase(expected.begin());
            expected.push_back("");
        }
        EXPECT_EQ(s.history, expected);
        EXPECT_EQ(s.result.keys_left, 0);
    }
}

TEST(PromptLine, NextPromptForgetsAnEarlierCompletion)
{
    // A completion sets the pending redraw; the next prompt starts without
    // it, so cancelling there shows "Quit" again.
    sim::reset();
    sim::make_file("C:\\MAIN.C");
    sim::keys("ma\t" + ENTER + "x" + ESC);
    PromptSetup setup;
    setup.prompts = 2;
    Session s = ask(setup);
    ASSERT_EQ(s.answers.size(), 2u);
    EXPECT_TRUE(s.answers[0].accepted);
    EXPECT_EQ(s.answers[0].text, "main.c");
    EXPECT_FALSE(s.answers[1].accepted);
    EXPECT_EQ(s.prompt_row(), "Quit");
    EXPECT_FALSE(s.listing_covered);
}

// ---- Editing keys ----

TEST(PromptLine, EditingKeysActOnlyWhereTheyCan)
{
    struct Case {
        const char* what;
        std::string keys;      // Enter follows
        std::string answer;
        int cursor_column;     // where the cursor stands when Enter comes
    };
    const Case cases[] = {
        {"Ctrl-B and Backspace at the answer's start do nothing",
         CTRL_B + BACKSPACE + "abc" + repeat(CTRL_B, 4) + BACKSPACE + "X", "Xabc", 10},
        {"Ctrl-F, Ctrl-D and Ctrl-E at the end do nothing",
         "abc" + CTRL_F + CTRL_D + CTRL_E + "Z", "abcZ", 13},
        {"Ctrl-D deletes the character at the cursor", "abcd" + CTRL_B + CTRL_B + CTRL_D, "abd", 11},
        {"Backspace deletes the character before it", "abcd" + CTRL_B + CTRL_B + BACKSPACE, "acd",
         10},
        {"Ctrl-K cuts the line at the cursor", "abcdef" + repeat(CTRL_B, 3) + CTRL_K, "abc", 12},
        {"Ctrl-K at the end changes nothing", "abc" + CTRL_K, "abc", 12},
        {"Ctrl-A and Ctrl-E jump to either end", "abc" + CTRL_A + "X" + CTRL_E + "Y", "XabcY", 14},
        {"Ctrl-F moves right over the text", "abc" + CTRL_A + CTRL_F + "X", "aXbc", 11},
        {"characters insert at the cursor", "ac" + CTRL_B + "b", "abc", 11},
        {"Ctrl-C and other control bytes are ignored", "a" + CTRL_C + "\x1f" + "\x0c" + "b", "ab", 11},
        {"one Backspace removes a whole double-byte character", "x\x82\xa0" + BACKSPACE, "x", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Session s = ask(c.keys + ENTER);
        ASSERT_EQ(s.answers.size(), 1u);
        EXPECT_TRUE(s.answers[0].accepted);
        EXPECT_EQ(s.answers[0].text, c.answer);
        EXPECT_EQ(s.prompt_row(), "Copy to: " + c.answer);
        EXPECT_EQ(s.screen().cursor_column, c.cursor_column);
        EXPECT_EQ(s.history[HISTORY_SIZE - 1], c.answer);
    }
}

TEST(PromptLine, CtrlKErasesTheRowWithoutMovingTheCursor)
{
    sim::reset();
    sim::keys("abcdef" + repeat(CTRL_B, 4));
    sim::snap();
    sim::keys(CTRL_K);
    sim::snap();
    sim::keys("Z" + ENTER);
    Session s = ask(PromptSetup());
    ASSERT_EQ(s.answers.size(), 1u);
    ASSERT_EQ(s.result.snapshots.size(), 2u);
    const sim::Screen& before = s.result.snapshots[0];
    const sim::Screen& after = s.result.snapshots[1];
    EXPECT_EQ(s.prompt_row(before), "Copy to: abcdef");
    EXPECT_EQ(s.prompt_row(after), "Copy to: ab");
    EXPECT_EQ(before.cursor_column, 11);
    EXPECT_EQ(after.cursor_column, 11);
    EXPECT_EQ(s.answers[0].text, "abZ");
}

// ---- The view of a long line ----

TEST(PromptLine, LongLineScrollsAtTheRightEdgeAndBackWithCtrlAAndCtrlE)
{
    const std::string text = "Copy to: ";
    const std::string typed = letters(75);
    const std::string line = text + typed;  // 84 characters
    sim::reset();
    sim::keys(typed.substr(0, 70));
    sim::snap();  // 0: 79 characters, still unscrolled
    sim::keys(typed.substr(70, 1));
    sim::snap();  // 1: the 71st answer character scrolls the line
    sim::keys(typed.substr(71));
    sim::snap();  // 2: scrolled by 5
    sim::keys(CTRL_A);
    sim::snap();  // 3: the line from its start, cursor after the prompt text
    sim::keys(repeat(CTRL_F, 70));
    sim::snap();  // 4: cursor in column 79, not yet scrolled
    sim::keys(CTRL_F);
    sim::snap();  // 5: one more scrolls by one
    sim::keys(CTRL_E);
    sim::snap();  // 6: back to the end
    sim::keys(ENTER);
    Session s = ask(PromptSetup());
    ASSERT_EQ(s.result.snapshots.size(), 7u);
    ASSERT_EQ(s.columns, 80);
    struct View {
        size_t first;  // index of the line shown in column 0
        int cursor;
    };
    const View views[] = {{0, 79}, {1, 79}, {5, 79}, {0, 9}, {0, 79}, {1, 79}, {5, 79}};
    for (size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE("snapshot " + std::to_string(i));
        const sim::Screen& shot = s.result.snapshots[i];
        size_t length = i < 1 ? 79 : (i < 2 ? 80 : line.size());
        std::string shown = line.substr(0, length).substr(views[i].first, 79);
        EXPECT_EQ(s.prompt_row(shot), shown);
        EXPECT_EQ(shot.cursor_column, views[i].cursor);
        EXPECT_EQ(shot.cursor_row, s.rows - 1);
        EXPECT_EQ(shot.cell(79, s.rows - 1, 1), " ");  // the last column stays empty
        EXPECT_TRUE(s.rest_untouched(shot)) << shot.dump();
    }
    EXPECT_EQ(s.answers[0].text, typed);
}

TEST(PromptLine, ViewMovesByOneAtTheLeftEdge)
{
    const std::string typed = letters(118);  // a full line with "Copy to: "
    const std::string line = "Copy to: " + typed;
    sim::reset();
    sim::keys(typed + repeat(CTRL_B, 79));
    sim::snap();  // cursor in column 0, view from index 48
    sim::keys(CTRL_B);
    sim::snap();  // the view moves left by one
    sim::keys(repeat(CTRL_B, 38));
    sim::snap();  // the cursor reaches the first answer character, index 9
    sim::keys(CTRL_B + BACKSPACE);
    sim::snap();  // nothing more
    sim::keys(CTRL_A);
    sim::snap();  // Ctrl-A at the answer's start still shows the line from its start
    sim::keys(ENTER);
    Session s = ask(PromptSetup());
    ASSERT_EQ(s.result.snapshots.size(), 5u);
    const size_t first[] = {48, 47, 9, 9, 0};
    const int cursor[] = {0, 0, 0, 0, 9};
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE("snapshot " + std::to_string(i));
        const sim::Screen& shot = s.result.snapshots[i];
        EXPECT_EQ(s.prompt_row(shot), line.substr(first[i], 79));
        EXPECT_EQ(shot.cursor_column, cursor[i]);
    }
    EXPECT_EQ(s.answers[0].text, typed);
}

// ---- The full line ----

TEST(PromptLine, FullLineTakesNoMoreAndBackspaceMakesRoomForOne)
{
    const std::string typed = letters(130);
    sim::reset();
    sim::keys(typed);
    sim::snap();
    sim::keys(CTRL_A + "X" + CTRL_E + BACKSPACE + "YZ" + ENTER);
    Session s = ask(PromptSetup());
    ASSERT_EQ(s.answers.size(), 1u);
    const std::string kept = typed.substr(0, 118);  // 127 - 9
    const sim::Screen& full = s.result.snapshots.at(0);
    EXPECT_EQ(s.prompt_row(full), ("Copy to: " + kept).substr(48));
    EXPECT_EQ(full.cursor_column, 79);
    EXPECT_EQ(s.answers[0].text, kept.substr(0, 117) + "Y");
    EXPECT_EQ(s.history[HISTORY_SIZE - 1], kept.substr(0, 117) + "Y");
    EXPECT_TRUE(s.guards_intact);
}

// What typing KEYS leaves in an answer with room for ROOM bytes, by the
// Shift JIS rule: a lead byte (81h-9Fh, E0h-FCh) and its trail byte
// (40h-FCh, not 7Fh) go in together or not at all, and a lead byte that no
// trail byte follows is dropped.
std::string typed_answer(const std::string& keys, size_t room)
{
    auto lead = [](uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); };
    auto trail = [](uint8_t b) { return b >= 0x40 && b != 0x7F && b != 0xFF; };
    std::string answer;
    for (size_t i = 0; i < keys.size();) {
        size_t n = 1;
        if (lead(static_cast<uint8_t>(keys[i]))) {
            if (i + 1 >= keys.size() || !trail(static_cast<uint8_t>(keys[i + 1]))) {
                ++i;
                continue;
            }
            n = 2;
        }
        if (answer.size() + n <= room) answer += keys.substr(i, n);
        i += n;
    }
    return answer;
}

TEST(PromptLine, TwoHundredKeyAnswerOverrunsNothing)
{
    // Every sort of key, two hundred of them, at several prompts: the line
    // never passes 127 characters and the caller's buffer keeps its frame.
    std::string keys;
    for (int i = 0; i < 200; ++i) keys += static_cast<char>(0x20 + (i * 37) % 0xE0);
    PromptSetup setup;
    setup.prompts = 3;
    setup.text = "Delete DIRECTORY?! OK?: (yes or no) ";
    sim::reset();
    sim::keys(keys + ENTER + CTRL_P + keys + ENTER + keys + CTRL_A + keys + CTRL_P + CTRL_P + ENTER);
    Session s = ask(setup);
    ASSERT_EQ(s.answers.size(), 3u);
    const size_t room = 127 - 36;
    const std::string kept = typed_answer(keys, room);
    EXPECT_EQ(s.answers[0].text, kept);
    // The recalled answer, then what still fits of the keys after it.
    EXPECT_EQ(s.answers[1].text, kept + typed_answer(keys, room - kept.size()));
    EXPECT_EQ(s.answers[2].text, kept);
    EXPECT_TRUE(s.guards_intact);
    EXPECT_EQ(s.history[HISTORY_SIZE - 1], kept);
    EXPECT_EQ(s.result.status, 0);
}

// ---- History ----

TEST(PromptLine, HistoryRecallWalksEightEntriesAndStopsAtBothEnds)
{
    std::string keys;
    for (int i = 1; i <= 9; ++i) keys += "a" + std::to_string(i) + ENTER;  // a1 drops out
    sim::reset();
    sim::keys(keys + "typed" + CTRL_P);
    sim::snap();  // 0: newest
    sim::keys(CTRL_N);
    sim::snap();  // 1: Ctrl-N at the newest does nothing; "typed" is gone
    sim::keys(repeat(CTRL_P, 7));
    sim::snap();  // 2: the oldest
    sim::keys(CTRL_P);
    sim::snap();  // 3: a ninth step does nothing
    sim::keys(CTRL_N);
    sim::snap();  // 4: one newer
    sim::keys(ENTER);
    PromptSetup setup;
    setup.prompts = 10;
    Session s = ask(setup);
    ASSERT_EQ(s.answers.size(), 10u);
    ASSERT_EQ(s.result.snapshots.size(), 5u);
    const char* const shown[] = {"a9", "a9", "a2", "a2", "a3"};
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE("snapshot " + std::to_string(i));
        EXPECT_EQ(s.prompt_row(s.result.snapshots[i]), std::string("Copy to: ") + shown[i]);
        EXPECT_EQ(s.result.snapshots[i].cursor_column, 11);
    }
    EXPECT_EQ(s.answers[9].text, "a3");
    const std::vector<std::string> expected = {"a3", "a4", "a5", "a6", "a7", "a8", "a9", "a3"};
    EXPECT_EQ(s.history, expected);
}

TEST(PromptLine, RecallFromAnEmptyHistoryShowsAnEmptyAnswer)
{
    sim::reset();
    sim::keys("abc" + CTRL_P);
    sim::snap();
    sim::keys(ENTER);
    Session s = ask(PromptSetup());
    EXPECT_EQ(s.prompt_row(s.result.snapshots.at(0)), "Copy to:");  // row() drops end blanks
    EXPECT_EQ(s.result.snapshots.at(0).cursor_column, 9);
    EXPECT_FALSE(s.answers.at(0).accepted);
    EXPECT_EQ(s.prompt_row(), "Quit");
}

TEST(PromptLine, RecalledEntryIsCutToFitTheLine)
{
    // An entry of 127 characters, recalled at a prompt of 15.
    PromptSetup setup;
    setup.text = "Shell command: ";
    setup.history = numbered_history("h");
    setup.history[HISTORY_SIZE - 1] = letters(127);
    Session s = ask(CTRL_P + ENTER, setup);
    ASSERT_EQ(s.answers.size(), 1u);
    EXPECT_EQ(s.answers[0].text, letters(112));
    EXPECT_EQ(s.history[HISTORY_SIZE - 1], letters(112));
    EXPECT_EQ(s.screen().cursor_column, 79);
    EXPECT_TRUE(s.guards_intact);
}

// ---- The home directory ----

TEST(PromptLine, TildeBeginningAWordIsReplacedByTheHomeDirectory)
{
    const std::string long_home = "c:/" + std::string(96, 'h');  // 99 characters
    const std::string huge_home = "c:/" + std::string(123, 'h');  // 126 characters
    // The home directory as the answer names it: with DOS's separator.
    auto dos = [](std::string path) {
        for (char& ch : path)
            if (ch == '/') ch = '\\';
        return path;
    };
    struct Case {
        const char* what;
        std::string home;
        std::string typed;
        std::string answer;
    };
    const Case cases[] = {
        {"a leading ~", HOME, "~/src", dos(HOME) + "\\src"},
        {"~ alone", HOME, "~", dos(HOME)},
        {"a ~ inside a word is part of it", HOME, "a~b~", "a~b~"},
        {"an 8.3 alias", HOME, "mylong~1.txt sub/subdir~1", "mylong~1.txt sub/subdir~1"},
        {"every word that begins with ~", HOME, "cp ~/a x~ ~", "cp " + dos(HOME) + "\\a x~ " + dos(HOME)},
        {"no ~ at all", HOME, "No Tilde/HERE ", "No Tilde/HERE "},
        {"an answer made too long is cut at 127", long_home, "~/" + letters(60),
         (dos(long_home) + "\\" + letters(60)).substr(0, 127)},
        {"a second home cut at 127", long_home, "~ ~/x", (dos(long_home) + " " + dos(long_home)).substr(0, 127)},
        {"a home reaching the limit by itself", huge_home, "abc ~def", ("abc " + dos(huge_home)).substr(0, 127)},
        {"an empty home drops the ~", "", "x ~y", "x y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PromptSetup setup;
        setup.home = c.home;
        Session s = ask(c.typed + ENTER, setup);
        ASSERT_EQ(s.answers.size(), 1u);
        EXPECT_TRUE(s.answers[0].accepted);
        EXPECT_EQ(s.answers[0].text, c.answer);
        EXPECT_EQ(s.history[HISTORY_SIZE - 1], c.typed);  // the history keeps the ~
        EXPECT_EQ(s.prompt_row(), "Copy to: " + c.typed.substr(0, c.typed.find_last_not_of(' ') + 1));
        EXPECT_EQ(s.screen().cursor_column, static_cast<int>(9 + c.typed.size()));
        EXPECT_TRUE(s.guards_intact);
    }
}

// ---- move_text, as the Archive command uses it ----

TEST(PromptLine, MoveTextKeepsTextAndTerminatorInBothDirections)
{
    sim::reset();
    sim::Result r = sim::run_function([] {
        char buffer[16];
        auto show = [&buffer] { sim::report(std::string(buffer, sizeof buffer)); };
        memcpy(buffer, "abcdef\0XXXXXXXXX", 16);
        move_text(buffer + 1, buffer);  // one to the right
        show();
        memcpy(buffer, "abcdef\0XXXXXXXXX", 16);
        move_text(buffer, buffer + 1);  // one to the left
        show();
        memcpy(buffer, "abcdef\0XXXXXXXXX", 16);
        move_text(buffer + 5, buffer);  // far to the right, overlapping
        show();
        memcpy(buffer, "abcdef\0XXXXXXXXX", 16);
        move_text(buffer + 2, buffer + 2);  // onto itself
        show();
    });
    ASSERT_EQ(r.reports.size(), 4u);
    EXPECT_EQ(r.reports[0], std::string("aabcdef\0XXXXXXXX", 16));
    EXPECT_EQ(r.reports[1], std::string("bcdef\0\0XXXXXXXXX", 16));
    EXPECT_EQ(r.reports[2], std::string("abcdeabcdef\0XXXX", 16));
    EXPECT_EQ(r.reports[3], std::string("abcdef\0XXXXXXXXX", 16));
}

}  // namespace

// A console may report no width at all (the FMR-CARD BIOS is asked for its
// size at every redraw): the editor still edits the line it holds.
TEST(PromptLine, EditsOnAConsoleThatReportsNoWidth)
{
    sim::reset();
    if (!sim::use_screen(0, 24)) GTEST_SKIP() << "this console cannot report a width of 0";
    sim::keys("abc" + BACKSPACE + CTRL_B + "x" + CTRL_E + "d" + ENTER);
    sim::Result r = sim::run_function([] {
        con_init();
        char answer[LINE_SIZE] = "";
        bool accepted = prompt("Find: ", answer);
        sim::report(accepted ? answer : "(cancelled)");
        sim::report(std::to_string(line_length) + " " + std::to_string(cursor_x));
    });
    ASSERT_EQ(r.reports.size(), 2u) << r.failure;
    EXPECT_EQ(r.reports[0], "axbd");
    EXPECT_EQ(r.reports[1], "10 0");
}
