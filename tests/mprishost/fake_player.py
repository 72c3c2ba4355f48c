#!/usr/bin/env python3
"""A media player for the tests: it owns org.mpris.MediaPlayer2.NAME on the
session bus of DBUS_SESSION_BUS_ADDRESS and answers the MPRIS interfaces, but
plays nothing. The test drives it with one JSON command per line on stdin; it
answers each with one JSON line on stdout after it has sent the signals the
command causes. It prints {"ready": true} once it owns its name.

Commands:
  {"cmd": "track", "metadata": {...}}   the current track's metadata
  {"cmd": "tracks", "list": [{...}, ...], "current": N}
                                        a track list (each map has its
                                        mpris:trackid); the player then says
                                        HasTrackList
  {"cmd": "status", "value": "Playing"} PlaybackStatus
  {"cmd": "position", "us": N}          the position (not signalled)
  {"cmd": "volume", "value": 0.5}       Volume
  {"cmd": "log"}                        answers {"calls": [[member, args...], ...]}
  {"cmd": "hang", "seconds": S}         answers, then does nothing for S seconds
  {"cmd": "quit"}                       gives up its name, answers, ends

Metadata values: a JSON string is sent as s, a list of strings as as, a
whole number as x, a real number as d, true/false as b; {"type": T,
"value": V} sends V as the D-Bus type T (i, u, t, d, s, o, as), and
{"type": "ay", "hex": H} the bytes of H, so a test can send any shape.
"""
import argparse
import json
import os
import sys
import time

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

PATH = "/org/mpris/MediaPlayer2"
ROOT = "org.mpris.MediaPlayer2"
PLAYER = "org.mpris.MediaPlayer2.Player"
TRACKLIST = "org.mpris.MediaPlayer2.TrackList"
PROPS = "org.freedesktop.DBus.Properties"

TYPES = {
    "i": dbus.Int32, "u": dbus.UInt32, "t": dbus.UInt64, "x": dbus.Int64, "d": dbus.Double,
    "s": dbus.String, "o": dbus.ObjectPath,
}


def value(v):
    if isinstance(v, dict):
        if v["type"] == "ay":
            return dbus.ByteArray(bytes.fromhex(v["hex"]))
        if v["type"] == "as":
            return dbus.Array([dbus.String(x) for x in v["value"]], signature="s")
        return TYPES[v["type"]](v["value"])
    if isinstance(v, bool):
        return dbus.Boolean(v)
    if isinstance(v, int):
        return dbus.Int64(v)
    if isinstance(v, float):
        return dbus.Double(v)
    if isinstance(v, list):
        return dbus.Array([dbus.String(x) for x in v], signature="s")
    return dbus.String(v)


def metadata(m):
    return dbus.Dictionary({k: value(v) for k, v in m.items()}, signature="sv")


class Player(dbus.service.Object):
    def __init__(self, bus, identity):
        super().__init__(bus, PATH)
        self.identity = identity
        self.status = "Stopped"
        self.meta = {}
        self.tracks = []
        self.current = 0
        self.position = 0
        self.volume = 1.0
        self.calls = []

    # -- properties
    def props(self, interface):
        if interface == ROOT:
            return {"Identity": dbus.String(self.identity), "CanQuit": False, "CanRaise": False,
                    "HasTrackList": dbus.Boolean(bool(self.tracks)),
                    "SupportedUriSchemes": dbus.Array([], signature="s"),
                    "SupportedMimeTypes": dbus.Array([], signature="s")}
        if interface == PLAYER:
            return {"PlaybackStatus": dbus.String(self.status), "Metadata": metadata(self.meta),
                    "Volume": dbus.Double(self.volume), "Position": dbus.Int64(self.position),
                    "Rate": dbus.Double(1.0), "CanPlay": True, "CanPause": True, "CanSeek": True,
                    "CanGoNext": True, "CanGoPrevious": True, "CanControl": True}
        if interface == TRACKLIST:
            ids = [dbus.ObjectPath(t["mpris:trackid"]["value"] if isinstance(t["mpris:trackid"], dict)
                                   else t["mpris:trackid"]) for t in self.tracks]
            return {"Tracks": dbus.Array(ids, signature="o"), "CanEditTracks": False}
        return {}

    @dbus.service.method(PROPS, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        return self.props(interface)[name]

    @dbus.service.method(PROPS, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        return dbus.Dictionary(self.props(interface), signature="sv")

    @dbus.service.method(PROPS, in_signature="ssv")
    def Set(self, interface, name, v):
        self.calls.append(["Set", name, float(v)])
        if name == "Volume":
            self.volume = float(v)
            self.changed(PLAYER, {"Volume": dbus.Double(self.volume)})

    @dbus.service.signal(PROPS, signature="sa{sv}as")
    def PropertiesChanged(self, interface, changed, invalidated):
        pass

    def changed(self, interface, values):
        self.PropertiesChanged(interface, dbus.Dictionary(values, signature="sv"), dbus.Array([], signature="s"))

    # -- the player
    def set_status(self, status):
        self.status = status
        self.changed(PLAYER, {"PlaybackStatus": dbus.String(status)})

    def set_meta(self, m):
        self.meta = m
        self.position = 0
        self.changed(PLAYER, {"Metadata": metadata(m)})

    def step(self, by):
        if self.tracks and 0 <= self.current + by < len(self.tracks):
            self.current += by
            self.set_meta(self.tracks[self.current])

    @dbus.service.method(PLAYER)
    def Play(self):
        self.calls.append(["Play"])
        self.set_status("Playing")

    @dbus.service.method(PLAYER)
    def Pause(self):
        self.calls.append(["Pause"])
        self.set_status("Paused")

    @dbus.service.method(PLAYER)
    def PlayPause(self):
        self.calls.append(["PlayPause"])
        self.set_status("Paused" if self.status == "Playing" else "Playing")

    @dbus.service.method(PLAYER)
    def Stop(self):
        self.calls.append(["Stop"])
        self.set_status("Stopped")

    @dbus.service.method(PLAYER)
    def Next(self):
        self.calls.append(["Next"])
        self.step(1)

    @dbus.service.method(PLAYER)
    def Previous(self):
        self.calls.append(["Previous"])
        self.step(-1)

    @dbus.service.method(PLAYER, in_signature="ox")
    def SetPosition(self, track, position):
        self.calls.append(["SetPosition", str(track), int(position)])
        self.position = int(position)
        self.Seeked(dbus.Int64(self.position))

    @dbus.service.method(PLAYER, in_signature="x")
    def Seek(self, offset):
        self.calls.append(["Seek", int(offset)])
        self.position = max(0, self.position + int(offset))
        self.Seeked(dbus.Int64(self.position))

    @dbus.service.method(PLAYER, in_signature="s")
    def OpenUri(self, uri):
        self.calls.append(["OpenUri", str(uri)])

    @dbus.service.signal(PLAYER, signature="x")
    def Seeked(self, position):
        pass

    @dbus.service.method(TRACKLIST, in_signature="ao", out_signature="aa{sv}")
    def GetTracksMetadata(self, ids):
        by_id = {str(self.props(TRACKLIST)["Tracks"][i]): t for i, t in enumerate(self.tracks)}
        return dbus.Array([metadata(by_id.get(str(i), {})) for i in ids], signature="a{sv}")

    @dbus.service.method(TRACKLIST, in_signature="o")
    def GoTo(self, track):
        self.calls.append(["GoTo", str(track)])
        ids = [str(i) for i in self.props(TRACKLIST)["Tracks"]]
        if str(track) in ids:
            self.current = ids.index(str(track))
            self.set_meta(self.tracks[self.current])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--name", required=True)
    args = parser.parse_args()
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    player = Player(bus, "Fake " + args.name)
    name = dbus.service.BusName(ROOT + "." + args.name, bus, do_not_queue=True)
    loop = GLib.MainLoop()

    def answer(reply):
        sys.stdout.write(json.dumps(reply) + "\n")
        sys.stdout.flush()

    def command(line):
        c = json.loads(line)
        kind = c["cmd"]
        if kind == "track":
            player.tracks = []
            player.set_meta(c["metadata"])
        elif kind == "tracks":
            player.tracks = c["list"]
            player.current = c["current"]
            player.changed(ROOT, {"HasTrackList": dbus.Boolean(True)})
            player.set_meta(player.tracks[player.current])
        elif kind == "status":
            player.set_status(c["value"])
        elif kind == "position":
            player.position = c["us"]
        elif kind == "volume":
            player.volume = c["value"]
            player.changed(PLAYER, {"Volume": dbus.Double(player.volume)})
        elif kind == "log":
            answer({"calls": player.calls})
            return
        elif kind == "hang":
            answer({"ok": True})
            time.sleep(c["seconds"])
            return
        elif kind == "quit":
            bus.release_name(ROOT + "." + args.name)
            bus.flush()
            answer({"ok": True})
            loop.quit()
            return
        # A round trip to the bus daemon makes sure the signals have left.
        bus.get_unique_name() and bus.list_names()
        answer({"ok": True})

    pending = bytearray()

    def on_input(fd, condition):
        # Reads what is there without buffering beyond it, so every command
        # that has arrived is handled now, not when the next one comes.
        data = os.read(fd, 65536)
        if not data:
            loop.quit()
            return False
        pending.extend(data)
        while b"\n" in pending:
            line, _, rest = bytes(pending).partition(b"\n")
            pending[:] = rest
            command(line.decode())
        return True

    GLib.unix_fd_add_full(GLib.PRIORITY_DEFAULT, sys.stdin.fileno(), GLib.IO_IN | GLib.IO_HUP, on_input)
    answer({"ready": True, "unique": bus.get_unique_name()})
    loop.run()
    del name


if __name__ == "__main__":
    main()
