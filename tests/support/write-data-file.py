#!/usr/bin/env python3
"""Writes a Kestrin data file the way the editor saves one: 40-byte records
into a temporary file beside it, then renamed over it.

  write-data-file.py PATH WARN_DAYS [NAME=DATE[=off]]...

DATE is YYYY-MM-DD, or +N / -N days from today (the clock of this process,
so faketime moves it too), keeping the years back given as NAME=+N@YEARS.
"off" sets the event's ToggleOff flag. Names are stored in Windows-1252, a
character outside it as "?", as the editor stores it."""
import datetime
import os
import struct
import sys

path, warn = sys.argv[1], int(sys.argv[2])
epoch = datetime.date(1899, 12, 30)
today = datetime.date.today()
records = []
for i, spec in enumerate(sys.argv[3:]):
    parts = spec.split("=")
    name, when = parts[0], parts[1]
    off = len(parts) > 2 and parts[2] == "off"
    if when[0] in "+-":
        days, _, years = when.partition("@")
        day = today + datetime.timedelta(days=int(days))
        day = day.replace(year=day.year - int(years or 0))
    else:
        day = datetime.date.fromisoformat(when)
    raw = name.encode("cp1252", errors="replace")  # as the editor stores it: "?"
    record = bytes([len(raw)]) + raw.ljust(20, b"\0") + bytes(3)
    record += struct.pack("<d", float((day - epoch).days)) + bytes([1 if off else 0]) + bytes(3)
    record += struct.pack("<i", warn if i == 0 else 0)
    assert len(record) == 40
    records.append(record)
temp = path + ".tmp-test"
with open(temp, "wb") as f:
    f.write(b"".join(records))
os.replace(temp, path)
