#!/usr/bin/env python3
"""Reads instruction counts out of a callgrind output file.

    callgrind.py FILE total            instructions of the whole run
    callgrind.py FILE inclusive NAME [CALLER]
                                       instructions spent in the function NAME
                                       and all it called, and its call count
                                       (printed as "COST CALLS"); with CALLER
                                       only its calls made by CALLER

NAME is the function's name without its parameter list ("read_directory");
its recursive calls are counted once, at the outermost call.
"""
import re
import sys

NAME_RE = re.compile(r"^\((\d+)\)(?: (.*))?$")


def base_name(full):
    """'sort_entries(short, short, short)'2 -> 'sort_entries';
    '(anonymous namespace)::sort_range(int, ...)' -> 'sort_range'."""
    name = re.sub(r"'\d+$", "", full).replace("(anonymous namespace)::", "")
    depth = 0
    for i, ch in enumerate(name):
        # The parameter list is the first '(' outside template brackets.
        if ch == "<":
            depth += 1
        elif ch == ">":
            depth -= 1
        elif ch == "(" and depth == 0:
            return name[:i]
    return name


def read(path):
    total = None
    names = {}
    arcs = []  # (caller, callee, calls, cost)
    fn = cfn = None
    pending_calls = None

    def resolve(text):
        match = NAME_RE.match(text)
        if not match:
            return text
        key, name = match.group(1), match.group(2)
        if name is not None:
            names[key] = name
        return names.get(key, text)

    with open(path, encoding="utf-8", errors="replace") as handle:
        for line in handle:
            line = line.rstrip("\n")
            if pending_calls is not None:
                fields = line.split()
                cost = int(fields[1]) if len(fields) > 1 else 0
                arcs.append((fn, cfn, pending_calls, cost))
                pending_calls = None
                continue
            if line.startswith("fn="):
                fn = resolve(line[3:])
            elif line.startswith("cfn="):
                cfn = resolve(line[4:])
            elif line.startswith("calls="):
                pending_calls = int(line[6:].split()[0])
            elif line.startswith(("summary:", "totals:")):
                value = int(line.split(":", 1)[1].split()[0])
                total = value if total is None else max(total, value)
    return total, arcs


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    total, arcs = read(argv[1])
    if argv[2] == "total":
        if total is None:
            print("no total in " + argv[1], file=sys.stderr)
            return 1
        print(total)
        return 0
    if argv[2] == "inclusive" and len(argv) in (4, 5):
        wanted = argv[3]
        from_caller = argv[4] if len(argv) == 5 else None
        cost = calls = 0
        for caller, callee, count, arc_cost in arcs:
            if callee is None or base_name(callee) != wanted:
                continue
            if caller is not None and base_name(caller) == wanted:
                continue  # a recursive call, already inside the outer one
            if from_caller is not None and (caller is None or base_name(caller) != from_caller):
                continue
            cost += arc_cost
            calls += count
        print(cost, calls)
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
