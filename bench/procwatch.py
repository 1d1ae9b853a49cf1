#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Starts a command, watches it and every process it starts, then ends them.

    procwatch.py SETTLE IDLE -- COMMAND...

Samples the process tree every 0.1 s from the start until SETTLE + IDLE
seconds have passed.  Prints one JSON object:
  peak_pss_kib  the largest sum of PSS over the tree seen in any sample (PSS
                shares each shared page between the processes mapping it, so
                the sum over several processes counts each page once; but
                other programs mapping the same libraries, such as other Qt
                programs running meanwhile, take their share of it);
  peak_rss_kib  the sum over the tree of each process's peak resident set
                (VmHWM) at the end: exact for one process, an upper bound
                for several, which count shared pages once each;
  processes     how many processes the tree had at its largest;
  idle_cpu_s    user + system CPU seconds the tree used during the last IDLE
                seconds (processes alive at the end of the window);
  idle_wall_s   the length of that window.
"""
import json
import os
import signal
import subprocess
import sys
import time

HZ = os.sysconf("SC_CLK_TCK")


def children():
    """parent pid -> child pids, for every process of the machine."""
    kids = {}
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            with open(f"/proc/{name}/stat") as f:
                stat = f.read()
        except OSError:
            continue
        ppid = int(stat[stat.rindex(")") + 2:].split()[1])
        kids.setdefault(ppid, []).append(int(name))
    return kids


def session(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            stat = f.read()
    except OSError:
        return None
    return int(stat[stat.rindex(")") + 2:].split()[3])


def tree(root):
    """The command's processes: its descendants, and the processes of its
    session that left the tree (a helper that daemonizes itself, such as
    Chromium's crash handler, is re-parented to init but keeps the session)."""
    kids = children()
    found, todo = [], [root]
    while todo:
        pid = todo.pop()
        found.append(pid)
        todo.extend(kids.get(pid, []))
    for pids in kids.values():
        for pid in pids:
            if pid not in found and session(pid) == root:
                found.append(pid)
    return found


def pss_kib(pid):
    try:
        with open(f"/proc/{pid}/smaps_rollup") as f:
            for line in f:
                if line.startswith("Pss:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def hwm_kib(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def cpu_ticks(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            stat = f.read()
    except OSError:
        return None
    fields = stat[stat.rindex(")") + 2:].split()
    return int(fields[11]) + int(fields[12])  # utime + stime


def main():
    settle, idle = float(sys.argv[1]), float(sys.argv[2])
    command = sys.argv[sys.argv.index("--") + 1:]
    proc = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            start_new_session=True)
    start = time.monotonic()
    peak, peak_count = 0, 0
    ticks_at_settle, t_settle = None, None
    while True:
        now = time.monotonic() - start
        pids = tree(proc.pid)
        if proc.poll() is not None:
            print(json.dumps({"error": f"{command[0]} ended after {now:.1f} s"}))
            return 1
        total = sum(pss_kib(p) for p in pids)
        if total > peak:
            peak, peak_count = total, len(pids)
        if ticks_at_settle is None and now >= settle:
            ticks_at_settle = {p: cpu_ticks(p) for p in pids}
            t_settle = time.monotonic()
        if now >= settle + idle:
            t_end = time.monotonic()
            used = 0
            hwm = sum(hwm_kib(p) for p in pids)
            for p in pids:
                end = cpu_ticks(p)
                if end is not None:
                    used += end - (ticks_at_settle.get(p) or 0)
            break
        time.sleep(0.1)
    os.killpg(proc.pid, signal.SIGTERM)
    try:
        proc.wait(timeout=10)
    except subprocess.TimeoutExpired:
        os.killpg(proc.pid, signal.SIGKILL)
    print(json.dumps({"peak_pss_kib": peak, "peak_rss_kib": hwm, "processes": peak_count,
                      "idle_cpu_s": used / HZ, "idle_wall_s": t_end - t_settle}))
    return 0


if __name__ == "__main__":
    sys.exit(main())
