// Paths and the current directory.
#include "listing/paths.h"

#include "platform/dos.h"
#include "platform/overlay.h"
#include "platform/text.h"

namespace {

// The lead-byte ranges of double-byte characters, pairs of first and last
// byte ended by 0, 0; Shift JIS until start-up reads the console's.
uint8_t lead_bytes[LEAD_TABLE_SIZE] = {0x81, 0x9F, 0xE0, 0xFC, 0, 0};

// A lead byte: it and the byte after it form one character.
bool is_lead_byte(uint8_t byte)
{
    for (int i = 0; i + 1 < LEAD_TABLE_SIZE && lead_bytes[i] != 0; i += 2)
        if (byte >= lead_bytes[i] && byte <= lead_bytes[i + 1]) return true;
    return false;
}

// Text is UTF-8 (the host's terminal) rather than of the lead-byte table.
bool utf8_text;

bool is_trail_byte(uint8_t byte)
{
    return byte >= 0x40 && byte != 0x7F && byte != 0xFF;
}

// The range the second byte of a UTF-8 sequence beginning with LEAD may
// take (none are overlong, surrogates or beyond U+10FFFF); the bytes of the
// sequence, or 0 when LEAD begins none.
int utf8_expected(uint8_t lead, uint8_t* low, uint8_t* high)
{
    *low = 0x80;
    *high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (lead == 0xE0) *low = 0xA0;
        if (lead == 0xED) *high = 0x9F;
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (lead == 0xF0) *low = 0x90;
        if (lead == 0xF4) *high = 0x8F;
        return 4;
    }
    return 0;
}

// Whether the COUNT bytes at S fit the beginning of one UTF-8 sequence;
// the sequence's length, or 0. Nothing after a byte that does not fit
// (the terminator included) is read.
int utf8_prefix(const uint8_t* s, int count)
{
    uint8_t low, high;
    int length = utf8_expected(s[0], &low, &high);
    if (length == 0) return 0;
    for (int i = 1; i < count && i < length; ++i) {
        if (s[i] < low || s[i] > high) return 0;
        low = 0x80;
        high = 0xBF;
    }
    return length;
}

// The bytes of the whole character at S, or 0 when S begins none (the
// terminator, a lone lead byte, a broken sequence).
int whole_length(const uint8_t* s)
{
    if (s[0] == 0) return 0;
    if (s[0] < 0x80) return 1;
    if (utf8_text) {
        int length = utf8_prefix(s, 4);
        return length;
    }
    if (!is_lead_byte(s[0])) return 1;
    return is_trail_byte(s[1]) ? 2 : 0;
}

// East Asian wide and full-width characters take two cells.
bool wide_code_point(uint32_t c)
{
    static const uint32_t ranges[][2] = {
        {0x1100, 0x115F},   {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},
        {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},
        {0xFE30, 0xFE4F},   {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x1F300, 0x1F64F},
        {0x1F900, 0x1F9FF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
    };
    for (const auto& range : ranges)
        if (c >= range[0] && c <= range[1]) return true;
    return false;
}

const uint8_t* bytes_of(const char* text)
{
    return reinterpret_cast<const uint8_t*>(text);
}

bool is_letter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool is_slash(char c)
{
    return c == '/' || c == '\\';
}

// The directory each drive had before zo first changed it, as "d:/path".
char drive_dirs[REMEMBERED_DRIVES][DRIVE_DIR_SIZE];
int first_drive = -1;  // current when the first one was kept

// Drive DRIVE (0 is A:) and its directory as DOS gives it, "D:\\PATH",
// into TEXT (DRIVE_TEXT_SIZE bytes: DOS writes at most 64 of them, the
// room beyond is so that no service could write past it); false, with
// "D:\\" alone, when DOS gives none.
const int DRIVE_TEXT_SIZE = 3 + PATH_SIZE + 1;
bool drive_dir_text(int drive, char* text)
{
    text[0] = static_cast<char>('A' + drive);
    text[1] = ':';
    text[2] = '\\';
    text[3] = '\0';
    // DOS writes nothing when it gives none.
    bool given = dos_current_dir(drive + 1, text + 3);
    text[DRIVE_TEXT_SIZE - 1] = '\0';
    return given;
}

// Keeps DIR, DRIVE's directory as drive_dir_text gives it, unless the
// drive's is kept already (or no slot is free).
void remember_drive(int drive, const char* dir)
{
    int free_slot = -1;
    for (int i = 0; i < REMEMBERED_DRIVES; ++i) {
        if (drive_dirs[i][0] == '\0') {
            if (free_slot < 0) free_slot = i;
        } else if (drive_dirs[i][0] == 'A' + drive) {
            return;
        }
    }
    if (free_slot < 0 || text_length(dir) >= DRIVE_DIR_SIZE) return;
    if (first_drive < 0) first_drive = dos_current_drive();
    text_copy(drive_dirs[free_slot], dir, DRIVE_DIR_SIZE);
}

}  // namespace

START_UP_CODE void read_lead_bytes(void (*fill)(uint8_t* table, int size))
{
    utf8_text = dos_utf8_text();
    fill(lead_bytes, LEAD_TABLE_SIZE);
    lead_bytes[LEAD_TABLE_SIZE - 2] = 0;
    lead_bytes[LEAD_TABLE_SIZE - 1] = 0;
}

CharShape char_shape(const char* text)
{
    const uint8_t* s = bytes_of(text);
    if (s[0] == 0) return CharShape{0, 0, false};
    if (s[0] < 0x80) return CharShape{1, 1, false};
    int length = whole_length(s);
    if (length == 0) return CharShape{1, 1, true};
    if (!utf8_text || length == 1) return CharShape{static_cast<uint8_t>(length), static_cast<uint8_t>(length), false};
    uint32_t c = s[0] & (0x7F >> length);
    for (int i = 1; i < length; ++i) c = (c << 6) | (s[i] & 0x3F);
    return CharShape{static_cast<uint8_t>(length), static_cast<uint8_t>(wide_code_point(c) ? 2 : 1), false};
}

// A byte below 80h is answered without the whole classification.
int char_length(const char* text)
{
    uint8_t c = static_cast<uint8_t>(text[0]);
    if (c < 0x80) return c != 0 ? 1 : 0;
    return char_shape(text).length;
}

int char_cells(const char* text)
{
    uint8_t c = static_cast<uint8_t>(text[0]);
    if (c < 0x80) return c != 0 ? 1 : 0;
    return char_shape(text).cells;
}

bool char_is_broken(const char* text)
{
    if (static_cast<uint8_t>(text[0]) < 0x80) return false;
    return char_shape(text).broken;
}

bool char_is_begun(const char* bytes, int count)
{
    const uint8_t* s = bytes_of(bytes);
    if (count <= 0) return false;
    if (utf8_text) return utf8_prefix(s, count) > count;
    return count == 1 && is_lead_byte(s[0]);
}

int char_start_before(const char* text, int at)
{
    int start = 0;
    for (int i = 0; i < at && text[i] != '\0'; i += char_length(text + i)) start = i;
    return start;
}

int char_boundary_at(const char* text, int at)
{
    int i = 0;
    while (text[i] != '\0') {
        int next = i + char_length(text + i);
        if (next > at) break;
        i = next;
    }
    return i;
}

namespace {

// Normalises the bytes of SOURCE from I on into DEST, to the terminator or
// LIMIT; returns where it stopped.
int normalize_bytes(char* dest, const char* source, int i, int limit)
{
    // A double-byte character stays as it is, even a trail byte that is a
    // '\' or a capital. An ASCII byte is a character of its own in every
    // form; only a byte above it may begin a longer one.
    while (i < limit && source[i] != '\0') {
        uint8_t byte = static_cast<uint8_t>(source[i]);
        if (byte >= 0x80) {
            // Cut at the limit, a character's first bytes are no whole one.
            int length = char_length(source + i);
            if (i + length > limit) length = 1;
            for (; length > 0; --length, ++i) dest[i] = source[i];
            continue;
        }
        if (byte >= 'A' && byte <= 'Z')
            byte = static_cast<uint8_t>(byte + 0x20);
        else if (byte == '\\')
            byte = '/';
        dest[i++] = static_cast<char>(byte);
    }
    return i;
}

}  // namespace

void normalize_path(char* text)
{
    normalize_bytes(text, text, 0, 0x7FFF);
}

int normalize_copy(char* dest, const char* source, int limit)
{
    // Four bytes at a time while they are ASCII, none of them the
    // terminator or a '\'.
    int i = 0;
    for (; i + 4 <= limit; i += 4) {
        uint32_t word = text_word(source + i);
        if ((word & 0x80808080u) | zero_bytes(word) | bytes_equal(word, '\\')) break;
        word = small_letters(word);
        __builtin_memcpy(dest + i, &word, sizeof word);
    }
    return normalize_bytes(dest, source, i, limit);
}

bool change_drive_dir(const char* path)
{
    // A drive letter, small or capital, selects its drive; a path without
    // one changes directory on the current drive only.
    int former = dos_current_drive();
    int drive = former;
    bool lettered = is_letter(path[0]) && path[1] == ':';
    if (lettered) drive = (path[0] | 0x20) - 'a';
    // The drive's directory as DOS gives it, kept first so that it can be
    // put back. DOS gives none for a drive that does not exist, or for one
    // it lets be selected but cannot read (DOSBox-X's PC-98 has no drive
    // A: and lets it be selected all the same): such a drive is never
    // entered.
    char here[DRIVE_TEXT_SIZE];
    if (!drive_dir_text(drive, here)) return false;
    remember_drive(drive, here);
    if (drive != former) dos_select_drive(drive);
    // A drive alone keeps its directory, named whole: not every DOS takes
    // "d:" alone, and a drive without its disk fails the change then.
    if (dos_change_dir(lettered && path[2] == '\0' ? here : path)) return true;
    // Not reached: the drive that was current stays so.
    dos_select_drive(former);
    return false;
}

void restore_drive_dirs(bool with_drive)
{
    for (int i = 0; i < REMEMBERED_DRIVES; ++i)
        if (drive_dirs[i][0] != '\0') dos_change_dir(drive_dirs[i]);
    if (with_drive && first_drive >= 0) dos_select_drive(first_drive);
}

void list_drive_dirs(const char* last, char* buffer, int size)
{
    int used = 0;
    for (int i = 0; i <= REMEMBERED_DRIVES; ++i) {
        // The kept directories (an empty slot adds nothing), then LAST.
        const char* dir = i < REMEMBERED_DRIVES ? drive_dirs[i] : last;
        int n = text_length(dir) + 1;
        if (n == 1 || used + n + 1 > size) continue;
        text_copy(buffer + used, dir, n);
        used += n;
    }
    if (size > 0) buffer[used] = '\0';
}

void get_current_dir(char* buffer)
{
    char text[DRIVE_TEXT_SIZE];
    drive_dir_text(dos_current_drive(), text);
    // A text that does not fit leaves the caller's buffer as it was.
    if (text_length(text) >= PATH_SIZE) return;
    normalize_path(text);
    text_copy(buffer, text, PATH_SIZE);
}

char command_separator()
{
    return dos_switch_character() == '/' ? '\\' : '/';
}

void use_command_separator(char* text, int length)
{
    char separator = command_separator();
    for (int i = 0; i < length && text[i] != '\0'; i += char_length(text + i))
        if (text[i] == '/') text[i] = separator;
}

int length_without_separator(const char* path)
{
    int length = 0;
    int last = 0;  // where the last character begins
    while (path[length] != '\0') {
        last = length;
        length += char_length(path + length);
    }
    int root = (is_letter(path[0]) && path[1] == ':') ? 3 : 1;
    return length > root && last == length - 1 && is_slash(path[last]) ? last : length;
}

bool is_directory(const char* path)
{
    // A root: a drive letter and a colon, a separator, or both.
    const char* rest = (is_letter(path[0]) && path[1] == ':') ? path + 2 : path;
    if (is_slash(rest[0])) ++rest;
    if (rest != path && rest[0] == '\0') return true;
    if (text_find_char(path, '?') != nullptr || text_find_char(path, '*') != nullptr) return false;
    FindRecord record;
    const uint8_t search = ATTR_READONLY | ATTR_HIDDEN | ATTR_SYSTEM | ATTR_DIRECTORY | ATTR_ARCHIVE;
    if (!dos_find_first(path, search, &record)) return false;
    return (record.attribute & ATTR_DIRECTORY) != 0;
}
