#!/usr/bin/env python3
"""Writes a 1.44 MB FAT12 floppy image for the emulators' imgmount.

    fatimage.py IMAGE ENTRY...            the entries given, files empty
    fatimage.py IMAGE --from HOST <ORDER  the entries of standard input, one
                                          a line, each file copied from HOST

An entry is a path of DOS names (NAME or NAME.EXT, DATA/X.TXT), taken byte
for byte: capitals, and any byte a host folder cannot carry, a name ending
in a Shift JIS lead byte, say. A trailing / makes a folder, empty unless
later entries fill it. The image holds the entries in the order given, the
directory order (on a FAT disk the order of creation, which DOS's find
first/next gives back): a folder gets its entry where it is first named.

The image: a boot sector with the BPB of a 1.44 MB floppy (512-byte
sectors, a cluster a sector, 2 FATs of 9 sectors, 224 root entries), the
two FATs, the root directory and the data area; a folder's clusters hold
"." and ".." and its entries, chained in the FAT; an empty file has no
cluster. Every entry is created, read and written at 14:00, 5 March 2001
(DOSBox 0.74 shows DOS the creation date, DOSBox-X the write date).
"""
import os
import struct
import sys

SECTOR = 512
SECTORS = 2880
FAT_SECTORS = 9
ROOT_ENTRIES = 224
DATA_START = 1 + 2 * FAT_SECTORS + ROOT_ENTRIES * 32 // SECTOR
CLUSTERS = SECTORS - DATA_START
DATE = (2001 - 1980) << 9 | 3 << 5 | 5
TIME = 14 << 11


def fail(why):
    sys.exit(f"fatimage.py: {why}")


def dos_name(name):
    """The 11 bytes of a directory entry's name: base and extension padded."""
    base, _, ext = name.partition(b".")
    if not 1 <= len(base) <= 8 or len(ext) > 3 or b"." in ext:
        fail(f"{name!r} is no 8.3 name")
    return base.ljust(8) + ext.ljust(3)


def entry(name11, attribute, cluster, size):
    return struct.pack("<11sBBBHHHHHHHI", name11, attribute, 0, 0, TIME, DATE, DATE, 0,
                       TIME, DATE, cluster, size)


def tree(paths, host):
    """The root folder of PATHS: a dict of name to dict (a folder) or bytes."""
    root = {}
    for path in paths:
        parts = path.split(b"/")
        folder = root
        for part in parts[:-1]:
            folder = folder.setdefault(part, {})
            if not isinstance(folder, dict):
                fail(f"{part!r} is a file and a folder")
        if isinstance(folder.get(parts[-1]), dict):
            fail(f"{parts[-1]!r} is a folder and a file")
        if parts[-1]:
            folder[parts[-1]] = open(os.path.join(host, path), "rb").read() if host else b""
    return root


def main():
    args = [os.fsencode(arg) for arg in sys.argv[1:]]
    if len(args) == 3 and args[1] == b"--from":
        paths = [line.strip() for line in sys.stdin.buffer.read().splitlines() if line.strip()]
        host = args[2]
    elif len(args) >= 2 and args[1] != b"--from":
        paths, host = args[1:], None
    else:
        sys.exit(__doc__.split("\n\n")[1])

    fat = [0xFF0, 0xFFF] + [0] * (CLUSTERS + 1)  # even: packed in pairs
    data = bytearray()

    def allocate(size):
        """The first of the clusters for SIZE bytes, chained; 0 for none."""
        count = -(-size // SECTOR)
        if count == 0:
            return 0
        first = 2 + len(data) // SECTOR
        if first + count > 2 + CLUSTERS:
            fail("the files do not fit on a 1.44 MB floppy")
        fat[first:first + count] = list(range(first + 1, first + count)) + [0xFFF]
        data.extend(bytes(count * SECTOR))
        return first

    def entries(folder, cluster):
        """The directory entries of FOLDER (at CLUSTER), its own written."""
        out = bytearray()
        for name, child in folder.items():
            if isinstance(child, dict):
                at = allocate((len(child) + 2) * 32)
                table = entry(b".".ljust(11), 0x10, at, 0) + entry(b"..".ljust(11), 0x10, cluster, 0)
                table += entries(child, at)
                out += entry(dos_name(name), 0x10, at, 0)
            else:
                at, table = allocate(len(child)), child
                out += entry(dos_name(name), 0x20, at, len(child))
            if at:
                data[(at - 2) * SECTOR:(at - 2) * SECTOR + len(table)] = table
        return out

    root = entries(tree(paths, host), 0)
    if len(root) > ROOT_ENTRIES * 32:
        fail("too many entries in the root directory")

    disk = bytearray(SECTORS * SECTOR)
    disk[0:62] = b"\xEB\x3C\x90" + struct.pack(
        "<8sHBHBHHBHHHII BBBI11s8s", b"MSDOS5.0", SECTOR, 1, 1, 2, ROOT_ENTRIES, SECTORS, 0xF0,
        FAT_SECTORS, 18, 2, 0, 0, 0, 0, 0x29, 0x20010305, b"NO NAME    ", b"FAT12   ")
    disk[510:512] = b"\x55\xAA"
    packed = b"".join((fat[n] | fat[n + 1] << 12).to_bytes(3, "little")
                      for n in range(0, len(fat), 2))
    for copy in range(2):
        at = (1 + copy * FAT_SECTORS) * SECTOR
        disk[at:at + len(packed)] = packed
    at = (1 + 2 * FAT_SECTORS) * SECTOR
    disk[at:at + len(root)] = root
    disk[DATA_START * SECTOR:DATA_START * SECTOR + len(data)] = data
    with open(sys.argv[1], "wb") as f:
        f.write(disk)


main()
