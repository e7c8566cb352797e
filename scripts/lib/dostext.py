#!/usr/bin/env python3
"""Turns markdown into a DOS text file.

    dostext.py markdown [--section BEGIN END] [--fallback FILE] IN OUT
    dostext.py crlf IN OUT

'markdown' reads IN (with --section only the lines between the marker
lines BEGIN and END; when they are missing or hold nothing, FILE instead)
and writes it as plain text for a DOS screen: headings underlined, inline
markup removed, paragraphs and list items filled to 78 columns, tables
laid out in columns, code blocks kept as they are, pictures left out,
characters outside code page 437 replaced by ASCII look-alikes. 'crlf'
copies IN with every line ended by CR LF. Both write CR LF line ends.
"""
import re
import sys
import textwrap

WIDTH = 78

# Typography that code page 437 lacks, written the ASCII way.
ASCII = {
    "\u2013": "-", "\u2014": "--", "\u2212": "-", "\u2010": "-", "\u2011": "-",
    "\u00d7": "x", "\u2018": "'", "\u2019": "'", "\u201c": '"', "\u201d": '"',
    "\u2026": "...", "\u2192": "->", "\u2190": "<-", "\u00a0": " ", "\u2009": " ",
    "\u2022": "*", "\u2264": "<=", "\u2265": ">=", "\u2260": "!=",
}


def to_cp437(text):
    text = "".join(ASCII.get(ch, ch) for ch in text)
    return text.encode("cp437", errors="replace")


def inline(text):
    """Removes inline markup: pictures, links (kept as their text), code
    spans, emphasis, HTML entities and backslash escapes."""
    # Code spans first, out of reach of the rest: they lose their marks, and
    # one that holds a blank (a prompt such as "Copy to: ") is quoted, with
    # blanks that the filling of lines does not break at.
    spans = []

    def keep(match):
        body = match.group(1)
        if " " in body:
            body = '"%s"' % body.replace(" ", "\u00a0")
        spans.append(body)
        return "\x00%d\x00" % (len(spans) - 1)

    text = re.sub(r"`+([^`]*)`+", keep, text)
    text = re.sub(r"!\[[^\]]*\]\([^)]*\)", "", text)
    text = re.sub(r"\[([^\]]+)\]\(([^)]*)\)", r"\1", text)
    text = re.sub(r"<(https?://[^>]+)>", r"\1", text)
    text = re.sub(r"(\*\*|__)(.+?)\1", r"\2", text)
    text = re.sub(r"(?<![\w*])\*(?!\s)(.+?)(?<!\s)\*(?![\w*])", r"\1", text)
    text = re.sub(r"(?<!\w)_(?!\s)(.+?)(?<!\s)_(?!\w)", r"\1", text)
    text = text.replace("&nbsp;", " ").replace("&lt;", "<").replace("&gt;", ">")
    text = text.replace("&amp;", "&")
    text = re.sub(r"\\([\\`*_{}\[\]()#+\-.!|~<>])", r"\1", text)
    return re.sub("\x00(\\d+)\x00", lambda m: spans[int(m.group(1))], text)


def split_row(line):
    line = line.strip()
    if line.startswith("|"):
        line = line[1:]
    if line.endswith("|") and not line.endswith("\\|"):
        line = line[:-1]
    cells, current, escaped, in_code = [], "", False, False
    for ch in line:
        if escaped:
            current += ch
            escaped = False
        elif ch == "\\":
            current += ch
            escaped = True
        elif ch == "`":
            in_code = not in_code
            current += ch
        elif ch == "|" and not in_code:
            cells.append(current)
            current = ""
        else:
            current += ch
    cells.append(current)
    return [inline(c.strip().replace("\\|", "|")) for c in cells]


def table(lines):
    rows = [split_row(l) for l in lines if not re.match(r"^\s*\|?\s*:?-{2,}", l)]
    count = max(len(r) for r in rows)
    rows = [r + [""] * (count - len(r)) for r in rows]
    widths = [max(len(r[i]) for r in rows) for i in range(count)]
    out = []
    if sum(widths) + 2 * (count - 1) <= WIDTH:
        for n, r in enumerate(rows):
            out.append("  ".join(c.ljust(widths[i]) for i, c in enumerate(r)).rstrip())
            if n == 0:
                out.append("  ".join("-" * w for w in widths))
        return out
    # Too wide for the screen: the first cell leads each row, the others
    # follow as one text filled beside it (after the second cell each with
    # its column's heading); a first cell too long to lead stands alone.
    head = [h.lower() for h in rows[0]]
    lead = min(max(len(r[0]) for r in rows[1:]), 22) + 2
    for r in rows[1:]:
        parts = [r[1]] if r[1] else []
        parts += [(head[i] + ": " if head[i] else "") + r[i]
                  for i in range(2, count) if r[i]]
        body = "; ".join(parts)
        if len(r[0]) + 2 > lead:
            out.append(r[0])
            out.extend(textwrap.wrap(body, WIDTH, initial_indent=" " * lead,
                                     subsequent_indent=" " * lead))
        else:
            out.extend(textwrap.wrap(body, WIDTH, initial_indent=r[0].ljust(lead),
                                     subsequent_indent=" " * lead) or [r[0]])
    return out


def markdown(lines):
    out = []
    text = "\n".join(lines)
    text = re.sub(r"<!--.*?-->", "", text, flags=re.S)
    lines = text.split("\n")
    i = 0
    paragraph = []

    def blank():
        if out and out[-1] != "":
            out.append("")

    def flush():
        if paragraph:
            out.extend(textwrap.wrap(inline(" ".join(paragraph)), WIDTH))
            paragraph.clear()

    while i < len(lines):
        line = lines[i].rstrip()
        stripped = line.strip()
        if stripped.startswith("```"):
            flush()
            blank()
            i += 1
            while i < len(lines) and not lines[i].strip().startswith("```"):
                out.append("    " + lines[i].rstrip())
                i += 1
            i += 1
            blank()
            continue
        if line.startswith("    ") and not paragraph and stripped:
            blank()
            while i < len(lines) and (lines[i].startswith("    ") or not lines[i].strip()):
                if not lines[i].strip():
                    # A blank line inside the block only when it goes on.
                    j = i
                    while j < len(lines) and not lines[j].strip():
                        j += 1
                    if j < len(lines) and lines[j].startswith("    "):
                        out.append("")
                        i += 1
                        continue
                    break
                out.append(lines[i].rstrip())
                i += 1
            blank()
            continue
        heading = re.match(r"^(#{1,6})\s+(.*?)\s*#*$", line)
        if heading:
            flush()
            blank()
            title = inline(heading.group(2))
            level = len(heading.group(1))
            if level == 1:
                out.extend([title.upper(), "=" * len(title)])
            elif level == 2:
                out.extend([title, "=" * len(title)])
            elif level == 3:
                out.extend([title, "-" * len(title)])
            else:
                out.append(title)
            out.append("")
            i += 1
            continue
        if stripped.startswith("|"):
            flush()
            blank()
            block = []
            while i < len(lines) and lines[i].strip().startswith("|"):
                block.append(lines[i])
                i += 1
            out.extend(table(block))
            blank()
            continue
        item = re.match(r"^(\s*)([-*+]|\d+[.)])\s+(.*)$", line)
        if item:
            flush()
            indent = len(item.group(1))
            marker = "-" if not item.group(2)[0].isdigit() else item.group(2)
            body = [item.group(3)]
            i += 1
            # Continuation lines: indented, not a new item or block.
            while i < len(lines):
                nxt = lines[i]
                if not nxt.strip() or re.match(r"^\s*([-*+]|\d+[.)])\s+", nxt) \
                        or nxt.strip().startswith(("|", "```", "#")):
                    break
                if len(nxt) - len(nxt.lstrip()) <= indent and indent > 0:
                    break
                body.append(nxt.strip())
                i += 1
            lead = " " * indent + marker + " "
            out.extend(textwrap.wrap(inline(" ".join(body)), WIDTH, initial_indent=lead,
                                     subsequent_indent=" " * len(lead)))
            continue
        if stripped.startswith(">"):
            flush()
            paragraph.append(stripped.lstrip("> "))
            i += 1
            continue
        if not stripped:
            flush()
            blank()
            i += 1
            continue
        paragraph.append(stripped)
        i += 1
    flush()
    while out and out[-1] == "":
        out.pop()
    while out and out[0] == "":
        out.pop(0)
    return out


def section(lines, begin, end):
    inside, taken, seen = False, [], False
    for line in lines:
        if line.strip() == begin:
            inside, seen = True, True
            continue
        if line.strip() == end and inside:
            inside = False
            continue
        if inside:
            taken.append(line)
    return taken if seen else []


def write_dos(path, lines):
    with open(path, "wb") as handle:
        for line in lines:
            handle.write(to_cp437(line.rstrip()) + b"\r\n")


def main(argv):
    args = argv[1:]
    if args[:1] == ["crlf"] and len(args) == 3:
        with open(args[1], "rb") as handle:
            data = handle.read()
        lines = data.replace(b"\r", b"").split(b"\n")
        if lines and lines[-1] == b"":
            lines.pop()
        with open(args[2], "wb") as handle:
            for line in lines:
                handle.write(line + b"\r\n")
        return 0
    if args[:1] == ["markdown"]:
        args = args[1:]
        begin = end = fallback = None
        while args and args[0].startswith("--"):
            if args[0] == "--section" and len(args) >= 3:
                begin, end, args = args[1], args[2], args[3:]
            elif args[0] == "--fallback" and len(args) >= 2:
                fallback, args = args[1], args[2:]
            else:
                break
        if len(args) == 2:
            with open(args[0], encoding="utf-8") as handle:
                lines = handle.read().split("\n")
            if begin is not None:
                lines = section(lines, begin, end)
                if not any(l.strip() for l in lines):
                    if fallback is None:
                        print("no text between %s and %s in %s" % (begin, end, args[0]),
                              file=sys.stderr)
                        return 1
                    print("no text between %s and %s in %s; using %s" % (begin, end, args[0],
                          fallback), file=sys.stderr)
                    with open(fallback, encoding="utf-8") as handle:
                        lines = handle.read().split("\n")
            write_dos(args[1], markdown(lines))
            return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
