#!/usr/bin/env python3
"""A small notification server for the reminder's tests, on the session bus.

Logs every call it gets as one JSON line (Notify with its replaces_id,
expire_timeout, hints and actions; CloseNotification), and answers as a
server with the capabilities given does. A test drives it over the bus, on
the path /test, interface org.ardwell.TestNotifications:
  Invoke(u id, s action)   the user chose an action (ActionInvoked, then closed)
  Close(u id, u reason)    the notification went away (NotificationClosed)
  Resume()                 also owns org.freedesktop.login1 with --logind and
                           sends PrepareForSleep(false) from it, as after a suspend

  notification-server.py LOG [--caps actions,body,sound] [--logind]
"""
import argparse
import json
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

NAME = "org.freedesktop.Notifications"
PATH = "/org/freedesktop/Notifications"
CONTROL = "org.ardwell.TestNotifications"


def plain(value):
    """A D-Bus value as JSON reads it."""
    if isinstance(value, (dbus.Byte, dbus.Int16, dbus.Int32, dbus.Int64, dbus.UInt16, dbus.UInt32, dbus.UInt64)):
        return int(value)
    if isinstance(value, dbus.Boolean):
        return bool(value)
    if isinstance(value, (dbus.Array, list)):
        return [plain(v) for v in value]
    if isinstance(value, (dbus.Dictionary, dict)):
        return {str(k): plain(v) for k, v in value.items()}
    if isinstance(value, dbus.Struct):
        return [plain(v) for v in value]
    return str(value)


class Server(dbus.service.Object):
    def __init__(self, bus, log, caps):
        super().__init__(bus, PATH)
        self.log = log
        self.caps = caps
        self.next_id = 0
        self.up = set()
        self.logind = None

    def write(self, entry):
        self.log.write(json.dumps(entry, ensure_ascii=False) + "\n")
        self.log.flush()

    @dbus.service.method(NAME, in_signature="", out_signature="as")
    def GetCapabilities(self):
        self.write({"call": "GetCapabilities"})
        return self.caps

    @dbus.service.method(NAME, in_signature="susssasa{sv}i", out_signature="u")
    def Notify(self, app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout):
        if replaces_id != 0 and replaces_id in self.up:
            nid = int(replaces_id)
        else:
            self.next_id += 1
            nid = self.next_id
        self.up.add(nid)
        self.write({"call": "Notify", "id": nid, "app_name": str(app_name), "replaces_id": int(replaces_id),
                    "app_icon": str(app_icon), "summary": str(summary), "body": str(body),
                    "actions": plain(actions), "hints": plain(hints), "expire_timeout": int(expire_timeout)})
        return nid

    @dbus.service.method(NAME, in_signature="u", out_signature="")
    def CloseNotification(self, nid):
        self.write({"call": "CloseNotification", "id": int(nid)})
        if nid in self.up:
            self.up.discard(nid)
            self.NotificationClosed(nid, 3)

    @dbus.service.method(NAME, in_signature="", out_signature="ssss")
    def GetServerInformation(self):
        return ("kestrin-test-notifications", "Ardwell", "1", "1.2")

    @dbus.service.signal(NAME, signature="uu")
    def NotificationClosed(self, nid, reason):
        pass

    @dbus.service.signal(NAME, signature="us")
    def ActionInvoked(self, nid, action):
        pass

    @dbus.service.method(CONTROL, in_signature="us", out_signature="")
    def Invoke(self, nid, action):
        self.write({"call": "Invoke", "id": int(nid), "action": str(action)})
        self.ActionInvoked(nid, action)
        if nid in self.up:
            self.up.discard(nid)
            self.NotificationClosed(nid, 2)

    @dbus.service.method(CONTROL, in_signature="", out_signature="")
    def Resume(self):
        self.write({"call": "Resume"})
        if self.logind:
            self.logind.PrepareForSleep(False)

    @dbus.service.method(CONTROL, in_signature="uu", out_signature="")
    def Close(self, nid, reason):
        self.write({"call": "Close", "id": int(nid), "reason": int(reason)})
        if nid in self.up:
            self.up.discard(nid)
            self.NotificationClosed(nid, reason)


class Logind(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, "/org/freedesktop/login1")

    @dbus.service.signal("org.freedesktop.login1.Manager", signature="b")
    def PrepareForSleep(self, sleeping):
        pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("log")
    parser.add_argument("--caps", default="actions,body")
    parser.add_argument("--logind", action="store_true")
    args = parser.parse_args()
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    log = open(args.log, "a", encoding="utf-8")
    server = Server(bus, log, [c for c in args.caps.split(",") if c])
    names = []
    if args.logind:
        server.logind = Logind(bus)
        names.append(dbus.service.BusName("org.freedesktop.login1", bus, do_not_queue=True))
    # Owned last: a test that sees the name on the bus finds the rest ready.
    names.append(dbus.service.BusName(NAME, bus, do_not_queue=True))
    GLib.MainLoop().run()
    return 0


if __name__ == "__main__":
    sys.exit(main())
