// The runs of the tests: a forked child runs zo (or a test body) over the
// machine and sends its Result back through a pipe.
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
    w.str(r.command_released);
    w.screen(r.screen);
    w.num(static_cast<int64_t>(r.snapshots.size()));
    for (const auto& s : r.snapshots) w.screen(s);
    w.str(r.console_bytes);
    w.num(r.console_blocks);
    w.strs(r.service_calls);
    w.str(r.current);
    w.strs(r.drive_dirs);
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
    w.str(r.pc98_keys);
    w.num(r.pc98_attribute);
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
    r->command_released = in.str();
    r->screen = in.screen();
    int64_t snaps = in.num();
    for (int64_t i = 0; in.ok && i < snaps; ++i) r->snapshots.push_back(in.screen());
    r->console_bytes = in.str();
    r->console_blocks = static_cast<int>(in.num());
    r->service_calls = in.strs();
    r->current = in.str();
    r->drive_dirs = in.strs();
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
    r->pc98_keys = in.str();
    r->pc98_attribute = static_cast<uint8_t>(in.num());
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
    Child* c = new Child;
    prepare_child(*c);
    set_child(c);
}

}  // namespace

Result run_body(const std::function<int()>& body)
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

void finish(int status)
{
    collect_result(status);
    write_all(result_pipe, serialise(child().result));
    close(result_pipe);
    _exit(0);
}

}  // namespace detail

}  // namespace sim
