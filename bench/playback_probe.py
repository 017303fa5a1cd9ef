#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Measures one metronome program while it plays, inside a session set up by
measure_playback.sh (X server and private sound server already running).

Starts the program, times its first window, presses its start key, finds the first click in
the recording of the sink's monitor, reads CPU time per thread from /proc over a steady
stretch of playing, and prints one line of key=value figures followed by the thread table.

The recorder's output is read as it arrives: for every chunk, arrival time minus the
duration of the samples before it bounds when sample 0 was rendered; the smallest bound
over the whole run maps sample positions to the clock the key press is timed on.
"""
import argparse
import os
import re
import struct
import subprocess
import sys
import threading
import time

RATE = 44100
CLICK_LEVEL = 300  # a sample this loud is the click, not the null sink's silence


BEAT_SECONDS = 0.6  # tempo 100


class Recorder:
    def __init__(self):
        self.proc = subprocess.Popen(
            ["parec", "-d", "out.monitor", "--raw", "--format=s16le", "--rate=44100",
             "--channels=1", "--latency-msec=5"], stdout=subprocess.PIPE, bufsize=0)
        self.data = bytearray()
        self.origin = None  # monotonic time of sample 0
        self.thread = threading.Thread(target=self.read, daemon=True)
        self.thread.start()

    def read(self):
        fd = self.proc.stdout.fileno()
        while True:
            chunk = os.read(fd, 4096)
            arrived = time.monotonic()
            if not chunk:
                return
            self.data += chunk
            bound = arrived - (len(self.data) // 2) / RATE
            if self.origin is None or bound < self.origin:
                self.origin = bound

    def first_click_after(self, moment, quiet_before=0):
        """Time of the first loud sample after `moment` that follows `quiet_before` quiet
        samples (so that a click already sounding at `moment` is passed over)."""
        start = max(0, int((moment - self.origin) * RATE))
        count = len(self.data) // 2
        samples = struct.unpack_from("<%dh" % (count - start), self.data, start * 2)
        quiet = 0
        for i, value in enumerate(samples):
            if abs(value) < CLICK_LEVEL:
                quiet += 1
            elif i >= quiet_before and quiet >= quiet_before:
                return self.origin + (start + i) / RATE
            else:
                quiet = 0
        return None

    def stop(self):
        self.proc.terminate()
        self.proc.wait()


class MapWatcher:
    """Times the first top-level window the X server maps (xev on the root window)."""

    def __init__(self):
        self.proc = subprocess.Popen(["xev", "-root", "-event", "substructure"],
                                     stdout=subprocess.PIPE, text=True, bufsize=1)
        self.mapped = None
        self.window = None
        self.thread = threading.Thread(target=self.read, daemon=True)
        self.thread.start()

    def read(self):
        # xev prints each event over several lines: "MapNotify event, ..." and then the
        # line naming the window and whether it bypasses the window manager.
        in_map = False
        for line in self.proc.stdout:
            if line.startswith("MapNotify event"):
                in_map = True
                continue
            match = re.search(r"window (0x[0-9a-f]+), override NO", line)
            if in_map and match and self.mapped is None:
                self.mapped = time.monotonic()
                self.window = int(match.group(1), 16)
            if not line.strip():
                in_map = False

    def stop(self):
        self.proc.terminate()
        self.proc.wait()


def thread_cpu(pid):
    """CPU seconds (user + system) of every thread, by thread id, with its name."""
    ticks = os.sysconf("SC_CLK_TCK")
    result = {}
    for tid in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/stat" % (pid, tid)) as f:
                stat = f.read()
        except OSError:
            continue
        name = stat[stat.index("(") + 1:stat.rindex(")")]
        fields = stat[stat.rindex(")") + 2:].split()
        result[tid] = (name, (int(fields[11]) + int(fields[12])) / ticks)
    return result


def process_cpu(pid):
    with open("/proc/%d/stat" % pid) as f:
        stat = f.read()
    fields = stat[stat.rindex(")") + 2:].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def context_switches(pid):
    """Times the process's threads went to sleep or were put off the CPU, summed: each wake-up
    of a thread ends one of them."""
    total = 0
    for tid in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/status" % (pid, tid)) as f:
                for line in f:
                    if line.startswith(("voluntary_ctxt_switches:",
                                        "nonvoluntary_ctxt_switches:")):
                        total += int(line.split()[1])
        except OSError:
            continue
    return total


def peak_rss_mb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return 0.0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--name", required=True)
    parser.add_argument("--key", required=True, help="xdotool key name that starts playing")
    parser.add_argument("--play", type=float, default=20.0, help="seconds of steady playing")
    parser.add_argument("--settle", type=float, default=2.0,
                        help="seconds after the key before the CPU count starts")
    parser.add_argument("--server-pid", default="",
                        help="the sound server's processes, comma-separated: their CPU is summed")
    parser.add_argument("--restart-key", default="",
                        help="xdotool key that restarts playing, pressed after the CPU count")
    parser.add_argument("command", nargs="+")
    args = parser.parse_args()

    recorder = Recorder()
    watcher = MapWatcher()
    time.sleep(1.0)  # the recorder and the sink are running before anything plays

    launched = time.monotonic()
    app = subprocess.Popen(args.command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    while watcher.mapped is None and time.monotonic() - launched < 15:
        time.sleep(0.001)
    if watcher.mapped is None:
        sys.exit("%s: no window appeared" % args.name)
    to_window = (watcher.mapped - launched) * 1000
    time.sleep(1.5)  # let the program finish starting, as a user would before pressing a key

    subprocess.run(["xdotool", "windowfocus", "--sync", str(watcher.window)],
                   stderr=subprocess.DEVNULL)
    time.sleep(0.3)
    subprocess.run(["xdotool", "key", "--delay", "0", args.key], check=True)
    pressed = time.monotonic()

    time.sleep(args.settle)
    cpu_before = thread_cpu(app.pid)
    process_before = process_cpu(app.pid)
    switches_before = context_switches(app.pid)
    server_pids = [int(pid) for pid in args.server_pid.split(",") if pid]
    server_before = sum(process_cpu(pid) for pid in server_pids)
    wall_before = time.monotonic()
    time.sleep(args.play)
    cpu_after = thread_cpu(app.pid)
    process_after = process_cpu(app.pid)
    switches_after = context_switches(app.pid)
    server_after = sum(process_cpu(pid) for pid in server_pids)
    played = time.monotonic() - wall_before
    per_minute = 60.0 / played
    rss = peak_rss_mb(app.pid)

    restart = "none"
    if args.restart_key:
        # Not during a click, so that the restarted one is told from the one before.
        time.sleep(0.25)
        subprocess.run(["xdotool", "key", "--delay", "0", args.restart_key], check=True)
        restarted = time.monotonic()
        time.sleep(0.5)
        again = recorder.first_click_after(restarted, quiet_before=int(0.002 * RATE))
        if again is not None:
            restart = "%.1f" % ((again - restarted) * 1000)

    time.sleep(0.3)  # the recorder has the first click for sure
    clicked = recorder.first_click_after(pressed)
    # The second click, one beat (tempo 100) before: a start can cost the recording of the
    # server's output the first milliseconds of what it plays, never anything later.
    second = None if clicked is None else recorder.first_click_after(
        clicked + 0.1, quiet_before=int(0.05 * RATE))
    app.terminate()
    try:
        app.wait(5)
    except subprocess.TimeoutExpired:
        app.kill()
        app.wait()
    watcher.stop()
    recorder.stop()

    first_click = "none" if clicked is None else "%.1f" % ((clicked - pressed) * 1000)
    first_beat = "none" if second is None else "%.1f" % ((second - BEAT_SECONDS - pressed) * 1000)
    print("%s cpu_s_per_min=%.3f first_click_ms=%s first_beat_ms=%s restart_ms=%s "
          "window_ms=%.1f peak_rss_mb=%.1f server_cpu_s_per_min=%.3f wakeups_per_s=%.1f" % (
              args.name, (process_after - process_before) * per_minute, first_click, first_beat,
              restart, to_window, rss, (server_after - server_before) * per_minute,
              (switches_after - switches_before) / played))
    for tid, (name, seconds) in sorted(cpu_after.items(), key=lambda item: int(item[0])):
        spent = seconds - cpu_before.get(tid, (name, 0.0))[1]
        if spent > 0:
            print("  %-8s thread %-16s %.3f s/min" % (tid, name, spent * per_minute))


if __name__ == "__main__":
    main()
