// Running command lines through the host shell, the environment, the
// handlers and the end of the program.
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/dos.h"
#include "platform/posix/standin.h"

extern char** environ;

namespace standin {

namespace {

void (*break_handler)(int) = nullptr;
void (*critical_handler)(int) = nullptr;
bool running_command = false;
bool command_not_run = false;  // see dos_command_not_run
// A SIGINT came while the command ran (the terminal's Ctrl-C reaches the
// command and zo alike).
volatile sig_atomic_t command_interrupted = 0;

void note_interrupt(int)
{
    command_interrupted = 1;
}

bool is_letter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A break reaches zo only when its input is not the raw terminal. As DOS
// does, the registration lasts one delivery.
void deliver_break(int signal_number)
{
    void (*handler)(int) = break_handler;
    break_handler = nullptr;
    signal(SIGINT, SIG_DFL);
    if (handler != nullptr) handler(signal_number);
}

void install_break()
{
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = deliver_break;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
}

bool has_drive(const std::string& word)
{
    return word.size() >= 2 && is_letter(word[0]) && word[1] == ':';
}

bool has_wildcard(const std::string& word)
{
    return word.find_first_of("*?") != std::string::npos;
}

// A word that begins with a drive letter names a host path, even where
// names follow that do not exist yet (a destination); it is quoted whole.
// From its first wildcard on, the word is the shell's to expand against the
// host names ("*.*", which DOS takes for every name, as "*"); all before
// the wildcard is quoted, so no host folder name can act as shell syntax.
// The first KEEP characters (a home directory) are never taken for a
// wildcard or split.
std::string drive_word(const std::string& word, size_t keep)
{
    std::string path;
    size_t wildcard = word.find_first_of("*?", keep);
    if (wildcard == std::string::npos) return host_spelling(word, path, true) ? shell_quote(path) : word;
    // The folder before the wildcard's name, spelled on the host, and the
    // beginning of that name as typed. A home directory may go on into the
    // name itself ("~x*").
    size_t cut = word.find_last_of("/\\", wildcard);
    bool after_home = keep > 0 && (cut == std::string::npos || cut < keep);
    size_t name_start = after_home ? keep : cut == std::string::npos ? 2 : cut + 1;
    if (!host_spelling(word.substr(0, name_start), path, true)) return word;
    if (!after_home && (path.empty() || path.back() != '/')) path += '/';
    path += word.substr(name_start, wildcard - name_start);
    std::string expanded;
    size_t at = wildcard;
    while (at <= word.size()) {
        size_t end = word.find_first_of("/\\", at);
        if (end == std::string::npos) end = word.size();
        std::string part = word.substr(at, end - at);
        expanded += part == "*.*" ? "*" : part;
        if (end < word.size()) expanded += '/';
        at = end + 1;
    }
    return shell_quote(path) + expanded;
}

// The command word, when it names a listed file by a name with an
// extension or by an alias: that very file, never a program of the same
// name that the shell would find on PATH. A bare name ("less") stays the
// shell's to find, as DOS never runs a file without an extension.
std::string command_word(const std::string& word)
{
    std::string path;
    if (word.find_first_of("/\\") != std::string::npos || has_wildcard(word)) return word;
    if (word.find_first_of(".~") == std::string::npos) return word;
    if (!host_spelling(word, path, false)) return word;
    struct stat info;
    if (stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return word;
    return shell_quote("./" + path);
}

// The host spelling of WORD, or WORD itself when it names nothing listed
// under another spelling.
std::string host_word(const std::string& word, bool first, size_t keep)
{
    if (has_drive(word)) return drive_word(word, keep);
    if (first) return command_word(word);
    // Wildcards are the shell's to expand.
    if (has_wildcard(word)) return word;
    std::string path;
    if (!host_spelling(word, path, false) || path == word) return word;
    // A name beginning with '-' is never taken for an option.
    if (path[0] == '-') path = "./" + path;
    return shell_quote(path);
}

// A word that begins with the home directory (HOME_LENGTH characters), as
// a drive word; quoted as typed where it names no host path, so that
// nothing of HOME ever reaches the shell unquoted.
std::string home_word(const std::string& word, size_t home_length)
{
    std::string dos = word;
    if (!has_drive(word)) {
        dos = "c:" + word;
        home_length += 2;
    }
    std::string host = drive_word(dos, home_length);
    return host == dos ? shell_quote(word) : host;
}

// The length of the home directory at AT in LINE, where zo put it in for a
// '~' (the home directory as zo holds it, at the start of a word, whatever
// follows it); 0 where it does not stand.
size_t home_at(const std::string& line, size_t at, const std::string& home)
{
    if (home.empty() || line.compare(at, home.size(), home) != 0) return 0;
    return home.size();
}

// HOME as a host path; one that names no folder keeps its spelling, without
// the drive zo gave a Linux HOME.
std::string host_home(const std::string& home)
{
    std::string host = host_path_of(home);
    if (host == home && home.compare(0, 3, "c:/") == 0) return home.substr(2);
    return host;
}

// The environment a command receives: zo's own, with HOME as a host path.
std::vector<std::string> command_environment()
{
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (strncmp(*entry, "HOME=", 5) == 0)
            result.push_back("HOME=" + host_home(*entry + 5));
        else
            result.push_back(*entry);
    }
    return result;
}

}  // namespace

std::string shell_quote(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

namespace {

// The characters that end a word as blanks do, and that the shell takes
// for its operators.
bool is_operator(char c)
{
    return c == ';' || c == '&' || c == '|' || c == '<' || c == '>' || c == '(' || c == ')' || c == '\n';
}

bool is_blank(char c)
{
    return c == ' ' || c == '\t';
}

// What a backslash makes the shell take literally: a blank and the
// shell's own syntax. Before anything else (a letter, a dot, the line end)
// it separates the parts of a DOS path.
bool escapable(char c)
{
    return is_blank(c) || is_operator(c) || c == '\'' || c == '"' || c == '\\' || c == '$' || c == '`';
}

// The word from AT to its end, the first blank or operator outside quotes,
// escapes and substitutions ($( ), ${ } and ` `, which belong to the word
// they stand in). LITERAL: it holds any of them, and the shell is to read
// it as typed; TYPED is then the word as the shell receives it: as typed,
// but for a home directory that zo put in for a '~' after a blank inside
// it, which is quoted on its own (within a quote, the quote is closed
// around it).
size_t scan_word(const std::string& line, size_t at, const std::string& home, bool& literal, std::string& typed)
{
    literal = false;
    typed.clear();
    char quote = 0;
    int parens = 0, braces = 0;
    bool backtick = false;
    char inner_quote = 0;  // a quote open inside a backquote
    while (at < line.size()) {
        char c = line[at];
        size_t home_length = at > 0 && line[at - 1] == ' ' ? home_at(line, at, home) : 0;
        if (home_length > 0) {
            std::string quoted = home_word(home, home_length);
            char open = quote != 0 ? quote : inner_quote;
            typed += open != 0 ? open + quoted + open : quoted;
            at += home_length;
            continue;
        }
        if (quote != 0) {
            if (c == quote)
                quote = 0;
            else if (quote == '"' && c == '\\' && at + 1 < line.size())
                typed += line[at++];
            typed += line[at++];
            continue;
        }
        if (backtick) {
            // A backquote holds everything up to the next one not escaped,
            // whatever it holds ("`$(`" is a whole substitution); the
            // quotes in it count only when it runs as a command.
            if (c == '\\' && at + 1 < line.size()) {
                typed += line[at++];
            } else if (c == '`') {
                backtick = false;
                inner_quote = 0;
            } else if (inner_quote != 0) {
                if (c == inner_quote) inner_quote = 0;
            } else if (c == '\'' || c == '"') {
                inner_quote = c;
            }
            typed += line[at++];
            continue;
        }
        bool inside = parens > 0 || braces > 0;
        if (!inside && (is_blank(c) || is_operator(c))) break;
        if (c == '\'' || c == '"') {
            literal = true;
            quote = c;
        } else if (c == '\\' && at + 1 < line.size() && (inside || escapable(line[at + 1]))) {
            literal = true;
            typed += line[at++];
        } else if (c == '`') {
            literal = true;
            backtick = true;
        } else if (c == '$' && at + 1 < line.size() && (line[at + 1] == '(' || line[at + 1] == '{')) {
            literal = true;
            if (line[at + 1] == '(') ++parens; else ++braces;
            typed += line[at++];
        } else if (parens > 0 && c == '(') {
            ++parens;
        } else if (parens > 0 && c == ')') {
            --parens;
        } else if (braces > 0 && c == '}') {
            --braces;
        }
        typed += line[at++];
    }
    return at;
}

}  // namespace

std::string host_command_line(const std::string& line)
{
    // The home directory as zo left it in the environment, normalised.
    const char* home_value = getenv("HOME");
    std::string home = home_value != nullptr ? home_value : "";
    std::string result;
    size_t at = 0;
    // The next word is a command (the first, or one after ';', '&', '|',
    // '(' or a line end), or the file of a redirection ('<', '>').
    bool command = true;
    bool redirected = false;
    while (at < line.size()) {
        char c = line[at];
        if (is_blank(c) || is_operator(c)) {
            result += c;
            ++at;
            if (c == '<' || c == '>') {
                redirected = true;
            } else if (c == ')') {
                command = false;
            } else if (!is_blank(c)) {
                command = true;
                redirected = false;
            }
            continue;
        }
        if (c == '#') {
            // A comment, to the line end, as typed; a home directory in it
            // goes back to the '~' it was (whatever it holds, even a line
            // end, stays in the comment).
            while (at < line.size() && line[at] != '\n') {
                size_t in_comment = at > 0 && line[at - 1] == ' ' ? home_at(line, at, home) : 0;
                result += in_comment > 0 ? "~" : line.substr(at, 1);
                at += in_comment > 0 ? in_comment : 1;
            }
            continue;
        }
        // The home directory is one word with the rest of its word,
        // whatever blanks, quotes or operators it holds.
        size_t home_length = home_at(line, at, home);
        bool literal;
        std::string typed;
        size_t end = scan_word(line, at + home_length, home, literal, typed);
        std::string word = line.substr(at, end - at);
        if (home_length > 0 && literal)
            // Quoted text after it stays as typed; the home directory is
            // quoted on its own.
            result += home_word(home, home_length) + typed;
        else if (home_length > 0)
            result += home_word(word, home_length);
        else if (literal)
            result += typed;
        else
            result += host_word(word, command && !redirected, 0);
        if (redirected)
            redirected = false;
        else
            command = false;
        at = end;
    }
    return result;
}

void write_last_dir()
{
    const char* file = getenv("ZO_LASTDIR");
    if (file == nullptr || file[0] == '\0') return;
    int handle = open(file, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (handle < 0) return;
    std::string path = current_host_dir();
    const char* data = path.c_str();
    size_t length = path.size();
    while (length > 0) {
        ssize_t done = write(handle, data, length);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) break;
        data += done;
        length -= static_cast<size_t>(done);
    }
    close(handle);
}

}  // namespace standin

using namespace standin;

char* dos_getenv(const char* name)
{
    // The value inside environ itself: a change made through it is what
    // the commands started later receive.
    return getenv(name);
}

// A POSIX shell's commands take '-' for their options.
char dos_switch_character()
{
    return '-';
}

// A SIGINT during the run is kept as a waiting Ctrl-C instead.
bool dos_break_ended_run()
{
    return false;
}

bool dos_break_pressed()
{
    return false;
}

bool dos_run_interpreter(const char* line, bool, const char*)
{
    std::string command = line == nullptr ? "" : line;
    std::string host_line = host_command_line(command);
    const char* comspec = getenv("COMSPEC");
    std::string shell = comspec != nullptr && comspec[0] != '\0' ? host_path_of(comspec) : "/bin/sh";
    std::vector<std::string> environment = command_environment();
    std::vector<char*> env_pointers;
    for (std::string& entry : environment) env_pointers.push_back(&entry[0]);
    env_pointers.push_back(nullptr);
    std::vector<char*> arguments = {&shell[0]};
    std::string switch_c = "-c";
    if (!host_line.empty()) {
        arguments.push_back(&switch_c[0]);
        arguments.push_back(&host_line[0]);
    }
    arguments.push_back(nullptr);

    screen_leave();
    bool was_raw = terminal_is_raw();
    terminal_restore();
    // zo outlives the signals that stop the command; a SIGINT is kept for
    // a series to end on.
    struct sigaction ignore, interrupt, old_int, old_quit;
    memset(&ignore, 0, sizeof ignore);
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    interrupt = ignore;
    interrupt.sa_handler = note_interrupt;
    command_interrupted = 0;
    sigaction(SIGINT, &interrupt, &old_int);
    sigaction(SIGQUIT, &ignore, &old_quit);
    running_command = true;

    pid_t child = fork();
    if (child == 0) {
        // The command gets the signal handling a shell gives it.
        for (int signal_number = 1; signal_number < NSIG; ++signal_number)
            signal(signal_number, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        environ = env_pointers.data();
        execvp(arguments[0], arguments.data());
        _exit(127);
    }
    command_not_run = child < 0;
    if (child > 0) {
        int status = 0;
        pid_t waited;
        while ((waited = waitpid(child, &status, 0)) < 0 && errno == EINTR) {
        }
        // The shell's "not found" and "cannot execute"; nothing is known
        // of a child that could not be waited for.
        command_not_run = waited == child && WIFEXITED(status) &&
                          (WEXITSTATUS(status) == 126 || WEXITSTATUS(status) == 127);
    }

    running_command = false;
    sigaction(SIGINT, &old_int, nullptr);
    sigaction(SIGQUIT, &old_quit, nullptr);
    hold_break_key(command_interrupted != 0);
    if (was_raw) terminal_raw();
    return true;
}

bool dos_command_not_run()
{
    return command_not_run;
}

void dos_set_critical_handler(void (*handler)(int code))
{
    // Nothing on the host raises a critical error; the handler is kept.
    critical_handler = handler;
}

void dos_set_break_handler(void (*handler)(int signal))
{
    break_handler = handler;
    if (!running_command) install_break();
}

[[noreturn]] void dos_exit(int status)
{
    screen_leave();
    write_last_dir();
    terminal_restore();
    _exit(status & 0xFF);
}
