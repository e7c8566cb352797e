// Internal state of the simulated machine, shared by the sim's own sources.
#pragma once
#include <stdint.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "screen_model.h"
#include "sim.h"

namespace sim {
namespace detail {

// A directory entry; a folder holds its entries in the order DOS returns
// them ("." and ".." are not stored: a subfolder shows them first).
struct Node {
    Entry entry;
    uint32_t id = 0;
    Node* parent = nullptr;
    std::vector<std::unique_ptr<Node>> children;
    bool is_folder() const { return (entry.attribute & 0x10) != 0; }
};

struct Drive {
    DriveState state = DriveState::Absent;
    Node root;
    std::vector<std::string> current;  // names from the root down
};

// The terminal taking another size at a key position, after the snaps
// registered before it.
struct Resize {
    size_t position;
    size_t snaps_before;
    int columns;
    int rows;
};

struct Machine {
    Drive drives[26];
    int current_drive = 2;
    std::vector<std::pair<std::string, std::string>> env;
    std::string keys;
    std::vector<size_t> snaps;         // key positions where the screen is taken
    std::vector<size_t> breaks;        // key positions where a break comes
    std::vector<std::pair<size_t, int>> pc98_presses;  // key positions, keys
    std::vector<Resize> resizes;
    std::string program_path = "C:\\ZO\\ZO.COM";
    int screen_columns = 80;
    int screen_rows = 25;
    uint8_t pc98_bottom_row = 23;
    uint8_t fmr_rows = 25;
    uint8_t fmr_columns = 80;
    // The size a host terminal reports; 0 when the console reports none
    // (DOS).
    int terminal_columns = 0;
    int terminal_rows = 0;
    std::string bios_date;             // at F000:FFF5 (zeros where shorter)
    bool console_vectors = true;       // INT DCh and 91h have handlers
    std::vector<uint8_t> lead_bytes = {0x81, 0x9F, 0xE0, 0xFC, 0, 0};
    char switch_character = '/';
    bool utf8_text = false;            // text is UTF-8, as on the host
    // What a host says of a refused change of directory; empty: nothing,
    // as DOS.
    std::string refusal_reason;
    bool stdout_redirected = false;    // standard output is no console device
    bool keyboard = false;             // standard input is the keyboard
    bool pc98_keyboard_buffer = false; // the PC98 BIOS's, at 0000:0502h
    uint8_t pc98_attribute = 0xE1;     // the text attribute at 0060:011Dh
    std::string pc98_keys;             // the user's key assignments; empty: NEC's
    CommandAction action;
};

// Set up in the child by run.
struct Child {
    Result result;
    std::unique_ptr<ScreenModel> screen;
    bool cursor_visible = true;
    size_t key_position = 0;
    size_t next_snap = 0;
    size_t next_break = 0;
    size_t next_resize = 0;
    size_t next_press = 0;
    std::string typed;                 // a pressed key's text not yet read
    std::string pc98_keys;             // the PC98's key assignments
    int terminal_columns = 0;
    int terminal_rows = 0;
    bool redraw_due = false;
    int end_reads = 0;
    std::vector<char> env_block;
    void (*critical_handler)(int) = nullptr;
    void (*break_handler)(int) = nullptr;
    bool in_command = false;           // zo's handlers are not in force
    bool in_critical = false;          // zo's critical-error handler runs
    bool stays_resident = false;       // the running command went resident
    bool command_not_run = false;      // ... was not found, as a shell's 127
    bool break_ended = false;          // the last command was ended by a break
    bool record_calls = true;          // keep the console service calls
    bool screen_fed = true;            // console output reaches the screen model
    // The PC98 console's text attribute (0060:011Dh), as the escape
    // sequences written so far have set it, and a sequence begun.
    uint8_t pc98_attribute = 0xE1;
    std::string pc98_sequence;
    // The PC98's function-key row in text VRAM: each cell's character (two
    // bytes) and attribute.
    std::string pc98_function_row = std::string(80 * 3, '\0');
};

// The function-key row drawn from the key assignments in force, as the
// console does whenever they are set (and it is shown).
void draw_pc98_function_row(Child& c);

// A byte written to the console, as the PC98's takes it: ESC [ ... m sets
// the text attribute.
void pc98_console_byte(uint8_t byte);

Machine& machine();
Child& child();
bool in_child();

// The folder with identity ID on DRIVE, or null when it is gone.
Node* find_folder(int drive, uint32_t id);
uint32_t new_id();

// A path resolved against the machine: drive letter index, folder and,
// when the path names an entry, that entry.
struct Resolved {
    int drive = -1;
    Node* folder = nullptr;            // the folder the last component is in
    std::string last;                  // the last component, as written
    bool root = false;                 // the path names a root itself
};
enum class Lookup { Ok, NoDrive, NotReady, NotFound };
// Splits PATH into its drive and folders, resolving every component but the
// last one; the last one is left in `last` (empty when the path ends in a
// separator or names a drive alone).
Lookup resolve_parent(const std::string& path, Resolved* out);
// The folder PATH names ("." and ".." understood); null on failure.
Lookup resolve_folder(const std::string& path, int* drive, Node** folder);
// The entry (file or folder) PATH names.
Lookup resolve_entry(const std::string& path, int* drive, Node** node);

// Names compared as DOS compares them: upcased, 8.3 as an FCB holds them.
std::string fcb_form(const std::string& name);
bool fcb_match(const std::string& pattern_fcb, const std::string& name);
bool has_wildcards(const std::string& text);
std::string upcase(const std::string& text);

std::string folder_path(int drive, Node* folder);  // "C:\SRC"
std::string current_path();                        // current drive and folder
std::vector<std::string> drive_dirs();             // of each drive not absent
void collect_disk(std::map<std::string, Entry>* disk);

// The runner: runs BODY as a child run over the machine and hands back its
// Result (tests/sim/run.cpp forks; the fuzzers run in their own process).
Result run_body(const std::function<int()>& body);
void set_child(Child* c);
// A child's start: the screen model and the environment block.
void prepare_child(Child& c);
// The child's Result as the run ends with STATUS.
void collect_result(int status);

// Inside the child.
[[noreturn]] void finish(int status);
[[noreturn]] void abandon(const std::string& why);
void raise_critical(int code);
int next_key();
// The text the PC98's KEY sends under the assignments in force.
std::string pc98_text(int key);
// True when a redraw is due before the next key: the terminal took another
// size there (applied now), or did so while zo read keys otherwise.
bool take_redraw();
void deliver_break();
ScreenModel& screen();

}  // namespace detail
}  // namespace sim
