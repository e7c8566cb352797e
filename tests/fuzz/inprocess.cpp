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

#include "console/console.h"
#include "lineinput/prompt.h"
#include "listing/entries.h"
#include "machine_state.h"
#include "screen/layout.h"
#include "screen/message.h"
#include "shell/shell.h"
#include "shell/zorc.h"

namespace sim {
namespace detail {

namespace {

// Thrown by finish: the run is over.
struct RunEnded {};

void clear_core()
{
    memset(&entry_table, 0, sizeof entry_table);
    memset(&entry_records, 0, sizeof entry_records);
    memset(pattern_text, 0, sizeof pattern_text);
    memset(patterns, 0, sizeof patterns);
    pattern_count = 0;
    columns = page_lines = total_lines = 0;
    cursor.column = cursor.line = cursor.page = 0;
    memset(&command_templates, 0, sizeof command_templates);
    memset(associations, 0, sizeof associations);
    association_count = 0;
    memset(edit_buffer, 0, sizeof edit_buffer);
    line_length = prompt_length = scroll_offset = cursor_x = 0;
    memset(history, 0, sizeof history);
    listing_covered = 0;
    home_directory = nullptr;
    memset(start_directory, 0, sizeof start_directory);
    memset(previous_directory, 0, sizeof previous_directory);
    critical_error_flag = 0;
    screen_cols = screen_rows = 0;
}

}  // namespace

Result run_body(const std::function<int()>& body)
{
    machine();
    clear_core();
    Child c;
    prepare_child(c);
    // No target reads the console service calls; formatting one string per
    // character written was most of a PC98 or FMR-CARD run.
    c.record_calls = false;
    // An ANSI console reads nothing back from the screen and no target
    // checks it, so its output is kept only as bytes, unless the run is
    // to be shown.
    c.screen_fed = strcmp(backend(), "ansi") != 0 || getenv("ZO_FUZZ_SHOW") != nullptr;
    set_child(&c);
    try {
        finish(body());
    } catch (const RunEnded&) {
    }
    set_child(nullptr);
    return std::move(c.result);
}

void finish(int status)
{
    collect_result(status);
    throw RunEnded{};
}

}  // namespace detail

}  // namespace sim
