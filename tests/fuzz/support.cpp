// What the fuzz targets share.
#include "support.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "console/console.h"
#include "lineinput/prompt.h"
#include "listing/entries.h"
#include "screen/layout.h"
#include "shell/run.h"
#include "shell/shell.h"
#include "shell/zorc.h"

// dos_read_key as the linker's wrap names it (the symbol is C++-mangled).
extern "C" int __real__Z12dos_read_keyv();
// The linker's wrap option sends calls of dos_read_key here and leaves the real one reachable
// under the __real_ name. C linkage keeps both names exactly as spelled, so they must follow the
// mangled symbol if its signature changes.
extern "C" int __wrap__Z12dos_read_keyv();

namespace fuzz {

namespace {

// Empty until set_key_hook fills it, and an empty std::function tests false, so keys then come
// from the machine. It outlives a single input.
KeyHook key_hook;

// True when TEXT holds a terminator within its SIZE bytes.
bool terminated(const char* text, size_t size)
{
    // The search is bounded by SIZE, where strlen would run on into the neighbouring data if the
    // terminator were gone.
    return memchr(text, '\0', size) != nullptr;
}

// Bytes outside printable ASCII become \xNN, so an ESC in a command line prints as \x1B and does
// not act on the terminal.
std::string shown(const std::string& text)
{
    std::string out;
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out;
}

}  // namespace

uint8_t Input::byte()
{
    // At the end the position stays put, so at_ never passes size_ and the subtraction in rest()
    // cannot wrap.
    return at_ < size_ ? data_[at_++] : 0;
}

uint16_t Input::word()
{
    // The low byte is read in a statement of its own because the operands of | have no fixed order
    // of evaluation. Bytes 34h 12h give 1234h.
    uint16_t low = byte();
    return static_cast<uint16_t>(low | (byte() << 8));
}

uint32_t Input::dword()
{
    uint32_t low = word();
    return low | (static_cast<uint32_t>(word()) << 16);
}

std::string Input::field(size_t max)
{
    std::string out;
    while (at_ < size_) {
        uint8_t b = data_[at_++];
        if (b == 0) break;
        // Bytes past MAX are still consumed, so the next field starts after the NUL: with MAX 16,
        // a name of 20 characters uses up 21 bytes.
        if (out.size() < max) out += static_cast<char>(b);
    }
    return out;
}

std::string Input::rest()
{
    std::string out(reinterpret_cast<const char*>(data_ + at_), size_ - at_);
    at_ = size_;
    return out;
}

void fail(const std::string& what)
{
    fprintf(stderr, "zo fault: %s\n", what.c_str());
    fflush(stderr);
    abort();
}

// WHAT is built by the caller even when OK holds, so in loops a composed message costs less as an
// if around fail().
void check(bool ok, const std::string& what)
{
    if (!ok) fail(what);
}

void check_commands(const sim::Result& result)
{
    for (const std::string& line : result.commands)
        if (static_cast<int>(line.size()) > INTERPRETER_LIMIT)
            fail("a command line of " + std::to_string(line.size()) +
                 " characters reached the interpreter: " + shown(line));
}

void check_run(const sim::Result& result)
{
    // ZO_FUZZ_SHOW=1 prints what a run left, for looking into one input.
    const char* show = getenv("ZO_FUZZ_SHOW");
    // Printed before the checks below, since a failing one aborts. Unset, empty or starting with
    // '0' means silent.
    if (show != nullptr && *show != '\0' && *show != '0') {
        fprintf(stderr, "status %d, %d keys left, %d critical errors%s%s\n", result.status, result.keys_left,
                result.critical_errors, result.failure.empty() ? "" : ", ", result.failure.c_str());
        for (const std::string& line : result.commands) fprintf(stderr, "command: %s\n", shown(line).c_str());
        fprintf(stderr, "%s", result.screen.dump().c_str());
    }
    if (result.status == -2) fail("the run went wrong: " + result.failure);
    check_commands(result);
}

void check_tables()
{
    int count = entry_table.count;
    // Everything below relies on fail() not returning: the count has to be in range before it
    // bounds the loops over the fixed arrays.
    if (count < 0 || count > MAX_ENTRIES) fail("entry count " + std::to_string(count));
    bool seen[MAX_ENTRIES] = {};
    for (int i = 0; i < count; ++i) {
        const FileEntry& e = entry_records.entries[i];
        if (!terminated(e.name, sizeof e.name)) fail("an entry name without its terminator");
        if (!(e.kind == EntryKind::Plain || e.kind == EntryKind::Directory || e.kind == EntryKind::Program))
            fail("an entry kind " + std::to_string(static_cast<int>(e.kind)));
        if (!(e.mark == EntryMark::Unmarked || e.mark == EntryMark::Marked))
            fail("an entry mark " + std::to_string(static_cast<int>(e.mark)));
        // order holds byte offsets into the entries, not indexes: entry 2 is stored as 2 *
        // sizeof(FileEntry). COUNT offsets that are in range, aligned and never repeated must name
        // each entry once.
        size_t offset = entry_records.order[i];
        int o = static_cast<int>(offset / sizeof(FileEntry));
        if (offset % sizeof(FileEntry) != 0 || !(o >= 0 && o < count && !seen[o]))
            fail("the display order is no permutation of the entries");
        seen[o] = true;
    }
    if (pattern_count < 0 || pattern_count > MAX_PATTERNS) fail("pattern count " + std::to_string(pattern_count));
    for (int i = 0; i < pattern_count; ++i)
        if (!terminated(patterns[i], sizeof patterns[i])) fail("a pattern without its terminator");
    if (!terminated(pattern_text, sizeof pattern_text)) fail("pattern_text without its terminator");

    const char* templates[] = {
        command_templates.archive, command_templates.remove, command_templates.edit, command_templates.edit2,
        command_templates.view,    command_templates.view2,  command_templates.term, command_templates.term2,
        command_templates.move,    command_templates.copy,
    };
    // Through these pointers sizeof would give the size of a pointer, hence TEMPLATE_SIZE.
    for (const char* t : templates)
        if (!terminated(t, TEMPLATE_SIZE)) fail("a template without its terminator");
    if (association_count < 0 || association_count > MAX_ASSOCIATIONS)
        fail("association count " + std::to_string(association_count));
    for (int i = 0; i < association_count; ++i) {
        if (!terminated(associations[i].extension, sizeof associations[i].extension))
            fail("an association extension without its terminator");
        if (!terminated(associations[i].command, sizeof associations[i].command))
            fail("an association command without its terminator");
    }

    for (int i = 0; i < HISTORY_SIZE; ++i)
        if (!(terminated(history[i], LINE_SIZE) && strlen(history[i]) <= static_cast<size_t>(LINE_LENGTH)))
            fail("a history line longer than the line limit");
    if (!terminated(edit_buffer, sizeof edit_buffer)) fail("edit_buffer without its terminator");
    if (!terminated(start_directory, sizeof start_directory)) fail("start_directory without its terminator");
    if (!terminated(previous_directory, sizeof previous_directory)) fail("previous_directory without its terminator");
}

// Needs a terminated edit_buffer, which check_tables tests, because the length is taken with
// strlen.
void check_editor()
{
    int length = static_cast<int>(strlen(edit_buffer));
    if (length != line_length)
        fail("line_length " + std::to_string(line_length) + " for a line of " + std::to_string(length) + " characters");
    if (line_length > LINE_LENGTH) fail("a line of " + std::to_string(line_length) + " characters");
    if (prompt_length > line_length) fail("the prompt is longer than the line");
    if (scroll_offset < 0) fail("scroll_offset " + std::to_string(scroll_offset));
    // A console that reports no width keeps the cursor in column 0.
    if (cursor_x < 0 || cursor_x > (screen_cols > 1 ? screen_cols - 1 : 0))
        fail("cursor_x " + std::to_string(cursor_x) + " on a row of " + std::to_string(screen_cols) + " columns");
    // The column plus the characters scrolled out on the left is the index in the line. A full
    // line of 127 scrolled by 48 with the cursor in column 79 gives 127, the place after the last
    // character, which is still allowed.
    int cursor = scroll_offset + cursor_x;
    if (cursor < prompt_length || cursor > line_length)
        fail("the cursor at " + std::to_string(cursor) + " outside the answer (" + std::to_string(prompt_length) +
             " to " + std::to_string(line_length) + ")");
}

void check_cursor()
{
    if (columns < 1 || page_lines < 1 || total_lines < 1) fail("layout values below one");
    // A read leaves at least "..". An empty table is one a run has emptied,
    // its memory given to the program, until the redraw reads it again; the
    // keys read meanwhile (PAUSE, the key test of a series) use no entry.
    if (entry_table.count == 0) return;
    if (!position_valid(cursor.column, cursor.line, cursor.page))
        fail("the cursor (" + std::to_string(cursor.column) + "," + std::to_string(cursor.line) + "," +
             std::to_string(cursor.page) + ") designates no entry of " + std::to_string(entry_table.count));
}

void set_key_hook(KeyHook hook)
{
    key_hook = std::move(hook);
}

void choose_screen(uint8_t a, uint8_t b, bool tiny)
{
    std::string backend = sim::backend();
    if (backend == "ansi") {
        // Only the lowest bit of A counts here; B and TINY have no effect.
        if (a & 1) {
            sim::set_env("TERM", "vt300");
            sim::set_screen_size(40, 20);
        } else {
            sim::unset_env("TERM");
            sim::set_screen_size(80, 25);
        }
    } else if (backend == "pc98") {
        // B from 0 to 251 gives 4 to 255 rows, and 252 starts again at 4. The bottom row is
        // counted from 0, hence rows - 1 below.
        int rows = tiny ? 1 + b % 3 : 4 + b % 252;
        sim::set_pc98_bottom_row(static_cast<uint8_t>(rows - 1));
        sim::set_screen_size(80, rows);
    } else {
        // The BIOS reports one row more than zo uses.
        int cols = tiny ? a % 13 : 13 + a % 243;
        // Normal sizes run from 13 to 255 columns and 5 to 255 reported rows, so both fit a byte.
        // TINY goes down to 0, which the machine reports as it is while the screen model gets at
        // least 1.
        int reported = tiny ? b % 5 : 5 + b % 251;
        sim::set_fmr_size(static_cast<uint8_t>(reported), static_cast<uint8_t>(cols));
        sim::set_screen_size(cols > 0 ? cols : 1, reported > 0 ? reported : 1);
    }
}

void add_keys(const std::string& keys, bool breaks, bool resizes, uint8_t a, uint8_t b)
{
    // On the other backends FFh stays an ordinary key.
    resizes = resizes && std::string(sim::backend()) == "ansi";
    if (resizes) sim::set_terminal_size(1 + a, 1 + b % 128);
    for (size_t i = 0; i < keys.size(); ++i) {
        if (resizes && static_cast<uint8_t>(keys[i]) == 0xFF) {
            // Size bytes missing at the end of the keys count as 0, so a final FFh asks for 1 x 1.
            // FFh, 79, 23 gives 80 x 24.
            uint8_t columns = i + 1 < keys.size() ? static_cast<uint8_t>(keys[i + 1]) : 0;
            uint8_t rows = i + 2 < keys.size() ? static_cast<uint8_t>(keys[i + 2]) : 0;
            sim::resize(1 + columns, 1 + rows % 128);
            // With the loop's own step this passes all three bytes; the continue also keeps a
            // Ctrl-Break from being queued for a resize.
            i += 2;
            continue;
        }
        if (breaks) sim::ctrl_break();
        sim::keys(std::string(1, keys[i]));
    }
}

char name_char(uint8_t byte)
{
    static const char alphabet[] = "aab.c1_~-$";
    // The terminator is left out of the count, leaving ten characters: byte 12 gives index 2, 'b'.
    // The doubled 'a' makes shared beginnings more frequent.
    return alphabet[byte % (sizeof alphabet - 1)];
}

std::vector<sim::Entry> raw_entries(const std::string& field)
{
    std::vector<sim::Entry> entries;
    size_t at = 0;
    while (at < field.size()) {
        size_t end = field.find('/', at);
        if (end == std::string::npos) end = field.size();
        std::string item = field.substr(at, end - at);
        at = end + 1;
        if (item.empty()) continue;
        sim::Entry e;
        // A blank gives attribute 0 and '0' (30h) gives 10h, the directory bit, so " A.TXT/0SUB"
        // is a plain file and a directory. An item of one character has an empty name.
        e.attribute = static_cast<uint8_t>(item[0] ^ 0x20);
        e.name = item.substr(1);
        entries.push_back(e);
    }
    return entries;
}

}  // namespace fuzz

extern "C" int __wrap__Z12dos_read_keyv()
{
    int key = 0;
    // A key from the hook leaves the machine's queue untouched. When the hook declines, whatever
    // it stored in key is dropped and the real read follows.
    if (fuzz::key_hook && fuzz::key_hook(&key)) return key;
    return __real__Z12dos_read_keyv();
}
