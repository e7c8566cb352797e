// memfree: prints the largest block of memory DOS could give a program, in
// bytes (INT 21h AH=48h with BX=FFFFh fails and tells the largest). With
// /v it also prints the INT 23h and INT 24h vectors, so a test can compare
// what a program started at the prompt and one started by zo find. With /a
// it prints the sizes of the memory block and the environment block of its
// parent's parent (zo, when zo started the interpreter that started it).
// Tools for the swapping cases:
//   /m  takes the largest free block, fills it (a program that uses all the
//       memory zo gave up), frees it and prints "filled N bytes"
//   /x  prints "xms N KB, ems N pages": what XMS and EMS have free
//   /k  frees every XMS block and EMS handle there is, as a program that
//       takes them for itself would (DOSBox numbers them from 1)
//   /c  changes one byte in the middle of each file in C:\TMP, keeping
//       its size
//   /p  takes one EMS page, maps it at the page frame's first physical
//       page and writes a text there, as a resident program that uses EMS
//       would ("page mapped"); the page stays taken
//   /q  "page kept" while the page frame's first physical page shows that
//       text, else "page changed"
//   /f PATTERN  the names a search for PATTERN finds with no attribute
//       ("plain NAME A", A the entry's attribute in decimal), then with
//       the hidden and system ones ("hidden NAME A")
// On the PC-98: /t prints "attribute XX", the console's text attribute
// (0060:011Dh) in hexadecimal, as the program finds it.
#include "platform/dos.h"
#include "platform/msdos/dos_call.h"
#include "platform/text.h"
#include "shell/shell.h"

namespace {

char line[80];

void print_vector(uint8_t number)
{
    DosRegs regs = dos_regs(static_cast<uint16_t>(0x3500 | number));
    dos_call(&regs);
    const char* digits = "0123456789ABCDEF";
    char text[10];
    uint16_t parts[2] = {regs.es, regs.bx};
    int n = 0;
    for (uint16_t part : parts) {
        for (int shift = 12; shift >= 0; shift -= 4) text[n++] = digits[(part >> shift) & 15];
        if (n == 4) text[n++] = ':';
    }
    text[n] = '\0';
    format_text(line, sizeof line, "int %sh: %s\r\n", number == 0x23 ? "23" : "24", text);
    dos_write_stdout(line);
}

const char* hex_byte(uint8_t byte)
{
    static char text[3];
    const char* digits = "0123456789ABCDEF";
    text[0] = digits[byte >> 4];
    text[1] = digits[byte & 15];
    text[2] = '\0';
    return text;
}

uint16_t word_at(uint16_t segment, uint16_t offset)
{
    return static_cast<uint16_t>(far_read(segment, offset) | (far_read(segment, offset + 1) << 8));
}

// The size of the memory block at SEGMENT, from DOS's header before it.
uint32_t block_bytes(uint16_t segment)
{
    return static_cast<uint32_t>(word_at(static_cast<uint16_t>(segment - 1), 3)) * 16;
}

void print_grandparent()
{
    uint16_t parent = word_at(dos_segment(), 0x16);
    uint16_t grandparent = word_at(parent, 0x16);
    format_text(line, sizeof line, "grandparent: block %lu bytes, environment %lu bytes\r\n",
                block_bytes(grandparent), block_bytes(word_at(grandparent, 0x2C)));
    dos_write_stdout(line);
}

uint32_t fill_free_memory()
{
    DosRegs regs = dos_regs(0x4800);
    regs.bx = 0xFFFF;
    dos_call(&regs);
    uint16_t paragraphs = regs.bx;
    regs = dos_regs(0x4800);
    regs.bx = paragraphs;
    dos_call(&regs);
    if ((regs.flags & FLAG_CARRY) != 0) return 0;
    uint16_t segment = regs.ax;
    for (uint16_t done = 0; done < paragraphs;) {
        uint16_t part = static_cast<uint16_t>(paragraphs - done > 0x800 ? 0x800 : paragraphs - done);
        uint16_t count = static_cast<uint16_t>(part * 16);
        uint16_t at = static_cast<uint16_t>(segment + done);
        asm volatile("pushw %%es\n\t"
                     "movw %%dx, %%es\n\t"
                     "xorw %%di, %%di\n\t"
                     "movb $0xcc, %%al\n\t"
                     "rep stosb\n\t"
                     "popw %%es"
                     : "+c"(count)
                     : "d"(at)
                     : "eax", "edi", "memory");
        done = static_cast<uint16_t>(done + part);
    }
    regs = dos_regs(0x4900);
    regs.es = segment;
    dos_call(&regs);
    return static_cast<uint32_t>(paragraphs) * 16;
}

// The XMS driver's entry (offset, segment); false without one.
bool xms_entry(uint16_t* entry)
{
    uint16_t ax = 0x4300;
    asm volatile("int $0x2f" : "+a"(ax) : : "ebx", "ecx", "edx", "esi", "edi", "memory", "cc");
    if ((ax & 0xFF) != 0x80) return false;
    uint16_t segment;
    uint16_t offset;
    asm volatile("pushw %%es\n\t"
                 "int $0x2f\n\t"
                 "movw %%es, %%ax\n\t"
                 "popw %%es"
                 : "=a"(segment), "=b"(offset)
                 : "a"(static_cast<uint16_t>(0x4310))
                 : "ecx", "edx", "esi", "edi", "memory", "cc");
    entry[0] = offset;
    entry[1] = segment;
    return true;
}

uint16_t entry[2];

uint16_t xms(uint16_t ax, uint16_t* dx)
{
    asm volatile("lcallw *%2" : "+a"(ax), "+d"(*dx) : "m"(entry) : "ebx", "ecx", "esi", "edi", "memory", "cc");
    return ax;
}

// AX for INT 67h; AH of the answer, BX and DX into *BX and *DX. False
// without a manager.
bool ems(uint16_t ax, uint16_t* bx, uint16_t* dx, uint8_t* status)
{
    DosRegs regs = dos_regs(0x3567);
    dos_call(&regs);
    static const char name[] = "EMMXXXX0";
    for (int i = 0; i < 8; ++i)
        if (far_read(regs.es, static_cast<uint16_t>(0x0A + i)) != static_cast<uint8_t>(name[i])) return false;
    asm volatile("int $0x67" : "+a"(ax), "+b"(*bx), "+d"(*dx) : : "ecx", "esi", "edi", "memory", "cc");
    *status = static_cast<uint8_t>(ax >> 8);
    return true;
}

// What /p writes into the page it maps.
const char PAGE_MARK[] = "mapped by memfree";

// The page frame's segment, 0 without one.
uint16_t page_frame()
{
    uint16_t bx = 0;
    uint16_t dx = 0;
    uint8_t status = 0;
    return ems(0x4100, &bx, &dx, &status) && status == 0 ? bx : 0;
}

void map_own_page()
{
    uint16_t frame = page_frame();
    uint16_t pages = 1;
    uint16_t handle = 0;
    uint8_t status = 1;
    if (frame != 0 && ems(0x4300, &pages, &handle, &status) && status == 0) {
        uint16_t logical = 0;
        ems(0x4400, &logical, &handle, &status);
    }
    if (frame == 0 || status != 0) {
        dos_write_stdout("no page mapped\r\n");
        return;
    }
    for (uint16_t i = 0; i < sizeof PAGE_MARK; ++i) far_write(frame, i, static_cast<uint8_t>(PAGE_MARK[i]));
    dos_write_stdout("page mapped\r\n");
}

void check_own_page()
{
    uint16_t frame = page_frame();
    bool kept = frame != 0;
    for (uint16_t i = 0; kept && i < sizeof PAGE_MARK; ++i)
        kept = far_read(frame, i) == static_cast<uint8_t>(PAGE_MARK[i]);
    dos_write_stdout(kept ? "page kept\r\n" : "page changed\r\n");
}

void print_extended()
{
    uint32_t kilobytes = 0;
    uint16_t dx = 0;
    if (xms_entry(entry) && xms(0x0800, &dx) != 0) kilobytes = dx;
    uint16_t pages = 0;
    uint8_t status = 0;
    dx = 0;
    if (!ems(0x4200, &pages, &dx, &status) || status != 0) pages = 0;
    format_text(line, sizeof line, "xms %lu KB, ems %d pages\r\n", kilobytes, static_cast<int>(pages));
    dos_write_stdout(line);
}

void take_extended()
{
    if (xms_entry(entry)) {
        for (uint16_t handle = 1; handle < 256; ++handle) {
            uint16_t dx = handle;
            xms(0x0A00, &dx);
        }
    }
    uint8_t status = 0;
    for (uint16_t handle = 1; handle < 256; ++handle) {
        uint16_t bx = 0;
        uint16_t dx = handle;
        if (!ems(0x4500, &bx, &dx, &status)) break;
    }
    dos_write_stdout("took XMS and EMS\r\n");
}

void change_files()
{
    static FindRecord record;
    static char path[32];
    bool found = dos_find_first("C:\\TMP\\*.*", 0, &record);
    for (; found; found = dos_find_next(&record)) {
        format_text(path, sizeof path, "C:\\TMP\\%s", record.name);
        DosRegs regs = dos_regs(0x3D02);
        regs.dx = dos_offset(path);
        dos_call(&regs);
        if ((regs.flags & FLAG_CARRY) != 0) continue;
        uint16_t handle = regs.ax;
        uint8_t byte = 0;
        for (int pass = 0; pass < 2; ++pass) {
            regs = dos_regs(0x4200);
            regs.bx = handle;
            regs.cx = static_cast<uint16_t>((record.size / 2) >> 16);
            regs.dx = static_cast<uint16_t>(record.size / 2);
            dos_call(&regs);
            regs = dos_regs(pass == 0 ? 0x3F00 : 0x4000);
            regs.bx = handle;
            regs.cx = 1;
            regs.dx = dos_offset(&byte);
            dos_call(&regs);
            byte = static_cast<uint8_t>(byte ^ 0x55);
        }
        regs = dos_regs(0x3E00);
        regs.bx = handle;
        dos_call(&regs);
        format_text(line, sizeof line, "changed %s\r\n", record.name);
        dos_write_stdout(line);
    }
}

void print_found(const char* pattern)
{
    static FindRecord record;
    static const uint8_t searches[] = {0, ATTR_HIDDEN | ATTR_SYSTEM};
    for (uint8_t attributes : searches) {
        for (bool found = dos_find_first(pattern, attributes, &record); found; found = dos_find_next(&record)) {
            format_text(line, sizeof line, "%s %s %d\r\n", attributes == 0 ? "plain" : "hidden", record.name,
                        static_cast<int>(record.attribute));
            dos_write_stdout(line);
        }
    }
}

bool option(int argc, char** argv, char letter)
{
    if (argc < 2) return false;
    const char* word = argv[1];
    return word[0] == '/' && (word[1] == letter || word[1] == letter - 0x20) && word[2] == '\0';
}

}  // namespace

int zo_main(int argc, char** argv)
{
    DosRegs regs = dos_regs(0x4800);
    regs.bx = 0xFFFF;
    dos_call(&regs);
    uint32_t bytes = static_cast<uint32_t>(regs.bx) * 16;
    format_text(line, sizeof line, "largest free block: %lu bytes\r\n", bytes);
    dos_write_stdout(line);
    if (argc > 1 && (text_equal(argv[1], "/v") || text_equal(argv[1], "/V"))) {
        print_vector(0x23);
        print_vector(0x24);
    }
    if (option(argc, argv, 'a')) print_grandparent();
    if (option(argc, argv, 'm')) {
        format_text(line, sizeof line, "filled %lu bytes\r\n", fill_free_memory());
        dos_write_stdout(line);
    }
    if (option(argc, argv, 'x')) print_extended();
    if (option(argc, argv, 'k')) take_extended();
    if (option(argc, argv, 'c')) change_files();
    if (option(argc, argv, 'f') && argc > 2) print_found(argv[2]);
    if (option(argc, argv, 'p')) map_own_page();
    if (option(argc, argv, 'q')) check_own_page();
    if (option(argc, argv, 't')) {
        format_text(line, sizeof line, "attribute %s\r\n", hex_byte(far_read(0x0060, 0x011D)));
        dos_write_stdout(line);
    }
    return 0;
}
