// Running command lines through the host shell, the environment, the
// handlers and the end of the program.
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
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

// The host spelling of WORD, or WORD itself when it names nothing listed
// under another spelling.
std::string host_word(const std::string& word, bool first)
{
    std::string path;
    if (word.size() >= 2 && is_letter(word[0]) && word[1] == ':') {
        // A drive always stands for a host folder, even where names follow
        // that do not exist yet (a destination).
        if (!host_spelling(word, path, true)) return word;
        return shell_quote(path);
    }
    // The command itself is looked for by the shell, never among the files.
    if (first || word.find_first_of("*?") != std::string::npos) return word;
    if (!host_spelling(word, path, false) || path == word) return word;
    // A name beginning with '-' is never taken for an option.
    if (path[0] == '-') path = "./" + path;
    return shell_quote(path);
}

// The environment a command receives: zo's own, with HOME as a host path.
std::vector<std::string> command_environment()
{
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (strncmp(*entry, "HOME=", 5) == 0)
            result.push_back("HOME=" + host_path_of(*entry + 5));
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

std::string host_command_line(const std::string& line)
{
    std::string result;
    size_t at = 0;
    bool first = true;
    while (at < line.size()) {
        if (line[at] == ' ' || line[at] == '\t') {
            result += line[at++];
            continue;
        }
        size_t end = line.find_first_of(" \t", at);
        if (end == std::string::npos) end = line.size();
        result += host_word(line.substr(at, end - at), first);
        first = false;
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

bool dos_run_interpreter(const char* line, bool)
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

    flush_output();
    bool was_raw = terminal_is_raw();
    terminal_restore();
    struct sigaction ignore, old_int, old_quit;
    memset(&ignore, 0, sizeof ignore);
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &old_int);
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
    if (child > 0) {
        int status;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }

    running_command = false;
    sigaction(SIGINT, &old_int, nullptr);
    sigaction(SIGQUIT, &old_quit, nullptr);
    if (was_raw) terminal_raw();
    return true;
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
    flush_output();
    write_last_dir();
    terminal_restore();
    _exit(status & 0xFF);
}
