// The host stand-in's own interface, shared by its files and its tests.
//
// The stand-in presents host folders as a DOS emulator presents a mounted
// host folder: drive C: is the host's root, other drives come from
// ZO_DRIVE_<letter> settings, names are 8.3 capitals (a short alias for a
// host name no DOS directory could hold) and every lookup ignores case.
#pragma once
#include <stdint.h>

#include <memory>
#include <string>
#include <vector>

namespace standin {

// ---- Names ----

// True when NAME could stand in a DOS directory as it is (8.3, letters,
// digits, '_' and '-', not beginning with '-'); its DOS name is then NAME
// in capitals.
bool plain_dos_name(const std::string& name);

// One entry of a host folder: its host name and the DOS name listed for it.
struct Name {
    std::string host;
    std::string dos;
};

struct Registry;

// What the host reports of a folder that changes with its entries: which
// folder it is, its size and links, and its modification and change times
// in nanoseconds.
struct FolderStamp {
    uint64_t device = 0, inode = 0, size = 0, links = 0;
    int64_t modified = 0, changed = 0;
    bool operator==(const FolderStamp& other) const;
};

// A host folder's entries as they were when it was read ("." and ".." left
// out), sorted by host name, each with its DOS name. A listing never
// changes; reading the folder again makes a new one.
class Listing {
public:
    size_t size() const { return ids_.size(); }
    const char* host(size_t i) const;
    const char* dos(size_t i) const;

    // The entry listed as DOS name NAME (any case). GONE: that DOS name was
    // handed out for a host name this listing does not hold; FOUND then
    // names that host name still.
    enum Match { NONE, LISTED, GONE };
    Match find_dos(const std::string& name, Name& found) const;
    // The entry of host name NAME, exactly, then (unless EXACT) in any case.
    bool find_host(const std::string& name, Name& found, bool exact) const;
    // The entry a word typed in a command names: the one whose host name
    // it is exactly (of README and readme, "README" is README), whatever
    // the listing calls it; else as find_dos. A word in small letters that
    // is another entry's DOS name names that entry (GONE included): zo's
    // own command lines name entries so.
    Match find_typed(const std::string& name, Name& found) const;

private:
    friend std::shared_ptr<const Listing> folder_listing(const std::string& folder);
    bool holds(uint32_t id) const;
    const Registry* registry_ = nullptr;
    std::vector<uint32_t> ids_;  // the entries, by host name
    FolderStamp stamp_;          // the folder's as it was read
    bool settled_ = false;       // a later change shows in the stamp
};

// The listing of host folder FOLDER: the one kept from before while the
// folder is provably unchanged, else the folder read again. Null when the
// folder cannot be read. A DOS name, once handed out in a folder, names the
// same host name for the rest of the run and is never handed to another.
std::shared_ptr<const Listing> folder_listing(const std::string& folder);

// The names of FOLDER's listing, copied out. False when it cannot be read.
bool folder_names(const std::string& folder, std::vector<Name>& names);

// For a folder that cannot be listed: the DOS name handed out for HOST
// there (remembered from now on), and the host name behind a DOS name
// handed out there before.
std::string unlisted_dos_name(const std::string& folder, const std::string& host);
bool remembered_host(const std::string& folder, const std::string& dos, std::string& host);

// The 11 characters of NAME as a search compares them: the base padded to
// 8 and the extension to 3, in capitals; a '*' fills the rest of its part
// with '?'.
void fcb_form(const char* name, char form[11]);
// True when name NAME matches the FCB form WANT of a pattern.
bool fcb_match(const char want[11], const char* name);

// DOS wildcard matching, FCB-style on 8.3 names, ignoring case.
bool wildcard_match(const std::string& pattern, const std::string& name);

// ---- Drives and paths ----

const int DRIVE_C = 2;

// The host folder that drive DRIVE (0 is A:) stands for, or "" when the
// drive is absent.
std::string drive_root(int drive);

// A DOS path resolved against the host.
struct Resolved {
    int drive = DRIVE_C;
    std::vector<std::string> host;  // host names of the components
    std::vector<std::string> dos;   // their DOS names
    std::string host_path() const;  // the drive's root and the host names
};

// Resolves PATH (optional drive and colon, '/' or '\' separators, "." and
// "..", names in any case, an alias or a host name) to an existing entry.
bool resolve(const std::string& path, Resolved& result);

// Like resolve, but the components from the first missing one on are kept
// as typed in REST (with their separators). False only when the drive is
// absent or an existing component that is not a folder stands before the
// rest.
bool resolve_prefix(const std::string& path, Resolved& result, std::string& rest);

// The host spelling of PATH: its drive (when it names one) as the drive's
// host folder, each component by its host name, '/' as separator, "." and
// ".." kept. Components match DOS names, and host names too after a drive
// letter. With KEEP_REST the components from the first missing one on are
// kept as typed; otherwise a missing one makes it false.
bool host_spelling(const std::string& path, std::string& spelled, bool keep_rest);

// The host folder of the current directory of the current drive.
std::string current_host_dir();

// Sets drive C: from the host's working directory. Called once at start.
void init_drives();
// The host folder zo was started in when it is too deep for a DOS current
// directory (init_drives started in the deepest folder above it); empty
// otherwise.
std::string unreached_start();

// The host path of a DOS path or of a host path (drive-less paths are
// taken on drive C:): the resolved host path when it exists, else VALUE.
std::string host_path_of(const std::string& value);

// The DOS form of an absolute host path on drive C:, with '/' separators
// and small letters ("c:/usr/local/bin/zo").
std::string dos_form_of_host_path(const std::string& host_path);

// ---- Terminal ----

// Flushes what dos_console_out and dos_write_stdout have buffered.
void flush_output();
// Takes the terminal's alternate screen for zo's drawing (when the output
// is a terminal), and gives it back: the normal screen, with what the shell
// and the programs zo started wrote there, comes back.
void screen_take();
void screen_leave();
// Puts the terminal in raw mode (once it has been seen) or back to the
// mode it was in when zo started.
void terminal_raw();
void terminal_restore();
bool terminal_is_raw();
// Installs the handlers that restore the terminal on fatal signals and on
// a stop (raw again on continuing), and that make a redraw due after a
// resize or a continue.
void install_signal_guards();
// After a command: whether a Ctrl-C stopped it. The key test that follows
// then finds the key 03h waiting, as DOS leaves a Ctrl-C that the program
// did not read, so that a series ends; any other read of a key forgets it.
void hold_break_key(bool held);
// Reads one key byte from fd 0 translated as a PC keyboard delivers it
// through DOS; KEY_END when input has ended.
int read_translated_key();

// ---- Commands ----

// The line the host shell receives for LINE, whose words end at blanks and
// at the shell's operators: DOS names of entries of the current directory
// whose host spelling differs, words beginning with a drive letter and a
// colon, and the home directory with the rest of its word, replaced by the
// single-quoted host names (a wildcard part left for the shell to expand);
// a command word (the first, or one after ';', '&', '|', '(' or a line
// end) naming a listed file by a name with an extension or an alias
// becomes that file's './NAME'. Words holding quotes, escapes or
// substitutions go as typed.
std::string host_command_line(const std::string& line);

// Single-quotes TEXT for the POSIX shell.
std::string shell_quote(const std::string& text);

// Writes the host path of the current directory into the file named by
// ZO_LASTDIR, when that is set.
void write_last_dir();

}  // namespace standin
