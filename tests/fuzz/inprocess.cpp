// The sim's runs inside this process, for fuzzing: the same fixture and the
// same Result as tests/sim/run.cpp, but zo runs on the caller's stack and
// its end (dos_exit, or the machine giving up) unwinds back to the run by
// an exception, so coverage and sanitizer reports stay in this process.
//
// Every run starts from the state a real start leaves: the machine as the
// fixture made it, and the core's tables cleared. The core's file-local
// variables are not reached from here; zo sets each of them before use.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>

#include "config/zorc.h"
#include "console/console.h"
#include "dirlist/entries.h"
#include "dirlist/layout.h"
#include "lineinput/prompt.h"
#include "machine_state.h"
#include "shell/shell.h"

namespace sim {
namespace detail {

namespace {

Machine the_machine;
Child* the_child = nullptr;
bool machine_ready = false;

// Thrown by finish: the run is over.
struct RunEnded {};

void clear_core()
{
    memset(&entry_table, 0, sizeof entry_table);
    memset(pattern_text, 0, sizeof pattern_text);
    memset(patterns, 0, sizeof patterns);
    pattern_count = 0;
    columns = page_lines = total_lines = 0;
    cursor_column = cursor_line = cursor_page = 0;
    memset(&command_templates, 0, sizeof command_templates);
    memset(associations, 0, sizeof associations);
    association_count = 0;
    memset(edit_buffer, 0, sizeof edit_buffer);
    line_length = prompt_length = scroll_offset = cursor_x = 0;
    memset(history, 0, sizeof history);
    redraw_pending = 0;
    home_directory = nullptr;
    memset(start_directory, 0, sizeof start_directory);
    memset(previous_directory, 0, sizeof previous_directory);
    critical_error_flag = 0;
    screen_cols = screen_rows = 0;
}

Result run_here(const std::function<int()>& body)
{
    machine();
    clear_core();
    Child c;
    c.screen = std::make_unique<ScreenModel>(machine().screen_columns, machine().screen_rows);
    for (const auto& [name, value] : machine().env) {
        std::string s = name + "=" + value;
        c.env_block.insert(c.env_block.end(), s.begin(), s.end());
        c.env_block.push_back('\0');
    }
    c.env_block.push_back('\0');
    the_child = &c;
    try {
        finish(body());
    } catch (const RunEnded&) {
    }
    the_child = nullptr;
    return std::move(c.result);
}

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

ScreenModel& screen()
{
    return *child().screen;
}

void finish(int status)
{
    Child& c = child();
    Result& r = c.result;
    if (r.status == -1) r.status = status & 0xFF;
    r.screen = c.screen->capture(c.cursor_visible);
    r.current = current_path();
    collect_disk(&r.disk);
    r.keys_left = static_cast<int>(machine().keys.size() - std::min(c.key_position, machine().keys.size()));
    throw RunEnded{};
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

void set_pc98_bottom_row(uint8_t row)
{
    machine().pc98_bottom_row = row;
}

void set_fmr_size(uint8_t rows, uint8_t columns)
{
    machine().fmr_rows = rows;
    machine().fmr_columns = columns;
}

void keys(const std::string& bytes)
{
    machine().keys += bytes;
}

void snap()
{
    machine().snaps.push_back(machine().keys.size());
}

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

Result run(const std::vector<std::string>& args)
{
    return run_here([&args]() {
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
    return run_here([&body]() {
        body();
        return 0;
    });
}

}  // namespace sim
