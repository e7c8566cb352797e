#!/usr/bin/env python3
"""Writes a 1.44 MB FAT12 floppy image that DOSBox mounts with imgmount.

    fatimage.py IMAGE HOSTDIR <ORDER

ORDER names the files of the image, one a line, as paths below HOSTDIR
(DATA/FILE1.TXT), each copied with its contents. The image holds them in
that directory order (on a FAT disk the order they were created in, which
DOS's find first/next gives back): a folder gets its entry where the first
line below it comes. Names are DOS 8.3 names, taken in capitals.

The image: a boot sector with the BPB of a 1.44 MB floppy (512-byte
sectors, a cluster a sector, 2 FATs of 9 sectors, 224 root entries), the
two FATs, the root directory and the data area; a folder's clusters hold
"." and ".." and its entries, chained in the FAT; an empty file has no
cluster. Every entry is dated 1994-03-05 14:07.
"""
import struct
import sys

SECTOR = 512
SECTORS = 2880
FAT_SECTORS = 9
ROOT_ENTRIES = 224
DATA_START = 1 + 2 * FAT_SECTORS + ROOT_ENTRIES * 32 // SECTOR
CLUSTERS = SECTORS - DATA_START
DATE = (1994 - 1980) << 9 | 3 << 5 | 5
TIME = 14 << 11 | 7 << 5


def dos_name(name):
    """The 11 bytes of a directory entry's name: base and extension padded."""
    base, _, ext = name.upper().partition(".")
    if not 1 <= len(base) <= 8 or len(ext) > 3 or "." in ext:
        sys.exit(f"fatimage.py: {name!r} is no 8.3 name")
    return (base.ljust(8) + ext.ljust(3)).encode("ascii")


def entry(name11, attribute, cluster, size):
    # Created, last read and written at the one date (DOSBox 0.74 gives DOS
    # the creation date).
    return struct.pack("<11sBBBHHHHHHHI", name11, attribute, 0, 0, TIME, DATE, DATE, 0,
                       TIME, DATE, cluster, size)


class Folder:
    def __init__(self):
        self.children = {}  # DOS name -> Folder or bytes, in directory order
        self.cluster = 0


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.split("\n\n")[1])
    image, host = sys.argv[1], sys.argv[2]
    root = Folder()
    for line in sys.stdin.read().splitlines():
        if not line.strip():
            continue
        parts = line.strip().replace("\\", "/").split("/")
        folder = root
        for part in parts[:-1]:
            folder = folder.children.setdefault(part.upper(), Folder())
            if not isinstance(folder, Folder):
                sys.exit(f"fatimage.py: {part} is a file and a folder")
        with open(f"{host}/{line.strip()}", "rb") as f:
            folder.children[parts[-1].upper()] = f.read()

    fat = [0xFF0, 0xFFF] + [0] * (CLUSTERS + 1)  # even: packed in pairs
    data = bytearray()

    def allocate(size):
        """The first of the clusters for SIZE bytes, chained; 0 for none."""
        count = -(-size // SECTOR)
        if count == 0:
            return 0
        first = 2 + len(data) // SECTOR
        if first + count > 2 + CLUSTERS:
            sys.exit("fatimage.py: the files do not fit on a 1.44 MB floppy")
        for n in range(first, first + count):
            fat[n] = n + 1
        fat[first + count - 1] = 0xFFF
        data.extend(bytes(count * SECTOR))
        return first

    def entries(folder):
        """The directory entries of FOLDER, its folders' clusters written."""
        out = bytearray()
        for name, child in folder.children.items():
            if isinstance(child, Folder):
                size = (len(child.children) + 2) * 32
                child.cluster = allocate(size)
                table = entry(b".          ", 0x10, child.cluster, 0)
                table += entry(b"..         ", 0x10, folder.cluster, 0)
                table += entries(child)
                at = (child.cluster - 2) * SECTOR
                data[at:at + len(table)] = table
                out += entry(dos_name(name), 0x10, child.cluster, 0)
            else:
                cluster = allocate(len(child))
                at = (cluster - 2) * SECTOR
                data[at:at + len(child)] = child
                out += entry(dos_name(name), 0x20, cluster, len(child))
        return out

    root_table = entries(root)
    if len(root_table) > ROOT_ENTRIES * 32:
        sys.exit("fatimage.py: too many entries in the root directory")

    boot = bytearray(SECTOR)
    boot[0:3] = b"\xEB\x3C\x90"
    boot[3:62] = struct.pack("<8sHBHBHHBHHHII BBBI11s8s", b"MSDOS5.0", SECTOR, 1, 1, 2,
                             ROOT_ENTRIES, SECTORS, 0xF0, FAT_SECTORS, 18, 2, 0, 0,
                             0, 0, 0x29, 0x19940305, b"NO NAME    ", b"FAT12   ")
    boot[510:512] = b"\x55\xAA"

    packed = bytearray(FAT_SECTORS * SECTOR)
    for n in range(0, len(fat), 2):
        pair = fat[n] | fat[n + 1] << 12
        packed[n * 3 // 2:n * 3 // 2 + 3] = pair.to_bytes(3, "little")

    disk = bytearray(SECTORS * SECTOR)
    disk[0:SECTOR] = boot
    for copy in range(2):
        at = (1 + copy * FAT_SECTORS) * SECTOR
        disk[at:at + len(packed)] = packed
    at = (1 + 2 * FAT_SECTORS) * SECTOR
    disk[at:at + len(root_table)] = root_table
    at = DATA_START * SECTOR
    disk[at:at + len(data)] = data
    with open(image, "wb") as f:
        f.write(disk)


main()
