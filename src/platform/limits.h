// zo's limits, in the order of the README's table of them. Every table and
// text is of a fixed size; each limit is stated here once, and a buffer's
// size follows from its limit (a text of N characters takes N + 1 bytes with
// its terminator). The names keep clear of <limits.h>'s LINE_MAX, NAME_MAX
// and PATH_MAX, which the host defines as macros.
#pragma once

// Entries listed, ".." included (always one of them); further names are
// counted, not listed. The DOS programs keep the table in their one 64 KiB
// segment, 26 bytes an entry, beside the code, the console's output buffer
// and the room the image check keeps for the environment (1,000 entries
// left zo-pc98 no room for its output buffer); the host has room for more.
// The tests take the DOS programs' limit. Display positions are 16-bit
// either way.
#ifdef ZO_HOST_FORM
const int MAX_ENTRIES = 32000;
#else
const int MAX_ENTRIES = 900;
#endif
// Characters of a name: a listed entry's, a file pattern's.
const int NAME_LENGTH = 12;
const int NAME_SIZE = NAME_LENGTH + 1;

// File patterns, each a name of NAME_LENGTH characters.
const int MAX_PATTERNS = 16;

// Characters of a command template or association command taken from
// _zorc. DOS's commands are short and ignore case: a template keeps 12
// characters of its line, in small letters, and a key counts wherever it
// stands in a line. A Linux host's options and paths are long and care for
// case (ZO_HOST_FORM, set for the host program alone; the tests take the
// DOS limits): there a template keeps 100 characters as written, below the
// command-line limits so that a name still fits on a line, and a key counts
// only at the start of a line (after blanks), so that a long value holding
// "edit=" is no key. Extensions are in small letters on every form.
#ifdef ZO_HOST_FORM
const int TEMPLATE_LENGTH = 100;
const bool TEMPLATES_AS_WRITTEN = true;
const bool KEYS_AT_LINE_START = true;
#else
const int TEMPLATE_LENGTH = 12;
const bool TEMPLATES_AS_WRITTEN = false;
const bool KEYS_AT_LINE_START = false;
#endif
const int TEMPLATE_SIZE = TEMPLATE_LENGTH + 1;

// Extension lines of _zorc, each an extension and a command template.
const int MAX_ASSOCIATIONS = 16;
const int EXTENSION_LENGTH = 3;
const int EXTENSION_SIZE = EXTENSION_LENGTH + 1;

// Bytes of one _zorc line read, its line feed included; a longer line is
// read as several.
const int ZORC_LINE_LIMIT = 127;

// Characters of the prompt line, an answer, a path, a command line formed.
const int LINE_LENGTH = 127;
const int LINE_SIZE = LINE_LENGTH + 1;
const int PATH_SIZE = LINE_SIZE;
const int COMMAND_SIZE = LINE_SIZE;

// The longest command line handed to the interpreter; a longer one is not run.
const int INTERPRETER_LIMIT = 122;

// The template and the names, each with a blank after it, on one batched line.
const int BATCH_LIMIT = 115;

// Answers the history keeps.
const int HISTORY_SIZE = 8;

// Drives whose directory Quit puts back: the first ones zo changes.
const int REMEMBERED_DRIVES = 8;

// Bytes of console output collected before they are handed to DOS in one
// write; the buffer lies in zo's segment beside the entry table.
const int OUTPUT_BUFFER_SIZE = 1024;
