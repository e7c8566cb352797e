// Japanese text on every console: a double-byte character is one character
// for the line editor, its window, completion and every cell and row drawn.
// Judged by the lines handed to the interpreter and by the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/fixtures.h"
#include "sim/sim.h"

namespace {

using fixtures::repeat;

const std::string CTRL_A = "\x01";
const std::string CTRL_B = "\x02";
const std::string CTRL_D = "\x04";
const std::string CTRL_E = "\x05";
const std::string CTRL_F = "\x06";
const std::string BACKSPACE = "\x08";
const std::string TAB = "\t";
const std::string CTRL_K = "\x0b";
const std::string ENTER = "\r";
const std::string ESC = "\x1b";

// Shift JIS: 漢 字 ソ (trail byte 5Ch) 予 定 表 (5Ch) 資 料 感 フ ト ー ス.
const std::string KAN = "\x8a\xbf";
const std::string JI = "\x8e\x9a";
const std::string SO = "\x83\x5c";
const std::string YO = "\x97\x5c";
const std::string TEI = "\x92\xe8";
const std::string HYO = "\x95\x5c";
const std::string SHI = "\x8e\x91";
const std::string RYO = "\x97\xbf";
const std::string KAN2 = "\x8a\xb4";
const std::string FU = "\x83\x74";
const std::string TO = "\x83\x67";
const std::string BAR = "\x81\x5b";
const std::string SU = "\x83\x58";

// The prompt row and the status row of the 80 x 24 layout every console
// has by default.
const int PROMPT_ROW = 23;
const int STATUS_ROW = 22;

// zo with a shell command typed as KEYS at "Shell command: " (then Enter,
// and a key for PAUSE): the line the interpreter receives, and the screen
// as it stood at each snap.
sim::Result shell_line(const std::string& keys, bool snap_before_enter = false)
{
    sim::set_env("HOME", "C:\\");
    sim::write_file("C:\\_ZORC", "view=vw\n");
    sim::keys("s" + keys);
    if (snap_before_enter) sim::snap();
    sim::keys(ENTER + " q" + "yes" + ENTER);
    return sim::run();
}

TEST(DoubleByte, EditingKeysStepOverWholeCharacters)
{
    struct Case {
        const char* what;
        std::string keys;
        std::string line;  // what the interpreter receives
        int cursor_column; // on the prompt row before Enter
    };
    const std::string text = "ab" + KAN + JI;
    const int start = 15;  // "Shell command: "
    const Case cases[] = {
        {"Backspace after a kanji removes all of it", text + BACKSPACE, "ab" + KAN, start + 4},
        {"Backspace after a 5Ch trail byte", "a" + SO + BACKSPACE, "a", start + 1},
        {"Ctrl-D on a kanji removes all of it", text + CTRL_A + CTRL_F + CTRL_F + CTRL_D, "ab" + JI, start + 2},
        {"Ctrl-F steps over a kanji, a letter goes in after it", text + CTRL_A + repeat(CTRL_F, 3) + "X",
         "ab" + KAN + "X" + JI, start + 5},
        {"six Ctrl-F reach the end and stop there", text + CTRL_A + repeat(CTRL_F, 6) + "X", text + "X",
         start + 7},
        {"Ctrl-B steps back over a kanji", text + CTRL_B + "X", "ab" + KAN + "X" + JI, start + 5},
        {"Ctrl-K after Ctrl-B keeps the first kanji whole", text + CTRL_B + CTRL_K, "ab" + KAN, start + 4},
        {"a lead byte with Enter after it is dropped", "ab" + KAN.substr(0, 1), "ab", start + 2},
        {"a lead byte with no trail byte after it is dropped, the byte counts",
         "a" + KAN.substr(0, 1) + ".b", "a.b", start + 3},
        {"a lead byte before a control key is dropped, the key acts",
         "ab" + KAN.substr(0, 1) + CTRL_B + "X", "aXb", start + 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim::reset();
        sim::Result r = shell_line(c.keys, true);
        ASSERT_EQ(r.status, 0) << r.failure;
        EXPECT_EQ(r.commands, std::vector<std::string>{c.line});
        ASSERT_EQ(r.snapshots.size(), 1u);
        const sim::Screen& s = r.snapshots[0];
        EXPECT_EQ(s.cell(0, PROMPT_ROW, start), "Shell command: ") << s.dump();
        EXPECT_EQ(s.cursor_column, c.cursor_column);
    }
}

// The host's text is UTF-8: a character of two to four bytes is one
// character for the editor.
TEST(DoubleByte, Utf8CharactersAreOneCharacterEach)
{
    if (sim::backend() != std::string("ansi")) GTEST_SKIP() << "the host has the ANSI console";
    struct Case {
        const char* what;
        std::string keys;
        std::string line;
    };
    const std::string e_acute = "\xc3\xa9";
    const std::string nichi = "\xe6\x97\xa5";
    const std::string hon = "\xe6\x9c\xac";
    const std::string smile = "\xf0\x9f\x98\x80";
    const Case cases[] = {
        {"Backspace removes three bytes", e_acute + nichi + hon + BACKSPACE, e_acute + nichi},
        {"Ctrl-B steps over four bytes", "a" + smile + CTRL_B + "X", "aX" + smile},
        {"Ctrl-D removes two bytes", e_acute + nichi + CTRL_A + CTRL_D, nichi},
        {"Ctrl-F and an insertion", nichi + hon + CTRL_A + CTRL_F + "-", nichi + "-" + hon},
        {"a broken sequence is dropped", "a\xe6\x97" "b\x80" "c", "abc"},
        // A second byte of 80h, the lowest a sequence may have: À, ’ and 、.
        {"second bytes of 80h", "\xc3\x80" "\xe2\x80\x99" "\xe3\x80\x81" + CTRL_B + CTRL_B + "X",
         "\xc3\x80" "X" "\xe2\x80\x99" "\xe3\x80\x81"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim::reset();
        sim::set_utf8_text();
        sim::Result r = shell_line(c.keys);
        ASSERT_EQ(r.status, 0) << r.failure;
        EXPECT_EQ(r.commands, std::vector<std::string>{c.line});
    }
}

std::string utf8(uint32_t c)
{
    if (c < 0x80) return std::string(1, static_cast<char>(c));
    if (c < 0x800) return {static_cast<char>(0xC0 | c >> 6), static_cast<char>(0x80 | (c & 0x3F))};
    if (c < 0x10000)
        return {static_cast<char>(0xE0 | c >> 12), static_cast<char>(0x80 | (c >> 6 & 0x3F)),
                static_cast<char>(0x80 | (c & 0x3F))};
    return {static_cast<char>(0xF0 | c >> 18), static_cast<char>(0x80 | (c >> 12 & 0x3F)),
            static_cast<char>(0x80 | (c >> 6 & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
}

// On the host's terminal East Asian wide and full-width characters take
// two columns, from the first code point of each range to the last: the
// cursor stands behind them. Each character is typed alone at the prompt.
TEST(DoubleByte, Utf8WideCharactersTakeTwoColumns)
{
    if (sim::backend() != std::string("ansi")) GTEST_SKIP() << "the host has the ANSI console";
    struct Case {
        uint32_t code_point;
        int columns;
    };
    const Case cases[] = {
        {0x1100, 2},  {0x115F, 2},  {0x1160, 1},  {0x2E7F, 1},  {0x2E80, 2},  {0x303E, 2},  {0x303F, 1},
        {0x3041, 2},  {0x33FF, 2},  {0x3400, 2},  {0x4DBF, 2},  {0x4DC0, 1},  {0x4E00, 2},  {0x9FFF, 2},
        {0xA000, 2},  {0xA4CF, 2},  {0xA4D0, 1},  {0xABFF, 1},  {0xAC00, 2},  {0xD7A3, 2},  {0xD7A4, 1},
        {0xF8FF, 1},  {0xF900, 2},  {0xFAFF, 2},  {0xFB00, 1},  {0xFE30, 2},  {0xFE4F, 2},  {0xFE50, 1},
        {0xFF00, 2},  {0xFF60, 2},  {0xFF61, 1},  {0xFFE0, 2},  {0xFFE6, 2},  {0xFFE7, 1},  {0x1F300, 2},
        {0x1F64F, 2}, {0x1F650, 1}, {0x1F900, 2}, {0x1F9FF, 2}, {0x1FA00, 1}, {0x20000, 2}, {0x2FFFD, 2},
        {0x30000, 2}, {0x3FFFD, 2}, {0x3FFFE, 1},
    };
    sim::reset();
    sim::set_utf8_text();
    sim::set_env("HOME", "C:\\");
    sim::write_file("C:\\_ZORC", "view=vw\n");
    sim::keys("s");
    for (const Case& c : cases) {
        sim::keys(utf8(c.code_point));
        sim::snap();
        sim::keys(BACKSPACE);
    }
    sim::keys(ESC + "q" + "yes" + ENTER);
    sim::Result r = sim::run();
    ASSERT_EQ(r.status, 0) << r.failure;
    ASSERT_EQ(r.snapshots.size(), std::size(cases));
    const int start = 15;  // "Shell command: "
    for (size_t i = 0; i < std::size(cases); ++i) {
        char what[16];
        snprintf(what, sizeof what, "U+%04X", cases[i].code_point);
        EXPECT_EQ(r.snapshots[i].cursor_column, start + cases[i].columns)
            << what << " takes " << (cases[i].columns == 2 ? "two columns" : "one column")
            << ": the cursor stands behind it";
    }
}

TEST(DoubleByte, ALeadByteTypedAloneShowsNothingUntilItsTrailByte)
{
    sim::reset();
    sim::set_env("HOME", "C:\\");
    sim::write_file("C:\\_ZORC", "view=vw\n");
    sim::keys("/" + HYO);
    sim::snap();
    sim::keys(KAN.substr(0, 1));
    sim::snap();
    sim::keys(KAN.substr(1));
    sim::snap();
    sim::keys(ESC + "q" + "yes" + ENTER);
    sim::Result r = sim::run();
    ASSERT_EQ(r.status, 0) << r.failure;
    ASSERT_EQ(r.snapshots.size(), 3u);
    const int row = PROMPT_ROW;
    EXPECT_EQ(r.snapshots[0].row(row), "Find: " + HYO);
    EXPECT_EQ(r.snapshots[1].row(row), "Find: " + HYO);
    EXPECT_EQ(r.snapshots[1].cursor_column, 8);
    EXPECT_EQ(r.snapshots[2].row(row), "Find: " + HYO + KAN);
    EXPECT_EQ(r.snapshots[2].cursor_column, 10);
}

TEST(DoubleByte, TheWindowStartsAndEndsOnWholeCharacters)
{
    // 80 columns: "Find: " and 36 kanji take 78 cells; the 37th would take
    // columns 78 and 79 and is left out. At the end the window starts one
    // character in from where a byte-wise window would.
    const std::string kanji = repeat(KAN, 40);
    sim::reset();
    sim::set_env("HOME", "C:\\");
    sim::write_file("C:\\_ZORC", "view=vw\n");
    sim::keys("/" + kanji);
    sim::snap();  // 0: at the end
    sim::keys(CTRL_A);
    sim::snap();  // 1: at the start
    sim::keys(repeat(CTRL_F, 37));
    sim::snap();  // 2: pushed against the right edge
    sim::keys(CTRL_E + "x" + BACKSPACE + repeat(CTRL_B, 40));
    sim::snap();  // 3: back against the left edge
    sim::keys(ESC + "q" + "yes" + ENTER);
    sim::Result r = sim::run();
    ASSERT_EQ(r.status, 0) << r.failure;
    ASSERT_EQ(r.snapshots.size(), 4u);
    const int row = PROMPT_ROW;
    // "Find: " and 40 kanji are 86 cells: the window leaves out "Find: "
    // and a kanji, 78 cells shown, the cursor behind them.
    EXPECT_EQ(r.snapshots[0].row(row), repeat(KAN, 39));
    EXPECT_EQ(r.snapshots[0].cursor_column, 78);
    EXPECT_EQ(r.snapshots[1].row(row), "Find: " + repeat(KAN, 36));
    EXPECT_EQ(r.snapshots[1].cursor_column, 6);
    // 37 kanji after "Find: " are 80 cells: the window drops the F.
    EXPECT_EQ(r.snapshots[2].row(row), "ind: " + repeat(KAN, 37));
    EXPECT_EQ(r.snapshots[2].cursor_column, 79);
    // Forty Ctrl-B from the end stand at the first kanji, at the left edge.
    EXPECT_EQ(r.snapshots[3].row(row), repeat(KAN, 39));
    EXPECT_EQ(r.snapshots[3].cursor_column, 0);
}

TEST(DoubleByte, TabCompletesAWordWhoseTrailByteIs5ChOnce)
{
    struct Case {
        const char* what;
        std::string typed;
        std::string line;
    };
    const Case cases[] = {
        {"so", SO, SO + FU + TO + ".doc"},
        {"yo", YO, YO + TEI + HYO + ".txt"},
        {"a folder, then so", SHI + RYO + "/" + SO, SHI + RYO + "/" + SO + BAR + SU + ".c"},
        {"names that share a lead byte share no character", "x", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim::reset();
        sim::add_raw_entry("C:\\", {SO + FU + TO + ".DOC", 0x20, 0, 0, 1, ""});
        sim::add_raw_entry("C:\\", {YO + TEI + HYO + ".TXT", 0x20, 0, 0, 1, ""});
        sim::add_raw_entry("C:\\", {"X" + KAN + "1", 0x20, 0, 0, 1, ""});
        sim::add_raw_entry("C:\\", {"X" + KAN2 + "2", 0x20, 0, 0, 1, ""});
        sim::make_dir("C:\\" + SHI + RYO);
        sim::add_raw_entry("C:\\" + SHI + RYO, {SO + BAR + SU + ".C", 0x20, 0, 0, 1, ""});
        sim::Result r = shell_line(c.typed + TAB);
        ASSERT_EQ(r.status, 0) << r.failure;
        EXPECT_EQ(r.commands, std::vector<std::string>{c.line});
    }
}

TEST(DoubleByte, NamesEndingInALeadByteShowTheirKindMarkAndStatus)
{
    // The lone lead byte shows as '?', so the console never pairs it with
    // the kind, the mark or the blank after it.
    sim::reset();
    sim::set_env("HOME", "C:\\");
    sim::write_file("C:\\_ZORC", "view=vw\n");
    sim::add_raw_entry("C:\\", {"AB\x81.TXT", 0x20, 0, 0, 5, ""});
    sim::add_raw_entry("C:\\", {"ABCDEFG\x88", 0x20, 0, 0, 6, ""});
    sim::make_dir("C:\\DIR\x8a");
    // "..", "_zorc", then the three: mark abcdefg<88h>, on to dir<8Ah>.
    sim::keys("jj j");
    sim::snap();
    sim::keys("q" + std::string("yes") + ENTER);
    sim::Result r = sim::run();
    ASSERT_EQ(r.status, 0) << r.failure;
    ASSERT_EQ(r.snapshots.size(), 1u);
    const sim::Screen& s = r.snapshots[0];
    EXPECT_EQ(s.cell(26, 1, 13), "abcdefg?#    ") << s.dump();
    EXPECT_EQ(s.cell(39, 1, 13), "ab?.txt      ");
    EXPECT_EQ(s.cell(52, 1, 13), "dir?/        ");
    EXPECT_EQ(s.row(STATUS_ROW).substr(0, 10), " dir? (0) ");
}

TEST(DoubleByte, TheTopRowDropsACharacterCrossingTheEdgeAndStaysReverse)
{
    // " c:/" and "a" take 5 cells, 37 kanji 74 more; the 38th would cross
    // the right edge and is left out, cell 79 a reverse blank.
    const std::string pattern = "a" + repeat(KAN, 40);
    sim::reset();
    sim::set_env("HOME", "C:\\");
    sim::write_file("C:\\_ZORC", "view=vw\n");
    sim::keys("p" + pattern + ENTER);
    sim::snap();
    sim::keys("q" + std::string("yes") + ENTER);
    sim::Result r = sim::run();
    ASSERT_EQ(r.status, 0) << r.failure;
    ASSERT_EQ(r.snapshots.size(), 1u);
    const sim::Screen& s = r.snapshots[0];
    EXPECT_EQ(s.row(0), " c:/a" + repeat(KAN, 37)) << s.dump();
    EXPECT_TRUE(s.reverse_span(0, 0, 79)) << s.dump();
}

}  // namespace
