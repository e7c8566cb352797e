// Start-up and shutdown: the banner, the start directory, HOME, _zorc, the
// handlers, then the command loop; afterwards the screen is left cleared.
#include "console/console.h"
#include "lineinput/prompt.h"
#include "listing/paths.h"
#include "platform/dos.h"
#include "platform/overlay.h"
#include "platform/text.h"
#include "shell/shell.h"
#include "shell/zorc.h"

char start_directory[PATH_SIZE];

namespace {

const int STATUS_FAILED = 255;

// Word 0 when the system gives none (before DOS 3.0 it is empty anyway).
char no_program_path[1];

// The texts only the start-up writes.
START_UP_CONST const char BANNER[] =
    "Zorvan v.1.4 for FMR-CARD, PC98, ANSI terminal\r\n"
    "Copyright (C) the zo developers. Free software, no warranty.\r\n";
START_UP_CONST const char NO_HOME[] = "zo: HOME is not set\r\n";
START_UP_CONST const char NO_ZORC[] = "zo: Not found `_zorc'\r\n";

// An end before the screen is taken: MESSAGE, and the user back on the
// drive and in the directories that were current before zo started.
START_UP_CODE int end_before_screen(const char* message)
{
    dos_write_stdout(message);
    put_back_at_end(LeaveIn::BEFORE_START);
    return STATUS_FAILED;
}

// The start directory named on the command line. One that cannot be
// reached (a drive not ready, no such drive or directory) leaves zo on
// the drive and in the directory that were current; the first screen
// says why where the platform does.
START_UP_CODE void enter_start_directory(const char* path)
{
    if (change_drive_dir(path)) return;
    note_refusal(path);
    restore_drive_dirs(true);
}

// Steps up to the handlers: -1 to go on, or the status to end with.
START_UP_CODE int start_up(int argc, char** argv)
{
    bool has_argument = argc >= 2 && argv[1] != nullptr;
    if (has_argument && text_equal(argv[1], "-h")) {
        dos_write_stdout(BANNER);
        return 0;
    }
    // The banner needs no console service; everything after it does.
    const char* refusal = con_wrong_machine();
    if (refusal != nullptr) {
        dos_write_stdout(refusal);
        return STATUS_FAILED;
    }
    // The handlers come before the first request that touches a drive, the
    // start directory's included: DOS never asks its own question of the
    // user, nor ends zo without putting back what it changed.
    dos_set_critical_handler(on_critical_error);
    dos_set_break_handler(on_break);
    con_take();
    read_lead_bytes(con_lead_byte_table);
    if (has_argument) enter_start_directory(argv[1]);

    char* home = dos_getenv("HOME");
    if (home == nullptr) return end_before_screen(NO_HOME);
    // The environment's own copy is normalised, so later programs see it so.
    normalize_path(home);
    int length = text_length(home);
    if (length > 0 && home[length - 1] == '/') home[length - 1] = '\0';
    home_directory = home;

    char* program_path = (argc >= 1 && argv[0] != nullptr) ? argv[0] : no_program_path;
    if (!load_config(program_path)) return end_before_screen(NO_ZORC);

    get_current_dir(start_directory);
    return -1;
}

}  // namespace

void put_back_at_end(LeaveIn place)
{
    // The user's keys (nothing to do before zo has set its own).
    con_keys_for_user();
    switch (place) {
    case LeaveIn::BEFORE_START:
        restore_drive_dirs(true);
        break;
    case LeaveIn::START_DIRECTORY:
        restore_drive_dirs(false);
        change_drive_dir(start_directory);
        break;
    case LeaveIn::LISTED:
        break;
    }
}

const char* end_directories()
{
    static char list[END_DIRS_SIZE] SCRATCH_BUFFER;
    list_drive_dirs(start_directory, list, END_DIRS_SIZE);
    return list;
}

int end_without_memory()
{
    // The output buffer's memory may be the resident program's now.
    con_write_through(true);
    put_back_at_end(LeaveIn::START_DIRECTORY);
    con_leave();
    dos_write_stdout("\r\nzo: not enough memory\r\n");
    return STATUS_FAILED;
}

int zo_main(int argc, char** argv)
{
    int status = start_up(argc, argv);
    if (status >= 0) return status;
    // zo's keys from here to the end; every way out puts the user's back
    // (put_back_at_end).
    con_keys_for_zo();
    con_hide_cursor();
    if (!command_loop()) return end_without_memory();
    con_show_cursor();
    con_clear();
    con_leave();
    return 0;
}
