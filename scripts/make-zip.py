#!/usr/bin/env python3
"""Writes the portable zip the way Windows' own zip folder and the common unpackers read it.

usage: make-zip.py ZIP FOLDER ROOT
Stores FOLDER/ROOT and everything below it under the name ROOT.

Windows' zip folder reads a name without the UTF-8 flag in the system's OEM code page, 936 on a
Chinese system, so every name is stored in GBK with the flag clear. Each entry also carries the
Info-ZIP Unicode Path extra field (0x7075) with the UTF-8 name, which 7-Zip, WinRAR and Bandizip
prefer on a system of any code page. Python's zipfile cannot store a name in a code page of our
choosing, so the records are written here.
"""
import os
import struct
import sys
import time
import zlib

UNICODE_PATH_FIELD = 0x7075
DOS_DIRECTORY = 0x10
DOS_ARCHIVE = 0x20
VERSION_NEEDED = 20  # deflate and folders
VERSION_MADE_BY = 20  # upper byte 0: MS-DOS attributes, as Windows itself writes them


def dos_time(seconds):
    t = time.localtime(seconds)
    year = max(t.tm_year, 1980)
    return ((t.tm_hour << 11) | (t.tm_min << 5) | (t.tm_sec // 2),
            ((year - 1980) << 9) | (t.tm_mon << 5) | t.tm_mday)


def unicode_path_field(stored_name, utf8_name):
    body = struct.pack("<BI", 1, zlib.crc32(stored_name)) + utf8_name
    return struct.pack("<HH", UNICODE_PATH_FIELD, len(body)) + body


def entries(folder, root):
    """(archive name with '/', path on disk) for ROOT and below, folders first, in name order."""
    top = os.path.join(folder, root)
    yield root + "/", top
    for current, dirs, files in os.walk(top):
        dirs.sort()
        relative = os.path.relpath(current, folder).replace(os.sep, "/")
        for name in sorted(files):
            yield relative + "/" + name, os.path.join(current, name)
        for name in dirs:
            yield relative + "/" + name + "/", os.path.join(current, name)


def write_zip(zip_path, folder, root):
    central = bytearray()
    count = 0
    temp_path = zip_path + ".tmp"
    with open(temp_path, "wb") as out:
        for name, path in entries(folder, root):
            is_folder = name.endswith("/")
            # A name GBK cannot spell stops the build here rather than reaching a user garbled.
            stored = name.encode("gbk")
            utf8 = name.encode("utf-8")
            extra = unicode_path_field(stored, utf8)
            data = b"" if is_folder else open(path, "rb").read()
            crc = zlib.crc32(data)
            if is_folder:
                method, packed = 0, b""
            else:
                compressor = zlib.compressobj(9, zlib.DEFLATED, -15)
                packed = compressor.compress(data) + compressor.flush()
                method = 8
                if len(packed) >= len(data):
                    method, packed = 0, data
            mtime, mdate = dos_time(os.stat(path).st_mtime)
            offset = out.tell()
            out.write(struct.pack("<IHHHHHIIIHH", 0x04034B50, VERSION_NEEDED, 0, method, mtime, mdate, crc,
                                  len(packed), len(data), len(stored), len(extra)))
            out.write(stored + extra + packed)
            attributes = DOS_DIRECTORY if is_folder else DOS_ARCHIVE
            central += struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, VERSION_MADE_BY, VERSION_NEEDED, 0, method,
                                   mtime, mdate, crc, len(packed), len(data), len(stored), len(extra), 0, 0, 0,
                                   attributes, offset)
            central += stored + extra
            count += 1
        start = out.tell()
        out.write(central)
        out.write(struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, count, count, len(central), start, 0))
        out.flush()
        os.fsync(out.fileno())
    os.replace(temp_path, zip_path)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    write_zip(sys.argv[1], sys.argv[2], sys.argv[3])
