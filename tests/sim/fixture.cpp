// The fixture's machine and what both ways of running zo share: the child's
// start (screen model, environment block), its result, and the fixture
// calls. How a run is carried out (a forked child, or in this process for
// the fuzzers) is the runner's: run_body and finish.
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>

#include "console/console.h"
#include "machine_state.h"
#include "platform/dos.h"
#include "shell/shell.h"

namespace sim {
namespace detail {

namespace {

Machine the_machine;
Child* the_child = nullptr;
bool machine_ready = false;

}  // namespace

Machine& machine()
{
    if (!machine_ready) reset();
    return the_machine;
}

Child& child()
{
    if (the_child == nullptr) {
        fprintf(stderr, "sim: the DOS services work only inside sim::run and sim::run_function\n");
        abort();
    }
    return *the_child;
}

bool in_child()
{
    return the_child != nullptr;
}

void set_child(Child* c)
{
    the_child = c;
}

ScreenModel& screen()
{
    return *child().screen;
}

void prepare_child(Child& c)
{
    // A terminal that reports its size is the host's, which wraps as a VT
    // terminal does.
    c.screen = std::make_unique<ScreenModel>(machine().screen_columns, machine().screen_rows,
                                             machine().terminal_columns <= 0);
    c.terminal_columns = machine().terminal_columns;
    c.terminal_rows = machine().terminal_rows;
    // The environment block: NAME=value strings, then an empty one.
    for (const auto& [name, value] : machine().env) {
        std::string s = name + "=" + value;
        c.env_block.insert(c.env_block.end(), s.begin(), s.end());
        c.env_block.push_back('\0');
    }
    c.env_block.push_back('\0');
    c.pc98_keys = machine().pc98_keys.empty() ? pc98_default_keys() : machine().pc98_keys;
    c.pc98_attribute = machine().pc98_attribute;
    draw_pc98_function_row(c);
}

void collect_result(int status)
{
    Child& c = child();
    Result& r = c.result;
    if (r.status == -1) r.status = status & 0xFF;
    r.screen = c.screen->capture(c.cursor_visible);
    r.current = current_path();
    r.drive_dirs = drive_dirs();
    collect_disk(&r.disk);
    r.keys_left = static_cast<int>(machine().keys.size() - std::min(c.key_position, machine().keys.size()) +
                                   c.typed.size());
    r.pc98_keys = c.pc98_keys;
    r.pc98_attribute = c.pc98_attribute;
}

void abandon(const std::string& why)
{
    Child& c = child();
    c.result.status = -2;
    c.result.failure = why;
    finish(-2);
}

}  // namespace detail

using namespace detail;

void reset()
{
    the_machine = Machine();
    for (Drive& d : the_machine.drives) {
        d.root.entry.attribute = 0x10;
        d.root.id = new_id();
    }
    the_machine.drives[2].state = DriveState::Ready;
    the_machine.current_drive = 2;
    machine_ready = true;
}

void set_env(const std::string& name, const std::string& value)
{
    for (auto& [n, v] : machine().env) {
        if (n == name) {
            v = value;
            return;
        }
    }
    machine().env.emplace_back(name, value);
}

void unset_env(const std::string& name)
{
    auto& env = machine().env;
    for (auto it = env.begin(); it != env.end(); ++it) {
        if (it->first == name) {
            env.erase(it);
            return;
        }
    }
}

void set_program_path(const std::string& path)
{
    machine().program_path = path;
}

void set_screen_size(int columns, int rows)
{
    machine().screen_columns = columns;
    machine().screen_rows = rows;
}

void set_terminal_size(int columns, int rows)
{
    machine().terminal_columns = columns;
    machine().terminal_rows = rows;
    set_screen_size(columns, rows);
}

void resize(int columns, int rows)
{
    machine().resizes.push_back(Resize{machine().keys.size(), machine().snaps.size(), columns, rows});
}

void set_pc98_bottom_row(uint8_t row)
{
    machine().pc98_bottom_row = row;
}

void set_bios_date(const std::string& date)
{
    machine().bios_date = date;
}

void set_console_vectors(bool set)
{
    machine().console_vectors = set;
}

void set_ibm_pc()
{
    set_bios_date("01/01/92");
    set_console_vectors(false);
}

void set_fmr_size(uint8_t rows, uint8_t columns)
{
    machine().fmr_rows = rows;
    machine().fmr_columns = columns;
}

void set_lead_bytes(const std::vector<uint8_t>& ranges)
{
    machine().lead_bytes = ranges;
    machine().lead_bytes.push_back(0);
    machine().lead_bytes.push_back(0);
}

void set_switch_character(char c)
{
    machine().switch_character = c;
}

void set_pc98_keyboard_buffer()
{
    machine().pc98_keyboard_buffer = true;
}

void set_stdout_redirected()
{
    machine().stdout_redirected = true;
}

void set_pc98_attribute(uint8_t attribute)
{
    machine().pc98_attribute = attribute;
}

void set_utf8_text()
{
    machine().utf8_text = true;
}

void set_refusal_reason(const std::string& reason)
{
    machine().refusal_reason = reason;
}

void keys_from_keyboard()
{
    machine().keyboard = true;
}

void keys(const std::string& bytes)
{
    machine().keys += bytes;
}

void snap()
{
    machine().snaps.push_back(machine().keys.size());
}

std::string pc98_assignments()
{
    return child().pc98_keys;
}

std::string pc98_function_row()
{
    return child().pc98_function_row;
}

void pc98_key(int key)
{
    machine().pc98_presses.emplace_back(machine().keys.size(), key);
}

namespace {

const int PC98_FUNCTION_ENTRY = 16;
const int PC98_EDIT_ENTRY = 6;
const int PC98_EDIT_START = 20 * PC98_FUNCTION_ENTRY;

// An entry's place and size in the assignments.
std::pair<int, int> pc98_entry(int key)
{
    if (key < PC98_ROLL_UP) return {key * PC98_FUNCTION_ENTRY, PC98_FUNCTION_ENTRY};
    return {PC98_EDIT_START + (key - PC98_ROLL_UP) * PC98_EDIT_ENTRY, PC98_EDIT_ENTRY};
}

}  // namespace

void set_pc98_key_entry(int key, const std::string& entry)
{
    std::string& table = machine().pc98_keys;
    if (table.empty()) table = pc98_default_keys();
    auto [at, size] = pc98_entry(key);
    std::string padded = entry.substr(0, static_cast<size_t>(size));
    padded.resize(static_cast<size_t>(size), '\0');
    table.replace(static_cast<size_t>(at), static_cast<size_t>(size), padded);
}

std::string pc98_default_text(int key)
{
    static const char FUNCTION_LETTERS[] = "STUVWEJPQZ";
    static const char* const SHIFTED[] = {"dir a:\r", "dir b:\r", "copy ", "del ", "ren ",
                                          "chkdsk a:\r", "chkdsk b:\r", "type ", "date\r", "time\r"};
    static const char* const EDIT[] = {"", "", "\x1b" "P", "\x1b" "D", "\x0b", "\x08", "\x0c", "\x0a", "\x1a", "", "\x1e"};
    if (key < PC98_SHIFT_F1) return std::string("\x1b") + FUNCTION_LETTERS[key];
    if (key < PC98_ROLL_UP) return SHIFTED[key - PC98_SHIFT_F1];
    return EDIT[key - PC98_ROLL_UP];
}

std::string pc98_default_keys()
{
    static const char* const LABELS[] = {" C1  ", " CU  ", " CA  ", " S1  ", " SU  ",
                                         "VOID ", "NWL  ", "INS  ", "REP  ", " ^Z  "};
    std::string table(PC98_EDIT_START + 11 * PC98_EDIT_ENTRY, '\0');
    for (int key = PC98_F1; key <= PC98_SHIFT_HOME_CLR; ++key) {
        std::string entry = pc98_default_text(key);
        if (key < PC98_SHIFT_F1) entry = "\xfe" + std::string(LABELS[key]) + entry;
        table.replace(pc98_entry(key).first, entry.size(), entry);
    }
    return table;
}

namespace detail {

// The text KEY sends under the assignments in force: up to the 00h that
// ends its entry, after the label of a function key.
std::string pc98_text(int key)
{
    auto [at, size] = pc98_entry(key);
    std::string entry = child().pc98_keys.substr(at, size);
    if (size == PC98_FUNCTION_ENTRY && static_cast<uint8_t>(entry[0]) == 0xFE) entry = entry.substr(6);
    return entry.substr(0, entry.find('\0'));
}

}  // namespace detail

void ctrl_break()
{
    machine().breaks.push_back(machine().keys.size());
}

void on_command(CommandAction action)
{
    machine().action = std::move(action);
}

void report(const std::string& text)
{
    if (in_child()) child().result.reports.push_back(text);
}

void command_not_run()
{
    if (in_child()) child().command_not_run = true;
}

void stay_resident()
{
    if (in_child()) child().stays_resident = true;
}

void break_ends_command()
{
    if (in_child()) child().break_ended = true;
}

Result run(const std::vector<std::string>& args)
{
    return run_body([&args]() {
        std::vector<std::string> words;
        words.push_back(machine().program_path);
        words.insert(words.end(), args.begin(), args.end());
        std::vector<std::vector<char>> storage;
        std::vector<char*> argv;
        for (const auto& w : words) {
            storage.emplace_back(w.begin(), w.end());
            storage.back().push_back('\0');
        }
        for (auto& s : storage) argv.push_back(s.data());
        argv.push_back(nullptr);
        return zo_main(static_cast<int>(words.size()), argv.data());
    });
}

Result run_function(const std::function<void()>& body)
{
    return run_body([&body]() {
        body();
        con_flush();
        return 0;
    });
}

}  // namespace sim
