#!/usr/bin/env python3
"""Reads the zip's central directory bytes as Windows' zip folder and 7-Zip read them.

usage: zip_names.py ZIP NAME...
Every entry's name must be stored in GBK with general-purpose flag bit 11 (UTF-8) clear, so that
a Chinese Windows shows it in its OEM code page 936; and carry one Info-ZIP Unicode Path extra field
(0x7075): version 1, the CRC-32 of the stored name, then the same name in UTF-8. The local header
must repeat the central directory's name and field. Each NAME (UTF-8) must be among the entries.
Prints the central directory record of the first NAME in hex.
"""
import struct
import sys
import zlib

failures = []


def fail(message):
    failures.append(message)
    print("FAILED: " + message, file=sys.stderr)


def extra_fields(extra):
    fields = {}
    at = 0
    while at + 4 <= len(extra):
        tag, size = struct.unpack_from("<HH", extra, at)
        if tag in fields:
            fail("extra field 0x%04x twice" % tag)
        fields[tag] = extra[at + 4:at + 4 + size]
        at += 4 + size
    if at != len(extra):
        fail("extra field bytes run past their record")
    return fields


def central_records(data):
    end = data.rfind(b"PK\x05\x06")
    if end < 0:
        fail("no end of central directory record")
        return
    count, size, start = struct.unpack_from("<HII", data, end + 10)
    at = start
    for _ in range(count):
        (signature, _made, _needed, flags, _method, _time, _date, _crc, _packed, _size, name_length,
         extra_length, comment_length, _disk, _internal, _external, local) = struct.unpack_from(
            "<IHHHHHHIIIHHHHHII", data, at)
        if signature != 0x02014B50:
            fail("central directory record signature at %d" % at)
            return
        length = 46 + name_length + extra_length + comment_length
        name = data[at + 46:at + 46 + name_length]
        extra = data[at + 46 + name_length:at + 46 + name_length + extra_length]
        yield data[at:at + length], flags, name, extra, local
        at += length
    if at != start + size:
        fail("central directory size %d, records end at %d" % (size, at - start))


def check(zip_path, wanted):
    data = open(zip_path, "rb").read()
    seen = {}
    for record, flags, name, extra, local in central_records(data):
        try:
            shown = name.decode("gbk")
        except UnicodeDecodeError:
            fail("name %r is not GBK" % name)
            continue
        if flags & 0x0800:
            fail("%s: UTF-8 flag (bit 11) set; Windows would read the GBK bytes as UTF-8" % shown)
        unicode_path = extra_fields(extra).get(0x7075)
        if unicode_path is None:
            fail("%s: no Unicode Path extra field (0x7075)" % shown)
        else:
            version, crc = struct.unpack_from("<BI", unicode_path)
            if version != 1:
                fail("%s: Unicode Path field version %d" % (shown, version))
            if crc != zlib.crc32(name):
                fail("%s: Unicode Path field CRC %08x, stored name's CRC %08x" % (shown, crc, zlib.crc32(name)))
            if unicode_path[5:] != shown.encode("utf-8"):
                fail("%s: Unicode Path field names %r" % (shown, unicode_path[5:]))
        signature, = struct.unpack_from("<I", data, local)
        local_name_length, local_extra_length = struct.unpack_from("<HH", data, local + 26)
        local_name = data[local + 30:local + 30 + local_name_length]
        local_extra = data[local + 30 + local_name_length:local + 30 + local_name_length + local_extra_length]
        if signature != 0x04034B50 or local_name != name or local_extra != extra:
            fail("%s: the local header differs from the central directory" % shown)
        seen[shown] = record
    for name in wanted:
        if name not in seen:
            fail("no entry %s among %s" % (name, sorted(seen)))
    if wanted and wanted[0] in seen:
        record = seen[wanted[0]]
        print("central directory record of %s (%d bytes):" % (wanted[0], len(record)))
        for at in range(0, len(record), 16):
            row = record[at:at + 16]
            print("  %04x  %s" % (at, " ".join("%02x" % b for b in row)))


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    check(sys.argv[1], sys.argv[2:])
    sys.exit(1 if failures else 0)
