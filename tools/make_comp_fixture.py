#!/usr/bin/env python3
"""Writes a "COMP" file whose LZMA stream comes from Python's lzma module, so the
container reader is tested against an encoder other than our own.

Usage: make_comp_fixture.py OUTPUT
"""
import lzma
import struct
import sys

TEXT = (b"// made outside the game\r\n"
        b"[airport]\r\nname = \"Gander International\"\r\ncode=YQX\r\nrunways=2,3\r\n")

def main():
    filters = [{"id": lzma.FILTER_X86},
               {"id": lzma.FILTER_LZMA1, "dict_size": 4096, "lc": 3, "lp": 0, "pb": 2}]
    stream = lzma.compress(TEXT, format=lzma.FORMAT_RAW, filters=filters)
    header = struct.pack("<BBIQ", 1, 3 + 0 * 9 + 2 * 45, 4096, len(TEXT))
    with open(sys.argv[1], "wb") as out:
        out.write(b"COMP" + header + stream)

if __name__ == "__main__":
    main()
