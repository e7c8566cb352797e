// The run operations, the only way zo runs other programs.
#pragma once

#include "platform/limits.h"

// Every operation is checked whole before its first line runs: with an
// empty template, or with any of its lines over INTERPRETER_LIMIT, nothing
// runs, the bottom row says why and no mark changes. True when it ran;
// false too when a run lost zo's memory (memory_lost), after which the
// operation runs nothing more. DESTINATION ends every line: the answer of
// Copy and Rename, else empty. run_with_pause shows PAUSE and waits for a
// key after its line; the others do so only when one of their commands
// could not be found or run (dos_command_not_run), so that the shell's own
// message can be read.
bool run_with_pause(const char* line);
bool plain_run(const char* line);
bool batch_run(const char* command_template, const char* name, const char* destination);
bool per_entry_run(const char* command_template, const char* name, const char* destination);

// The checks alone, for a command that asks more before it runs: false
// after the bottom row has said why the operation would run nothing.
bool have_command(const char* command_template);
bool batch_ready(const char* command_template, const char* name, const char* destination);
bool per_entry_ready(const char* command_template, const char* name, const char* destination);

// Hands LINE to the command interpreter unless it is too long to pass.
// LAST: nothing reads the entry table after this run before the next
// read_directory, so the table is emptied and its memory may serve the
// program meanwhile. False when zo's memory could not be had back after
// the program (it left something resident just above zo): the table is
// empty then, and zo must end using nothing of that memory.
bool run_interpreter(const char* line, bool last);
// True once a run has lost zo's memory: the command loop ends zo.
bool memory_lost();
