// Paths and the current directory.
#include "dirlist/paths.h"

#include "platform/dos.h"
#include "platform/text.h"

namespace {

// A Shift JIS lead byte: it and the byte after it form one character.
bool is_lead_byte(uint8_t byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

bool is_letter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

void normalize_path(char* text)
{
    for (int i = 0; text[i] != '\0'; ++i) {
        uint8_t byte = static_cast<uint8_t>(text[i]);
        if (is_lead_byte(byte)) {
            // The trail byte stays as it is, even a '\' or a capital.
            if (text[i + 1] == '\0') return;
            ++i;
        } else if (byte >= 'A' && byte <= 'Z') {
            text[i] = static_cast<char>(byte + 0x20);
        } else if (byte == '\\') {
            text[i] = '/';
        }
    }
}

void change_drive_dir(const char* path)
{
    // A drive letter, small or capital, selects its drive; a path without
    // one changes directory on the current drive only. DOS ignores a
    // number that names no drive.
    if (is_letter(path[0]) && path[1] == ':') {
        char letter = path[0];
        if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter + 0x20);
        dos_select_drive(letter - 'a');
    }
    dos_change_dir(path);
}

void get_current_dir(char* buffer)
{
    // DOS gives at most 64 bytes; the room here is generous so that no
    // service could write past it, and the result is cut to PATH_SIZE.
    char text[3 + PATH_SIZE + 1];
    int drive = dos_current_drive();
    text[0] = static_cast<char>('A' + drive);
    text[1] = ':';
    text[2] = '\\';
    text[3] = '\0';
    text[sizeof text - 1] = '\0';
    if (!dos_current_dir(0, text + 3)) text[3] = '\0';
    text[sizeof text - 1] = '\0';
    // A text that does not fit leaves the caller's buffer as it was.
    if (text_length(text) >= PATH_SIZE) return;
    normalize_path(text);
    text_copy(buffer, text, PATH_SIZE);
}

bool is_directory(const char* path)
{
    if (path[0] != '\0' && path[1] == ':') {
        if (path[2] == '\0') return true;
        if (path[2] == '/' && path[3] == '\0') return true;
    }
    if (text_find_char(path, '?') != nullptr || text_find_char(path, '*') != nullptr) return false;
    FindRecord record;
    const uint8_t search = ATTR_READONLY | ATTR_HIDDEN | ATTR_SYSTEM | ATTR_DIRECTORY | ATTR_ARCHIVE;
    if (!dos_find_first(path, search, &record)) return false;
    return (record.attribute & ATTR_DIRECTORY) != 0;
}
