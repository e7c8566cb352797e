// Fixtures that tests of several files set up or read alike: a folder of
// numbered entries, the critical-error handler's part that the caller
// sees, the rows a prompt is drawn over, the entry the status line names,
// and the command lines a run hands to the interpreter.
#pragma once

#include <stdio.h>

#include <string>
#include <vector>

#include "listing/entries.h"
#include "shell/shell.h"
#include "sim/sim.h"

namespace fixtures {

// The glyphs a cell shows for an entry's kind and for its mark.
inline char kind_glyph(EntryKind kind)
{
    return kind == EntryKind::Directory ? '/' : kind == EntryKind::Program ? '*' : ' ';
}

inline char mark_glyph(EntryMark mark)
{
    return mark == EntryMark::Marked ? '#' : ' ';
}

// COUNT entries in the root of C: ".." and files f001 and on, so that a
// name shows its display position.
inline void numbered_entries(int count)
{
    for (int i = 1; i < count; ++i) {
        char name[32];
        snprintf(name, sizeof name, "C:\\F%03d", i);
        sim::make_file(name);
    }
}

// A critical-error handler that does what the program's own does for the
// caller: the failed request comes back as a failure, the flag is set.
inline void flag_critical_error(int)
{
    critical_error_flag = 1;
}

// KEYS typed TIMES times.
inline std::string repeat(const std::string& keys, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i) all += keys;
    return all;
}

// What every row above the prompt row holds before the prompt starts.
inline std::string filler(int row, int columns)
{
    return std::string(static_cast<size_t>(columns - 1), static_cast<char>('a' + row % 26));
}

// The name of the entry under the cursor, as the status line on row
// STATUS_ROW shows it; "?" when it names none.
inline std::string cursor_name(const sim::Screen& screen, int status_row)
{
    std::string status = screen.row(status_row);
    size_t end = status.find(" (");
    return end == std::string::npos || end < 1 ? "?" : status.substr(1, end - 1);
}

// Command lines one to a line, each in <>, so that a failure shows blanks.
inline std::string joined(const std::vector<std::string>& lines)
{
    std::string out;
    for (const auto& l : lines) out += "<" + l + ">\n";
    return out;
}

}  // namespace fixtures
