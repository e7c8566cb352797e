// Navigation and the command loop: zo started as a user starts it, then any
// key stream, at any screen size the backend can report, over a folder of
// any entry count up to 321 (the read of a folder at the table's limit is the
// patterns target's).
//
// Input: two screen bytes, a flag byte (bit 0: the smallest screens, bit 1:
// start with the argument below, bit 2: a Ctrl-Break before every key,
// bit 4: 45 more numbered entries, bit 5: a terminal that reports its size
// and resizes, fuzz::add_keys), a byte for the count of numbered
// entries, the start argument and HOME (each up to a NUL), the entries' own
// names (up to a NUL: items separated by '/', each an attribute character,
// its code XOR 20h, and the name as stored), then the keys.
//
// The commands act on the machine: the remove template's lines remove the
// names they carry, term2 puts a disk into drive A or takes it out.
//
// Checked before every key: the tables keep their limits and the cursor
// designates an entry; at the end, zo ended by itself with status 0 and
// every line it handed to the interpreter fits the interpreter.
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#include <string>

#include "support.h"

namespace {

const char ZORC[] =
    "archive=archiverrrrr\r\n"
    "remove=removeremove\r\n"
    "edit=editeditedit\r\n"
    "edit2=e2\r\n"
    "view=viewviewview\r\n"
    "view2=v2\r\n"
    "term=termtermterm\r\n"
    "term2=t2\r\n"
    "move=movemovemove\r\n"
    "copy=copycopycopy\r\n"
    "ext=\r\n"
    "txt viewer\r\n"
    "c   editoreditor\r\n"
    "doc\r\n";

void add_named(const std::string& names)
{
    for (sim::Entry e : fuzz::raw_entries(names)) {
        size_t length = e.name.size() + 1;
        e.size = static_cast<uint32_t>(length * 1000);
        e.date = sim::pack_date(1990 + static_cast<int>(length) % 30, 1 + length % 15, 1);
        sim::add_raw_entry("C:\\WORK", e);
    }
}

// Whether drive A holds its disk; it starts without one.
bool disk_in;

// What the commands do to the machine.
void act(const std::string& line)
{
    if (line.rfind("removeremove ", 0) == 0) {
        size_t at = 13;
        while (at < line.size()) {
            size_t end = line.find(' ', at);
            if (end == std::string::npos) end = line.size();
            std::string word = line.substr(at, end - at);
            // Names in the current directory only, as the sim takes paths.
            if (!word.empty() && word.find_first_of("*?/\\:") == std::string::npos) sim::remove_path(word);
            at = end + 1;
        }
    } else if (line == "t2") {
        disk_in = !disk_in;
        sim::set_drive('A', disk_in ? sim::DriveState::Ready : sim::DriveState::NotReady);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Input in(data, size);
    sim::reset();
    uint8_t a = in.byte();
    uint8_t b = in.byte();
    uint8_t flags = in.byte();
    // Mostly a few entries (a folder's read costs the machine the square of
    // its size), else up to 276; with flag bit 4, 45 more.
    uint8_t count = in.byte();
    int numbered = (count < 192 ? count / 8 : 24 + (count - 192) * 4) + ((flags & 0x10) ? 45 : 0);
    fuzz::choose_screen(a, b, (flags & 1) != 0);
    std::string argument = in.field(200);
    std::string home = in.field(200);

    sim::set_env("HOME", home);
    sim::make_dir("C:\\HOME");
    sim::write_file("C:\\ZO\\_ZORC", ZORC);
    sim::make_file("A:\\DISK\\IN.TXT");
    sim::set_drive('A', sim::DriveState::NotReady);
    sim::make_file("D:\\DATA\\ONE.TXT");
    sim::make_file("C:\\WORK\\SUB\\INNER.C", 5);
    sim::make_dir("C:\\WORK\\SUB\\DEEP");
    add_named(in.field());
    for (int i = 0; i < numbered; ++i) {
        char name[24];
        snprintf(name, sizeof name, "C:\\WORK\\F%03d.%s", i, i % 5 == 0 ? "EXE" : i % 5 == 1 ? "TXT" : "C");
        sim::make_file(name, static_cast<uint32_t>(i));
    }
    sim::set_current("C:\\WORK");
    fuzz::add_keys(in.rest(), (flags & 4) != 0, (flags & 0x20) != 0, a, b);
    disk_in = false;
    sim::on_command(act);

    fuzz::set_key_hook([](int*) {
        fuzz::check_tables();
        fuzz::check_cursor();
        return false;
    });
    sim::Result result = (flags & 2) ? sim::run({argument}) : sim::run();
    fuzz::set_key_hook(nullptr);
    fuzz::check_run(result);
    fuzz::check(result.status == 0, "zo ended with status " + std::to_string(result.status));
    fuzz::check_tables();
    sim::reset();  // nothing of this input's machine outlives it
    return 0;
}
