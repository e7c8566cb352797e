// The run operations: command lines formed from a template and file names,
// run through the command interpreter while zo waits.
#include "shell/run.h"

#include "console/console.h"
#include "console/keys.h"
#include "lineinput/prompt.h"
#include "listing/entries.h"
#include "platform/dos.h"
#include "platform/overlay.h"
#include "platform/text.h"
#include "screen/layout.h"
#include "screen/message.h"
#include "screen/messages.h"
#include "shell/shell.h"

namespace {

bool lost;
char command_line[COMMAND_SIZE] SCRATCH_BUFFER;

// A command of the operation could not be found or run (the host's shell
// says so): its message is worth a pause, as after a shell command.
bool not_run;

// The command writes below the prompt line, with the cursor visible.
void opening_steps()
{
    not_run = false;
    con_locate(0, bottom_row());
    con_flush();
    dos_write_stdout("\r\n");
    con_show_cursor();
}

// PAUSE below the commands' output, until a key.
void pause()
{
    dos_write_stdout("\r\n");
    con_puts(MESSAGE_PAUSE);
    read_command_key();  // any key, whole
}

// The cursor hidden again, and a pause where a command was not run.
void closing_steps()
{
    con_hide_cursor();
    if (not_run) pause();
}

// Appends TEXT to the line being formed; false when it does not fit, and
// a line that does not fit is never run.
bool add(const char* text)
{
    return text_append(command_line, text, COMMAND_SIZE);
}

// Forms "template name destination" and runs it, both blanks always there.
// False when the run lost zo's memory.
bool run_single(const char* command_template, const char* name, const char* destination, bool last)
{
    command_line[0] = '\0';
    if (add(command_template) && add(" ") && add(name) && add(" ") && add(destination))
        return run_interpreter(command_line, last);
    return true;
}

// The display position of the last marked entry, or -1 when none is.
int16_t last_marked()
{
    for (int16_t p = static_cast<int16_t>(entry_count() - 1); p >= 0; --p)
        if (entry_at(p)->mark == EntryMark::Marked) return p;
    return -1;
}

// The batching rule, walked alike by the check and the run: a line takes
// the template, a blank, then the marked names in display order from
// position FROM on, each with a blank after it, while they stay within
// BATCH_LIMIT; a name that does not fit ends the line and begins the next.
struct BatchLine {
    int16_t end;     // the first marked entry left for the next line, or
                     // entry_count() when the line takes all that are left
    int16_t names;   // the names on the line: the marked ones before END
    int     length;  // the line's length without the destination
};

BatchLine next_batch_line(const char* command_template, int16_t from)
{
    BatchLine line{entry_count(), 0, text_length(command_template) + 1};
    for (int16_t p = from; p < entry_count(); ++p) {
        const FileEntry* entry = entry_at(p);
        if (entry->mark != EntryMark::Marked) continue;
        int name = text_length(entry->name) + 1;
        if (line.length + name > BATCH_LIMIT) {
            line.end = p;
            break;
        }
        line.length += name;
        ++line.names;
    }
    return line;
}

// Forms and runs the batched line of the marked entries from FROM on that
// LINE takes, clearing their marks; the line is the operation's last when
// no marked entry is left after it. False when its run lost zo's memory.
bool run_batch_line(const char* command_template, const char* destination, int16_t from, const BatchLine& line)
{
    command_line[0] = '\0';
    bool fits = add(command_template) && add(" ");
    for (int16_t p = from; p < line.end; ++p) {
        FileEntry* entry = entry_at(p);
        if (entry->mark != EntryMark::Marked) continue;
        entry->mark = EntryMark::Unmarked;
        fits = fits && add(entry->name) && add(" ");
    }
    if (fits && add(destination)) return run_interpreter(command_line, line.end >= entry_count());
    return true;
}

bool line_fits(int length)
{
    if (length <= INTERPRETER_LIMIT) return true;
    show_message(MESSAGE_LINE_TOO_LONG);
    return false;
}

// "template name destination", the one line of an operation without marks.
int single_length(const char* command_template, const char* name, const char* destination)
{
    return text_length(command_template) + 1 + text_length(name) + 1 + text_length(destination);
}

// The longest line the batched run of the marked entries would form; a
// line that could take no name counts as a line too long.
int longest_batch_line(const char* command_template, const char* destination)
{
    const int tail = text_length(destination);
    int longest = 0;
    for (int16_t from = 0; from < entry_count();) {
        BatchLine line = next_batch_line(command_template, from);
        if (line.names == 0) return line.end < entry_count() ? COMMAND_SIZE : longest;
        if (line.length + tail > longest) longest = line.length + tail;
        from = line.end;
    }
    return longest;
}

}  // namespace

bool have_command(const char* command_template)
{
    if (command_template[0] != '\0') return true;
    show_message(MESSAGE_NO_COMMAND);
    return false;
}

bool batch_ready(const char* command_template, const char* name, const char* destination)
{
    if (!have_command(command_template)) return false;
    if (!any_marked()) return line_fits(single_length(command_template, name, destination));
    return line_fits(longest_batch_line(command_template, destination));
}

bool per_entry_ready(const char* command_template, const char* name, const char* destination)
{
    if (!have_command(command_template)) return false;
    bool any = false;
    for (int16_t p = 0; p < entry_count(); ++p) {
        const FileEntry* entry = entry_at(p);
        if (entry->mark != EntryMark::Marked) continue;
        any = true;
        if (!line_fits(single_length(command_template, entry->name, destination))) return false;
    }
    return any || line_fits(single_length(command_template, name, destination));
}

bool memory_lost()
{
    return lost;
}

bool run_interpreter(const char* line, bool last)
{
    if (text_length(line) > INTERPRETER_LIMIT) return true;
    // After the last run of an operation nothing reads the entries before
    // the redraw reads them again, so their memory can go to the program;
    // the redraw puts the cursor back on the entry it stands on now.
    if (last) keep_cursor_entry();
    // The program has the screen as zo drew it (con_leave writes what
    // waits), the user's keys and console.
    con_keys_for_user();
    con_leave();
    if (!dos_run_interpreter(line, last, end_directories())) {
        // The records may be gone with the memory: nothing reads them now.
        lost = true;
        forget_entries();
        return false;
    }
    con_keys_for_zo();
    con_resume();
    if (dos_command_not_run()) not_run = true;
    if (last) forget_entries();
    return true;
}

bool run_with_pause(const char* line)
{
    if (!line_fits(text_length(line))) return false;
    opening_steps();
    if (!run_interpreter(line, true)) return false;
    con_hide_cursor();
    pause();
    return true;
}

bool plain_run(const char* line)
{
    if (!line_fits(text_length(line))) return false;
    opening_steps();
    if (!run_interpreter(line, true)) return false;
    closing_steps();
    return true;
}

bool batch_run(const char* command_template, const char* name, const char* destination)
{
    if (!batch_ready(command_template, name, destination)) return false;
    opening_steps();
    if (!any_marked()) {
        if (!run_single(command_template, name, destination, true)) return false;
    } else {
        // Checked above: every line takes a name. The last run empties the
        // table, which ends the walk.
        for (int16_t from = 0; from < entry_count();) {
            BatchLine line = next_batch_line(command_template, from);
            if (line.names == 0 || !run_batch_line(command_template, destination, from, line)) break;
            from = line.end;
        }
        if (lost) return false;
    }
    closing_steps();
    return true;
}

bool per_entry_run(const char* command_template, const char* name, const char* destination)
{
    if (!per_entry_ready(command_template, name, destination)) return false;
    opening_steps();
    bool any = false;
    // The series keeps the table, and its marks, until its last command.
    const int16_t last = last_marked();

    for (int16_t p = 0; p < entry_count(); ++p) {
        FileEntry* entry = entry_at(p);
        if (entry->mark != EntryMark::Marked) continue;
        any = true;
        entry->mark = EntryMark::Unmarked;
        if (!run_single(command_template, entry->name, destination, p == last)) return false;
        // A Ctrl-C or Ctrl-Break that DOS took to end the command (BREAK
        // on) ends the series. Else one waiting key is taken after each
        // command; Ctrl-C ends the series, anything else is dropped.
        if (con_run_broken()) break;
        if (command_key_waiting() && read_command_key() == KEY_CTRL_C) break;
    }
    if (!any && !run_single(command_template, name, destination, true)) return false;
    closing_steps();
    return true;
}
