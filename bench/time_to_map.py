#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Times programs from their start to the mapping of their first window.

    time_to_map.py RUNS PROGRAM...

On the current X display (a private server with no other client), each run
starts one program and waits for the server's MapNotify of a top-level
window, then ends the program.  The programs take turns, RUNS times each
after one warm-up run, so that the machine's noise falls on all of them.
One X connection watches the whole time: polling with a new client per try
floods the server until programs fail to connect.  Prints one JSON list of
{"program", "median_s", "runs_s"}.
"""
import ctypes
import ctypes.util
import json
import os
import select
import statistics
import subprocess
import sys
import time

MAP_NOTIFY = 19
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19

x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11"))
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
x11.XPending.argtypes = [ctypes.c_void_p]
x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]


def main():
    runs = int(sys.argv[1])
    programs = sys.argv[2:]
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("cannot open the X display")
    x11.XSelectInput(display, x11.XDefaultRootWindow(display), SUBSTRUCTURE_NOTIFY_MASK)
    x11.XFlush(display)
    fd = x11.XConnectionNumber(display)
    event = (ctypes.c_long * 24)()
    env = dict(os.environ, QT_QPA_PLATFORM="xcb")

    def drain():
        while x11.XPending(display):
            x11.XNextEvent(display, event)

    def one(program):
        drain()
        start = time.monotonic()
        proc = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            while True:
                if proc.poll() is not None:
                    sys.exit(f"{program} ended before showing a window")
                if time.monotonic() - start > 30:
                    sys.exit(f"{program} showed no window in 30 s")
                select.select([fd], [], [], 0.05)
                while x11.XPending(display):
                    x11.XNextEvent(display, event)
                    if ctypes.c_int.from_buffer(event).value == MAP_NOTIFY:
                        return time.monotonic() - start
        finally:
            proc.terminate()
            proc.wait()

    times = {p: [] for p in programs}
    for p in programs:
        one(p)  # warm-up: caches
    for _ in range(runs):
        for p in programs:
            times[p].append(one(p))
    print(json.dumps([{"program": p, "median_s": statistics.median(t), "runs_s": t} for p, t in times.items()]))


if __name__ == "__main__":
    main()
