#!/usr/bin/env python3
"""Counts the bytes a full-screen program writes to its terminal.

    ptybytes.py [--runs N] [--settle SECONDS] --dir FOLDER --home HOME \
                NAME DOWN REDRAW -- PROGRAM [ARGS...]

Starts PROGRAM in a pseudo-terminal of 80 x 24 in FOLDER, with HOME, TERM
xterm and the C.UTF-8 locale, and counts what it writes: for the first
screen (until the program has been quiet for SETTLE seconds), after the
key bytes DOWN (one cursor move) and after REDRAW (a full redraw). The keys
are given with Python escapes ('j', '\\x1b[B', '\\x0c'). Each run starts
the program afresh; with several runs the middle value is kept, and a
spread between runs is reported. Prints one tab-separated line:

    NAME  FIRST  MOVE  REDRAW  NOTE
"""
import argparse
import fcntl
import os
import pty
import select
import struct
import sys
import termios
import time

from screentime import environment, stop

COLUMNS, ROWS = 80, 24


def read_until_quiet(fd, settle, limit):
    """Reads what the program writes until it has been quiet for SETTLE
    seconds (or LIMIT seconds have passed); returns the byte count."""
    count = 0
    start = last = time.monotonic()
    while True:
        now = time.monotonic()
        if now - last >= settle or now - start >= limit:
            return count
        ready, _, _ = select.select([fd], [], [], 0.02)
        if not ready:
            continue
        try:
            chunk = os.read(fd, 65536)
        except OSError:  # the program has ended and the pty is closed
            return count
        if not chunk:
            return count
        count += len(chunk)
        last = time.monotonic()


def one_run(argv, folder, home, down, redraw, settle, limit):
    pid, fd = pty.fork()
    if pid == 0:
        try:
            os.chdir(folder)
            os.execvpe(argv[0], argv, environment(home))
        finally:
            os._exit(127)
    # The size is set before the program can ask for it: the child blocks
    # on the pty until the parent reads, and the first read comes after.
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
    try:
        first = read_until_quiet(fd, settle, limit)
        os.write(fd, down)
        move = read_until_quiet(fd, settle, limit)
        os.write(fd, redraw)
        full = read_until_quiet(fd, settle, limit)
    finally:
        stop(pid, fd)
    return first, move, full


def middle(values):
    return sorted(values)[len(values) // 2]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--settle", type=float, default=1.0)
    parser.add_argument("--limit", type=float, default=15.0)
    parser.add_argument("--dir", required=True)
    parser.add_argument("--home", required=True)
    parser.add_argument("name")
    parser.add_argument("down")
    parser.add_argument("redraw")
    parser.add_argument("program", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    argv = args.program[1:] if args.program[:1] == ["--"] else args.program
    if not argv:
        parser.error("no program given")

    def keys(text):
        return text.encode("latin-1").decode("unicode_escape").encode("latin-1")

    runs = [one_run(argv, args.dir, args.home, keys(args.down), keys(args.redraw),
                    args.settle, args.limit) for _ in range(max(1, args.runs))]
    columns = list(zip(*runs))
    note = ""
    spread = [c for c in columns if min(c) != max(c)]
    if spread:
        note = "runs differ: " + "; ".join(
            "%d-%d" % (min(c), max(c)) for c in spread)
    print("\t".join([args.name] + [str(middle(c)) for c in columns] + [note]))


if __name__ == "__main__":
    sys.exit(main())
