// The DOS services of the .COM programs, each through dos_call, and the
// start-up that the start file hands over to.
#include "platform/dos.h"

#include "platform/machine.h"
#include "platform/msdos/dos_call.h"
#include "platform/overlay.h"
#include "platform/text.h"

extern "C" {
// From the linker script.
extern char __stack_bottom[];
extern char __stack_top[];
extern char __overlay_end[];
extern char __resident_end[];
extern char __records_end[];
extern void (*__init_array_start[])();
extern void (*__init_array_end[])();

[[noreturn]] void dos_start();
}

namespace {

const uint16_t PSP_MEMORY_TOP = 0x02;
const uint16_t PSP_ENVIRONMENT = 0x2C;
const uint16_t PSP_TAIL = 0x80;
const uint16_t ENVIRONMENT_LIMIT = 0x8000;  // DOS never makes a larger one
const int MAX_WORDS = 64;                   // a 127-byte tail holds no more

char tail_words[128] START_UP_BUFFER;
char* arguments[MAX_WORDS + 2] START_UP_BUFFER;
char no_path[1];

char* environment;  // the program's copy of its environment block, or null
int strings_length;  // of its strings, with the empty one that ends them
uint16_t environment_segment;  // DOS's block
uint16_t environment_size;     // bytes of it copied

// The program's memory block in paragraphs, overlay and environment
// included.
uint16_t block_paragraphs;

// The user's BREAK setting (33h); zo works with it off, so that DOS never
// looks for a Ctrl-C inside zo's own requests.
uint8_t user_break;

// The device information of standard output (IOCTL 4400h) as zo found it,
// when that is a device: zo writes to it in binary mode (bit 5), in which
// DOS looks for no Ctrl-C, Ctrl-S or Ctrl-P in a write. Cooked, a Ctrl-S
// typed during a redraw would hold the drawing until the next key, and a
// Ctrl-P copy the screen's bytes to the printer.
const uint16_t DEVICE = 0x80;
const uint16_t BINARY = 0x20;
const uint16_t CONSOLE_OUTPUT = 0x02;
uint16_t user_console = 0;

// The INT 24h vector that was in force before zo's handler (INT 23h's is
// break_old, which the handler itself goes on to).
uint16_t old_critical[2];
bool critical_installed;
bool break_installed;

char interpreter[PATH_SIZE];
// The interpreter's command tail (length byte, the text, CR) and its two
// blank FCBs lie in the PSP, which stays in memory while zo is swapped
// out; the exec block (swap_exec) is the stub's.
const uint16_t PSP_FCBS = 0x5C;

// A near pointer to OFFSET of the PSP (through an empty asm, so that the
// compiler sees no constant address).
char* psp_bytes(uint16_t offset)
{
    char* pointer;
    asm("" : "=r"(pointer) : "0"(static_cast<uintptr_t>(offset)));
    return pointer;
}

bool call(DosRegs& regs)
{
    dos_call(&regs);
    return (regs.flags & FLAG_CARRY) == 0;
}

uint16_t psp_word(uint16_t offset)
{
    uint16_t segment = dos_segment();
    return static_cast<uint16_t>(far_read(segment, offset) | (far_read(segment, offset + 1) << 8));
}

[[noreturn]] void fail_start(const char* message)
{
    dos_write_stdout(message);
    dos_exit(255);
}

// The record DOS last took as its transfer area (1Ah), null when not
// known: a program zo runs leaves its own there. A search reads many names
// into one record, which is set once.
const FindRecord* transfer_record;

void use_transfer_area(FindRecord* record)
{
    if (record == transfer_record) return;
    DosRegs regs = dos_regs(0x1A00);
    regs.dx = dos_offset(record);
    call(regs);
    transfer_record = record;
}

// The copy of the environment from DOS's block (TO_DOS false) or back to it.
void copy_environment(bool to_dos)
{
    for (uint16_t i = 0; i < environment_size; ++i) {
        if (to_dos)
            far_write(environment_segment, i, static_cast<uint8_t>(environment[i]));
        else
            environment[i] = static_cast<char>(far_read(environment_segment, i));
    }
}

// Length of the environment block at SEGMENT: its strings, the empty one
// that ends them and, from DOS 3.0 on, the count word and the program's
// path. *PATH receives the path's offset in the block, 0 when there is none;
// *STRINGS the length of the strings part.
START_UP_CODE uint16_t environment_length(uint16_t segment, uint16_t* path, uint16_t* strings)
{
    *path = 0;
    uint16_t i = 0;
    while (far_read(segment, i) != 0) {
        while (far_read(segment, i) != 0)
            if (++i >= ENVIRONMENT_LIMIT) return 0;
        if (++i >= ENVIRONMENT_LIMIT) return 0;
    }
    ++i;
    *strings = i;
    DosRegs regs = dos_regs(0x3000);
    call(regs);
    if ((regs.ax & 0xFF) < 3) return i;
    uint16_t count = static_cast<uint16_t>(far_read(segment, i) | (far_read(segment, i + 1) << 8));
    i += 2;
    if (count == 0) return i;
    *path = i;
    while (far_read(segment, i) != 0)
        if (++i >= ENVIRONMENT_LIMIT) return 0;
    return static_cast<uint16_t>(i + 1);
}

// Copies the environment into the program's own segment, just above the
// overlay, so that its strings are plain pointers. DOS's block stays the
// program's environment (PSP word 2Ch): the copy is written back to it
// before every program zo starts (so HOME changed in place is what that
// program inherits), and read from it again when the copy's memory was
// given back while the program ran. Returns the end of the memory the
// program needs.
START_UP_CODE uint32_t take_environment()
{
    uint32_t end = dos_offset(__overlay_end);
    uint16_t segment = psp_word(PSP_ENVIRONMENT);
    if (segment == 0) return end;
    uint16_t path = 0;
    uint16_t strings = 0;
    uint16_t length = environment_length(segment, &path, &strings);
    if (length == 0) return end;  // not a block DOS made; left alone

    uint32_t start = (end + 15) & ~static_cast<uint32_t>(15);
    uint32_t available = static_cast<uint32_t>(psp_word(PSP_MEMORY_TOP) - dos_segment()) * 16;
    if (start + length > 0x10000 || start + length > available)
        fail_start("zo: not enough memory\r\n");
    environment = reinterpret_cast<char*>(static_cast<uintptr_t>(start));
    environment_segment = segment;
    environment_size = length;
    strings_length = strings;
    copy_environment(false);
    if (path != 0) arguments[0] = environment + path;
    return start + length;
}

// A value shortened in place (HOME loses its trailing separator) leaves
// zero bytes behind it, which DOS and every reader of the block would take
// for its end, losing all the strings after it. They are squeezed out, the
// later strings moved down over them; nothing before a gap moves, so HOME's
// value stays where the core holds it. The count word and the program's
// path follow the strings' final zero directly, as DOS lays them out (the
// path moves; only the start-up read it).
void tidy_environment()
{
    if (environment == nullptr) return;
    char* end = environment + strings_length - 1;  // the zero that ends them
    char* read = environment;
    char* write = environment;
    while (read < end) {
        if (*read == '\0') {
            ++read;  // left by a shortened value
            continue;
        }
        while (read < end && *read != '\0') *write++ = *read++;
        *write++ = '\0';
        ++read;
    }
    *write++ = '\0';
    int moved = static_cast<int>(end + 1 - write);
    if (moved == 0) return;
    char* block_end = environment + environment_size;
    for (char* tail = end + 1; tail < block_end;) *write++ = *tail++;
    while (write < block_end) *write++ = '\0';
    strings_length -= moved;
}

// Words of the command tail, split at blanks and tabs.
START_UP_CODE int split_tail()
{
    uint16_t segment = dos_segment();
    int length = far_read(segment, PSP_TAIL);
    if (length > 127) length = 127;
    int argc = 1;
    int n = 0;
    bool in_word = false;
    for (int i = 0; i < length; ++i) {
        char c = static_cast<char>(far_read(segment, static_cast<uint16_t>(PSP_TAIL + 1 + i)));
        if (c == '\r') break;
        if (c == ' ' || c == '\t') {
            if (in_word) tail_words[n++] = '\0';
            in_word = false;
            continue;
        }
        if (!in_word) {
            if (argc > MAX_WORDS) break;
            arguments[argc++] = &tail_words[n];
            in_word = true;
        }
        tail_words[n++] = c;
    }
    tail_words[n] = '\0';
    arguments[argc] = nullptr;
    return argc;
}

void set_vector(uint8_t number, uint16_t segment, uint16_t offset)
{
    DosRegs regs = dos_regs(static_cast<uint16_t>(0x2500 | number));
    regs.ds = segment;
    regs.dx = offset;
    call(regs);
}

void get_vector(uint8_t number, uint16_t* vector)
{
    DosRegs regs = dos_regs(static_cast<uint16_t>(0x3500 | number));
    call(regs);
    vector[0] = regs.bx;
    vector[1] = regs.es;
}

uint16_t entry_offset(void (*entry)())
{
    return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(entry));
}

void set_break(uint8_t state)
{
    DosRegs regs = dos_regs(0x3301);
    regs.dx = state;
    call(regs);
}

// What standard input is: IOCTL 4400h's device information.
uint16_t stdin_information()
{
    DosRegs regs = dos_regs(0x4400);
    regs.bx = 0;
    return call(regs) ? regs.dx : 0x80;
}

// IOCTL 4401h on standard output: the low byte of INFORMATION as its
// device information (DH must be 0).
void set_stdout_information(uint16_t information)
{
    DosRegs regs = dos_regs(0x4401);
    regs.bx = 1;
    regs.dx = static_cast<uint8_t>(information);
    call(regs);
}

// Standard output's information as found, when it is a device.
START_UP_CODE void take_console()
{
    DosRegs regs = dos_regs(0x4400);
    regs.bx = 1;
    if (call(regs) && (regs.dx & DEVICE) != 0) user_console = regs.dx;
}

// A device found cooked: binary while zo works, cooked again for a
// program and at the exit.
bool console_was_cooked()
{
    return (user_console & DEVICE) != 0 && (user_console & BINARY) == 0;
}

void console_for_zo()
{
    if (console_was_cooked()) set_stdout_information(user_console | BINARY);
}

void console_as_found()
{
    if (console_was_cooked()) set_stdout_information(user_console);
}

// 4406h on standard input: true when a byte is there to be read.
bool stdin_ready()
{
    DosRegs regs = dos_regs(0x4406);
    regs.bx = 0;
    return call(regs) && (regs.ax & 0xFF) == 0xFF;
}

bool resize_block(uint16_t paragraphs)
{
    DosRegs regs = dos_regs(0x4A00);
    regs.bx = paragraphs;
    return call(regs);
}

bool is_file(const char* path)
{
    uint16_t attributes = 0;
    return dos_get_attributes(path, &attributes) &&
           (attributes & (ATTR_DIRECTORY | ATTR_VOLUME)) == 0;
}

bool is_separator(char c)
{
    return c == '\\' || c == '/' || c == ':';
}

bool has_directory(const char* name)
{
    for (; *name != '\0'; ++name)
        if (is_separator(*name)) return true;
    return false;
}

bool has_extension(const char* name)
{
    bool dot = false;
    for (; *name != '\0'; ++name) {
        if (is_separator(*name)) dot = false;
        else if (*name == '.') dot = true;
    }
    return dot;
}

// DIRECTORY (LENGTH bytes of it, possibly none), NAME and EXTENSION joined
// into `interpreter`; true when that names an existing file. A path that
// would not fit is not tried.
bool try_candidate(const char* directory, int length, const char* name, const char* extension)
{
    if (length >= static_cast<int>(sizeof interpreter)) return false;
    for (int i = 0; i < length; ++i) interpreter[i] = directory[i];
    interpreter[length] = '\0';
    if (length > 0 && !is_separator(directory[length - 1]) &&
        !text_append(interpreter, "\\", sizeof interpreter))
        return false;
    if (!text_append(interpreter, name, sizeof interpreter)) return false;
    if (!text_append(interpreter, extension, sizeof interpreter)) return false;
    return is_file(interpreter);
}

bool try_directory(const char* directory, int length, const char* name)
{
    if (has_extension(name)) return try_candidate(directory, length, name, "");
    return try_candidate(directory, length, name, ".com") ||
           try_candidate(directory, length, name, ".exe");
}

// The interpreter's file into `interpreter`: COMSPEC, or COMMAND; a name
// without a directory is looked for in the current directory, then along
// PATH.
bool find_interpreter()
{
    const char* name = dos_getenv("COMSPEC");
    if (name == nullptr || name[0] == '\0') name = "COMMAND";
    if (try_directory("", 0, name)) return true;
    if (has_directory(name)) return false;
    const char* path = dos_getenv("PATH");
    if (path == nullptr) return false;
    while (*path != '\0') {
        int length = 0;
        while (path[length] != '\0' && path[length] != ';') ++length;
        if (length > 0 && try_directory(path, length, name)) return true;
        path += length;
        if (*path == ';') ++path;
    }
    return false;
}

// The BIOS's Ctrl-Break flag (bit 7 of 0040:0071h), set at every
// Ctrl-Break press on an IBM PC compatible: true when it was set; it is
// clear afterwards. Elsewhere that byte is no such flag and is left alone.
bool take_break_flag()
{
    const uint16_t BIOS_DATA = 0x0040;
    const uint16_t BREAK_FLAG = 0x0071;
    if (!machine_is_ibm_pc()) return false;
    uint8_t flag = far_read(BIOS_DATA, BREAK_FLAG);
    if ((flag & 0x80) == 0) return false;
    far_write(BIOS_DATA, BREAK_FLAG, static_cast<uint8_t>(flag & 0x7F));
    return true;
}

// ---- Swapping (see swap.S) ----

// The run's data that goes behind the stub: the interpreter's path, the
// directories an end puts back, the swap file's name. Filled before the
// image is written, so it may lie anywhere above the image.
const int SWAP_DATA_SIZE = PATH_SIZE + END_DIRS_SIZE + PATH_SIZE + 16;
char swap_text[SWAP_DATA_SIZE] SCRATCH_BUFFER;

// ZO_SWAP: 0 for every target in turn (XMS, EMS, a file), one target alone,
// or -1 for none. Capitals count as small letters.
int swap_choice()
{
    const char* value = dos_getenv("ZO_SWAP");
    if (value == nullptr) return 0;
    static const char words[] = "no\0xms\0ems\0disk";  // -1, then the targets
    const char* word = words;
    for (int choice = -1; choice <= SWAP_FILE; choice += choice < 0 ? 2 : 1) {
        int i = 0;
        while (word[i] != '\0' && (value[i] | 0x20) == word[i]) ++i;
        if (word[i] == '\0' && value[i] == '\0') return choice;
        word += text_length(word) + 1;
    }
    return 0;
}

// An XMS block of KILOBYTES: the driver's entry and the handle into the
// stub's variables.
bool take_xms(uint16_t kilobytes)
{
    uint16_t ax = 0x4300;
    asm volatile("int $0x2f" : "+a"(ax) : : "ebx", "ecx", "edx", "esi", "edi", "memory", "cc");
    if ((ax & 0xFF) != 0x80) return false;
    uint16_t entry_segment;
    uint16_t entry_offset;
    asm volatile("pushw %%es\n\t"
                 "int $0x2f\n\t"
                 "movw %%es, %%ax\n\t"
                 "popw %%es"
                 : "=a"(entry_segment), "=b"(entry_offset)
                 : "a"(static_cast<uint16_t>(0x4310))
                 : "ecx", "edx", "esi", "edi", "memory", "cc");
    swap_xms_entry[0] = entry_offset;
    swap_xms_entry[1] = entry_segment;
    ax = 0x0900;
    uint16_t dx = kilobytes;
    asm volatile("lcallw *swap_xms_entry"
                 : "+a"(ax), "+d"(dx)
                 :
                 : "ebx", "ecx", "esi", "edi", "memory", "cc");
    if (ax != 1) return false;
    swap_handle = dx;
    return true;
}

uint16_t ems_call(uint16_t ax, uint16_t* bx, uint16_t* dx)
{
    asm volatile("int $0x67" : "+a"(ax), "+b"(*bx), "+d"(*dx) : : "ecx", "esi", "edi", "memory", "cc");
    return static_cast<uint16_t>(ax >> 8);
}

// EMS pages for BYTES: an expanded memory manager is there (its device
// name at the INT 67h vector's segment) and gives them; the page frame and
// the handle into the stub's variables.
bool take_ems(uint16_t bytes)
{
    uint16_t vector[2];
    get_vector(0x67, vector);
    static const char name[] = "EMMXXXX0";
    for (int i = 0; i < 8; ++i)
        if (far_read(vector[1], static_cast<uint16_t>(0x0A + i)) != static_cast<uint8_t>(name[i]))
            return false;
    uint16_t bx = 0;
    uint16_t dx = 0;
    if (ems_call(0x4000, &bx, &dx) != 0) return false;
    if (ems_call(0x4100, &bx, &dx) != 0) return false;
    swap_frame = bx;
    bx = static_cast<uint16_t>((static_cast<uint32_t>(bytes) + 0x3FFF) >> 14);
    if (ems_call(0x4300, &bx, &dx) != 0) return false;
    swap_handle = dx;
    return true;
}

// A new file in FOLDER (none when FOLDER is null or empty), its name at
// NAME: the handle into the stub's variables.
bool take_file(const char* folder, char* name, int size)
{
    if (folder == nullptr) return false;
    // Room for a separator and the name DOS adds (13 bytes with its end).
    int length = text_copy(name, folder, size - 14);
    if (length == 0 || folder[length] != '\0') return false;
    if (!is_separator(name[length - 1])) {
        name[length] = '\\';
        name[length + 1] = '\0';
    }
    // Hidden and system, so that no program's wildcard meets it.
    DosRegs regs = dos_regs(0x5A00);
    regs.cx = ATTR_HIDDEN | ATTR_SYSTEM;
    regs.dx = dos_offset(name);
    if (!call(regs)) return false;
    swap_handle = regs.ax;
    return true;
}

// The first target that takes BYTES, of those CHOICE allows; START is the
// folder for a file when TEMP and TMP name none that takes one.
bool take_swap(int choice, uint16_t bytes, const char* start, char* name, int size)
{
    if ((choice == 0 || choice == SWAP_XMS) &&
        take_xms(static_cast<uint16_t>((static_cast<uint32_t>(bytes) + 1023) / 1024))) {
        swap_target = SWAP_XMS;
        return true;
    }
    if ((choice == 0 || choice == SWAP_EMS) && take_ems(bytes)) {
        swap_target = SWAP_EMS;
        return true;
    }
    if (choice == 0 || choice == SWAP_FILE) {
        swap_target = SWAP_FILE;
        return take_file(dos_getenv("TEMP"), name, size) || take_file(dos_getenv("TMP"), name, size) ||
               take_file(start, name, size);
    }
    return false;
}

// Runs the prepared exec with all of zo but the stub swapped out; false
// when nothing could be swapped to (nothing ran then).
bool run_swapped(bool release, const char* end_dirs, const uint16_t* prior)
{
    int choice = swap_choice();
    if (choice < 0 || end_dirs == nullptr) return false;

    // The data: the interpreter, the directories (texts up to an empty
    // one), room for the file's name.
    int used = text_copy(swap_text, interpreter, PATH_SIZE) + 1;
    int ends = used;
    const char* last = nullptr;
    for (const char* dir = end_dirs; *dir != '\0'; dir += text_length(dir) + 1) {
        int n = text_length(dir) + 1;
        if (used + n + 1 > PATH_SIZE + END_DIRS_SIZE) return false;
        text_copy(swap_text + used, dir, n);
        used += n;
        last = dir;
    }
    swap_text[used++] = '\0';
    int file = used;
    swap_text[file] = '\0';
    uint16_t stub_end = dos_offset(__stub_end);
    uint16_t top = dos_offset(release ? __resident_end : __records_end);
    // The data comes back above the top before it is checked.
    if (static_cast<uint32_t>(top) + file + PATH_SIZE + 16 > static_cast<uint32_t>(block_paragraphs) * 16)
        return false;

    // The start directory, the last of the list, takes the file when TEMP
    // and TMP name no usable folder. The critical-error message belongs to
    // zo's own requests: a folder that cannot take the file is passed over
    // silently.
    void (*handler)(int) = critical_function;
    critical_function = nullptr;
    // The name gets the PATH_SIZE bytes the check above made room for,
    // whatever is left of swap_text: a longer TEMP is passed over, not let
    // past the block.
    bool taken = take_swap(choice, static_cast<uint16_t>(top - stub_end), last,
                           swap_text + file, PATH_SIZE);
    critical_function = handler;
    if (!taken) return false;
    if (swap_target == SWAP_FILE) used += text_length(swap_text + file);
    used = (used + 1 + 15) & ~15;

    uint16_t data_length = static_cast<uint16_t>(used);
    swap_break = user_break;
    swap_image = static_cast<uint16_t>(stub_end + data_length);
    swap_image_length = static_cast<uint16_t>(top - swap_image);
    swap_data = dos_offset(swap_text);
    swap_data_length = data_length;
    swap_temp = top;
    swap_paragraphs = static_cast<uint16_t>(swap_image / 16);
    swap_block = block_paragraphs;
    swap_prior24[0] = prior[0];
    swap_prior24[1] = prior[1];
    swap_program = stub_end;
    swap_ends = static_cast<uint16_t>(stub_end + ends);
    swap_file = static_cast<uint16_t>(stub_end + file);
    return swap_run() == 0;
}

}  // namespace

DosRegs dos_regs(uint16_t ax)
{
    DosRegs regs{};
    regs.ax = ax;
    regs.es = dos_segment();
    regs.ds = regs.es;
    return regs;
}

uint16_t dos_segment()
{
    uint16_t segment;
    asm("movw %%cs, %0" : "=r"(segment));
    return segment;
}

uint8_t far_read(uint16_t segment, uint16_t offset)
{
    uint8_t value;
    asm volatile("movw %1, %%es\n\t"
                 "movb %%es:(%%bx), %0\n\t"
                 "pushw %%ds\n\t"
                 "popw %%es"
                 : "=q"(value)
                 : "r"(segment), "b"(offset)
                 : "memory");
    return value;
}

void far_write(uint16_t segment, uint16_t offset, uint8_t value)
{
    asm volatile("movw %0, %%es\n\t"
                 "movb %2, %%es:(%%bx)\n\t"
                 "pushw %%ds\n\t"
                 "popw %%es"
                 :
                 : "r"(segment), "b"(offset), "q"(value)
                 : "memory");
}

namespace {

// The words of the command tail and the environment; the block is cut to
// what the program needs. Returns the count of words.
START_UP_CODE int start_up_platform()
{
    // Before any other request, which DOS would check for a Ctrl-C with
    // BREAK on (33h itself it never checks).
    DosRegs regs = dos_regs(0x3300);
    call(regs);
    user_break = static_cast<uint8_t>(regs.dx);
    set_break(0);
    take_console();
    console_for_zo();
    for (void (**f)() = __init_array_start; f != __init_array_end; ++f) (*f)();
    arguments[0] = no_path;
    // Two blank FCBs for the interpreter (its first two arguments, as DOS
    // would parse them, are of no use to it), and the exec block's segments.
    char* fcbs = psp_bytes(PSP_FCBS);
    for (int i = 0; i < 32; ++i) fcbs[i] = (i & 15) >= 1 && (i & 15) <= 11 ? ' ' : '\0';
    for (int i = 2; i <= 6; i += 2) swap_exec[i] = dos_segment();
    uint32_t end = take_environment();
    block_paragraphs = static_cast<uint16_t>((end + 15) / 16);
    resize_block(block_paragraphs);
    return split_tail();
}

}  // namespace

extern "C" [[noreturn]] void dos_start()
{
    int argc = start_up_platform();
    dos_exit(zo_main(argc, arguments));
}

int dos_read_key()
{
    // DOS hands back the last byte of a redirected file for ever once it has
    // ended, and NUL never has a key; say so instead.
    uint16_t information = stdin_information();
    bool file = (information & 0x80) == 0;
    bool nul = !file && (information & 0x04) != 0;
    if (nul || (file && !stdin_ready())) return KEY_END;
    DosRegs regs = dos_regs(0x0700);
    call(regs);
    return regs.ax & 0xFF;
}

void dos_forget_break()
{
    take_break_flag();
}

bool dos_break_pressed()
{
    return user_break != 0 && take_break_flag();
}

// The DOS console never changes its size under a running program.
int dos_read_key_or_redraw()
{
    return dos_read_key();
}

bool dos_terminal_size(int16_t*, int16_t*)
{
    return false;
}

// DOS says nothing of a refused change, of a command's outcome, and the
// console backend alone shows or hides the cursor.
const char* dos_change_dir_failure()
{
    return nullptr;
}

bool dos_command_not_run()
{
    return false;
}

void dos_cursor_visible(bool) {}

bool dos_key_waiting()
{
    return stdin_ready();  // BREAK is off while zo works
}

// Standard input stays what it is while zo runs: asked once.
bool dos_keys_from_keyboard()
{
    static int8_t keyboard = -1;
    if (keyboard < 0) {
        uint16_t information = stdin_information();
        keyboard = (information & 0x80) != 0 && (information & 0x04) == 0;
    }
    return keyboard != 0;
}

bool dos_find_first(const char* pattern, uint8_t attributes, FindRecord* record)
{
    use_transfer_area(record);
    DosRegs regs = dos_regs(0x4E00);
    regs.cx = attributes;
    regs.dx = dos_offset(pattern);
    return call(regs);
}

// A folder's search makes one request a name.
bool dos_find_next(FindRecord* record)
{
    use_transfer_area(record);
    return dos_request(0x4F00) == 0;
}

int dos_current_drive()
{
    DosRegs regs = dos_regs(0x1900);
    call(regs);
    return regs.ax & 0xFF;
}

void dos_select_drive(int drive)
{
    DosRegs regs = dos_regs(0x0E00);
    regs.dx = static_cast<uint8_t>(drive);
    call(regs);
}

bool dos_change_dir(const char* path)
{
    DosRegs regs = dos_regs(0x3B00);
    regs.dx = dos_offset(path);
    return call(regs);
}

bool dos_current_dir(int drive, char* buffer)
{
    DosRegs regs = dos_regs(0x4700);
    regs.dx = static_cast<uint8_t>(drive);
    regs.si = dos_offset(buffer);
    return call(regs);
}

bool dos_get_attributes(const char* path, uint16_t* attributes)
{
    DosRegs regs = dos_regs(0x4300);
    regs.dx = dos_offset(path);
    if (!call(regs)) return false;
    *attributes = regs.cx;
    return true;
}

int dos_open(const char* path)
{
    DosRegs regs = dos_regs(0x3D00);
    regs.dx = dos_offset(path);
    return call(regs) ? regs.ax : -1;
}

int dos_read(int handle, void* buffer, int count)
{
    if (count <= 0) return 0;
    DosRegs regs = dos_regs(0x3F00);
    regs.bx = static_cast<uint16_t>(handle);
    regs.cx = static_cast<uint16_t>(count);
    regs.dx = dos_offset(buffer);
    return call(regs) ? regs.ax : -1;
}

void dos_close(int handle)
{
    DosRegs regs = dos_regs(0x3E00);
    regs.bx = static_cast<uint16_t>(handle);
    call(regs);
}

char* dos_getenv(const char* name)
{
    if (environment == nullptr) return nullptr;
    tidy_environment();
    for (char* entry = environment; *entry != '\0';) {
        int i = 0;
        while (name[i] != '\0' && entry[i] == name[i]) ++i;
        if (name[i] == '\0' && entry[i] == '=') return entry + i + 1;
        while (*entry != '\0') ++entry;
        ++entry;
    }
    return nullptr;
}

// One request per byte (the console's write-through, which a critical
// error's message takes), without dos_call: DOS changes no register but AL
// here and returns on the same stack.
// dos_call_sp marks the request in progress for the critical-error
// handler, as dos_call does.
void dos_console_out(uint8_t byte)
{
    uint16_t ax = 0x0600;
#ifdef ZO_STACK_REPORT
    uint16_t sp;
    asm volatile("movw %%sp, %0" : "=r"(sp));
    if (sp < deepest_request) deepest_request = sp;
#endif
    asm volatile("movw %%sp, %%cs:dos_call_sp\n\t"
                 "int $0x21\n\t"
                 "movw $0, %%cs:dos_call_sp"
                 : "+a"(ax)
                 : "d"(static_cast<uint16_t>(byte))
                 : "memory", "cc");
}

void dos_console_write(const uint8_t* bytes, uint16_t count)
{
    DosRegs regs = dos_regs(0x4000);
    regs.bx = 1;
    regs.cx = count;
    regs.dx = dos_offset(bytes);
    call(regs);
}

bool dos_stdout_is_console()
{
    return (user_console & DEVICE) != 0 && (user_console & CONSOLE_OUTPUT) != 0;
}

void dos_write_stdout(const char* text)
{
    DosRegs regs = dos_regs(0x4000);
    regs.bx = 1;
    regs.cx = static_cast<uint16_t>(text_length(text));
    regs.dx = dos_offset(text);
    call(regs);
}

void dos_exit(int status)
{
#ifdef ZO_STACK_REPORT
    // The stack was filled with 5Ah at start; what is left of it is unused.
    // The deepest request tells where a critical error's handler may run.
    const char* p = __stack_bottom;
    while (p < __stack_top && *p == 0x5A) ++p;
    char line[96];
    format_text(line, sizeof line, "stack: %d of %d bytes used, the deepest request at %d\r\n",
                static_cast<int>(__stack_top - p), static_cast<int>(__stack_top - __stack_bottom),
                static_cast<int>(dos_offset(__stack_top) - deepest_request));
    dos_write_stdout(line);
    format_text(line, sizeof line, "the stub's stack: %d bytes used\r\n", static_cast<int>(stub_stack_used));
    dos_write_stdout(line);
#endif
#ifdef ZO_INSTRUCTION_COUNT
    {
        char counted[48];
        format_text(counted, sizeof counted, "instructions: %lu\r\n", count_stop());
        dos_write_stdout(counted);
    }
#endif
    // DOS puts back the INT 23h and 24h vectors itself; zo's break handler
    // stays until then, for a Ctrl-C DOS finds as this request begins.
    set_break(user_break);
    console_as_found();
    DosRegs regs = dos_regs(static_cast<uint16_t>(0x4C00 | (status & 0xFF)));
    call(regs);
    for (;;) {
    }
}

char dos_switch_character()
{
    DosRegs regs = dos_regs(0x3700);
    call(regs);
    return (regs.ax & 0xFF) == 0xFF ? '/' : static_cast<char>(regs.dx & 0xFF);
}

bool dos_run_interpreter(const char* line, bool release, const char* end_dirs)
{
    swap_end_type = 0;
    int length = text_length(line);
    if (length > INTERPRETER_LIMIT) return true;  // the tail could not carry it
    tidy_environment();  // DOS copies it for the interpreter
    if (!find_interpreter()) return true;

    char* exec_tail = psp_bytes(PSP_TAIL);
    if (length == 0) {
        exec_tail[0] = 0;
        exec_tail[1] = '\r';
    } else {
        exec_tail[0] = static_cast<char>(length + 4);
        exec_tail[1] = ' ';
        exec_tail[2] = dos_switch_character();
        exec_tail[3] = 'C';
        exec_tail[4] = ' ';
        for (int i = 0; i < length; ++i) exec_tail[5 + i] = line[i];
        exec_tail[5 + length] = '\r';
    }

    if (environment != nullptr) copy_environment(true);
    // The program runs with the user's BREAK setting and the critical-error
    // handling that was in force before zo's; zo's break handler stays, and
    // hands on the program's breaks (and DOS puts it back as the program
    // ends, before zo's next request).
    uint16_t prior[2];
    if (critical_installed) {
        prior[0] = old_critical[0];
        prior[1] = old_critical[1];
    } else {
        get_vector(0x24, prior);
    }
    bool back = true;
    console_as_found();
    transfer_record = nullptr;
    bool swapped = run_swapped(release, end_dirs, prior);
    if (!swapped) {
        set_vector(0x24, prior[1], prior[0]);
        set_break(user_break);
        // Given back: everything above the stack (the overlay and the copy
        // of the environment), or what lies above the entry records.
        resize_block(dos_offset(release ? __resident_end : __records_end) / 16);
        DosRegs regs = dos_regs(0x4B00);
        regs.dx = dos_offset(interpreter);
        regs.bx = dos_offset(swap_exec);
        if (call(regs)) {
            regs.ax = 0x4D00;  // how it ended
            call(regs);
            swap_end_type = static_cast<uint8_t>(regs.ax >> 8);
        }
        set_break(0);
        back = resize_block(block_paragraphs);
    }
    console_for_zo();
    if (back && environment != nullptr)
        copy_environment(false);
    else
        environment = nullptr;  // gone with the memory; zo is about to end
    if (critical_installed)
        set_vector(0x24, dos_segment(), entry_offset(critical_entry));
    else
        set_vector(0x24, prior[1], prior[0]);
    return back;
}

bool dos_break_ended_run()
{
    const uint8_t ENDED_BY_CTRL_C = 1;
    return swap_end_type == ENDED_BY_CTRL_C;
}

START_UP_CODE void dos_lead_byte_table(uint8_t* table, int size)
{
    // A DOS without the function leaves DS:SI alone: on an empty table.
    static const uint8_t none[2] = {0, 0};
    DosRegs regs = dos_regs(0x6300);
    regs.si = dos_offset(none);
    uint8_t pairs[LEAD_TABLE_SIZE];
    pairs[0] = pairs[1] = 0;
    if (call(regs) && (regs.ax & 0xFF) == 0) {
        int i = 0;
        for (; i + 3 < LEAD_TABLE_SIZE; i += 2) {
            pairs[i] = far_read(regs.ds, static_cast<uint16_t>(regs.si + i));
            pairs[i + 1] = far_read(regs.ds, static_cast<uint16_t>(regs.si + i + 1));
            if (pairs[i] == 0) break;
        }
        pairs[i] = pairs[i + 1] = 0;
    }
    copy_lead_bytes(table, size, pairs);
}

START_UP_CODE void dos_set_end_text(const char* text)
{
    swap_end_length = static_cast<uint16_t>(text_copy(swap_end_text, text, END_TEXT_SIZE + 1));
}

bool dos_utf8_text()
{
    return false;
}

void dos_set_critical_handler(void (*handler)(int code))
{
    critical_function = handler;
    if (critical_installed) return;  // also the case inside the handler itself
    get_vector(0x24, old_critical);
    critical_installed = true;
    set_vector(0x24, dos_segment(), entry_offset(critical_entry));
}

void dos_set_break_handler(void (*handler)(int signal))
{
    break_function = handler;
    if (break_installed) return;
    get_vector(0x23, break_old);
    break_installed = true;
    set_vector(0x23, dos_segment(), entry_offset(break_gate));
}
