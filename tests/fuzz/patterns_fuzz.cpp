// The pattern parser and the directory read: any pattern text over a folder
// of any names, up to the table's limit and beyond.
//
// Input: a byte N (N + N / 4 numbered files are added as well, or for N of
// 240 and more some from just below the table's limit to past it), the pattern
// text (up to a NUL), then entries up to the end, each an attribute byte, a
// packed date and time (two bytes each, low first), a size (four bytes) and
// a name up to a NUL, stored as given.
//
// Checked: the tables keep their limits, ".." among the entries, the count
// of the folder's entries at least those listed; the display order is sorted by
// name; find_by_name finds every listed name; best_prefix_match gives a
// position within the list.
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "listing/entries.h"
#include "platform/text.h"
#include "screen/layout.h"
#include "shell/shell.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Input in(data, size);
    sim::reset();
    sim::set_drive('A', sim::DriveState::NotReady);
    sim::make_file("D:\\OTHER.TXT");
    sim::make_dir("C:\\WORK");
    sim::set_current("C:\\WORK");

    // Up to 318 numbered files, or from just below the table's limit to
    // past it.
    int numbered = in.byte();
    numbered = numbered < 240 ? numbered + numbered / 4 : MAX_ENTRIES - 8 + (numbered - 240) * 2;
    std::string pattern = in.field();
    while (!in.done()) {
        sim::Entry e;
        e.attribute = in.byte();
        e.date = in.word();
        e.time = in.word();
        e.size = in.dword();
        e.name = in.field(16);
        sim::add_raw_entry("C:\\WORK", e);
    }
    for (int i = 0; i < numbered; ++i) {
        char name[16];
        snprintf(name, sizeof name, "C:\\WORK\\N%04d.%c", i, "CEX"[i % 3]);
        sim::make_file(name);
    }

    sim::Result result = sim::run_function([&] {
        dos_set_critical_handler(on_critical_error);
        // As the command loop takes a typed pattern text.
        text_copy(pattern_text, pattern.c_str(), sizeof pattern_text);
        set_patterns(pattern_text);
        redraw();
        fuzz::check_tables();
        fuzz::check_cursor();

        int count = entry_count();
        fuzz::check(count >= 1, "no entry listed, not even ..");
        fuzz::check(find_entry("..") >= 0, "no .. listed");
        fuzz::check(entry_table.folder_entries >= static_cast<uint32_t>(count), "fewer entries counted than listed");
        for (int p = 0; p + 1 < count; ++p)
            if (text_compare(entry_at(p)->name, entry_at(p + 1)->name) > 0)
                fuzz::fail("the display order is not sorted at position " + std::to_string(p));
        for (int p = 0; p < count; ++p) {
            // A name that holds a '/' (a damaged entry) is no last component.
            if (text_find_char(entry_at(p)->name, '/') != nullptr) continue;
            std::string path = std::string("c:/work/") + entry_at(p)->name;
            int16_t found = find_by_name(path.c_str());
            if (found < 0 || !text_equal(entry_at(found)->name, entry_at(p)->name))
                fuzz::fail("find_by_name misses the listed name " + path);
        }
        int16_t best = best_prefix_match(pattern.c_str());
        fuzz::check(best >= -1 && best < count, "best_prefix_match out of the list");

        // The parser alone, on the whole text however long.
        set_patterns(pattern.c_str());
        fuzz::check_tables();
        for (int i = 0; i < pattern_count; ++i)
            if (patterns[i][0] == '\0' || text_find_char(patterns[i], ' ') != nullptr ||
                text_find_char(patterns[i], ',') != nullptr)
                fuzz::fail("an empty pattern or one holding a separator");
    });
    fuzz::check_run(result);
    sim::reset();  // nothing of this input's machine outlives it
    return 0;
}
