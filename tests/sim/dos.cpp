// The DOS services and the console machine services over the simulated
// machine, as zo sees them in the child of a run.
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>

#include "listing/entries.h"
#include "machine_state.h"
#include "platform/dos.h"
#include "platform/machine.h"

namespace sim {
namespace detail {

namespace {

// So many reads past the last key get KEY_END; the next one abandons the run. It stops a loop that
// waits for a key without end.
const int END_READS_LIMIT = 1000;
// The value of SIGINT, handed to the break handler as its argument.
const int SIGNAL_INTERRUPT = 2;

// The search state kept in the find record's reserved bytes.
struct SearchState {
    uint8_t drive;        // 1 is A:
    char pattern[11];     // FCB form, '?' for wildcards
    uint8_t attributes;
    // Counts the dot entries too: in a subfolder 0 is ".", 1 is ".." and 2 the first stored entry,
    // while in the root 0 is the first stored entry.
    uint16_t next;        // index of the next entry in the folder's listing
    // An id and not a pointer, so a folder removed during the search is noticed as missing.
    uint32_t folder;      // folder identity
    uint8_t magic[2];
} __attribute__((packed));
static_assert(sizeof(SearchState) <= sizeof(FindRecord::reserved), "the search state fits");

// Must not both be zero: dos_find_first clears the reserved bytes first, and a cleared record has
// to be refused.
const uint8_t MAGIC0 = 0xD5, MAGIC1 = 0x4E;

bool wanted(uint8_t search, uint8_t attribute)
{
    // A search for the volume bit alone finds labels and nothing else. Combined with other bits it
    // only adds labels to the ordinary files.
    if (search == ATTR_VOLUME) return (attribute & ATTR_VOLUME) != 0;
    // Hidden, system, volume and directory entries only when asked for.
    const uint8_t special = ATTR_HIDDEN | ATTR_SYSTEM | ATTR_VOLUME | ATTR_DIRECTORY;
    // Leaves the special bits the entry has and the search did not ask for; one is enough to pass
    // it over. A hidden folder needs both bits in the search, while read-only and archive never
    // matter.
    return (attribute & special & static_cast<uint8_t>(~search)) == 0;
}

// A drive that is not ready goes to the critical handler before the service reports failure. Every
// other failure is only returned.
bool lookup_failed(Lookup l)
{
    if (l == Lookup::NotReady) raise_critical(DRIVE_NOT_READY);
    return l != Lookup::Ok;
}

// One step for both the first and the next search. All it needs is in the record, so several
// searches can run side by side.
bool search_on(FindRecord* record)
{
    SearchState s;
    memcpy(&s, record->reserved, sizeof s);
    // Refuses records that no search has set up, and the drive range must hold before it is used
    // as an index.
    if (s.magic[0] != MAGIC0 || s.magic[1] != MAGIC1 || s.drive < 1 || s.drive > 26) return false;
    // Asked anew at each step, since the drive can change state between two calls.
    DriveState state = machine().drives[s.drive - 1].state;
    if (state == DriveState::NotReady) {
        raise_critical(DRIVE_NOT_READY);
        return false;
    }
    if (state != DriveState::Ready) return false;
    Node* folder = find_folder(s.drive - 1, s.folder);
    if (folder == nullptr) return false;
    // "." and ".." first in a subfolder, then the stored entries, in place:
    // a search of N entries is N steps, not N copies of the folder.
    Entry dot;
    dot.attribute = 0x10;
    dot.date = folder->entry.date;
    dot.time = folder->entry.time;
    // The root has no "." and "..", so there its stored entries start at 0.
    size_t dots = folder->parent != nullptr ? 2 : 0;
    size_t count = dots + folder->children.size();
    std::string pattern(s.pattern, 11);
    for (size_t i = s.next; i < count; ++i) {
        if (i < dots) dot.name = i == 0 ? "." : "..";
        const Entry& e = i < dots ? dot : folder->children[i - dots]->entry;
        if (!wanted(s.attributes, e.attribute) || !fcb_match(pattern, e.name)) continue;
        // Saved past the entry just found, so the next call goes on from there.
        s.next = static_cast<uint16_t>(i + 1);
        memcpy(record->reserved, &s, sizeof s);
        record->attribute = e.attribute;
        record->time = e.time;
        record->date = e.date;
        record->size = e.size;
        memset(record->name, 0, sizeof record->name);
        // One byte less than the field, which was just cleared, so the name always ends in a zero
        // byte; a longer name is cut.
        memcpy(record->name, e.name.data(), std::min(e.name.size(), sizeof record->name - 1));
        return true;
    }
    // Further calls start at the end and fail at once, unless entries have been added there
    // meanwhile.
    s.next = static_cast<uint16_t>(count);
    memcpy(record->reserved, &s, sizeof s);
    return false;
}

// Holds a copy of the content made at opening, so later changes to the file, or its removal, do
// not reach an open handle.
struct OpenFile {
    bool open = false;
    std::string content;
    size_t position = 0;
};
// Handles 0 to 4 are the standard DOS devices. With the 15 slots below, files get 5 to 19.
const int FIRST_HANDLE = 5;
OpenFile files[15];

}  // namespace

void raise_critical(int code)
{
    Child& c = child();
    ++c.result.critical_errors;
    if (c.in_command || c.critical_handler == nullptr) return;
    c.in_critical = true;
    c.critical_handler(code);
    c.in_critical = false;
}

void deliver_break()
{
    Child& c = child();
    // A break during a command is dropped and does not use up zo's registration.
    if (c.in_command) return;
    // Copied out because the registration is cleared before the call; that order lets the handler
    // register itself again and have it last.
    void (*handler)(int) = c.break_handler;
    if (handler == nullptr) finish(1);
    // A registration lasts for one delivery.
    c.break_handler = nullptr;
    handler(SIGNAL_INTERRUPT);
}

// The snaps due before the next key, and before the resize due there when
// UP_TO_RESIZE. True when a resize is due there.
bool take_snaps(bool up_to_resize)
{
    Child& c = child();
    Machine& m = machine();
    // Resizes and snaps are taken in list order from running indexes, so both lists must be sorted
    // by key position.
    bool resize_here = c.next_resize < m.resizes.size() && m.resizes[c.next_resize].position <= c.key_position;
    // snaps_before is an index into the snaps. With two snaps and a resize all at key 3 and
    // snaps_before 1, the first call takes one snap, and the second is taken on the call after the
    // resize.
    size_t limit = up_to_resize && resize_here ? m.resizes[c.next_resize].snaps_before : m.snaps.size();
    while (c.next_snap < limit && m.snaps[c.next_snap] <= c.key_position) {
        ++c.next_snap;
        c.result.snapshots.push_back(c.screen->capture(c.cursor_visible));
    }
    return resize_here;
}

void apply_resize()
{
    Child& c = child();
    // The index is not checked here; call this only after take_snaps has returned true.
    const Resize& r = machine().resizes[c.next_resize++];
    // A terminal of no size reports none; its screen keeps one cell.
    c.screen->resize(std::max(r.columns, 1), std::max(r.rows, 1));
    c.terminal_columns = r.columns;
    c.terminal_rows = r.rows;
    c.redraw_due = true;
}

bool take_redraw()
{
    Child& c = child();
    // zo draws anew before the snaps made after the resize.
    if (take_snaps(true)) apply_resize();
    // Read and cleared together, so several resizes that came in while a program was reading lead
    // to one redraw.
    bool due = c.redraw_due;
    c.redraw_due = false;
    return due;
}

// What is due at this point of the script comes in a fixed order: breaks, then snaps and resizes,
// then the bytes of PC98 presses, then the next ordinary key.
int next_key()
{
    Child& c = child();
    Machine& m = machine();
    while (c.next_break < m.breaks.size() && m.breaks[c.next_break] <= c.key_position) {
        // Counted before delivery, because the handler may read keys itself or never return;
        // otherwise the same break would come again.
        ++c.next_break;
        deliver_break();
    }
    // A resize while zo does not look for one (a program or a pause reads)
    // changes the terminal only; the redraw stays due.
    while (take_snaps(true)) apply_resize();
    take_snaps(false);
    // A press gives a whole string, handed out one byte per call without moving the key position.
    // A press that gives no bytes is passed over for the next one due.
    while (c.typed.empty() && c.next_press < m.pc98_presses.size() &&
           m.pc98_presses[c.next_press].first <= c.key_position)
        c.typed = pc98_text(m.pc98_presses[c.next_press++].second);
    if (!c.typed.empty()) {
        // Through an unsigned byte, so values of 80 and up come back as 128 to 255 and not as
        // negative numbers.
        uint8_t byte = static_cast<uint8_t>(c.typed[0]);
        c.typed.erase(0, 1);
        return byte;
    }
    // Moving the position on is what makes later breaks, snaps, resizes and presses due.
    if (c.key_position < m.keys.size()) return static_cast<uint8_t>(m.keys[c.key_position++]);
    if (++c.end_reads > END_READS_LIMIT)
        abandon("zo went on reading keys after they ran out (1000 reads past the end)");
    return KEY_END;
}

// Every ESC [ ... m starts again from white, shown (E1h), then takes its
// parameters in order: 0 white again, 4 underline (bit 3), 5 blink (bit
// 1), 7 reverse (bit 2), 8 hidden (bit 0 clear), 30 to 37 the colour (bits
// 7, 6 and 5: green, red, blue). Any other sequence leaves the attribute.
void pc98_console_byte(uint8_t byte)
{
    Child& c = child();
    std::string& seq = c.pc98_sequence;
    if (seq.empty()) {
        if (byte == 0x1B) seq.push_back('\x1b');
        return;
    }
    if (seq.size() == 1) {
        if (byte == '[') seq.push_back('[');
        else seq.clear();
        return;
    }
    if ((byte >= '0' && byte <= '9') || byte == ';' || byte == '>' || byte == '?') {
        if (seq.size() < 64) seq.push_back(static_cast<char>(byte));
        return;
    }
    if (byte == 'm') {
        const uint8_t WHITE = 0xE1;
        uint8_t a = WHITE;
        std::string parameters = seq.substr(2) + ";";
        size_t start = 0;
        for (size_t end; (end = parameters.find(';', start)) != std::string::npos; start = end + 1) {
            int n = atoi(parameters.substr(start, end - start).c_str());
            if (n == 0) a = WHITE;
            if (n == 4) a |= 0x08;
            if (n == 5) a |= 0x02;
            if (n == 7) a |= 0x04;
            if (n == 8) a &= 0xFE;
            if (n >= 30 && n <= 37) {
                int colour = n - 30;  // 1 red, 2 green, 4 blue
                a = static_cast<uint8_t>((a & 0x1F) | (((colour >> 1) & 1) << 7) | ((colour & 1) << 6) |
                                         (((colour >> 2) & 1) << 5));
            }
        }
        c.pc98_attribute = a;
    }
    seq.clear();
}

// As DOSBox-X draws it: the ten function keys in slots of six cells (five
// from column 4, five from column 42, seven columns apart), each showing
// the first six bytes of its entry as they are (a label's FEh, then the
// label) or, without a label, its text up to its end and blanks after;
// the slots in reverse video, white (E5h), every other cell empty (E1h).
void draw_pc98_function_row(Child& c)
{
    if (machine().pc98_bottom_row + 1 > 24) return;
    std::string& row = c.pc98_function_row;
    for (int cell = 0; cell < 80; ++cell) {
        row[cell * 3] = row[cell * 3 + 1] = '\0';
        row[cell * 3 + 2] = '\xe1';
    }
    for (int key = 0; key < 10; ++key) {
        int slot = key < 5 ? 4 + 7 * key : 42 + 7 * (key - 5);
        std::string entry = c.pc98_keys.substr(static_cast<size_t>(key) * 16, 16);
        bool labelled = static_cast<uint8_t>(entry[0]) == 0xFE;
        bool ended = false;
        for (int j = 0; j < 6; ++j) {
            if (!labelled && entry[j] == '\0') ended = true;
            row[(slot + j) * 3] = ended ? ' ' : entry[j];
            row[(slot + j) * 3 + 2] = '\xe5';
        }
    }
}

}  // namespace detail

using namespace detail;

void console_write(const std::string& text)
{
    if (!in_child()) return;
    for (char b : text) pc98_console_byte(static_cast<uint8_t>(b));
    if (child().screen_fed) screen().write(text);
}

uint8_t pc98_attribute()
{
    return child().pc98_attribute;
}

// Draws on the same script as dos_read_key, so keys read through here are gone for zo.
int read_key()
{
    return in_child() ? next_key() : KEY_END;
}

// 15 when no file is open; a lower number after a run of calls means handles were left open.
int free_handles()
{
    int free = 0;
    for (const OpenFile& f : files)
        if (!f.open) ++free;
    return free;
}

}  // namespace sim

using namespace sim;
using namespace sim::detail;

int dos_read_key()
{
    return next_key();
}

bool dos_key_waiting()
{
    const Child& c = child();
    // Only looks: nothing due at this position is set off and no key is used up.
    return !c.typed.empty() || c.next_press < machine().pc98_presses.size() ||
           c.key_position < machine().keys.size();
}

bool dos_keys_from_keyboard()
{
    return machine().keyboard;
}

// The simulated machine has no BIOS Ctrl-Break flag.
void dos_forget_break() {}
bool dos_break_pressed()
{
    return false;
}

// As DOS, a refused change is silent and a command's outcome unknown,
// unless a case gives them as a host does (set_refusal_reason,
// command_not_run); the cursor is the console backend's.
const char* dos_change_dir_failure()
{
    const std::string& reason = machine().refusal_reason;
    return reason.empty() ? nullptr : reason.c_str();
}

bool dos_command_not_run()
{
    return child().command_not_run;
}

void dos_cursor_visible(bool) {}

bool dos_find_first(const char* pattern, uint8_t attributes, FindRecord* record)
{
    // Cleared before anything can fail, so that dos_find_next on the record of a failed search
    // finds nothing.
    memset(record->reserved, 0, sizeof record->reserved);
    if (pattern == nullptr) return false;
    Resolved r;
    if (lookup_failed(resolve_parent(pattern, &r))) return false;
    // A path that ends in a separator, or names only a drive or root, has no pattern to search
    // for.
    if (r.last.empty()) return false;
    SearchState s{};
    s.drive = static_cast<uint8_t>(r.drive + 1);
    // "*.*" becomes eleven '?', which also matches names without an extension.
    memcpy(s.pattern, fcb_form(r.last).data(), 11);
    s.attributes = attributes;
    s.next = 0;
    s.folder = r.folder->id;
    s.magic[0] = MAGIC0;
    s.magic[1] = MAGIC1;
    memcpy(record->reserved, &s, sizeof s);
    return search_on(record);
}

bool dos_find_next(FindRecord* record)
{
    return search_on(record);
}

int dos_current_drive()
{
    return machine().current_drive;
}

// Drives count from 0 here. An absent one is ignored without notice, so callers must ask
// dos_current_drive whether the change took; one that is not ready can be selected.
void dos_select_drive(int drive)
{
    if (drive >= 0 && drive < 26 && machine().drives[drive].state != DriveState::Absent)
        machine().current_drive = drive;
}

// Changes the folder of the drive named in the path and leaves the current drive alone. On failure
// the old folder stays.
bool dos_change_dir(const char* path)
{
    if (path == nullptr || *path == '\0') return false;
    int drive;
    Node* folder;
    if (lookup_failed(resolve_folder(path, &drive, &folder))) return false;
    std::vector<std::string> names;
    size_t length = 0;
    for (Node* n = folder; n->parent != nullptr; n = n->parent) {
        names.insert(names.begin(), n->entry.name);
        // One more for each name's separator, which makes the sum one above the length of the
        // joined path: SRC\LIB has 7 characters and counts 8. Hence the limit of 64.
        length += n->entry.name.size() + 1;
    }
    // DOS keeps at most 63 characters of a current directory.
    if (length > 64) return false;
    machine().drives[drive].current = names;
    return true;
}

bool dos_current_dir(int drive, char* buffer)
{
    int d = drive == 0 ? machine().current_drive : drive - 1;
    if (d < 0 || d >= 26) return false;
    DriveState state = machine().drives[d].state;
    if (state == DriveState::Absent || state == DriveState::NoDirectory) return false;
    if (state == DriveState::NotReady) {
        raise_critical(DRIVE_NOT_READY);
        return false;
    }
    const Drive& dr = machine().drives[d];
    std::string text;
    for (size_t i = 0; i < dr.current.size(); ++i) {
        if (i > 0) text += '\\';
        text += dr.current[i];
    }
    if (text.size() > 63) return false;
    memcpy(buffer, text.c_str(), text.size() + 1);
    return true;
}

bool dos_get_attributes(const char* path, uint16_t* attributes)
{
    if (path == nullptr) return false;
    int drive;
    Node* node;
    // The root has no entry, so asking for its attributes fails.
    if (lookup_failed(resolve_entry(path, &drive, &node))) return false;
    *attributes = node->entry.attribute;
    return true;
}

int dos_open(const char* path)
{
    if (path == nullptr) return -1;
    int drive;
    Node* node;
    if (lookup_failed(resolve_entry(path, &drive, &node))) return -1;
    if (node->is_folder()) return -1;
    for (int i = 0; i < static_cast<int>(sizeof files / sizeof files[0]); ++i) {
        // The lowest free slot is taken, so a closed handle's number comes back with the next
        // open.
        if (files[i].open) continue;
        files[i].open = true;
        files[i].content = node->entry.content;
        files[i].position = 0;
        return FIRST_HANDLE + i;
    }
    return -1;
}

int dos_read(int handle, void* buffer, int count)
{
    int i = handle - FIRST_HANDLE;
    if (i < 0 || i >= static_cast<int>(sizeof files / sizeof files[0]) || !files[i].open) return -1;
    if (count < 0 || (buffer == nullptr && count > 0)) return -1;
    OpenFile& f = files[i];
    // A read near the end is cut short, and at the end it gives 0. The position never passes the
    // size, so the subtraction cannot wrap.
    size_t n = std::min(static_cast<size_t>(count), f.content.size() - f.position);
    memcpy(buffer, f.content.data() + f.position, n);
    f.position += n;
    return static_cast<int>(n);
}

void dos_close(int handle)
{
    int i = handle - FIRST_HANDLE;
    // A fresh OpenFile frees the slot and drops the content. Handles outside the range, the
    // standard ones among them, are ignored.
    if (i >= 0 && i < static_cast<int>(sizeof files / sizeof files[0])) files[i] = OpenFile();
}

char* dos_getenv(const char* name)
{
    if (name == nullptr) return nullptr;
    std::vector<char>& block = child().env_block;
    size_t length = strlen(name);
    size_t at = 0;
    // The block is a run of "NAME=value" strings, each with its zero byte, and an empty string
    // ends it.
    while (at < block.size() && block[at] != '\0') {
        char* entry = &block[at];
        size_t entry_length = strlen(entry);
        // The length test keeps the index inside the entry, and the '=' keeps PATH from matching
        // PATHX=. Case counts. The result points into the block itself, not to a copy.
        if (entry_length > length && memcmp(entry, name, length) == 0 && entry[length] == '=')
            return entry + length + 1;
        at += entry_length + 1;
    }
    return nullptr;
}

void dos_lead_byte_table(uint8_t* table, int size)
{
    copy_lead_bytes(table, size, machine().lead_bytes.data());
}

bool dos_utf8_text()
{
    return machine().utf8_text;
}

bool dos_stdout_is_console()
{
    return !machine().stdout_redirected;
}

// The simulated machine runs no stub: a run that loses zo's memory comes
// back to zo's own end.
void dos_set_end_text(const char*) {}

void dos_console_out(uint8_t byte)
{
    pc98_console_byte(byte);
    child().result.console_bytes += static_cast<char>(byte);
    if (child().screen_fed) screen().write(byte);
}

void dos_console_write(const uint8_t* bytes, uint16_t count)
{
    Child& c = child();
    // Inside INT 24h DOS may be asked for its character services only.
    if (c.in_critical) abandon("a handle write (40h) inside the critical-error handler");
    std::string block(reinterpret_cast<const char*>(bytes), count);
    for (char b : block) pc98_console_byte(static_cast<uint8_t>(b));
    c.result.console_bytes += block;
    ++c.result.console_blocks;
    if (c.screen_fed) screen().write(block);
}

void dos_write_stdout(const char* text)
{
    if (text == nullptr) return;
    for (const char* at = text; *at != '\0'; ++at) pc98_console_byte(static_cast<uint8_t>(*at));
    child().result.stdout_text += text;
    if (child().screen_fed) screen().write(std::string(text));
}

void dos_exit(int status)
{
    finish(status);
}

char dos_switch_character()
{
    return machine().switch_character;
}

bool dos_run_interpreter(const char* line, bool release, const char*)
{
    Child& c = child();
    c.break_ended = false;
    std::string text = line == nullptr ? "" : line;
    c.result.commands.push_back(text);
    c.result.command_dirs.push_back(current_path());
    const char* home = dos_getenv("HOME");
    c.result.command_home.push_back(home == nullptr ? "" : home);
    // The command tail cannot carry more: the interpreter is not started.
    if (text.size() > 122) return true;
    c.result.command_released += release ? 'R' : 'K';
    // The memory given back is the program's to use: what zo left in its
    // records is gone.
    if (release) memset(&entry_records, 0xA5, sizeof entry_records);
    c.stays_resident = false;
    c.command_not_run = false;
    if (machine().action) {
        c.in_command = true;
        machine().action(text);
        c.in_command = false;
    }
    return !c.stays_resident;
}

bool dos_break_ended_run()
{
    return child().break_ended;
}

void dos_set_critical_handler(void (*handler)(int code))
{
    child().critical_handler = handler;
}

void dos_set_break_handler(void (*handler)(int signal))
{
    child().break_handler = handler;
}

// ---- The PC98 and FMR-CARD console services ----

namespace {

void record_call(const char* format, ...) __attribute__((format(printf, 1, 2)));
void record_call(const char* format, ...)
{
    // Off unless the test asks for it.
    if (!child().record_calls) return;
    char text[64];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    child().result.service_calls.push_back(text);
}

void pc98_console(MachineRegs* regs)
{
    if ((regs->cx & 0xFF) != 0x10) return;
    uint8_t dl = static_cast<uint8_t>(regs->dx & 0xFF);
    uint8_t dh = static_cast<uint8_t>(regs->dx >> 8);
    switch (regs->ax >> 8) {
    case 0x00:
        pc98_console_byte(dl);
        screen().write(dl);
        break;
    case 0x03: screen().move(dl, dh); break;
    case 0x0A:
        if (dl == 0x02) screen().clear();
        break;
    default: break;
    }
}

void pc98_crt(MachineRegs* regs)
{
    switch (regs->ax >> 8) {
    // Sets only a flag, which take_snaps passes to the screen capture.
    case 0x11: child().cursor_visible = true; break;
    case 0x12: child().cursor_visible = false; break;
    default: break;
    }
}

void fmr_console(MachineRegs* regs)
{
    uint8_t al = static_cast<uint8_t>(regs->ax & 0xFF);
    uint8_t dl = static_cast<uint8_t>(regs->dx & 0xFF);
    uint8_t dh = static_cast<uint8_t>(regs->dx >> 8);
    ScreenModel& s = screen();
    switch (regs->ax >> 8) {
    case 0x04:
        // Rows in DH, columns in DL: 25 rows of 80 give 1950.
        regs->dx = static_cast<uint16_t>((machine().fmr_rows << 8) | machine().fmr_columns);
        break;
    case 0x1D: s.write(al); break;
    case 0x02: s.clear(); break;
    // This service counts columns and rows from 1, the screen from 0. Function 0E adds the 1 back,
    // so the top left corner reads as 0101.
    case 0x0D: s.move(dl - 1, dh - 1); break;
    case 0x0E:
        regs->dx = static_cast<uint16_t>(((s.cursor_row() + 1) << 8) | (s.cursor_column() + 1));
        break;
    case 0x0B:
        if (al == 0) child().cursor_visible = true;
        if (al == 1) child().cursor_visible = false;
        break;
    default: break;
    }
}

}  // namespace

void machine_interrupt(uint8_t number, MachineRegs* regs)
{
    // Noted before the call is carried out, so the text shows the registers as they were passed
    // in. Interrupts with no service here are noted too.
    record_call("int %02X ax=%04X cx=%04X dx=%04X", number, regs->ax, regs->cx, regs->dx);
    switch (number) {
    case 0xDC: pc98_console(regs); break;
    case 0x18: pc98_crt(regs); break;
    case 0x91: fmr_console(regs); break;
    default: break;
    }
}

void machine_interrupt_buffer(uint8_t number, MachineRegs* regs, void* buffer, uint16_t size)
{
    record_call("int %02X ax=%04X cx=%04X buffer", number, regs->ax, regs->cx);
    std::string& table = child().pc98_keys;
    if (number != 0xDC || regs->ax != 0 || size != table.size()) return;
    if ((regs->cx & 0xFF) == 0x0C) memcpy(buffer, table.data(), size);
    if ((regs->cx & 0xFF) == 0x0D) {
        table.assign(static_cast<const char*>(buffer), size);
        draw_pc98_function_row(child());
    }
}

namespace {

// The byte of the function-key row in text VRAM at SEGMENT:OFFSET (a
// character's two bytes at A000h, its attribute at A200h), or null.
uint8_t* function_row_byte(uint16_t segment, uint16_t offset)
{
    const int start = (machine().pc98_bottom_row + 1) * 160;
    if ((segment != 0xA000 && segment != 0xA200) || offset < start || offset >= start + 160) return nullptr;
    int cell = (offset - start) / 2;
    std::string& row = child().pc98_function_row;
    if (segment == 0xA000) return reinterpret_cast<uint8_t*>(&row[cell * 3 + (offset - start) % 2]);
    return (offset - start) % 2 == 0 ? reinterpret_cast<uint8_t*>(&row[cell * 3 + 2]) : nullptr;
}

}  // namespace

void machine_poke(uint16_t segment, uint16_t offset, uint8_t value)
{
    record_call("poke %04X:%04X", segment, offset);
    if (uint8_t* cell = function_row_byte(segment, offset)) *cell = value;
}

uint8_t machine_peek(uint16_t segment, uint16_t offset)
{
    record_call("peek %04X:%04X", segment, offset);
    if (segment == 0xF000 && offset >= 0xFFF5 && offset < 0xFFFD) {
        size_t i = offset - 0xFFF5u;
        const std::string& date = machine().bios_date;
        return i < date.size() ? static_cast<uint8_t>(date[i]) : 0;
    }
    // The vectors of INT DCh and 91h, set or 0000:0000.
    if (segment == 0x0000 && ((offset >= 0xDC * 4 && offset < 0xDC * 4 + 4) ||
                              (offset >= 0x91 * 4 && offset < 0x91 * 4 + 4))) {
        return machine().console_vectors ? 0x60 : 0;
    }
    // The PC98 BIOS's keyboard buffer: both pointers at its first entry.
    if (segment == 0x0000 && offset >= 0x0524 && offset < 0x0529 && machine().pc98_keyboard_buffer) {
        if (offset == 0x0524 || offset == 0x0526) return 0x02;
        if (offset == 0x0525 || offset == 0x0527) return 0x05;
        return 0;
    }
    if (uint8_t* cell = function_row_byte(segment, offset)) return *cell;
    if (segment != 0x0060) return 0;
    switch (offset) {
    case 0x011D: return child().pc98_attribute;
    case 0x0112: return machine().pc98_bottom_row;
    case 0x011C: return static_cast<uint8_t>(screen().cursor_column());
    case 0x0110: return static_cast<uint8_t>(screen().cursor_row());
    default: return 0;
    }
}
