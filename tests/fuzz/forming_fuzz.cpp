// Command-line forming: any templates, associations, names, marks and typed
// destinations, through the command loop's own commands.
//
// Input: a count N (N files with names of 12 characters are added), the ten
// templates (each up to a NUL, written into _zorc), the association lines
// (up to a NUL), the folder's own names (up to a NUL, as in the nav
// target), then operations to the end: an operation byte, the marks (up to
// a NUL: one bit per step down the display order, set for a mark, no more
// steps than the listing has entries) and the typed text (up to a NUL;
// control bytes but Tab are left out).
//
// The keys are made as zo asks for them: each operation's marks, command
// key and typed line, and "yes" to every question that asks for it.
// Checked: every line handed to the interpreter is at most 122 characters;
// the tables keep their limits at every key; an operation that ran no line
// (no command in _zorc, a line too long) left every mark as it was.
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "lineinput/prompt.h"
#include "listing/entries.h"
#include "platform/dos.h"
#include "platform/text.h"
#include "support.h"

namespace {

const char* const TEMPLATE_KEYS[] = {"archive", "remove", "edit", "edit2", "view",
                                     "view2",   "term",   "term2", "move", "copy"};

// The command keys whose lines are formed: the runs of a template, Copy,
// Rename, Delete, Archive, Execute, Shell command and Enter on the entry.
const char OPERATIONS[] = {'v', 0x16, 'o', 0x0F, 't', 0x14, 'c', 'r', 'd', 'a', 'x', 0x18, 's', '\r'};

struct Operation {
    char key;
    std::string marks;
    std::string typed;
};

// Keeps what a _zorc line can hold: no line end, comment or end of file.
std::string zorc_text(const std::string& text, bool lines_allowed)
{
    std::string out;
    for (char c : text)
        if (c != '%' && c != 0x1A && c != '\r' && (lines_allowed || c != '\n')) out += c;
    return out;
}

bool needs_line(char key)
{
    return key == 'c' || key == 'r' || key == 'a' || key == 'x' || key == 0x18 || key == 's';
}

// Enter may change the directory; a prompt whose answer may come out empty
// is cancelled, and the cancel may read the listing again.
bool keeps_marks_unless_run(const Operation& op)
{
    if (op.key == '\r') return false;
    if (!needs_line(op.key)) return true;
    bool printable = false;
    for (unsigned char c : op.typed) {
        if (c == '\t') return false;
        if (c >= 0x20) printable = true;
    }
    return printable;
}

// The marks of the entries in display order.
std::string marks()
{
    std::string out;
    for (int i = 0; i < entry_table.count && i < MAX_ENTRIES; ++i)
        out += entry_at(static_cast<int16_t>(i))->mark == EntryMark::Marked ? '#' : ' ';
    return out;
}

bool fresh_question()
{
    return text_find(edit_buffer, "(yes or no) ") != nullptr && line_length == prompt_length;
}

// A prompt that asks for a line has just opened (the driver empties the
// editor's state before each operation, so an earlier prompt does not count).
bool fresh_line_prompt()
{
    return prompt_length > 0 && line_length == prompt_length && text_find(edit_buffer, "(yes or no) ") == nullptr;
}

// Hands zo the keys of one operation after the other.
struct Driver {
    std::vector<Operation> operations;
    size_t next_operation = 0;
    std::deque<int> pending;
    std::string typed;  // the operation's line, typed once its prompt is open
    int lines_run = 0;
    // The operation whose command key was read last, when it is one that
    // either runs or leaves the marks: the marks and lines at that key.
    int keys_to_command = -1;  // keys of the operation still to go before it
    bool watching = false;
    std::string marks_at_key;
    int lines_at_key = 0;

    void operation_ended()
    {
        if (watching && lines_run == lines_at_key && marks() != marks_at_key)
            fuzz::fail("an operation that ran nothing changed the marks");
        watching = false;
    }

    void queue(const Operation& op)
    {
        // No more steps than the listing has entries: the rest would only
        // press against its end, and were most of the keys of a run.
        size_t steps = std::min(op.marks.size() * 8, static_cast<size_t>(std::max<int>(entry_table.count, 0)));
        for (size_t i = 0; i < steps; ++i)
            pending.push_back((static_cast<unsigned char>(op.marks[i / 8]) >> (i % 8)) & 1 ? ' ' : 'j');
        keys_to_command = static_cast<int>(pending.size());
        pending.push_back(static_cast<unsigned char>(op.key));
        // A command that asks nothing (no command in _zorc) gets no line.
        typed.clear();
        if (needs_line(op.key)) {
            for (unsigned char c : op.typed)
                if (c >= 0x20 || c == '\t') typed += static_cast<char>(c);
            typed += '\r';
        }
        prompt_length = 0;
        line_length = 0;
        edit_buffer[0] = '\0';
        // For the key a paused command waits for: one key on every console
        // (00h would begin a two-byte key), which the command loop and a
        // question ignore.
        if (typed.empty())
            pending.push_back(0x1F);
        else
            typed += '\x1f';
    }

    bool next_key(int* key)
    {
        fuzz::check_tables();
        if (pending.empty()) {
            if (!typed.empty() && fresh_line_prompt()) {
                for (char c : typed) pending.push_back(static_cast<unsigned char>(c));
                typed.clear();
            } else if (fresh_question()) {
                for (char c : std::string("yes\r")) pending.push_back(c);
            } else if (next_operation < operations.size()) {
                operation_ended();
                queue(operations[next_operation++]);
            } else {
                operation_ended();
                *key = KEY_END;
                return true;
            }
        }
        if (keys_to_command == 0) {
            // The command key is read now: the marks it starts from.
            watching = keeps_marks_unless_run(operations[next_operation - 1]);
            marks_at_key = marks();
            lines_at_key = lines_run;
        }
        if (keys_to_command >= 0) --keys_to_command;
        *key = pending.front();
        pending.pop_front();
        return true;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Input in(data, size);
    sim::reset();
    int long_names = in.byte();
    std::string zorc;
    for (const char* key : TEMPLATE_KEYS) zorc += std::string(key) + "=" + zorc_text(in.field(64), false) + "\r\n";
    zorc += "ext=\r\n" + zorc_text(in.field(), true);

    sim::set_env("HOME", "C:\\HOME\\USER");
    sim::make_dir("C:\\HOME\\USER");
    sim::write_file("C:\\ZO\\_ZORC", zorc);
    sim::make_dir("C:\\WORK\\SUB");
    sim::make_file("C:\\WORK\\TOOL.EXE");
    for (const sim::Entry& e : fuzz::raw_entries(in.field())) sim::add_raw_entry("C:\\WORK", e);
    for (int i = 0; i < long_names; ++i) {
        char name[24];
        snprintf(name, sizeof name, "C:\\WORK\\LONGNAME.%03d", i);
        sim::make_file(name);
    }
    sim::set_current("C:\\WORK");

    Driver driver;
    while (!in.done()) {
        Operation op;
        op.key = OPERATIONS[in.byte() % sizeof OPERATIONS];
        op.marks = in.field(64);
        op.typed = in.field(200);
        driver.operations.push_back(op);
    }

    sim::on_command([&driver](const std::string&) { ++driver.lines_run; });
    fuzz::set_key_hook([&driver](int* key) { return driver.next_key(key); });
    sim::Result result = sim::run();
    fuzz::set_key_hook(nullptr);
    fuzz::check_run(result);
    fuzz::check_tables();
    sim::reset();  // nothing of this input's machine outlives it
    return 0;
}
