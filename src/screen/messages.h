// Every text zo writes on the bottom row, byte for byte: the messages
// (show_message, the critical error, the pause after a shell command) and
// the questions the prompt line asks. Each is defined here once.
#pragma once

// Messages.
inline constexpr const char* MESSAGE_QUIT = "Quit";  // a prompt cancelled or left empty
inline constexpr const char* MESSAGE_NOT_FOUND = "Not found";
inline constexpr const char* MESSAGE_LINE_TOO_LONG = "Command line too long";
inline constexpr const char* MESSAGE_NO_COMMAND = "No command in _zorc";
inline constexpr const char* MESSAGE_CRITICAL_ERROR = " Fatal MSDOS error. No.[%d]";  // the error's code
inline constexpr const char* MESSAGE_PAUSE = "PAUSE";  // below a shell command's output

// Questions that take a text.
inline constexpr const char* ASK_COPY_TO = "Copy to: ";
inline constexpr const char* ASK_RENAME_TO = "Rename to: ";
inline constexpr const char* ASK_ARCHIVE_TO = "Archive to: ";
inline constexpr const char* ASK_EXECUTE_ALL = "Execute (all): ";
inline constexpr const char* ASK_EXECUTE_EACH = "Execute (each): ";
inline constexpr const char* ASK_SHELL_COMMAND = "Shell command: ";
inline constexpr const char* ASK_SEARCH_PATTERN = "Search pattern: ";
inline constexpr const char* ASK_FIND = "Find: ";

// Confirmations, and the one answer that confirms.
inline constexpr const char* CONFIRM_DELETE = "Delete, OK?: (yes or no) ";
inline constexpr const char* CONFIRM_DELETE_FILES = "Delete FILES, OK?: (yes or no) ";
inline constexpr const char* CONFIRM_DELETE_DIRECTORY = "Delete DIRECTORY?! OK?: (yes or no) ";
inline constexpr const char* CONFIRM_QUIT = "Quit, OK?: (yes or no) ";
inline constexpr const char* CONFIRM_ENTER_AND_END = "Enter and End, OK?: (yes or no) ";
inline constexpr const char* CONFIRM_NOT_DIRECTORY = "Not directory! OK?!: (yes or no) ";
inline constexpr const char* CONFIRM_FILE_EXISTS = "File exists! OK?!: (yes or no) ";
inline constexpr const char* CONFIRM_ANSWER = "yes";
