// The run operations, the only way zo runs other programs.
#pragma once

const int COMMAND_SIZE = 128;          // 127 characters and the terminator
const int BATCH_LIMIT = 115;           // template and names on one batched line
const int INTERPRETER_LIMIT = 122;     // the longest line the interpreter takes

// Every operation is checked whole before its first line runs: with an
// empty template, or with any of its lines over INTERPRETER_LIMIT, nothing
// runs, the bottom row says why and no mark changes. True when it ran.
bool run_with_pause(const char* line);
bool plain_run(const char* line);
bool batch_run(const char* command_template, const char* name, const char* third);
bool per_entry_run(const char* command_template, const char* name, const char* third);

// The checks alone, for a command that asks more before it runs: false
// after the bottom row has said why the operation would run nothing.
bool have_command(const char* command_template);
bool batch_ready(const char* command_template, const char* name, const char* third);
bool per_entry_ready(const char* command_template, const char* name, const char* third);

// Hands LINE to the command interpreter unless it is too long to pass.
// LAST: nothing reads the entry table after this run before the next
// read_directory, so the table is emptied and its memory may serve the
// program meanwhile. zo ends when that memory cannot be had back.
void run_interpreter(const char* line, bool last);
