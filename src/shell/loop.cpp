// The command loop: one key byte at a time, dispatched to a command or to
// navigation, until a confirmed Quit or Enter and End.
#include "console/console.h"
#include "console/keys.h"
#include "lineinput/prompt.h"
#include "listing/entries.h"
#include "listing/paths.h"
#include "platform/dos.h"
#include "platform/overlay.h"
#include "platform/text.h"
#include "screen/display.h"
#include "screen/layout.h"
#include "screen/message.h"
#include "screen/messages.h"
#include "screen/navigate.h"
#include "shell/associations.h"
#include "shell/run.h"
#include "shell/shell.h"
#include "shell/zorc.h"

char previous_directory[PATH_SIZE] SCRATCH_BUFFER;

namespace {

// What a key does at the listing.
enum class Action : uint8_t {
    Open,
    Redraw,
    View,
    View2,
    Edit,
    Edit2,
    Term,
    Term2,
    Copy,
    Rename,
    Delete,
    Archive,
    ExecuteAll,
    ExecuteEach,
    Shell,
    Pattern,
    Find,
    Quit,
    EnterAndEnd,
    Navigate,  // the move below
};

struct ListingKey {
    uint16_t key;  // folded: a capital letter is found as its small letter
    Action action;
    Move move = Move::Up;  // for Action::Navigate
};

// Every key of the listing and what it does; a key not here does nothing.
const ListingKey LISTING_KEYS[] = {
    {'k', Action::Navigate, Move::Up},
    {'8', Action::Navigate, Move::Up},
    {ctrl('P'), Action::Navigate, Move::Up},
    {KEY_UP, Action::Navigate, Move::Up},
    {'j', Action::Navigate, Move::Down},
    {'2', Action::Navigate, Move::Down},
    {ctrl('N'), Action::Navigate, Move::Down},
    {KEY_DOWN, Action::Navigate, Move::Down},
    {'h', Action::Navigate, Move::Left},
    {'4', Action::Navigate, Move::Left},
    {ctrl('B'), Action::Navigate, Move::Left},
    {KEY_LEFT, Action::Navigate, Move::Left},
    {'l', Action::Navigate, Move::Right},
    {'6', Action::Navigate, Move::Right},
    {ctrl('F'), Action::Navigate, Move::Right},
    {KEY_RIGHT, Action::Navigate, Move::Right},
    {ctrl('D'), Action::Navigate, Move::NextPage},
    {KEY_PAGE_DOWN, Action::Navigate, Move::NextPage},
    {ctrl('U'), Action::Navigate, Move::PreviousPage},
    {KEY_PAGE_UP, Action::Navigate, Move::PreviousPage},
    {ctrl('H'), Action::Navigate, Move::PageTop},
    {KEY_HOME, Action::Navigate, Move::PageTop},
    {' ', Action::Navigate, Move::ToggleMark},
    {KEY_INSERT, Action::Navigate, Move::ToggleMark},
    {'m', Action::Navigate, Move::SetMark},
    {'u', Action::Navigate, Move::ClearMark},
    {'/', Action::Find},
    {ctrl('M'), Action::Open},
    {'v', Action::View},
    {ctrl('V'), Action::View2},
    {'o', Action::Edit},
    {ctrl('O'), Action::Edit2},
    {'t', Action::Term},
    {ctrl('T'), Action::Term2},
    {'c', Action::Copy},
    {'r', Action::Rename},
    {'d', Action::Delete},
    {'a', Action::Archive},
    {'x', Action::ExecuteAll},
    {ctrl('X'), Action::ExecuteEach},
    {'!', Action::Shell},
    {'s', Action::Shell},
    {'p', Action::Pattern},
    {ctrl('L'), Action::Redraw},
    {'q', Action::Quit},
    {KEY_ESC, Action::Quit},
    {'e', Action::EnterAndEnd},
};

const ListingKey* listing_key(int key)
{
    int folded = fold_key(key);
    for (const ListingKey& k : LISTING_KEYS)
        if (k.key == folded) return &k;
    return nullptr;
}

// Answers of the prompts. Archive forms its template here as the archive
// template, a blank and the typed name, so the buffer has room for a whole
// template in front of a whole answer.
char answer[TEMPLATE_SIZE + LINE_SIZE];

// The accepted answer was exactly "yes"; any other accepted answer shows
// the cancel indication (an unaccepted one has shown it already).
bool confirm(const char* question)
{
    if (!prompt(question, answer)) return false;
    if (text_equal(answer, CONFIRM_ANSWER)) return true;
    show_cancel();
    return false;
}

bool ask(const char* question)
{
    answer[0] = '\0';
    return prompt(question, answer);
}

// True when the listing is to be read again: a directory was entered or
// a command ran.
bool open_entry(const FileEntry* entry)
{
    if (entry->kind == EntryKind::Directory) {
        get_current_dir(previous_directory);
        // Refused with a reason (the host): the listing stays, and says why.
        if (!change_drive_dir(entry->name) && note_refusal(entry->name)) {
            say_refusal();
            return false;
        }
        if (text_equal(entry->name, "..")) {
            // Back in the parent: the cursor goes to the directory just left.
            read_listing();
            int16_t p = find_by_name(previous_directory);
            if (p >= 0) set_cursor_to_position(p);
        } else {
            leave_listing();
        }
        return true;
    }
    if (entry->kind == EntryKind::Program) return run_with_pause(entry->name);
    return open_by_association(entry->name);
}

void delete_entries(const FileEntry* entry, const char* name)
{
    if (!have_command(command_templates.remove)) return;
    const char* question = CONFIRM_DELETE;
    if (any_marked())
        question = CONFIRM_DELETE_FILES;
    else if (entry != nullptr && entry->kind == EntryKind::Directory)
        question = CONFIRM_DELETE_DIRECTORY;
    if (!confirm(question)) return;
    if (batch_run(command_templates.remove, name, "")) redraw();
}

void archive(const char* name)
{
    if (!have_command(command_templates.archive)) return;
    if (!ask(ASK_ARCHIVE_TO)) return;
    int length = text_length(command_templates.archive);
    move_text(answer + length + 1, answer);
    for (int i = 0; i < length; ++i) answer[i] = command_templates.archive[i];
    answer[length] = ' ';
    if (batch_run(answer, name, "")) redraw();
}

bool run_lines(bool per_entry, const char* command_template, const char* name, const char* destination)
{
    if (per_entry) return per_entry_run(command_template, name, destination);
    return batch_run(command_template, name, destination);
}

// Copy and Rename: the destination, the lines it gives, its check, then
// the run. Nothing is asked about a destination that cannot be used.
void send_entries(const char* question, bool per_entry, const char* command_template, const char* name)
{
    if (!have_command(command_template)) return;
    if (!ask(question)) return;
    bool ready = per_entry ? per_entry_ready(command_template, name, answer)
                           : batch_ready(command_template, name, answer);
    if (!ready || !check_destination(answer)) return;
    if (run_lines(per_entry, command_template, name, answer)) redraw();
}

void execute(const char* question, bool per_entry, const char* name)
{
    if (!ask(question)) return;
    if (run_lines(per_entry, answer, name, "")) redraw();
}

// Handles one key; true when it ended the loop.
bool dispatch(int key)
{
    const ListingKey* bound = listing_key(key);
    if (bound == nullptr) return false;
    FileEntry* entry = entry_at_cell(cursor.column, cursor.line, cursor.page);
    const char* name = entry != nullptr ? entry->name : "";
    const CommandTemplates& t = command_templates;
    // A listing cut short for keys typed ahead stands whole before anything
    // but a move or a redraw uses the screen.
    if (bound->action != Action::Navigate && bound->action != Action::Redraw) finish_listing(true);

    switch (bound->action) {
    case Action::Open:
        if (entry == nullptr || open_entry(entry)) redraw();
        break;
    case Action::Redraw: redraw(); break;
    case Action::View: if (batch_run(t.view, name, "")) redraw(); break;
    case Action::View2: if (batch_run(t.view2, name, "")) redraw(); break;
    case Action::Edit: if (batch_run(t.edit, name, "")) redraw(); break;
    case Action::Edit2: if (batch_run(t.edit2, name, "")) redraw(); break;
    // An empty terminal template starts the interpreter alone.
    case Action::Term: if (plain_run(t.term)) redraw(); break;
    case Action::Term2: if (plain_run(t.term2)) redraw(); break;
    case Action::Copy: send_entries(ASK_COPY_TO, true, t.copy, name); break;
    case Action::Rename: send_entries(ASK_RENAME_TO, false, t.move, name); break;
    case Action::Delete: delete_entries(entry, name); break;
    case Action::Archive: archive(name); break;
    case Action::ExecuteAll: execute(ASK_EXECUTE_ALL, false, name); break;
    case Action::ExecuteEach: execute(ASK_EXECUTE_EACH, true, name); break;
    case Action::Shell:
        if (!ask(ASK_SHELL_COMMAND)) break;
        if (run_with_pause(answer)) redraw();
        break;
    case Action::Pattern:
        if (!ask(ASK_SEARCH_PATTERN)) break;
        text_copy(pattern_text, answer, sizeof pattern_text);
        set_patterns(pattern_text);
        redraw();
        break;
    case Action::Find: find_command(); break;
    case Action::Quit:
        if (!confirm(CONFIRM_QUIT)) break;
        put_back_at_end(LeaveIn::START_DIRECTORY);
        return true;
    case Action::EnterAndEnd:
        if (!confirm(CONFIRM_ENTER_AND_END)) break;
        put_back_at_end(LeaveIn::LISTED);
        return true;
    case Action::Navigate:
        navigate(cursor.column, cursor.line, cursor.page, bound->move);
        break;
    }
    return false;
}

}  // namespace

bool listing_press(int key)
{
    return dispatch(key);
}

bool command_loop()
{
    reset_cursor();
    text_copy(pattern_text, "*.*", sizeof pattern_text);
    set_patterns(pattern_text);
    redraw();
    say_refusal();  // the start directory's, if it was refused

    bool quit_requested = false;
    while (!quit_requested) {
        // Keys typed ahead are handled first; the screen is drawn whole
        // once none waits.
        finish_listing(false);
        int key = read_command_key(true);
        if (key == KEY_REDRAW) {
            redraw_resized();
            continue;
        }
        if (key == KEY_END) {
            // The keys came from a file that has ended: end as Quit ends.
            put_back_at_end(LeaveIn::START_DIRECTORY);
            return true;
        }
        critical_message_pending = 0;  // a key: the message has been seen
        quit_requested = listing_press(key);
        if (memory_lost()) return false;
    }
    return true;
}
