#!/usr/bin/env python3
"""Usage: icofile.py OUTPUT.ico PICTURE.png...

Writes a Windows icon file holding the PNG pictures as they are (one entry
per picture; the size of each is read from its PNG header), as the
executable's icon resource needs."""
import struct
import sys


def main():
    output, pictures = sys.argv[1], sys.argv[2:]
    images = [open(path, "rb").read() for path in pictures]
    header = struct.pack("<HHH", 0, 1, len(images))
    entries = b""
    offset = len(header) + 16 * len(images)
    for data in images:
        if data[:8] != b"\x89PNG\r\n\x1a\n":
            sys.exit(f"not a PNG picture: {pictures[images.index(data)]}")
        width, height = struct.unpack(">II", data[16:24])
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(output, "wb") as file:
        file.write(header + entries + b"".join(images))


if __name__ == "__main__":
    main()
