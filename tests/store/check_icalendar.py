#!/usr/bin/python3
"""Reads the iCalendar export with a reader that is not ours: Python's
icalendar (python3-icalendar) parses the file write_icalendar writes, and
dateutil (python3-dateutil) expands its rules of recurrence.

    check_icalendar.py WRITE_ICALENDAR
"""
import datetime
import subprocess
import sys

from dateutil.rrule import rrulestr
from icalendar import Calendar

WRITER = sys.argv[1]
UTC = datetime.timezone.utc
STAMP = 1700000000  # 2023-11-14 22:13:20 UTC

# name, date, toggle off
EVENTS = [
    ("Anna & Bob", datetime.date(1990, 7, 14), False),
    ('Leap, Day; "x"', datetime.date(2000, 2, 29), True),
    ("Œuvre € back\\slash", datetime.date(1955, 12, 31), False),
    ("Ελένη Παπαδοπούλου", datetime.date(1983, 3, 1), False),
    ("日本語の名前" * 8, datetime.date(2001, 1, 2), True),  # folded many times
    ("محمد عبد الله", datetime.date(1969, 10, 9), False),
    ("Two\nlines", datetime.date(1977, 5, 4), False),
    ("First", datetime.date(1, 1, 1), False),
    ("Last", datetime.date(9999, 12, 31), False),
    ("Leap 1904", datetime.date(1904, 2, 29), False),
]

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAILED:", what)


def write(events, warn_days, stamp=STAMP):
    data = b"".join(
        "{}\t{}\t{}\0".format(d.strftime("%Y-%m-%d") if d.year >= 1000 else "%04d-%02d-%02d" % (d.year, d.month, d.day),
                              1 if off else 0, name).encode("utf-8")
        for name, d, off in events)
    return subprocess.run([WRITER, str(warn_days), str(stamp)], input=data, stdout=subprocess.PIPE,
                          check=True).stdout


def uids(raw):
    return {(str(e["SUMMARY"]), e["DTSTART"].dt): str(e["UID"]) for e in Calendar.from_ical(raw).walk("VEVENT")}


raw = write(EVENTS, 21)

# The lines: CRLF each, at most 75 octets, folded between whole UTF-8 characters.
check(raw.endswith(b"\r\n"), "the file ends with CRLF")
for number, line in enumerate(raw[:-2].split(b"\r\n"), 1):
    check(b"\n" not in line and b"\r" not in line, "line %d: a bare CR or LF" % number)
    check(len(line) <= 75, "line %d: %d octets" % (number, len(line)))
    try:
        line.decode("utf-8")
    except UnicodeDecodeError:
        check(False, "line %d: a UTF-8 sequence folded apart" % number)

calendar = Calendar.from_ical(raw)
check(str(calendar["VERSION"]) == "2.0", "VERSION:2.0")
check("PRODID" in calendar, "a PRODID")
events = calendar.walk("VEVENT")
check(len(events) == len(EVENTS), "%d events for %d" % (len(events), len(EVENTS)))

for (name, date, off), event in zip(EVENTS, events):
    what = "%r %s: " % (name[:20], date)
    check(str(event["SUMMARY"]) == name, what + "SUMMARY %r" % str(event["SUMMARY"]))
    start = event["DTSTART"].dt
    check(type(start) is datetime.date and start == date, what + "DTSTART %r" % start)
    if "DTEND" in event:
        check(event["DTEND"].dt - start == datetime.timedelta(days=1), what + "one day long")
    else:
        check(date == datetime.date(9999, 12, 31), what + "a DTEND")
    check(event["DTSTAMP"].dt == datetime.datetime.fromtimestamp(STAMP, UTC), what + "DTSTAMP")
    rule = event["RRULE"]
    check(rule["FREQ"] == ["YEARLY"], what + "yearly")
    if (date.month, date.day) == (2, 29):
        check(rule.get("BYMONTH") == [2] and rule.get("BYMONTHDAY") == [-1], what + "the last day of February")
    check(("X-KESTRIN-DISPLAY-TOGGLE-OFF" in event) == off, what + "the toggle")
    if off:
        check(str(event["X-KESTRIN-DISPLAY-TOGGLE-OFF"]) == "1", what + "the toggle is 1")
    alarms = event.walk("VALARM")
    check(len(alarms) == 1, what + "one alarm")
    if alarms:
        check(str(alarms[0]["ACTION"]) == "DISPLAY", what + "ACTION:DISPLAY")
        check(str(alarms[0]["DESCRIPTION"]) == name, what + "DESCRIPTION")
        check(alarms[0]["TRIGGER"].dt == datetime.timedelta(days=-21), what + "TRIGGER %r" % alarms[0]["TRIGGER"].dt)

    # The occurrences of 2027 and 2028 as a calendar expands the rule.
    if 1900 <= date.year <= 2026:
        expanded = rrulestr(rule.to_ical().decode(), dtstart=datetime.datetime.combine(start, datetime.time()))
        got = [d.date() for d in expanded.between(datetime.datetime(2027, 1, 1), datetime.datetime(2028, 12, 31), inc=True)]
        want = [datetime.date(2027, 2, 28), datetime.date(2028, 2, 29)] if (date.month, date.day) == (2, 29) else \
            [date.replace(year=2027), date.replace(year=2028)]
        check(got == want, what + "recurs on %s, not %s" % (got, want))

# The same event has the same UID in another export (other order, other
# alarm, other time); different events different ones.
first = uids(raw)
check(len(set(first.values())) == len(EVENTS), "a UID of its own for each event")
check(uids(write(list(reversed(EVENTS)), 3, STAMP + 86400)) == first, "the same UIDs in another export")

print("%d checks failed" % len(failures) if failures else "every check passed")
sys.exit(1 if failures else 0)
