// The configuration file _zorc: where it is looked for, how its lines are
// read, and the templates and association rows it gives.
#include "shell/zorc.h"

#include "lineinput/prompt.h"
#include "listing/paths.h"
#include "platform/dos.h"
#include "platform/overlay.h"
#include "platform/text.h"

CommandTemplates command_templates;
Association associations[MAX_ASSOCIATIONS];
int16_t association_count;

namespace {

const int CHUNK_SIZE = 128;
const char CTRL_Z = 0x1A;
// No more of the file is read: a huge file delays nothing.
const uint32_t READ_LIMIT = 65536;

// The open file, read a chunk at a time. A Ctrl-Z, the end of the file, a
// read error and the read limit all end it the same way.
int reader_handle;
bool reader_ended;
uint32_t reader_total;
int16_t reader_fill;
int16_t reader_next;
char chunk[CHUNK_SIZE] START_UP_BUFFER;
char line[ZORC_LINE_LIMIT + 1] START_UP_BUFFER;

// The next byte of the file, or -1 once it has ended.
START_UP_CODE int next_byte()
{
    if (reader_ended) return -1;
    if (reader_next >= reader_fill) {
        uint32_t left = READ_LIMIT - reader_total;
        int wanted = left < CHUNK_SIZE ? static_cast<int>(left) : CHUNK_SIZE;
        int got = wanted > 0 ? dos_read(reader_handle, chunk, wanted) : 0;
        if (got <= 0 || got > wanted) {
            reader_ended = true;
            return -1;
        }
        reader_total += static_cast<uint32_t>(got);
        reader_fill = static_cast<int16_t>(got);
        reader_next = 0;
    }
    char c = chunk[reader_next++];
    if (c == CTRL_Z) {
        reader_ended = true;
        return -1;
    }
    return static_cast<uint8_t>(c);
}

// Reads the next line into LINE: up to and including its line feed, at
// most ZORC_LINE_LIMIT bytes, carriage returns dropped. A NUL byte read
// ends the text of the line where it stands. False when nothing was left
// to read.
START_UP_CODE bool read_line()
{
    int n = 0;
    while (n < ZORC_LINE_LIMIT) {
        int c = next_byte();
        if (c < 0) break;
        if (c == '\r') continue;
        line[n++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    line[n] = '\0';
    return n > 0;
}

// LINE in the form its keys and extensions are read in: normalised. Where
// templates keep their case (the host), a copy of its own, at the same
// offsets; elsewhere LINE itself, normalised in place.
char folded_copy[TEMPLATES_AS_WRITTEN ? ZORC_LINE_LIMIT + 1 : 1] START_UP_BUFFER;
char* folded;

// Removes the comment and the line feed, then normalises what is left.
START_UP_CODE void prepare_line()
{
    for (int i = 0; line[i] != '\0'; ++i) {
        if (line[i] == '%' || line[i] == '\n') {
            line[i] = '\0';
            break;
        }
    }
    folded = line;
    if (TEMPLATES_AS_WRITTEN) {
        text_copy(folded_copy, line, sizeof folded_copy);
        folded = folded_copy;
    }
    normalize_path(folded);
}

// The text a template or an association command is taken from, at
// offset AT of the line: as written, or normalised.
START_UP_CODE const char* value_at(int at)
{
    return (TEMPLATES_AS_WRITTEN ? line : folded) + at;
}

struct Key {
    char text[9];
    char* field;  // null for "ext="
};

// The order in which a line is searched; the first key found decides.
START_UP_CONST const Key keys[] = {
    {"archive=", command_templates.archive},
    {"remove=", command_templates.remove},
    {"edit=", command_templates.edit},
    {"edit2=", command_templates.edit2},
    {"view=", command_templates.view},
    {"view2=", command_templates.view2},
    {"term=", command_templates.term},
    {"term2=", command_templates.term2},
    {"move=", command_templates.move},
    {"copy=", command_templates.copy},
    {"ext=", nullptr},
};

// Where KEY stands in the line: anywhere, or (KEYS_AT_LINE_START) only
// after the blanks that begin it; null when it is not there.
START_UP_CODE const char* key_in_line(const char* key)
{
    if (!KEYS_AT_LINE_START) return text_find(folded, key);
    const char* start = folded;
    while (*start == ' ' || *start == '\t') ++start;
    for (int i = 0; key[i] != '\0'; ++i)
        if (start[i] != key[i]) return nullptr;
    return start;
}

// Examines one line of the key section. False when it ends the section.
START_UP_CODE bool take_key_line()
{
    for (const Key& key : keys) {
        const char* found = key_in_line(key.text);
        if (found == nullptr) continue;
        if (key.field == nullptr) return false;
        const char* value = value_at(static_cast<int>(found - folded) + text_length(key.text));
        while (*value == ' ' || *value == '\t') ++value;
        text_copy(key.field, value, TEMPLATE_SIZE);
        return true;
    }
    return true;
}

START_UP_CODE Association& row_at(int16_t index)
{
    return associations[index];
}

// Fills the next association row from the line by its columns: the
// extension, a blank, the command.
START_UP_CODE void take_association_line()
{
    const int command_column = EXTENSION_LENGTH + 1;
    Association& row = row_at(association_count);
    int n = 0;
    while (n < EXTENSION_LENGTH && folded[n] != '\0' && folded[n] != ' ') {
        row.extension[n] = folded[n];
        ++n;
    }
    row.extension[n] = '\0';
    if (text_length(line) > command_column)
        text_copy(row.command, value_at(command_column), TEMPLATE_SIZE);
    else
        row.command[0] = '\0';
    ++association_count;
}

// Opens CANDIDATE when it was formed whole; a path that did not fit into
// the buffer counts as a place without the file.
START_UP_CODE int open_candidate(const char* first, const char* second, char* buffer)
{
    buffer[0] = '\0';
    if (!text_append(buffer, first, PATH_SIZE)) return -1;
    if (!text_append(buffer, second, PATH_SIZE)) return -1;
    return dos_open(buffer);
}

START_UP_CONST const char ZORC_NAME[] = "/_zorc";

START_UP_CODE int open_config(char* program_path)
{
    char candidate[PATH_SIZE];
    int handle = dos_open(ZORC_NAME + 1);
    if (handle >= 0) return handle;

    if (home_directory != nullptr) {
        handle = open_candidate(home_directory, ZORC_NAME, candidate);
        if (handle >= 0) return handle;
    }

    // The program's own folder: its path cut at the last '/', in a copy (the
    // path is the system's, in the environment block).
    if (program_path == nullptr) return open_candidate("", ZORC_NAME, candidate);
    if (text_length(program_path) >= PATH_SIZE) return -1;
    char folder[PATH_SIZE];
    text_copy(folder, program_path, PATH_SIZE);
    normalize_path(folder);
    char* slash = const_cast<char*>(text_find_last_char(folder, '/'));
    if (slash != nullptr) *slash = '\0';
    return open_candidate(folder, ZORC_NAME, candidate);
}

}  // namespace

START_UP_CODE bool load_config(char* program_path)
{
    association_count = 0;
    int handle = open_config(program_path);
    if (handle < 0) return false;

    reader_handle = handle;
    reader_ended = false;
    reader_total = 0;
    reader_fill = 0;
    reader_next = 0;

    bool in_keys = true;
    while (in_keys && read_line()) {
        prepare_line();
        in_keys = take_key_line();
    }
    while (!in_keys && association_count < MAX_ASSOCIATIONS && read_line()) {
        prepare_line();
        take_association_line();
    }
    dos_close(handle);
    return true;
}
