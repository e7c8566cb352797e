// The line editor: any key stream at any of zo's prompts, Tab completion
// included, over a small random tree with a random home directory, at any
// screen size the backend can report.
//
// Input: two screen bytes and a flag byte (bit 0: the smallest screens,
// bit 1: start in c:/work/sub, bit 2: a terminal that reports its size and
// resizes, fuzz::add_keys), HOME (up to a NUL), the tree (up to a NUL),
// the prompts to ask in turn (up to a NUL, one byte each), then the keys.
// The tree is a list of items separated by ';', each a path below
// c:/work ("src/main.c", "doc/" for a folder) whose odd characters are
// mapped to a small alphabet, or '!', an attribute character (its code
// XOR 20h) and a name stored in c:/work exactly as given.
//
// Checked at every key: the editor's line, its length, view and cursor
// agree and stay within their limits; after every prompt, an accepted
// answer fits its 128-character buffer.
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <memory>
#include <string>

#include "console/console.h"
#include "lineinput/prompt.h"
#include "listing/entries.h"
#include "listing/paths.h"
#include "platform/dos.h"
#include "platform/text.h"
#include "screen/layout.h"
#include "shell/shell.h"
#include "support.h"

namespace {

const char* const prompts[] = {
    "Find: ",
    "Copy to: ",
    "Rename to: ",
    "Archive to: ",
    "Execute (all): ",
    "Execute (each): ",
    "Shell command: ",
    "Search pattern: ",
    "Quit, OK?: (yes or no) ",
    "Enter and End, OK?: (yes or no) ",
    "Delete, OK?: (yes or no) ",
    "Delete FILES, OK?: (yes or no) ",
    "Delete DIRECTORY?! OK?: (yes or no) ",
    "Not directory! OK?!: (yes or no) ",
    "File exists! OK?!: (yes or no) ",
};
const size_t PROMPT_COUNT = sizeof prompts / sizeof prompts[0];

bool plain_name_char(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           strchr("._~-$#&@!", c) != nullptr;
}

void make_tree(const std::string& tree)
{
    size_t at = 0;
    while (at <= tree.size()) {
        size_t end = tree.find(';', at);
        if (end == std::string::npos) end = tree.size();
        std::string item = tree.substr(at, end - at);
        at = end + 1;
        if (item.empty()) continue;
        if (item[0] == '!') {
            sim::Entry e;
            e.attribute = static_cast<uint8_t>((item.size() > 1 ? item[1] : ' ') ^ 0x20);
            e.name = item.size() > 2 ? item.substr(2) : "";
            sim::add_raw_entry("C:\\WORK", e);
            continue;
        }
        // Components of at most 12 characters, none empty, no "." or "..".
        std::string path = "C:\\WORK";
        std::string part;
        bool folder = item.back() == '/';
        auto flush = [&] {
            if (part.empty() || part == "." || part == "..") part = "a";
            path += "\\" + part.substr(0, 12);
            part.clear();
        };
        for (size_t i = 0; i < item.size(); ++i) {
            char c = item[i];
            if (c == '/') {
                flush();
                continue;
            }
            part += plain_name_char(c) ? c : fuzz::name_char(static_cast<uint8_t>(c));
        }
        if (!part.empty()) flush();
        if (path.size() > 60) continue;
        if (folder)
            sim::make_dir(path);
        else
            sim::make_file(path, static_cast<uint32_t>(item.size()));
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
    fuzz::choose_screen(a, b, (flags & 1) != 0);
    sim::set_drive('A', sim::DriveState::NotReady);
    sim::make_file("D:\\DATA\\ONE.TXT");
    sim::make_dir("C:\\WORK\\SUB");
    sim::make_file("C:\\WORK\\SUB\\INNER.C");
    sim::set_env("HOME", in.field(300));
    make_tree(in.field());
    std::string chosen = in.field(64);
    if (chosen.empty()) chosen = std::string(1, '\0');
    fuzz::add_keys(in.rest(), false, (flags & 4) != 0, a, b);
    sim::set_current((flags & 2) ? "C:\\WORK\\SUB" : "C:\\WORK");

    fuzz::set_key_hook([](int*) {
        fuzz::check_tables();
        fuzz::check_editor();
        return false;
    });
    sim::Result result = sim::run_function([&] {
        // As start-up leaves things for the command loop.
        char* home = dos_getenv("HOME");
        normalize_path(home);
        int length = text_length(home);
        if (length > 0 && home[length - 1] == '/') home[length - 1] = '\0';
        home_directory = home;
        get_current_dir(start_directory);
        dos_set_critical_handler(on_critical_error);
        dos_set_break_handler(on_break);
        text_copy(pattern_text, "*.*", sizeof pattern_text);
        set_patterns(pattern_text);
        redraw();

        // Exactly the room the callers give, so that a write past it shows.
        std::unique_ptr<char[]> answer(new char[LINE_SIZE]);
        for (size_t i = 0; dos_key_waiting(); ++i) {
            answer[0] = '\0';
            const char* text = prompts[static_cast<uint8_t>(chosen[i % chosen.size()]) % PROMPT_COUNT];
            if (prompt(text, answer.get())) {
                // Empty only when a lone '~' met an empty HOME.
                size_t n = strnlen(answer.get(), LINE_SIZE);
                if ((n == 0 && *home_directory != '\0') || n > static_cast<size_t>(LINE_LENGTH))
                    fuzz::fail("an accepted answer of " + std::to_string(n) + " characters");
            }
            fuzz::check_tables();
        }
    });
    fuzz::set_key_hook(nullptr);
    fuzz::check_run(result);
    sim::reset();  // nothing of this input's machine outlives it
    return 0;
}
