#!/usr/bin/env python3
"""Times full-screen programs to their first screen, side by side.

    screentime.py [--runs N] [--redraws N] [--settle SECONDS] --dir FOLDER --home HOME \\
                  NAME=PROGRAM[,ARG...] ...

Starts each program in a pseudo-terminal of 80 x 24 in FOLDER (HOME, TERM
xterm, C.UTF-8) and measures:

  - the time from the start to the last byte of the first screen (the
    program has then been quiet for SETTLE seconds);
  - its peak resident memory then (VmHWM);
  - after REDRAWS times Ctrl-L, each waited for, its peak and current
    resident memory again.

The programs take turns, run after run, so that a busy moment of the
machine falls on all of them alike; the median of RUNS runs is kept.
Prints one tab-separated line per program:

    NAME  SECONDS  PEAK_KIB  PEAK_AFTER_KIB  RSS_AFTER_KIB

    screentime.py --trace FOLDER --quit NAME=KEYS ... --dir FOLDER --home HOME \\
                  NAME=PROGRAM[,ARG...] ...

runs each program once under valgrind --tool=callgrind in the same
terminal, waits for its first screen, types its KEYS (Python escapes; a
'|' waits until the program is quiet again) to end it and prints NAME and
the callgrind output file it wrote.

    screentime.py --command [--runs N] [--repeat N] NAME=PROGRAM[,ARG...] ...

times whole runs of commands that end by themselves (a banner, a
version), output to /dev/null: each run is the mean of REPEAT starts one
after the other. Prints NAME and SECONDS.
"""
import argparse
import fcntl
import os
import pty
import select
import signal
import struct
import shutil
import sys
import termios
import time

COLUMNS, ROWS = 80, 24


def environment(home):
    return {
        "HOME": home,
        "TERM": "xterm",
        "PATH": "/usr/local/bin:/usr/bin:/bin",
        "LANG": "C.UTF-8",
        "LC_ALL": "C.UTF-8",
        "SHELL": "/bin/sh",
        "USER": "bench",
    }


def wait_quiet(fd, settle, limit, first=False):
    """Reads until the program has been quiet for SETTLE seconds (with
    FIRST, counted from its first byte: before it the program may take its
    time); returns the time of the last byte read (or None when nothing
    came within LIMIT seconds)."""
    start = time.monotonic()
    last = None
    while True:
        now = time.monotonic()
        quiet_since = last if last is not None else (None if first else start)
        if (quiet_since is not None and quiet_since + settle <= now) or now - start >= limit:
            return last
        ready, _, _ = select.select([fd], [], [], 0.01)
        if not ready:
            continue
        try:
            chunk = os.read(fd, 65536)
        except OSError:
            return last
        if not chunk:
            return last
        last = time.monotonic()


def memory(pid):
    """VmHWM and VmRSS of PID, in KiB."""
    peak = rss = 0
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmHWM:"):
                peak = int(line.split()[1])
            elif line.startswith("VmRSS:"):
                rss = int(line.split()[1])
    return peak, rss


def stop(pid, fd):
    for sig in (signal.SIGTERM, signal.SIGKILL):
        try:
            os.kill(pid, sig)
        except ProcessLookupError:
            break
        deadline = time.monotonic() + 2
        while time.monotonic() < deadline:
            if os.waitpid(pid, os.WNOHANG)[0] == pid:
                os.close(fd)
                return
            time.sleep(0.01)
    os.close(fd)


def screen_run(argv, folder, home, redraws, settle, limit):
    env = environment(home)
    started = time.monotonic()
    pid, fd = pty.fork()
    if pid == 0:
        try:
            os.chdir(folder)
            os.execvpe(argv[0], argv, env)
        finally:
            os._exit(127)
    # The size is set before the program can ask for it: the child blocks
    # on the pty until the parent reads, and the first read comes after.
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
    try:
        last = wait_quiet(fd, settle, limit, first=True)
        seconds = (last - started) if last is not None else float("nan")
        peak, _ = memory(pid)
        for _ in range(redraws):
            os.write(fd, b"\x0c")
            wait_quiet(fd, settle, limit)
        peak_after, rss_after = memory(pid)
    finally:
        stop(pid, fd)
    return seconds, peak, peak_after, rss_after


def trace_run(name, argv, folder, home, quit_keys, out, settle, limit):
    """One run of ARGV under callgrind to its first screen and its end."""
    trace = os.path.join(out, name + ".callgrind")
    wrapped = ["valgrind", "-q", "--tool=callgrind", "--callgrind-out-file=" + trace] + argv
    pid, fd = pty.fork()
    if pid == 0:
        try:
            os.chdir(folder)
            os.execvpe(wrapped[0], wrapped, environment(home))
        finally:
            os._exit(127)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
    try:
        wait_quiet(fd, settle, limit, first=True)
        for keys in quit_keys.split(b"|"):
            os.write(fd, keys)
            wait_quiet(fd, settle, limit)
        deadline = time.monotonic() + limit
        while time.monotonic() < deadline:
            if os.waitpid(pid, os.WNOHANG)[0] == pid:
                pid = None
                break
            wait_quiet(fd, 0.05, 0.05)
    finally:
        if pid is not None:
            stop(pid, fd)
        else:
            os.close(fd)
    if pid is not None:
        raise SystemExit("%s did not end after its quit keys" % name)
    return trace


def command_run(argv, repeat):
    """The mean time of REPEAT runs of ARGV, one after the other."""
    null = os.open(os.devnull, os.O_RDWR)
    actions = [(os.POSIX_SPAWN_DUP2, null, 0), (os.POSIX_SPAWN_DUP2, null, 1),
               (os.POSIX_SPAWN_DUP2, null, 2)]
    path = shutil.which(argv[0]) or argv[0]
    env = environment("/")
    started = time.monotonic()
    for _ in range(repeat):
        pid = os.posix_spawn(path, argv, env, file_actions=actions)
        os.waitpid(pid, 0)
    seconds = (time.monotonic() - started) / repeat
    os.close(null)
    return (seconds,)


def median(values):
    values = sorted(values)
    middle = len(values) // 2
    if len(values) % 2:
        return values[middle]
    return (values[middle - 1] + values[middle]) / 2


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--redraws", type=int, default=10)
    parser.add_argument("--settle", type=float, default=0.5)
    parser.add_argument("--limit", type=float, default=60.0)
    parser.add_argument("--dir")
    parser.add_argument("--home")
    parser.add_argument("--command", action="store_true")
    parser.add_argument("--trace")
    parser.add_argument("--quit", action="append", default=[])
    parser.add_argument("--repeat", type=int, default=50)
    parser.add_argument("programs", nargs="+")
    args = parser.parse_args()
    programs = []
    for item in args.programs:
        name, _, line = item.partition("=")
        programs.append((name, line.split(",")))
    if not args.command and (args.dir is None or args.home is None):
        parser.error("--dir and --home are needed")

    if args.trace:
        quits = {}
        for item in args.quit:
            name, _, keys = item.partition("=")
            quits[name] = keys.encode("latin-1").decode("unicode_escape").encode("latin-1")
        for name, argv in programs:
            trace = trace_run(name, argv, args.dir, args.home, quits.get(name, b"q"), args.trace,
                              max(args.settle, 2.0), args.limit)
            print("\t".join([name, trace]))
        return 0

    results = {name: [] for name, _ in programs}
    for _ in range(max(1, args.runs)):
        for name, argv in programs:
            if args.command:
                results[name].append(command_run(argv, args.repeat))
            else:
                results[name].append(screen_run(argv, args.dir, args.home, args.redraws,
                                                 args.settle, args.limit))
    for name, _ in programs:
        columns = list(zip(*results[name]))
        fields = ["%.6f" % median(columns[0])] + ["%d" % median(c) for c in columns[1:]]
        print("\t".join([name] + fields))


if __name__ == "__main__":
    sys.exit(main())
