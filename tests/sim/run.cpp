// The fixture's machine, and the runs: a forked child runs zo (or a test
// body) over the machine and sends its Result back through a pipe.
#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include "machine_state.h"
#include "shell/shell.h"

namespace sim {
namespace detail {

namespace {

Machine the_machine;
Child* the_child = nullptr;
bool machine_ready = false;

const unsigned WATCHDOG_SECONDS = 20;

// ---- Result over the pipe ----

struct Writer {
    std::string out;
    void num(int64_t v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); }
    void str(const std::string& s)
    {
        num(static_cast<int64_t>(s.size()));
        out += s;
    }
    void strs(const std::vector<std::string>& v)
    {
        num(static_cast<int64_t>(v.size()));
        for (const auto& s : v) str(s);
    }
    void screen(const Screen& s)
    {
        num(s.columns);
        num(s.rows);
        strs(s.text);
        strs(s.reverse);
        num(s.cursor_column);
        num(s.cursor_row);
        num(s.cursor_visible);
    }
};

struct Reader {
    const std::string& in;
    size_t at = 0;
    bool ok = true;
    int64_t num()
    {
        int64_t v = 0;
        if (at + sizeof v > in.size()) {
            ok = false;
            return 0;
        }
        memcpy(&v, in.data() + at, sizeof v);
        at += sizeof v;
        return v;
    }
    std::string str()
    {
        int64_t n = num();
        if (!ok || n < 0 || at + static_cast<size_t>(n) > in.size()) {
            ok = false;
            return "";
        }
        std::string s = in.substr(at, static_cast<size_t>(n));
        at += static_cast<size_t>(n);
        return s;
    }
    std::vector<std::string> strs()
    {
        std::vector<std::string> v;
        int64_t n = num();
        for (int64_t i = 0; ok && i < n; ++i) v.push_back(str());
        return v;
    }
    Screen screen()
    {
        Screen s;
        s.columns = static_cast<int>(num());
        s.rows = static_cast<int>(num());
        s.text = strs();
        s.reverse = strs();
        s.cursor_column = static_cast<int>(num());
        s.cursor_row = static_cast<int>(num());
        s.cursor_visible = num() != 0;
        return s;
    }
};

std::string serialise(const Result& r)
{
    Writer w;
    w.num(r.status);
    w.str(r.stdout_text);
    w.strs(r.commands);
    w.strs(r.command_dirs);
    w.strs(r.command_home);
    w.screen(r.screen);
    w.num(static_cast<int64_t>(r.snapshots.size()));
    for (const auto& s : r.snapshots) w.screen(s);
    w.str(r.console_bytes);
    w.strs(r.service_calls);
    w.str(r.current);
    w.num(static_cast<int64_t>(r.disk.size()));
    for (const auto& [path, e] : r.disk) {
        w.str(path);
        w.str(e.name);
        w.num(e.attribute);
        w.num(e.date);
        w.num(e.time);
        w.num(e.size);
        w.str(e.content);
    }
    w.strs(r.reports);
    w.num(r.keys_left);
    w.num(r.critical_errors);
    w.str(r.failure);
    return w.out;
}

bool deserialise(const std::string& data, Result* r)
{
    Reader in{data};
    r->status = static_cast<int>(in.num());
    r->stdout_text = in.str();
    r->commands = in.strs();
    r->command_dirs = in.strs();
    r->command_home = in.strs();
    r->screen = in.screen();
    int64_t snaps = in.num();
    for (int64_t i = 0; in.ok && i < snaps; ++i) r->snapshots.push_back(in.screen());
    r->console_bytes = in.str();
    r->service_calls = in.strs();
    r->current = in.str();
    int64_t entries = in.num();
    for (int64_t i = 0; in.ok && i < entries; ++i) {
        std::string path = in.str();
        Entry e;
        e.name = in.str();
        e.attribute = static_cast<uint8_t>(in.num());
        e.date = static_cast<uint16_t>(in.num());
        e.time = static_cast<uint16_t>(in.num());
        e.size = static_cast<uint32_t>(in.num());
        e.content = in.str();
        r->disk[path] = e;
    }
    r->reports = in.strs();
    r->keys_left = static_cast<int>(in.num());
    r->critical_errors = static_cast<int>(in.num());
    r->failure = in.str();
    return in.ok && in.at == data.size();
}

int result_pipe = -1;

void write_all(int fd, const std::string& data)
{
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

void start_child(int fd)
{
    result_pipe = fd;
    alarm(WATCHDOG_SECONDS);
    the_child = new Child;
    Child& c = *the_child;
    c.screen = std::make_unique<ScreenModel>(machine().screen_columns, machine().screen_rows);
    // The environment block: NAME=value strings, then an empty one.
    for (const auto& [name, value] : machine().env) {
        std::string s = name + "=" + value;
        c.env_block.insert(c.env_block.end(), s.begin(), s.end());
        c.env_block.push_back('\0');
    }
    c.env_block.push_back('\0');
}

Result run_child(const std::function<int()>& body)
{
    machine();
    fflush(stdout);
    fflush(stderr);
    int fds[2];
    Result result;
    if (pipe(fds) != 0) {
        result.status = -2;
        result.failure = "sim: no pipe";
        return result;
    }
    pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        result.status = -2;
        result.failure = "sim: no fork";
        return result;
    }
    if (pid == 0) {
        close(fds[0]);
        start_child(fds[1]);
        finish(body());
    }
    close(fds[1]);
    std::string data;
    char buffer[65536];
    for (;;) {
        ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        data.append(buffer, static_cast<size_t>(n));
    }
    close(fds[0]);
    int wstatus = 0;
    while (waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
    }
    bool complete = deserialise(data, &result);
    if (WIFSIGNALED(wstatus) || !complete || !WIFEXITED(wstatus) || WEXITSTATUS(wstatus) != 0) {
        char why[160];
        if (WIFSIGNALED(wstatus)) {
            int sig = WTERMSIG(wstatus);
            snprintf(why, sizeof why, "the run was killed by signal %d (%s)%s", sig, strsignal(sig),
                     sig == SIGALRM ? ": it did not end within the watchdog's 20 s" : "");
        } else if (WIFEXITED(wstatus) && WEXITSTATUS(wstatus) != 0) {
            snprintf(why, sizeof why, "the run died with exit code %d (a sanitizer report is above)",
                     WEXITSTATUS(wstatus));
        } else {
            snprintf(why, sizeof why, "the run sent back no complete result");
        }
        if (!complete) result = Result();
        result.status = -2;
        if (!result.failure.empty()) result.failure += "; ";
        result.failure += why;
    }
    if (!result.failure.empty()) fprintf(stderr, "sim: %s\n", result.failure.c_str());
    return result;
}

}  // namespace

Machine& machine()
{
    if (!machine_ready) reset();
    return the_machine;
}

Child& child()
{
    if (the_child == nullptr) {
        fprintf(stderr, "sim: the DOS services work only inside sim::run and sim::run_function\n");
        abort();
    }
    return *the_child;
}

bool in_child()
{
    return the_child != nullptr;
}

ScreenModel& screen()
{
    return *child().screen;
}

void finish(int status)
{
    Child& c = child();
    Result& r = c.result;
    if (r.status == -1) r.status = status & 0xFF;
    r.screen = c.screen->capture(c.cursor_visible);
    r.current = current_path();
    collect_disk(&r.disk);
    r.keys_left = static_cast<int>(machine().keys.size() - std::min(c.key_position, machine().keys.size()));
    write_all(result_pipe, serialise(r));
    close(result_pipe);
    _exit(0);
}

void abandon(const std::string& why)
{
    Child& c = child();
    c.result.status = -2;
    c.result.failure = why;
    finish(-2);
}

}  // namespace detail

using namespace detail;

void reset()
{
    the_machine = Machine();
    for (Drive& d : the_machine.drives) {
        d.root.entry.attribute = 0x10;
        d.root.id = new_id();
    }
    the_machine.drives[2].state = DriveState::Ready;
    the_machine.current_drive = 2;
    machine_ready = true;
}

void set_env(const std::string& name, const std::string& value)
{
    for (auto& [n, v] : machine().env) {
        if (n == name) {
            v = value;
            return;
        }
    }
    machine().env.emplace_back(name, value);
}

void unset_env(const std::string& name)
{
    auto& env = machine().env;
    for (auto it = env.begin(); it != env.end(); ++it) {
        if (it->first == name) {
            env.erase(it);
            return;
        }
    }
}

void set_program_path(const std::string& path)
{
    machine().program_path = path;
}

void set_screen_size(int columns, int rows)
{
    machine().screen_columns = columns;
    machine().screen_rows = rows;
}

void set_pc98_bottom_row(uint8_t row)
{
    machine().pc98_bottom_row = row;
}

void set_fmr_size(uint8_t rows, uint8_t columns)
{
    machine().fmr_rows = rows;
    machine().fmr_columns = columns;
}

void keys(const std::string& bytes)
{
    machine().keys += bytes;
}

void snap()
{
    machine().snaps.push_back(machine().keys.size());
}

void ctrl_break()
{
    machine().breaks.push_back(machine().keys.size());
}

void on_command(CommandAction action)
{
    machine().action = std::move(action);
}

void report(const std::string& text)
{
    if (in_child()) child().result.reports.push_back(text);
}

Result run(const std::vector<std::string>& args)
{
    return run_child([&args]() {
        std::vector<std::string> words;
        words.push_back(machine().program_path);
        words.insert(words.end(), args.begin(), args.end());
        std::vector<std::vector<char>> storage;
        std::vector<char*> argv;
        for (const auto& w : words) {
            storage.emplace_back(w.begin(), w.end());
            storage.back().push_back('\0');
        }
        for (auto& s : storage) argv.push_back(s.data());
        argv.push_back(nullptr);
        return zo_main(static_cast<int>(words.size()), argv.data());
    });
}

Result run_function(const std::function<void()>& body)
{
    return run_child([&body]() {
        body();
        return 0;
    });
}

}  // namespace sim
