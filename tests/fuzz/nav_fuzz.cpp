// Navigation and the command loop: zo started as a user starts it, then any
// key stream, at any screen size the backend can report, over a folder of
// any entry count up to 252 and beyond.
//
// Input: two screen bytes, a flag byte (bit 0: the smallest screens, bit 1:
// start with the argument c:\work\sub, bit 4: 45 more numbered entries), a
// count of numbered entries, the entries' own names (up to a NUL: items
// separated by '/', each an attribute character, its code XOR 20h, and the
// name as stored), then the keys.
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
    size_t at = 0;
    while (at < names.size()) {
        size_t end = names.find('/', at);
        if (end == std::string::npos) end = names.size();
        std::string item = names.substr(at, end - at);
        at = end + 1;
        if (item.empty()) continue;
        sim::Entry e;
        e.attribute = static_cast<uint8_t>(item[0] ^ 0x20);
        e.name = item.substr(1);
        e.size = static_cast<uint32_t>(item.size() * 1000);
        e.date = sim::pack_date(1990 + static_cast<int>(item.size()) % 30, 1 + item.size() % 15, 1);
        sim::add_raw_entry("C:\\WORK", e);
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
    int numbered = in.byte() + ((flags & 0x10) ? 45 : 0);
    fuzz::choose_screen(a, b, (flags & 1) != 0);

    sim::set_env("HOME", "C:\\HOME");
    sim::make_dir("C:\\HOME");
    sim::write_file("C:\\ZO\\_ZORC", ZORC);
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
    sim::keys(in.rest());

    fuzz::set_key_hook([](int*) {
        fuzz::check_tables();
        fuzz::check_cursor();
        return false;
    });
    sim::Result result = (flags & 2) ? sim::run({"c:\\work\\sub"}) : sim::run();
    fuzz::set_key_hook(nullptr);
    fuzz::check_run(result);
    fuzz::check(result.status == 0, "zo ended with status " + std::to_string(result.status));
    fuzz::check_tables();
    return 0;
}
