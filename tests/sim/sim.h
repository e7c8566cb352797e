// The simulated DOS machine the tests run zo on.
//
// A fixture is set up in the parent test process (drives, folders, files,
// environment, keys, what the command interpreter does); sim::run then runs
// zo in a forked child, so every run starts with the program's tables as
// fresh as a real start leaves them, and hands back what a user or a peer
// would see: the screen, standard output, the command lines given to the
// interpreter, the exit status and the disk and directory left behind.
#pragma once
#include <stdint.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace sim {

// NoDirectory: a drive DOS lets be selected (0Eh) but gives no current
// directory for and cannot change into (47h, 3Bh and the file search fail,
// with no critical error), as DOSBox-X's PC-98 does for the drive A: it
// lacks.
enum class DriveState { Absent, Ready, NotReady, NoDirectory };

// The critical-error code DOS passes for a drive that is not ready.
const int DRIVE_NOT_READY = 2;

// One directory entry as DOS returns it. Names are stored as DOS stores
// them (capital 8.3 names), unless a test gives another spelling on purpose.
struct Entry {
    std::string name;
    uint8_t attribute = 0x20;   // archive
    uint16_t date = 0;          // packed: (year - 1980) << 9 | month << 5 | day
    uint16_t time = 0;          // packed: hour << 11 | minute << 5 | seconds / 2
    uint32_t size = 0;
    std::string content;        // for files that zo or a command reads
};

uint16_t pack_date(int year, int month, int day);
uint16_t pack_time(int hour, int minute, int second);

// ---- Fixture (call in the test, before run) ----

// A fresh machine: drive C ready with an empty root and current, drives A,
// B and D to Z absent, empty environment, no keys, 80 x 25 screen, the
// program path "C:\ZO\ZO.COM", PC98 work area reporting bottom row 23 and
// FMR-CARD console reporting 25 x 80 (both the 80 x 24 layout).
void reset();

void set_drive(char letter, DriveState state);
// Paths are DOS paths, any case, '\' or '/': "C:\SRC", "c:/src/main.c".
// Parents are created as needed; names are stored in capitals (an entry
// of any other spelling comes from add_raw_entry). Making something on an
// absent drive makes that drive ready; a drive not ready stays so.
void make_dir(const std::string& path, uint16_t date = 0, uint16_t time = 0);
void make_file(const std::string& path, uint32_t size = 0, uint16_t date = 0,
               uint16_t time = 0, uint8_t attribute = 0x20);
void write_file(const std::string& path, const std::string& content);
// An entry exactly as given (any name bytes, any attribute) in folder DIR.
void add_raw_entry(const std::string& dir, const Entry& entry);
void set_volume_label(char drive, const std::string& label);
void set_current(const std::string& path);     // current drive and directory
void set_env(const std::string& name, const std::string& value);
void unset_env(const std::string& name);
void set_program_path(const std::string& path); // word 0; "" as before DOS 3
void set_screen_size(int columns, int rows);    // the screen model's size
void set_pc98_bottom_row(uint8_t row);          // work-area byte 0060:0112h
void set_fmr_size(uint8_t rows, uint8_t columns);  // what INT 91h AH=04h reports
// A terminal that reports its size, as the host's does (and a screen model
// of that size, which wraps at the last column as a VT terminal does); on
// DOS the console reports none.
void set_terminal_size(int columns, int rows);
// The machine's ROM and vectors: by default no BIOS date at F000:FFF5 and
// the vectors of INT DCh and 91h set, as on a PC98 or FMR-CARD; an IBM PC
// compatible has its BIOS date there ("01/01/92") and neither vector set.
void set_bios_date(const std::string& date);
void set_console_vectors(bool set);
void set_ibm_pc();
// The PC98 BIOS's keyboard buffer in the work area at 0000:0502h, which
// only a PC98 keeps (by default the machine has none).
void set_pc98_keyboard_buffer();
// The PC98 console's text attribute at 0060:011Dh (E1h by default, what
// ESC [ m leaves).
void set_pc98_attribute(uint8_t attribute);
// DOS's double-byte lead-byte table (6300h): pairs of first and last byte,
// without the 0, 0 that ends them; Shift JIS (81h-9Fh, E0h-FCh) by default.
void set_lead_bytes(const std::vector<uint8_t>& ranges);
// What 3700h reports as the switch character: '/' by default, as on every
// DOS from 5.0 on.
void set_switch_character(char c);
// Text is UTF-8, as the host's terminal has it, instead of DOS's table.
void set_utf8_text();
// A refused change of directory is said why about, as the host does, in
// REASON (the system's words).
void set_refusal_reason(const std::string& reason);
// Standard output is redirected (to a file): IOCTL 4400h reports no
// console device. What zo writes there still reaches the screen model.
void set_stdout_redirected();

// The keyboard: bytes in order. SNAP marks a place in the key stream where
// the screen is recorded (before the next key is read). When the keys run
// out, dos_read_key reports the end of redirected input (a snap after the
// last key is taken at that read).
void keys(const std::string& bytes);
void snap();
// Standard input is the keyboard rather than a file: every key not yet
// read is typed ahead, waiting (dos_key_waiting) while zo draws.
void keys_from_keyboard();
// The PC98's function and editing keys, numbered as its key assignments
// (INT DCh, CL = 0Ch and 0Dh, AX = 0) hold them. pc98_key presses one: when
// zo reads there, the text assigned to the key at that moment comes as
// keys all at once (nothing, for an empty text). The assignments start as
// NEC's MS-DOS sets them.
enum Pc98Key : int {
    PC98_F1 = 0,         // to PC98_F1 + 9, F10
    PC98_SHIFT_F1 = 10,  // to PC98_SHIFT_F1 + 9
    PC98_ROLL_UP = 20,
    PC98_ROLL_DOWN,
    PC98_INS,
    PC98_DEL,
    PC98_UP,
    PC98_LEFT,
    PC98_RIGHT,
    PC98_DOWN,
    PC98_HOME_CLR,
    PC98_HELP,
    PC98_SHIFT_HOME_CLR,
};
void pc98_key(int key);
// The user's assignment of KEY when zo starts: ENTRY as the table holds it
// (FEh, a label of five characters and the text; or the text alone).
void set_pc98_key_entry(int key, const std::string& entry);
// The text NEC's MS-DOS assigns to KEY, and the assignments as a whole (the
// 386 bytes that CL = 0Ch with AX = 0 reads).
std::string pc98_default_text(int key);
std::string pc98_default_keys();
// A Ctrl-Break that the system reports before the next key is read: the
// registered break handler is called once (the registration lasts for one
// delivery); with none registered the program ends with status 1.
void ctrl_break();
// The terminal takes the size COLUMNS x ROWS before the next key (after
// the snaps made so far): the screen model changes, the console reports
// the new size (none when either is 0), and a redraw is due. The same size
// again stands for a stop and continue.
void resize(int columns, int rows);

// What the command interpreter does with a line, in the child, after the
// line is recorded. It may change the disk, write to the screen
// (console_write) and read keys (read_key). A line of more than 122
// characters is recorded but not run (the command tail cannot carry it).
// While the action runs, zo's handlers are not in force: a critical error
// is counted and the request fails, a break is ignored.
using CommandAction = std::function<void(const std::string& line)>;
void on_command(CommandAction action);

// ---- Inside the child (for command actions and run_function bodies) ----

void console_write(const std::string& text);  // as a program's output
int  read_key();                              // a program reading a key
// The handles a program could still open: DOS gives each program 20, the
// five standard devices and every file zo holds open (the program
// inherits them) taken.
int  free_handles();
void remove_path(const std::string& path);
void rename_path(const std::string& from, const std::string& to);
void copy_file(const std::string& from, const std::string& to);
void report(const std::string& text);         // into Result::reports
// The command leaves something resident just above zo: the memory zo gave
// back for the run cannot be had again.
void stay_resident();
// The command could not be found or run, as a POSIX shell ending with 127.
void command_not_run();
// The command is ended by a Ctrl-C or Ctrl-Break that DOS took (BREAK on),
// and a sign of it remains for zo to see after the run (the interpreter's
// end type, the BIOS's Ctrl-Break flag).
void break_ends_command();
// The PC98's key assignments in force (as pc98_default_keys gives them).
std::string pc98_assignments();
// The PC98's function-key row as text VRAM holds it (the row below the
// bottom row 0060:0112h; none when that is row 24): three bytes a cell,
// the character's two and its attribute. The console draws it from the
// assignments whenever they are set.
std::string pc98_function_row();
// The PC98 console's text attribute in force (0060:011Dh): where the run
// began (set_pc98_attribute), as the escape sequences written since have
// set it. The console takes each ESC [ ... m from white (E1h) on.
uint8_t pc98_attribute();

// ---- Results ----

// The screen as a DOS text console leaves it: one byte per cell (a
// double-byte character takes two cells), bytes as written (00h shows as a
// blank); the cursor wraps as soon as the last column is written (on a
// terminal that reports its size, when the next character comes).
struct Screen {
    int columns = 0;
    int rows = 0;
    std::vector<std::string> text;     // one string of COLUMNS bytes per row
    std::vector<std::string> reverse;  // per cell: 'R' reverse video, '.' normal
    int cursor_column = 0;
    int cursor_row = 0;
    bool cursor_visible = true;

    // Row R without the blanks at its end.
    std::string row(int r) const;
    // The COUNT characters of row R from column C.
    std::string cell(int c, int r, int count) const;
    bool is_reverse(int c, int r) const;
    // True when every cell of row R from column FIRST to LAST (included)
    // is in reverse video.
    bool reverse_span(int r, int first, int last) const;
    std::string dump() const;          // all rows, for failure messages
};

struct Result {
    int status = -1;                   // exit status; -2 if the child crashed
    std::string stdout_text;           // what went to standard output
    std::vector<std::string> commands; // lines handed to the interpreter
    std::vector<std::string> command_dirs;  // current directory at each line
    std::vector<std::string> command_home;  // HOME as each command saw it ("" unset)
    // One letter for each line the interpreter ran: R when zo gave the
    // memory of its entry table to the command, K when it kept the table.
    std::string command_released;
    Screen screen;                     // at the end
    std::vector<Screen> snapshots;     // one per snap() reached
    // The bytes written to the console, by direct console output (06h)
    // and in blocks to the standard output handle (40h), in order; a block
    // written from inside the critical-error handler, where DOS allows its
    // character services only, ends the run as a failure.
    std::string console_bytes;
    int console_blocks = 0;            // the blocks among them
    // Console service calls of the PC98 and FMR-CARD backends, in order, as
    // "int DC ax=0300 cx=0010 dx=1805" (registers as loaded, hex, digits
    // A-F in capitals) and "peek 0060:0112".
    std::vector<std::string> service_calls;
    std::string current;               // drive and directory at the end, "C:\SRC"
    std::vector<std::string> drive_dirs;  // each drive's directory at the end, "D:\X"
    std::map<std::string, Entry> disk; // every path ("C:\SRC\MAIN.C") at the end
    std::vector<std::string> reports;  // what run_function bodies reported
    int keys_left = 0;                 // key bytes never read
    std::string pc98_keys;             // the PC98's key assignments at the end
    uint8_t pc98_attribute = 0;        // the PC98 console's text attribute at the end
    int critical_errors = 0;           // critical errors raised
    std::string failure;               // why the run went wrong (status -2)
};

// Runs zo_main with ARGS as words 1 and on (word 0 is the program path).
// The status is what zo_main returns or dos_exit passes, cut to a byte as
// DOS keeps it. A child that crashes, or that has not ended after 20 s, or
// that goes on reading keys long after they ran out, gives status -2 and
// says why in `failure` (also printed on standard error).
Result run(const std::vector<std::string>& args = {});
// Runs BODY in a fresh child with the same machine, for tests of single
// operations that need the program's state as a start leaves it. What the
// console holds when BODY returns is written then (con_flush).
Result run_function(const std::function<void()>& body);

// Which console backend this test binary links: "ansi", "pc98" or "fmr".
const char* backend();

// Sets the machine up so that this backend's console reports COLUMNS x
// ROWS (the rows the program uses), with a screen model to match. False
// when this backend cannot report that size: the ANSI terminal has 80 x 24
// and 40 x 19 only, the PC98 is always 80 columns wide.
bool use_screen(int columns, int rows);

}  // namespace sim
