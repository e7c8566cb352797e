// What the fuzz targets share: reading a structured input, the checks on
// zo's tables and on what the interpreter received, and the key hook.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <functional>
#include <string>
#include <vector>

#include "sim/sim.h"

namespace fuzz {

// Reads an input front to back; past its end every read gives zeros and
// empty texts, so any input decodes to some fixture.
class Input {
public:
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool done() const { return at_ >= size_; }
    uint8_t byte();
    uint16_t word();
    uint32_t dword();
    // Bytes up to the next NUL (which is consumed) or the end; only the first
    // MAX of them are kept.
    std::string field(size_t max = 4096);
    std::string rest();

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// Reports a fault and aborts, so that libFuzzer keeps the input.
[[noreturn]] void fail(const std::string& what);
void check(bool ok, const std::string& what);

// The run ended as runs should: no crash, no hang at the end of the keys,
// no fault of the machine; and every line handed to the interpreter is one
// it can take (at most 122 characters).
void check_run(const sim::Result& result);
void check_commands(const sim::Result& result);

// The core's tables hold terminated texts within their sizes and counts
// within their limits.
void check_tables();
// The line editor's state while a prompt is open.
void check_editor();
// The cursor designates an entry.
void check_cursor();

// Called before every key zo reads (through the linker's wrap of
// dos_read_key); when it returns true, *KEY is handed to zo instead of the
// machine's next key.
using KeyHook = std::function<bool(int* key)>;
void set_key_hook(KeyHook hook);

// Screen sizes for the backend of this binary from two input bytes: any
// size from 13 x 4 up that the backend can report (ANSI: 80 x 24 or
// 40 x 19; PC98: 80 columns); with TINY, FMR-CARD also gives the sizes
// below that. Sets the machine and the screen model.
void choose_screen(uint8_t a, uint8_t b, bool tiny);

// The keys for the machine, with a Ctrl-Break before each when BREAKS.
// With RESIZES on the ANSI console, the machine is a terminal that reports
// its size (1 + A columns, 1 + B mod 128 rows), and a byte FFh among the
// keys and the two after it make the terminal take another size there
// (1 + the first, 1 + the second mod 128).
void add_keys(const std::string& keys, bool breaks, bool resizes, uint8_t a, uint8_t b);

// The entries of a field "AnameAname...", '/' between them: each item's
// first byte, XOR 20h, is the attribute, the rest the name as DOS returns it.
std::vector<sim::Entry> raw_entries(const std::string& field);

// Maps a byte to a name character of a small alphabet, so that generated
// names share beginnings.
char name_char(uint8_t byte);

}  // namespace fuzz
